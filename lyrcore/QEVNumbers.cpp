/*
 * Converts numbers to locale text and back. Integer and fixed-point output meet in Signed, which
 * applies the global blank-zero and plus-sign switches and the separators; scientific output
 * builds its own text. The readers are lenient: they take the number at the start of the trimmed
 * text, ignore what follows it and clamp a value that is too large instead of reporting an error.
 * IsNumberText is the separate strict test of a whole text and yields no value, so a caller that
 * must refuse bad input has to run it besides the conversion.
 */
#include "lyrcore/QEVNumbers.h"

#include <locale.h>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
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
  // Zero is judged on the digits after rounding, not on the value: -0.004 with 2 decimals arrives
  // here as "0.00", so it gets no minus sign and is blanked like a true zero.
  const bool zero = AllZeroDigits(digits);
  if (zero && QEVBlankWhenZero) return {};
  std::string out;
  if (!zero) {
    if (negative)
      out = '-';
    else if (QEVNumPosSign)
      out = '+';
  }
  out += LocaliseDigits(digits, CurrentSeparators(), group);
  return out;
}

std::string IntegerText(bool negative, std::uint64_t magnitude, bool group) {
  // The largest 64-bit magnitude has 20 digits, so to_chars cannot run out of room and its error
  // code needs no test.
  std::array<char, 24> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude);
  return Signed(negative,
                std::string_view(buf.data(), static_cast<std::size_t>(result.ptr - buf.data())),
                group);
}

std::string IntegerText(std::int64_t value, bool group) {
  const bool negative = value < 0;
  // Through unsigned arithmetic, so that INT64_MIN has its magnitude.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return IntegerText(negative, magnitude, group);
}

// For values already known to be NaN or infinite; a finite one would come out as INF. NaN is
// tested first because it compares false with 0 and would otherwise be written as "INF".
std::string NonFiniteText(Extended value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string FixedText(Extended value, int decimals, bool group) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // FixedHalfAway returns the digits of the absolute value, so the sign has to be passed on
  // separately from the original value.
  const std::string text = FixedHalfAway(value, ClampDecimals(decimals));
  return Signed(std::signbit(value), text, group);
}

// Sign and whole digits (thousand separators skipped) up to the first other
// character; Overflow is set when the digits exceed 64 bits.
struct IntegerScan {
  bool Negative = false;
  std::uint64_t Magnitude = 0;
  bool Overflow = false;
};

// Reads "12abc" as 12 and a text without digits as 0. Separators are skipped wherever they stand,
// with no check of the grouping.
IntegerScan ScanInteger(std::string_view text) {
  text = TrimBlanks(text);
  const Separators seps = CurrentSeparators();
  IntegerScan scan;
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    scan.Negative = text[pos++] == '-';
  // The test runs before the multiplication so that nothing wraps: above kLimit
  // (1844674407370955161) ten times the value no longer fits, and at kLimit itself only a last
  // digit up to 5 does. Once Overflow is set, Magnitude is no longer the number read, so callers
  // must look at Overflow as well.
  constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  while (pos < text.size()) {
    if (IsDigit(text[pos])) {
      const unsigned digit = static_cast<unsigned>(text[pos] - '0');
      if (scan.Magnitude > kLimit ||
          scan.Magnitude * 10 > std::numeric_limits<std::uint64_t>::max() - digit)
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

std::string Int2EStr(std::int64_t value) {
  return IntegerText(value, false);
}
std::string Int2EStr(std::uint64_t value) {
  return IntegerText(false, value, false);
}
std::string Int2CEStr(std::int64_t value) {
  return IntegerText(value, true);
}
std::string Int2CEStr(std::uint64_t value) {
  return IntegerText(false, value, true);
}

std::int64_t Str2Int64(std::string_view text) {
  const IntegerScan scan = ScanInteger(text);
  constexpr std::uint64_t kMaxMagnitude = static_cast<std::uint64_t>(kInt64Max);
  if (scan.Negative) {
    // A magnitude of 2^63 also takes this branch, and kInt64Min is then the exact result. Every
    // smaller magnitude can be converted to signed and negated without overflow.
    if (scan.Overflow || scan.Magnitude > kMaxMagnitude) return kInt64Min;
    return -static_cast<std::int64_t>(scan.Magnitude);
  }
  if (scan.Overflow || scan.Magnitude > kMaxMagnitude) return kInt64Max;
  return static_cast<std::int64_t>(scan.Magnitude);
}

// Clamps to the 16-bit range: "-5" gives 0 and "70000" gives 65535.
std::uint16_t Str2Word(std::string_view text) {
  const IntegerScan scan = ScanInteger(text);
  if (scan.Negative) return 0;
  if (scan.Overflow || scan.Magnitude > 65535) return 65535;
  return static_cast<std::uint16_t>(scan.Magnitude);
}

// Saturates instead of wrapping. Bases -1, 0 and 1 cannot overflow, and with any other base the
// full power lies out of range too once a partial product does. The sign therefore comes from the
// whole exponent, not from the step reached: (-10)^20 overflows on the way and gives kInt64Max. An
// exponent of 0 gives 1 for every base.
std::int64_t QEVIntPower(std::int64_t base, std::uint8_t exponent) {
  std::int64_t result = 1;
  for (unsigned i = 0; i < exponent; ++i)
    if (__builtin_mul_overflow(result, base, &result))
      return (base < 0 && exponent % 2 == 1) ? kInt64Min : kInt64Max;
  return result;
}

// NaN gives 0, since both comparisons are false.
int QEVSign(Extended value) {
  return (value > 0) - (value < 0);
}

bool FloatIsZero(Extended value) {
  return std::fabs(value) < QEVFloatZeroTolerance;
}

std::string Float2EStr(Extended value, int decimals) {
  return FixedText(value, decimals, false);
}
std::string Float2CEStr(Extended value, int decimals) {
  return FixedText(value, decimals, true);
}

std::string SciFloat2EStr(Extended value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Testing the value itself is enough here: scientific form keeps a non-zero leading digit, so
  // rounding cannot turn a non-zero value into zero.
  if (value == 0 && QEVBlankWhenZero) return {};
  std::string text = FloatChars(value, std::chars_format::scientific, ClampDecimals(decimals));
  // The exponent letter is replaced before the decimal separator goes in, because a separator of
  // several bytes would shift the index. With 0 decimals there is no point to replace.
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

// The word must be given in lower-case letters, as only the characters of text are folded.
bool EqualsNoCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;
  return true;
}

// The non-finite words that Float2EStr writes, in any letter case.
bool ReadNonFinite(std::string_view text, Extended& value) {
  // The whole text must be the word, so "infx" is not matched. A sign before nan is accepted and
  // dropped; value stays untouched when the result is false.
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

// A value below the normal range: from_chars refuses subnormals, strtold in
// the C locale reads them exactly (and gives 0 below the smallest).
Extended ReadTiny(const std::string& number) {
  // Created once and kept for the life of the process. The number is always written with '.',
  // which strtold would not accept under a process locale with another decimal separator.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtold_l(number.c_str(), nullptr, cLocale);
}

}  // namespace

namespace {

// The number at the start of a text, rebuilt in the C form that from_chars
// reads ([digits][.digits][e[-]digits], sign kept apart). The C form is never
// longer than the text plus an exponent; short texts, the usual case, are
// rebuilt on the stack.
class CNumber {
 public:
  // Add checks no bounds, so textSize must cover all the text that is copied. The 16 spare
  // characters hold the exponent: 'e', a minus sign and at most 9 digits, given the cap in
  // ReadExponent.
  explicit CNumber(std::size_t textSize) {
    if (textSize + 16 > stack_.size()) {
      heap_.resize(textSize + 16);
      begin_ = heap_.data();
    }
    end_ = begin_;
  }
  // A copy's begin_ and end_ would still point into the storage of the source object.
  CNumber(const CNumber&) = delete;
  CNumber& operator=(const CNumber&) = delete;
  void Add(char c) { *end_++ = c; }
  void AddExponent(long exponent) {
    Add('e');
    end_ = std::to_chars(end_, end_ + 12, exponent).ptr;
  }
  const char* begin() const { return begin_; }
  const char* end() const { return end_; }

 private:
  std::array<char, 96> stack_;
  std::string heap_;
  char* begin_ = stack_.data();
  char* end_;
};

struct Mantissa {
  bool Significant = false;  // some digit is not 0
  // 1234.5 gives 4, 0.5 gives 0 and 0.005 gives -2; leading zeros of the whole part do not count.
  // Added to the exponent, it tells a huge number from a tiny one without computing the value.
  long Magnitude = 0;        // decimal position of the first significant digit
};

// Digits with thousand separators, then the decimal separator and digits.
Mantissa ReadMantissa(std::string_view text, std::size_t& pos, CNumber& number) {
  const Separators seps = CurrentSeparators();
  Mantissa m;
  long wholeDigits = 0;
  long leadingFractionZeros = 0;
  while (pos < text.size()) {
    if (IsDigit(text[pos])) {
      m.Significant = m.Significant || text[pos] != '0';
      wholeDigits += m.Significant;
      number.Add(text[pos++]);
    } else if (StartsWith(text, pos, seps.Thousand)) {
      pos += seps.Thousand.size();
    } else {
      break;
    }
  }
  if (StartsWith(text, pos, seps.Decimal)) {
    pos += seps.Decimal.size();
    number.Add('.');
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      leadingFractionZeros += !m.Significant && text[pos] == '0';
      m.Significant = m.Significant || text[pos] != '0';
      number.Add(text[pos]);
    }
  }
  m.Magnitude = wholeDigits > 0 ? wholeDigits : -leadingFractionZeros;
  return m;
}

// e or E, an optional sign and digits; false (and nothing read) without digits,
// so that "1e" and "1e-" read as 1.
bool ReadExponent(std::string_view text, std::size_t pos, long& exponent) {
  if (pos >= text.size() || (text[pos] != 'e' && text[pos] != 'E')) return false;
  ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos >= text.size() || !IsDigit(text[pos])) return false;
  exponent = 0;
  // Digits past the cap are consumed but not added, so the exponent stays at or below 999,999,999
  // and cannot overflow a 32-bit long.
  for (; pos < text.size() && IsDigit(text[pos]); ++pos)
    if (exponent < 100'000'000) exponent = exponent * 10 + (text[pos] - '0');  // far out of range
  if (negative) exponent = -exponent;
  return true;
}

}  // namespace

Extended Str2Float(std::string_view text) {
  text = TrimBlanks(text);
  Extended special;
  if (ReadNonFinite(text, special)) return special;

  std::size_t pos = 0;
  const bool negative = pos < text.size() && text[pos] == '-';
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  CNumber number(text.size());
  const Mantissa mantissa = ReadMantissa(text, pos, number);
  // Covers texts without any digit as well as zeros with any exponent, so "0e99999" is 0 and never
  // reaches the range decision below. "-0" gives a plain 0.
  if (!mantissa.Significant) return 0;
  long exponent = 0;
  if (ReadExponent(text, pos, exponent)) number.AddExponent(exponent);

  Extended value = 0;
  // from_chars reports too large and too small with the same code and leaves value unset, so the
  // decimal position decides. "1e5000" has 1 + 5000 > 0 and becomes the largest finite Extended,
  // not infinity; "0.001e-4940" has -2 - 4940 < 0 and goes to ReadTiny.
  if (std::from_chars(number.begin(), number.end(), value).ec == std::errc::result_out_of_range) {
    value = mantissa.Magnitude + exponent > 0 ? std::numeric_limits<Extended>::max()
                                              : ReadTiny(std::string(number.begin(), number.end()));
  }
  return negative ? -value : value;
}

namespace {

// Scans a number text: position pos moves past what matched.
class TNumberScanner {
 public:
  TNumberScanner(std::string_view text, const numtext::Separators& seps)
      : text_(text), seps_(seps) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  bool Take(std::string_view what) {
    if (!numtext::StartsWith(text_, pos_, what)) return false;
    pos_ += what.size();
    return true;
  }
  bool TakeOneOf(std::string_view chars) {
    if (AtEnd() || chars.find(text_[pos_]) == std::string_view::npos) return false;
    ++pos_;
    return true;
  }
  // Digits, with thousand separators between them when grouped.
  bool TakeDigits(bool grouped) {
    std::size_t digits = 0;
    while (!AtEnd()) {
      if (numtext::IsDigit(text_[pos_])) {
        ++pos_;
        ++digits;
      } else if (grouped && digits > 0 && Take(seps_.Thousand)) {
        // A separator must be followed by a digit, so with ',' as separator "1,,2" fails here.
        // Group lengths are not counted: "1,2,3" passes.
        if (AtEnd() || !numtext::IsDigit(text_[pos_])) return false;
      } else {
        break;
      }
    }
    return digits > 0;
  }

 private:
  std::string_view text_;
  const numtext::Separators& seps_;
  std::size_t pos_ = 0;
};

}  // namespace

bool IsNumberText(std::string_view text, bool decimals, bool exponent, bool percent) {
  const numtext::Separators seps = numtext::CurrentSeparators();
  TNumberScanner scan(numtext::TrimBlanks(text), seps);
  if (scan.AtEnd()) return true;
  scan.TakeOneOf("+-");
  bool digits = scan.TakeDigits(true);
  // TakeDigits stands first in the || so that it always runs and moves past the fraction. Digits
  // on one side are enough: "5." and ".5" pass, a lone separator does not.
  if (decimals && scan.Take(seps.Decimal)) digits = scan.TakeDigits(false) || digits;
  if (!digits) return false;
  if (exponent && scan.TakeOneOf("eE")) {
    scan.TakeOneOf("+-");
    // Stricter than Str2Float, which reads "1e" as 1: an exponent letter without digits makes the
    // text invalid.
    if (!scan.TakeDigits(false)) return false;
  }
  if (percent) scan.Take("%");
  return scan.AtEnd();
}

}  // namespace lyrcore
