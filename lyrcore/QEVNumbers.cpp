#include "lyrcore/QEVNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumberText.h"

namespace lyrcore {

using namespace numtext;

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Sign and locale for an ASCII number text without its sign.
std::string Signed(bool negative, std::string_view digits, bool group) {
  const bool zero = AllZeroDigits(digits);
  if (zero && QEVBlankWhenZero) return {};
  std::string out;
  if (!zero) {
    if (negative) out = '-';
    else if (QEVNumPosSign) out = '+';
  }
  out += LocaliseDigits(digits, CurrentSeparators(), group);
  return out;
}

std::string IntegerText(std::int64_t value, bool group) {
  std::array<char, 24> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  std::string_view text(buf.data(), static_cast<std::size_t>(result.ptr - buf.data()));
  const bool negative = value < 0;
  if (negative) text.remove_prefix(1);
  return Signed(negative, text, group);
}

std::string NonFiniteText(Extended value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

int ClampDecimals(int decimals) { return decimals < 0 ? 0 : (decimals > 255 ? 255 : decimals); }

std::string FixedText(Extended value, int decimals, bool group) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const std::string text = FloatChars(NudgedMagnitude(value), std::chars_format::fixed, ClampDecimals(decimals));
  return Signed(std::signbit(value), text, group);
}

// Reads sign, whole digits (skipping thousand separators) and stops at the
// first other character. Returns false on overflow, with the magnitude capped.
struct IntegerScan {
  bool Negative = false;
  std::uint64_t Magnitude = 0;
  bool Overflow = false;
};

IntegerScan ScanInteger(std::string_view text) {
  text = TrimBlanks(text);
  const Separators seps = CurrentSeparators();
  IntegerScan scan;
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) scan.Negative = text[pos++] == '-';
  constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  while (pos < text.size()) {
    if (IsDigit(text[pos])) {
      const unsigned digit = static_cast<unsigned>(text[pos] - '0');
      if (scan.Magnitude > kLimit || scan.Magnitude * 10 > std::numeric_limits<std::uint64_t>::max() - digit)
        scan.Overflow = true;
      else
        scan.Magnitude = scan.Magnitude * 10 + digit;
      ++pos;
    } else if (StartsWith(text, pos, seps.Thousand)) {
      pos += seps.Thousand.size();
    } else {
      break;
    }
  }
  return scan;
}

}  // namespace

std::string Int2EStr(std::int64_t value) { return IntegerText(value, false); }
std::string Int2EStr(std::int32_t value) { return IntegerText(value, false); }
std::string Int2CEStr(std::int64_t value) { return IntegerText(value, true); }

std::int64_t Str2Int64(std::string_view text) {
  const IntegerScan scan = ScanInteger(text);
  constexpr std::uint64_t kMaxMagnitude = static_cast<std::uint64_t>(kInt64Max);
  if (scan.Negative) {
    if (scan.Overflow || scan.Magnitude > kMaxMagnitude) return kInt64Min;
    return -static_cast<std::int64_t>(scan.Magnitude);
  }
  if (scan.Overflow || scan.Magnitude > kMaxMagnitude) return kInt64Max;
  return static_cast<std::int64_t>(scan.Magnitude);
}

std::uint16_t Str2Word(std::string_view text) {
  const IntegerScan scan = ScanInteger(text);
  if (scan.Negative) return 0;
  if (scan.Overflow || scan.Magnitude > 65535) return 65535;
  return static_cast<std::uint16_t>(scan.Magnitude);
}

std::int64_t QEVIntPower(std::int64_t base, std::uint8_t exponent) {
  std::int64_t result = 1;
  for (unsigned i = 0; i < exponent; ++i)
    if (__builtin_mul_overflow(result, base, &result))
      return (base < 0 && exponent % 2 == 1) ? kInt64Min : kInt64Max;
  return result;
}

int QEVSign(Extended value) { return (value > 0) - (value < 0); }

bool FloatIsZero(Extended value) { return std::fabs(value) < QEVFloatZeroTolerance; }

std::string Float2EStr(Extended value, int decimals) { return FixedText(value, decimals, false); }
std::string Float2CEStr(Extended value, int decimals) { return FixedText(value, decimals, true); }

std::string SciFloat2EStr(Extended value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0 && QEVBlankWhenZero) return {};
  std::string text = FloatChars(value, std::chars_format::scientific, ClampDecimals(decimals));
  const std::size_t e = text.find('e');
  text[e] = 'E';
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    const std::string decimal = CurrentSeparators().Decimal;
    text.replace(point, 1, decimal);
  }
  if (text[0] == '-' && value == 0) text.erase(0, 1);  // -0 shows as 0
  return text;
}

namespace {

bool EqualsNoCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;
  return true;
}

// The non-finite words that Float2EStr writes, in any letter case.
bool ReadNonFinite(std::string_view text, Extended& value) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (EqualsNoCase(text, "inf") || EqualsNoCase(text, "infinity")) {
    value = negative ? -std::numeric_limits<Extended>::infinity()
                     : std::numeric_limits<Extended>::infinity();
    return true;
  }
  if (EqualsNoCase(text, "nan")) {
    value = std::numeric_limits<Extended>::quiet_NaN();
    return true;
  }
  return false;
}

}  // namespace

Extended Str2Float(std::string_view text) {
  text = TrimBlanks(text);
  Extended special;
  if (ReadNonFinite(text, special)) return special;

  const Separators seps = CurrentSeparators();
  // Rebuild the number in the C form that from_chars reads: [-]digits[.digits][e[-]digits].
  std::string number;
  number.reserve(text.size() + 2);
  std::size_t pos = 0;
  const bool negative = pos < text.size() && text[pos] == '-';
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  bool anyDigit = false;
  long wholeDigits = 0;      // significant digits before the point, for range checks
  long leadingFraction = 0;  // zeros after the point before the first significant digit
  bool significant = false;
  for (; pos < text.size(); ) {
    if (IsDigit(text[pos])) {
      significant = significant || text[pos] != '0';
      if (significant) ++wholeDigits;
      number += text[pos++];
      anyDigit = true;
    } else if (StartsWith(text, pos, seps.Thousand)) {
      pos += seps.Thousand.size();
    } else {
      break;
    }
  }
  if (StartsWith(text, pos, seps.Decimal)) {
    pos += seps.Decimal.size();
    number += '.';
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      if (!significant && text[pos] == '0') ++leadingFraction;
      significant = significant || text[pos] != '0';
      number += text[pos];
      anyDigit = true;
    }
  }
  if (!anyDigit || !significant) return 0;

  // An exponent counts only when it has digits: "1e" and "1e-" read as 1.
  long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t p = pos + 1;
    bool expNegative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) expNegative = text[p++] == '-';
    if (p < text.size() && IsDigit(text[p])) {
      for (; p < text.size() && IsDigit(text[p]); ++p)
        if (exponent < 1'000'000) exponent = exponent * 10 + (text[p] - '0');
      if (expNegative) exponent = -exponent;
      number += 'e';
      number += std::to_string(exponent);
    }
  }

  Extended value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const long magnitude = (wholeDigits > 0 ? wholeDigits : -leadingFraction) + exponent;
    value = magnitude > 0 ? std::numeric_limits<Extended>::max() : 0;
  }
  return negative ? -value : value;
}

}  // namespace lyrcore
