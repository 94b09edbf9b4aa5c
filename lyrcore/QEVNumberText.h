// Helpers shared by the number, money and text routines: UTF-8 and the
// locale's separators. Internal to lyrcore.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace lyrcore::numtext {

// The locale's separators as UTF-8. A thousand separator equal to the
// decimal separator is dropped (empty), so that parsing stays unambiguous.
struct Separators {
  std::string Decimal;
  std::string Thousand;
};
Separators CurrentSeparators();

// Turns "1234.50" (ASCII digits, optional '.') into the locale's form,
// grouping the whole part in threes when group is true.
std::string LocaliseDigits(std::string_view digits, const Separators& seps, bool group);

// std::to_chars of a finite value with a precision, as a string.
std::string FloatChars(long double value, std::chars_format format, int precision);

// A decimals count limited to 0..255.
inline int ClampDecimals(int decimals) {
  return decimals < 0 ? 0 : (decimals > 255 ? 255 : decimals);
}

// Fixed-point text of |value| with places decimals, rounded half away from
// zero. A half is a value exactly halfway, or one whose text with one more
// place ends in 5 and reads back as the value itself while no text with
// places decimals does (1.005 gives 1.01 although its nearest long double
// lies just below); every other value rounds its exact expansion to the
// nearer neighbour, so no digit beyond the value's precision is ever changed.
std::string FixedHalfAway(long double value, int places);

// True when every digit of an ASCII number text is 0.
bool AllZeroDigits(std::string_view digits);

// Text without leading and trailing ASCII blanks and control characters.
std::string_view TrimBlanks(std::string_view text);

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
inline bool StartsWith(std::string_view text, std::size_t pos, std::string_view what) {
  return !what.empty() && text.compare(pos, what.size(), what) == 0;
}

}  // namespace lyrcore::numtext
