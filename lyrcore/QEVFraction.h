// Mixed fractions: exact 64-bit rational arithmetic, texts such as "1 1/2",
// and the best rational approximation of a float.
// See lyrcore/README.md, "Fractions".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lyrcore/QEVTypes.h"

namespace lyrcore {

// A fraction kept as a reduced improper fraction: the sign is the
// numerator's, the denominator is positive and shares no factor with it, and
// both magnitudes are at most 2^63 - 1. The whole part of the mixed form is
// derived (Fraction2Str). Every routine below answers a reduced fraction and
// accepts any record with a non-zero denominator, reduced or not.
struct TQEVMixedFraction {
  std::int64_t Numerator = 0;
  std::int64_t Denominator = 1;
};

// numerator/denominator, reduced. A zero denominator or a magnitude of
// 2^63 raises vcl::EConvertError.
TQEVMixedFraction MakeMixedFraction(std::int64_t numerator, std::int64_t denominator);
// whole + numerator/denominator with the sign of whole ("-2 1/4" is
// MakeMixedFraction(-2, 1, 4)); numerator and denominator count by magnitude.
TQEVMixedFraction MakeMixedFraction(std::int64_t whole, std::int64_t numerator,
                                    std::int64_t denominator);

// The fraction nearest to value whose denominator has at most digits digits
// (0 gives whole numbers; more than 18 counts as 18): the best rational
// approximation, found from the continued fraction of value's exact binary
// expansion. For large values the denominator is also kept small enough for
// the numerator to fit 64 bits ((|whole part| + 1) x denominator < 2^63).
// Infinity, NaN and values beyond 2^63 - 1 raise vcl::EConvertError.
TQEVMixedFraction Float2MixedFraction(Extended value, int digits);
// The nearest Extended to the fraction.
Extended Fraction2Float(const TQEVMixedFraction& fraction);

// "3/4", "1 1/2", "-2 1/4", whole numbers as "2"; no thousand separators.
// Ignores QEVBlankWhenZero: zero is always "0".
std::string Fraction2Str(const TQEVMixedFraction& fraction);
// Reads a plain integer ("-2"), a fraction ("3/4", "3 / 4") or a mixed
// fraction ("1 1/2", "-2 1/4"): blanks around the text and around "/", one
// sign in front, the locale's thousand separator between digits.
// While QEVRaiseFractionError is true, any other text, a zero denominator
// and a value beyond the 64-bit range raise vcl::EConvertError. While it is
// false it never raises and reads the longest complete start of the text:
// "3/" is 3, "1 1/" is 1, "1 1/0" is 1, "" and "-" are 0, a number beyond
// the range counts as 2^63 - 1.
TQEVMixedFraction Str2MixedFraction(std::string_view text);

bool ZeroFraction(const TQEVMixedFraction& fraction);
bool NegativeFraction(const TQEVMixedFraction& fraction);
// Equal values, whether reduced or not (2/4 is the same as 1/2).
bool SameFraction(const TQEVMixedFraction& a, const TQEVMixedFraction& b);

// Exact arithmetic. A result beyond the 64-bit range raises
// vcl::EConvertError; dividing by zero and inverting zero raise
// vcl::EZeroDivide.
TQEVMixedFraction FractionAdd(const TQEVMixedFraction& a, const TQEVMixedFraction& b);
TQEVMixedFraction FractionSubtract(const TQEVMixedFraction& a, const TQEVMixedFraction& b);
TQEVMixedFraction FractionMultiply(const TQEVMixedFraction& a, const TQEVMixedFraction& b);
TQEVMixedFraction FractionDivide(const TQEVMixedFraction& a, const TQEVMixedFraction& b);
TQEVMixedFraction FractionInvert(const TQEVMixedFraction& fraction);
// The same value in lowest terms with a positive denominator.
TQEVMixedFraction FractionReduce(const TQEVMixedFraction& fraction);

}  // namespace lyrcore
