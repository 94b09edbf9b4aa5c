// Restores a variable when the scope ends, also when an exception passes:
//   TValueGuard busy(busy_, true);   // busy_ is true here and back as it was after
#pragma once

#include <type_traits>
#include <utility>

namespace vcl {

template <typename T>
class TValueGuard {
 public:
  // Saves the variable; it keeps its value until the guard's scope ends.
  explicit TValueGuard(T& variable) : variable_(variable), saved_(variable) {}
  // Saves the variable and sets it to value.
  TValueGuard(T& variable, T value) : variable_(variable), saved_(variable) {
    variable_ = std::move(value);
  }
  ~TValueGuard() { variable_ = std::move(saved_); }
  TValueGuard(const TValueGuard&) = delete;
  TValueGuard& operator=(const TValueGuard&) = delete;

 private:
  T& variable_;
  T saved_;
};
// The variable's type decides: TValueGuard name(text_, "literal") guards a string.
template <typename T>
TValueGuard(T&, std::type_identity_t<T>) -> TValueGuard<T>;

}  // namespace vcl
