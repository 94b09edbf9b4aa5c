// lyr: the suite's forms and statistics over a SQLite database or a PostgreSQL server.
//   lyr form FORM --db DB [--keys SCRIPT | --window] [--png OUT.png] [--dump]
//            [--now "YYYY-MM-DD HH:MM:SS"]
//   lyr stats --db DB --table T --field F [--population] [--skip-nulls] [--mean-pop X]
//             [--alt less|greater|two-sided] [--confidence C] [--decimals D] [--now ...]
//   lyr design [--plugin PATH] palette | image CLASS --out FILE.bmp | editor FORM COMPONENT
//   PROPERTY
//              | show FORM COMPONENT PROPERTY | set FORM COMPONENT PROPERTY TEXT
//              | verbs FORM COMPONENT | about [--keys SCRIPT] [--dump] [--png FILE]
// Bad arguments or files are one line on stderr and exit status 2; lyr form
// exits 1 when an exception reached the application during the script.
#include <iostream>
#include <string>
#include <vector>

#include "apps/lyr/Arguments.h"
#include "apps/lyr/DesignCommand.h"
#include "apps/lyr/FormCommand.h"
#include "apps/lyr/StatsCommand.h"

// glibc's newlocale keeps the list it splits LOCPATH into for the life of
// the process, and the desktop's libraries under a window (D-Bus, X) keep
// their connection caches; those are theirs, not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__argz_add_sep\nleak:libdbus-1.so\nleak:libX11.so\n";
}

namespace {

const char* kUsage =
    "usage: lyr form FORM --db DB [--keys SCRIPT | --window] [--png OUT.png] [--dump]\n"
    "                [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
    "       lyr stats --db DB --table T --field F [--population] [--skip-nulls] [--mean-pop X]\n"
    "                 [--alt less|greater|two-sided] [--confidence C] [--decimals D] [--now ...]\n"
    "       lyr design [--plugin PATH] palette | image CLASS --out FILE.bmp\n"
    "                  | editor|show FORM COMPONENT PROPERTY | set FORM COMPONENT PROPERTY TEXT\n"
    "                  | verbs FORM COMPONENT | about [--keys SCRIPT] [--dump] [--png FILE]\n";

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

int Run(int argc, char** argv) {
  if (argc < 2)
    throw lyr::EUsageError(
        "a command is needed (form, stats or design); lyr --help shows the usage");
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "form") return lyr::RunFormCommand(args);
  if (command == "stats") return lyr::RunStatsCommand(args);
  if (command == "design") return lyr::RunDesignCommand(args);
  throw lyr::EUsageError("unknown command '" + command + "' (form, stats or design)");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "lyr: " << OneLine(e.what()) << '\n';
  } catch (...) {
    std::cerr << "lyr: unexpected failure\n";
  }
  return 2;
}
