// An environment variable set for a scope and restored after (TZ is
// re-read at both ends, so time-zone routines see the change).
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace vcl::testing {

class TScopedEnv {
 public:
  TScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
    const char* old = std::getenv(name_.c_str());
    hadValue_ = old != nullptr;
    if (old) old_ = old;
    setenv(name_.c_str(), value.c_str(), 1);
    Changed();
  }
  ~TScopedEnv() {
    if (hadValue_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
    Changed();
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  void Changed() const {
    if (name_ == "TZ") tzset();
  }

  std::string name_;
  bool hadValue_ = false;
  std::string old_;
};

}  // namespace vcl::testing
