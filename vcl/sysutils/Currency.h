// Currency: the platform's fixed-point money type, a signed 64-bit count of
// ten-thousandths (1.2345 is held as 12345).
#pragma once

#include <compare>
#include <cstdint>

namespace vcl {

struct Currency {
  static constexpr std::int64_t Scale = 10000;  // raw units per whole unit

  std::int64_t Value = 0;  // amount x 10000

  constexpr Currency() = default;
  constexpr explicit Currency(std::int64_t raw) : Value(raw) {}
  static constexpr Currency FromRaw(std::int64_t raw) { return Currency(raw); }

  constexpr auto operator<=>(const Currency&) const = default;
};

}  // namespace vcl
