// lyr design: a designer host for the design-time package.
#pragma once

#include <string>
#include <vector>

namespace lyr {

// Loads the package (--plugin PATH, else beside the program, else the
// installed library folder), calls its Register and runs the subcommand.
int RunDesignCommand(const std::vector<std::string>& args);

}  // namespace lyr
