#include "lyrcore/QEVFraction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

using namespace numtext;

namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

constexpr std::uint64_t kMaxMagnitude = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void RaiseOverflow() {
  throw vcl::EConvertError(rsFractionOverflow);
}

void CheckDenominator(const TQEVMixedFraction& f) {
  if (f.Denominator == 0) throw vcl::EConvertError(rsFractionZeroDenominator);
}

UInt128 Magnitude(Int128 value) {
  return value < 0 ? -static_cast<UInt128>(value) : static_cast<UInt128>(value);
}

UInt128 Gcd(UInt128 a, UInt128 b) {
  while (b != 0) {
    const UInt128 rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// negative ? -(magnitude/denominator) : magnitude/denominator in lowest
// terms; false when it does not fit (magnitudes above 2^63 - 1).
bool TryReduce(bool negative, UInt128 magnitude, UInt128 denominator, TQEVMixedFraction& out) {
  const UInt128 divisor = Gcd(magnitude, denominator);  // >= 1: denominator > 0
  magnitude /= divisor;
  denominator /= divisor;
  if (magnitude > kMaxMagnitude || denominator > kMaxMagnitude) return false;
  const auto numerator = static_cast<std::int64_t>(magnitude);
  out = {negative ? -numerator : numerator, static_cast<std::int64_t>(denominator)};
  return true;
}

// numerator/denominator (denominator not 0) from 128-bit intermediates,
// which hold every sum and product of two 64-bit values exactly.
TQEVMixedFraction Reduced(Int128 numerator, Int128 denominator) {
  TQEVMixedFraction out;
  if (!TryReduce((numerator < 0) != (denominator < 0), Magnitude(numerator), Magnitude(denominator),
                 out))
    RaiseOverflow();
  return out;
}

// ---- Best rational approximation ----

// Unsigned 256-bit numbers, enough for the exact distance comparison below.
using UInt256 = std::array<std::uint64_t, 4>;  // least significant limb first

UInt256 Wide(UInt128 value) {
  return {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0, 0};
}

UInt256 Times(const UInt256& a, std::uint64_t b) {
  UInt256 out{};
  UInt128 carry = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const UInt128 part = static_cast<UInt128>(a[i]) * b + carry;
    out[i] = static_cast<std::uint64_t>(part);
    carry = part >> 64;
  }
  return out;
}

int Compare(const UInt256& a, const UInt256& b) {
  for (std::size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// |a - b|
UInt256 Distance(UInt256 a, UInt256 b) {
  if (Compare(a, b) < 0) std::swap(a, b);
  UInt256 out{};
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint64_t sub = b[i] + borrow;
    const bool under = sub < borrow || a[i] < sub;
    out[i] = a[i] - sub;
    borrow = under ? 1 : 0;
  }
  return out;
}

struct Ratio {
  std::uint64_t p = 0, q = 1;
};

// True when p1/q1 is at least as close to num/den as p2/q2.
bool AtLeastAsClose(Ratio r1, Ratio r2, UInt128 num, UInt128 den) {
  // |p/q - num/den| = |p den - q num| / (q den); compare the cross products.
  const UInt256 d1 = Distance(Times(Wide(den), r1.p), Times(Wide(num), r1.q));
  const UInt256 d2 = Distance(Times(Wide(den), r2.p), Times(Wide(num), r2.q));
  return Compare(Times(d1, r2.q), Times(d2, r1.q)) <= 0;
}

// The fraction p/q nearest to num/den (0 <= num < den) with q <= maxDen:
// the last convergent of the continued fraction within the bound, or the
// semiconvergent past it when that is nearer (a tie keeps the convergent).
Ratio LimitDenominator(UInt128 num, UInt128 den, std::uint64_t maxDen) {
  Ratio before{0, 1}, last{1, 0};
  UInt128 n = num, d = den;
  while (d != 0) {
    const UInt128 a = n / d;
    if (last.q != 0 && a > (maxDen - before.q) / last.q) {
      const std::uint64_t k = (maxDen - before.q) / last.q;
      const Ratio semi{before.p + k * last.p, before.q + k * last.q};
      return AtLeastAsClose(last, semi, num, den) ? last : semi;
    }
    const Ratio next{static_cast<std::uint64_t>(before.p + a * last.p),
                     static_cast<std::uint64_t>(before.q + a * last.q)};
    before = last;
    last = next;
    const UInt128 rest = n - a * d;
    n = d;
    d = rest;
  }
  return last;  // num/den itself fits the bound
}

// The best approximation of a fraction 0 <= part < 1 with denominators up to maxDen.
Ratio ApproximatePart(Extended part, std::uint64_t maxDen) {
  if (part == 0) return {0, 1};
  int exponent = 0;
  const Extended mantissa = std::frexp(part, &exponent);  // part = mantissa * 2^exponent
  const int shift = 64 - exponent;                        // part = M / 2^shift, M < 2^64
  // Below 2^-63 the nearest fraction with at most 18 digits below is 0.
  if (shift > 127) return {0, 1};
  const auto scaled = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
  return LimitDenominator(scaled, static_cast<UInt128>(1) << shift, maxDen);
}

std::uint64_t MaxDenominator(int digits) {
  if (digits <= 0) return 1;
  std::uint64_t bound = 1;
  for (int i = 0; i < digits && i < 18; ++i) bound *= 10;
  return bound - 1;
}

// ---- Text ----

// Reads "[sign] whole", "[sign] n/d" and "[sign] whole n/d" off a trimmed text.
class FractionReader {
 public:
  explicit FractionReader(std::string_view text)
      : text_(text), thousand_(CurrentSeparators().Thousand) {
    // A blank or slash as thousand separator would make the text ambiguous.
    if (thousand_.size() == 1 && (thousand_[0] == ' ' || thousand_[0] == '/')) thousand_.clear();
  }

  // Reads as far as the text is a complete fraction. complete tells whether
  // that is the whole text; fits whether every number is within range.
  void Read() {
    negative_ = Take('+') ? false : Take('-');
    SkipBlanks();
    UInt128 whole = 0;
    if (!Number(whole)) return;
    Accept(whole, 1);
    const std::size_t afterWhole = pos_;
    SkipBlanks();
    if (Take('/')) {
      UInt128 denominator = 0;
      SkipBlanks();
      if (!Denominator(denominator)) return;
      return Accept(whole, denominator);
    }
    if (pos_ == afterWhole) return;  // no blank: nothing more belongs to the fraction
    UInt128 numerator = 0, denominator = 0;
    if (!Number(numerator)) return;
    SkipBlanks();
    if (!Take('/')) return;
    SkipBlanks();
    if (!Denominator(denominator)) return;
    Accept(whole * denominator + numerator, denominator);
  }

  bool Complete() const { return complete_ == text_.size() && fits_ && !zeroDenominator_; }
  bool Fits() const { return fits_; }
  bool ZeroDenominator() const { return zeroDenominator_; }
  const TQEVMixedFraction& Value() const { return value_; }

 private:
  bool Take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Digits, with the thousand separator allowed between two of them. A
  // number beyond the range counts as 2^63 - 1.
  bool Number(UInt128& value) {
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      if (IsDigit(text_[pos_])) {
        value = value * 10 + static_cast<unsigned>(text_[pos_++] - '0');
        if (value > kMaxMagnitude) {
          value = kMaxMagnitude;
          fits_ = false;
        }
      } else if (pos_ > start && StartsWith(text_, pos_, thousand_) &&
                 pos_ + thousand_.size() < text_.size() &&
                 IsDigit(text_[pos_ + thousand_.size()])) {
        pos_ += thousand_.size();
      } else {
        break;
      }
    }
    return pos_ > start;
  }
  // A number that is not 0.
  bool Denominator(UInt128& value) {
    if (!Number(value)) return false;
    zeroDenominator_ = value == 0;
    return !zeroDenominator_;
  }
  // The text up to here reads as magnitude/denominator; a value beyond the
  // range ends the reading at the part before it.
  void Accept(UInt128 magnitude, UInt128 denominator) {
    if (!TryReduce(negative_, magnitude, denominator, value_)) {
      fits_ = false;
      return;
    }
    complete_ = pos_;
  }

  std::string_view text_;
  std::string thousand_;
  std::size_t pos_ = 0;
  std::size_t complete_ = 0;  // end of the complete start read so far
  bool negative_ = false;
  bool fits_ = true;
  bool zeroDenominator_ = false;
  TQEVMixedFraction value_;
};

}  // namespace

TQEVMixedFraction MakeMixedFraction(std::int64_t numerator, std::int64_t denominator) {
  CheckDenominator({numerator, denominator});
  return Reduced(numerator, denominator);
}

TQEVMixedFraction MakeMixedFraction(std::int64_t whole, std::int64_t numerator,
                                    std::int64_t denominator) {
  CheckDenominator({numerator, denominator});
  if (whole == 0) return Reduced(numerator, denominator);
  const UInt128 magnitude =
      Magnitude(whole) * Magnitude(denominator) + Magnitude(numerator);  // < 2^127
  TQEVMixedFraction out;
  if (!TryReduce(whole < 0, magnitude, Magnitude(denominator), out)) RaiseOverflow();
  return out;
}

TQEVMixedFraction Float2MixedFraction(Extended value, int digits) {
  if (!std::isfinite(value)) throw vcl::EConvertError(rsFractionNotFinite);
  const Extended magnitude = std::fabs(value);
  if (magnitude >= 0x1p63L) RaiseOverflow();
  const Extended whole = std::trunc(magnitude);
  // (whole + 1) q <= 2^63 - 1 keeps the numerator whole q + p in range.
  const auto wholeCount = static_cast<std::uint64_t>(whole);
  const std::uint64_t fitting = wholeCount == kMaxMagnitude ? 1 : kMaxMagnitude / (wholeCount + 1);
  const Ratio part =
      ApproximatePart(magnitude - whole, std::min(MaxDenominator(digits), fitting));  // exact part
  const UInt128 numerator = static_cast<UInt128>(whole) * part.q + part.p;
  TQEVMixedFraction out;
  if (!TryReduce(value < 0, numerator, part.q, out)) RaiseOverflow();
  return out;
}

Extended Fraction2Float(const TQEVMixedFraction& fraction) {
  CheckDenominator(fraction);
  // Both conversions are exact (64-bit mantissa), so the quotient is correctly rounded.
  return static_cast<Extended>(fraction.Numerator) / static_cast<Extended>(fraction.Denominator);
}

std::string Fraction2Str(const TQEVMixedFraction& fraction) {
  const TQEVMixedFraction f = FractionReduce(fraction);
  const auto magnitude = static_cast<std::uint64_t>(Magnitude(f.Numerator));
  const auto denominator = static_cast<std::uint64_t>(f.Denominator);
  const std::uint64_t whole = magnitude / denominator;
  const std::uint64_t rest = magnitude % denominator;
  if (magnitude == 0) return "0";
  std::string text = f.Numerator < 0 ? "-" : "";
  if (whole != 0) text += std::to_string(whole);
  if (rest != 0) {
    if (whole != 0) text += ' ';
    text += std::to_string(rest) + '/' + std::to_string(denominator);
  }
  return text;
}

TQEVMixedFraction Str2MixedFraction(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  FractionReader reader(trimmed);
  reader.Read();
  if (QEVRaiseFractionError && !trimmed.empty() && !reader.Complete()) {
    const std::string quoted = "'" + std::string(text) + "'";
    if (reader.ZeroDenominator()) throw vcl::EConvertError(rsFractionZeroDenominator + quoted);
    if (!reader.Fits()) throw vcl::EConvertError(rsFractionOverflow + (": " + quoted));
    throw vcl::EConvertError(rsInvalidFraction + quoted);
  }
  return reader.Value();
}

bool ZeroFraction(const TQEVMixedFraction& fraction) {
  return fraction.Numerator == 0;
}

bool NegativeFraction(const TQEVMixedFraction& fraction) {
  return fraction.Numerator != 0 && (fraction.Numerator < 0) != (fraction.Denominator < 0);
}

bool SameFraction(const TQEVMixedFraction& a, const TQEVMixedFraction& b) {
  CheckDenominator(a);
  CheckDenominator(b);
  return static_cast<Int128>(a.Numerator) * b.Denominator ==
         static_cast<Int128>(b.Numerator) * a.Denominator;
}

TQEVMixedFraction FractionAdd(const TQEVMixedFraction& a, const TQEVMixedFraction& b) {
  CheckDenominator(a);
  CheckDenominator(b);
  return Reduced(static_cast<Int128>(a.Numerator) * b.Denominator +
                     static_cast<Int128>(b.Numerator) * a.Denominator,
                 static_cast<Int128>(a.Denominator) * b.Denominator);
}

TQEVMixedFraction FractionSubtract(const TQEVMixedFraction& a, const TQEVMixedFraction& b) {
  CheckDenominator(a);
  CheckDenominator(b);
  return Reduced(static_cast<Int128>(a.Numerator) * b.Denominator -
                     static_cast<Int128>(b.Numerator) * a.Denominator,
                 static_cast<Int128>(a.Denominator) * b.Denominator);
}

TQEVMixedFraction FractionMultiply(const TQEVMixedFraction& a, const TQEVMixedFraction& b) {
  CheckDenominator(a);
  CheckDenominator(b);
  return Reduced(static_cast<Int128>(a.Numerator) * b.Numerator,
                 static_cast<Int128>(a.Denominator) * b.Denominator);
}

TQEVMixedFraction FractionDivide(const TQEVMixedFraction& a, const TQEVMixedFraction& b) {
  CheckDenominator(a);
  CheckDenominator(b);
  if (b.Numerator == 0) throw vcl::EZeroDivide(rsFractionDivideByZero);
  return Reduced(static_cast<Int128>(a.Numerator) * b.Denominator,
                 static_cast<Int128>(a.Denominator) * b.Numerator);
}

TQEVMixedFraction FractionInvert(const TQEVMixedFraction& fraction) {
  CheckDenominator(fraction);
  if (fraction.Numerator == 0) throw vcl::EZeroDivide(rsFractionDivideByZero);
  return Reduced(fraction.Denominator, fraction.Numerator);
}

TQEVMixedFraction FractionReduce(const TQEVMixedFraction& fraction) {
  CheckDenominator(fraction);
  return Reduced(fraction.Numerator, fraction.Denominator);
}

}  // namespace lyrcore
