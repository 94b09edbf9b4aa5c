// lyr form FORM --db DB [--keys SCRIPT] [--png OUT.png] [--dump] [--now "..."]
//
// Loads a form file, points its SQLite datasets at DB and opens them,
// replays the key script through the simulated user (posts write to DB),
// then writes the form's picture and prints the dump:
//   control NAME CLASS text="TEXT" null=0|1 focused=0|1   (creation order)
//   field NAME = VALUE                                      (AsString, or NULL)
//   beep | message error|warning|information: TEXT | exception CLASS: MESSAGE
#pragma once

#include <string>
#include <vector>

namespace lyr {

// Answers the exit status; raises EUsageError (and others) for status 2.
int RunFormCommand(const std::vector<std::string>& args);

}  // namespace lyr
