#include "lyrcore/QEVNumberText.h"

#include <array>
#include <cmath>
#include <limits>

#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"

namespace lyrcore::numtext {

Separators CurrentSeparators() {
  const vcl::TFormatSettings& fs = vcl::FormatSettings();
  Separators seps{vcl::Utf8Encode(fs.DecimalSeparator), vcl::Utf8Encode(fs.ThousandSeparator)};
  if (fs.ThousandSeparator == fs.DecimalSeparator || fs.ThousandSeparator == 0)
    seps.Thousand.clear();
  return seps;
}

std::string LocaliseDigits(std::string_view digits, const Separators& seps, bool group) {
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 * seps.Thousand.size() + seps.Decimal.size());
  if (group && !seps.Thousand.empty()) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) out += seps.Thousand;
      out += whole[i];
    }
  } else {
    out += whole;
  }
  if (point != std::string_view::npos) {
    out += seps.Decimal;
    out += digits.substr(point + 1);
  }
  return out;
}

std::string FloatChars(long double value, std::chars_format format, int precision) {
  std::array<char, 160> small;
  auto result = std::to_chars(small.data(), small.data() + small.size(), value, format, precision);
  if (result.ec == std::errc{}) return std::string(small.data(), result.ptr);
  // Huge values in fixed form: up to 4933 whole digits plus the decimals.
  std::string big(
      static_cast<std::size_t>(std::numeric_limits<long double>::max_exponent10 + precision + 16),
      '\0');
  result = std::to_chars(big.data(), big.data() + big.size(), value, format, precision);
  big.resize(static_cast<std::size_t>(result.ptr - big.data()));
  return big;
}

namespace {
// Adds one unit in the last place of an ASCII number text ("9.99" -> "10.00").
void IncrementLastDigit(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}
}  // namespace

namespace {
bool ReadsBackAs(const std::string& digits, long double value) {
  long double readBack = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), readBack);
  return readBack == value;
}

// Whether value (finite, not negative) lies exactly halfway between two
// texts with places decimals: its binary fraction then has places + 1 bits.
bool IsExactHalf(long double value, int places) {
  if (value >= 0x1p64L) return false;                        // a whole number
  const long double scaled = std::ldexp(value, places + 1);  // exact
  return std::floor(scaled) == scaled && std::fmod(scaled, 2.0L) == 1.0L;
}

// Drops the last digit of a number text, and the point when no decimal is
// left, adding one in the new last place when up ("1.26" -> "1.3").
void DropLastDigit(std::string& digits, bool up) {
  digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  if (up) IncrementLastDigit(digits);
}
}  // namespace

std::string FixedHalfAway(long double value, int places) {
  const long double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) return FloatChars(magnitude, std::chars_format::fixed, places);
  // Correctly rounded with one more decimal, whose last digit d decides
  // unless it is 5: the value lies within half a unit of that text, so below
  // the half for d < 5 and above it for d > 5.
  std::string longer = FloatChars(magnitude, std::chars_format::fixed, places + 1);
  if (longer.back() != '5') {
    DropLastDigit(longer, longer.back() > '5');
    return longer;
  }
  std::string nearest = FloatChars(magnitude, std::chars_format::fixed, places);
  if (!ReadsBackAs(longer, magnitude)) return nearest;
  // Beyond the value's precision the longer text reads back whatever its
  // last digit is: its 5 makes a half only when no text with places
  // decimals reads back as well, or when the value is one exactly.
  if (!IsExactHalf(magnitude, places) && ReadsBackAs(nearest, magnitude)) return nearest;
  DropLastDigit(longer, true);
  return longer;
}

bool AllZeroDigits(std::string_view digits) {
  for (char c : digits)
    if (IsDigit(c) && c != '0') return false;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace lyrcore::numtext
