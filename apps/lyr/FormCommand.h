// lyr form FORM --db DB [--keys SCRIPT] [--png OUT.png] [--dump] [--now "..."]
//
// Loads a form file, points its SQLite datasets at DB and opens them,
// replays the key script through the simulated user (posts write to DB),
// then prints the dump and writes the form's picture (checked before the
// script runs, written through a temporary file renamed over OUT.png):
//   control NAME CLASS text="TEXT" null=0|1 focused=0|1   (creation order)
//   field NAME = VALUE                                      (AsString, or NULL)
//   then in order: beep | message error|warning|information: TEXT |
//   exception CLASS: MESSAGE | focus refused NAME |
//   post TABLE rowid N: FIELD OLD -> NEW, ... | delete TABLE rowid N
#pragma once

#include <string>
#include <vector>

namespace lyr {

// Answers the exit status: 0, or 1 when an exception reached the
// application's handler. Raises EUsageError (and others) for status 2.
int RunFormCommand(const std::vector<std::string>& args);

}  // namespace lyr
