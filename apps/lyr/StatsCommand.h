// lyr stats --db DB --table T --field F [--population] [--skip-nulls] [--mean-pop X]
//           [--alt less|greater|two-sided] [--confidence C] [--decimals D] [--now "..."]
//
// Reads column F of table T (read-only) into the descriptive statistics and
// the one-sample t test and prints DescStats, a blank line, AnalysisDetails.
// Nulls count as 0 (stderr says how many) unless --skip-nulls leaves them out.
#pragma once

#include <string>
#include <vector>

namespace lyr {

int RunStatsCommand(const std::vector<std::string>& args);

}  // namespace lyr
