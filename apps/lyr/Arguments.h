// Command-line arguments of a lyr command, the settings every command takes
// from the environment, and the error that ends a run with status 2.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lyr {

// A problem with what the user asked for: reported as one line on stderr,
// exit status 2.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "--name value" options, "--flag" switches and positional arguments.
class TArguments {
 public:
  // Raises EUsageError for an unknown option, a missing value or a repeated option.
  TArguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
             const std::set<std::string>& switches);

  const std::vector<std::string>& Positional() const { return positional_; }
  bool Has(const std::string& name) const {
    return values_.count(name) > 0 || switches_.count(name) > 0;
  }
  std::optional<std::string> Value(const std::string& name) const;
  // The value of an option that must be given.
  std::string Required(const std::string& name) const;
  // A number in the C notation ("2.5"), whatever the locale.
  std::optional<long double> Number(const std::string& name) const;
  std::optional<int> Integer(const std::string& name, int low, int high) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::set<std::string> switches_;
};

// Loads the format settings from the environment's locale and, with
// "--now YYYY-MM-DD HH:MM:SS", fixes the clock.
void ApplyEnvironment(const TArguments& arguments);

// An existing, readable file; raises EUsageError naming it otherwise.
void CheckReadableFile(const std::string& path, const char* what);

}  // namespace lyr
