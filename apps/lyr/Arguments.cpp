/*
 * Sorts a command's arguments into positionals, valued options and switches, then reads option
 * texts as numbers or as a fixed clock time. The constructor fills the three containers against
 * the name sets its caller passes, and the lookups afterwards leave them unchanged. Value reports
 * an absent option as nullopt, and Number and Integer pass that on, so a caller can tell absence
 * from bad text, which raises EUsageError.
 */
#include "apps/lyr/Arguments.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "vcl/sysutils/SysUtils.h"

namespace lyr {

TArguments::TArguments(const std::vector<std::string>& args,
                       const std::set<std::string>& valueOptions,
                       const std::set<std::string>& switches) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      positional_.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    // Has looks among both values and switches, so a repeated switch is refused just like a
    // repeated option.
    if (Has(name)) throw EUsageError("option " + arg + " given twice");
    if (switches.count(name)) {
      switches_.insert(name);
    } else if (valueOptions.count(name)) {
      if (i + 1 >= args.size()) throw EUsageError("option " + arg + " needs a value");
      // The next argument is taken whatever it looks like, so a value may itself start with
      // dashes; the increment keeps the loop from reading it again.
      values_[name] = args[++i];
    } else {
      throw EUsageError("unknown option " + arg);
    }
  }
}

std::optional<std::string> TArguments::Value(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string TArguments::Required(const std::string& name) const {
  auto value = Value(name);
  if (!value) throw EUsageError("missing option --" + name);
  return *value;
}

std::optional<long double> TArguments::Number(const std::string& name) const {
  auto text = Value(name);
  if (!text) return std::nullopt;
  // strtold reads the C locale's notation: the process locale is never set.
  const char* begin = text->c_str();
  char* end = nullptr;
  long double value = std::strtold(begin, &end);
  // For "2.5x" strtold stops at the x, short of the end. Empty text would pass that test, as end
  // equals begin, so it is tested apart; isfinite turns away "inf", "nan" and overflow.
  if (text->empty() || end != begin + text->size() || !std::isfinite(value))
    throw EUsageError("--" + name + " needs a number, not '" + *text + "'");
  return value;
}

std::optional<int> TArguments::Integer(const std::string& name, int low, int high) const {
  auto text = Value(name);
  if (!text) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // Overflow shows in ec and trailing characters in end: "12a" stops at the a. Both bounds are
  // allowed values.
  if (ec != std::errc() || end != text->data() + text->size() || value < low || value > high)
    throw EUsageError("--" + name + " needs a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not '" + *text + "'");
  return value;
}

namespace {

vcl::TDateTime ParseNow(const std::string& text) {
  int year, month, day, hour, minute, second;
  char tail;
  vcl::TDateTime date = 0, time = 0;
  // The extra %c must find nothing, so 6 matches mean no trailing text. The length test turns away
  // shortened fields: "2024-1-5 10:20:30" also gives 6 matches but has 17 characters, not 19.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                  &second, &tail) != 6 ||
      text.size() != 19 || !vcl::TryEncodeDate(year, month, day, date) ||
      !vcl::TryEncodeTime(hour, minute, second, 0, time))
    throw EUsageError("--now needs \"YYYY-MM-DD HH:MM:SS\", not '" + text + "'");
  return vcl::CombineDateTime(date, time);
}

}  // namespace

void ApplyEnvironment(const TArguments& arguments) {
  // A locale that is not installed leaves the US English defaults.
  vcl::LoadFormatSettingsFromLocale("");
  if (auto now = arguments.Value("now")) {
    vcl::TDateTime fixed = ParseNow(*now);
    vcl::SetClock([fixed] { return fixed; });
  }
}

void CheckReadableFile(const std::string& path, const char* what) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    throw EUsageError(std::string(what) + " '" + path + "' does not exist");
  if (!S_ISREG(info.st_mode))
    throw EUsageError(std::string(what) + " '" + path + "' is not a file");
  if (access(path.c_str(), R_OK) != 0)
    throw EUsageError(std::string(what) + " '" + path + "' cannot be read");
}

}  // namespace lyr
