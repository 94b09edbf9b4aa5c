/*
 * Checks mixed fractions with 64-bit numerators and denominators: how they are built, read from
 * and written to text, calculated with and approximated from floats. Most results are compared
 * field by field with known values, so they must come back reduced, with the sign in the
 * numerator. The global QEVRaiseFractionError selects how text is read: lenient reading keeps the
 * usable start, strict reading raises EConvertError. Seeded random input drives the text round
 * trip and the search for a nearer fraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "lyrcore/Locales.h"
#include "lyrcore/QEVFraction.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

class Fraction : public testing::LyrcoreTest {};

void ExpectFraction(const TQEVMixedFraction& f, std::int64_t numerator, std::int64_t denominator,
                    const std::string& what = "") {
  // Compares the fields and not the ratio, so an unreduced 2/4 fails against 1/2.
  EXPECT_EQ(f.Numerator, numerator) << what;
  EXPECT_EQ(f.Denominator, denominator) << what;
}

// With three arguments the first is the whole part, and its minus covers the fraction too: -2, 1,
// 4 is -(2 + 1/4) = -9/4. The range is symmetric, -kMax to kMax: kMin / -2 reduces to 2^62 and
// fits, but kMin / 1 is refused although int64 can hold kMin. The last case would need the
// numerator 2 * kMax + 1.
TEST_F(Fraction, MadeReducedWithTheSignInTheNumerator) {
  ExpectFraction(MakeMixedFraction(0, 1), 0, 1);
  ExpectFraction(MakeMixedFraction(0, -7), 0, 1);
  ExpectFraction(MakeMixedFraction(6, -8), -3, 4);
  ExpectFraction(MakeMixedFraction(-6, -8), 3, 4);
  ExpectFraction(MakeMixedFraction(-2, 1, 4), -9, 4);
  ExpectFraction(MakeMixedFraction(0, -1, 4), -1, 4);
  ExpectFraction(MakeMixedFraction(kMin, -2), 1LL << 62, 1);
  EXPECT_THROW(MakeMixedFraction(1, 0), vcl::EConvertError);
  EXPECT_THROW(MakeMixedFraction(kMin, 1), vcl::EConvertError);  // 2^63 has no room
  EXPECT_THROW(MakeMixedFraction(kMax, 1, 2), vcl::EConvertError);
}

TEST_F(Fraction, TextsReadAndWritten) {
  struct Case {
    const char* text;
    std::int64_t numerator, denominator;
    const char* written;
  };
  const Case cases[] = {
      {"3/4", 3, 4, "3/4"},
      {"1 1/2", 3, 2, "1 1/2"},
      {"-2 1/4", -9, 4, "-2 1/4"},
      {"2", 2, 1, "2"},
      {"+2", 2, 1, "2"},
      {" 3 / 4 ", 3, 4, "3/4"},
      {"6/8", 3, 4, "3/4"},
      {"-3/4", -3, 4, "-3/4"},
      {"1 3/2", 5, 2, "2 1/2"},
      {"0", 0, 1, "0"},
      {"-0", 0, 1, "0"},
      {"", 0, 1, "0"},
      {"1,000 1/2", 2001, 2, "1000 1/2"},  // the thousand separator between digits
      {"9223372036854775807", kMax, 1, "9223372036854775807"},
      {"1/9223372036854775807", 1, kMax, "1/9223372036854775807"},
      {"- 5/10", -1, 2, "-1/2"},
  };
  // Well-formed text must read the same in both modes.
  for (bool strict : {false, true}) {
    QEVRaiseFractionError = strict;
    for (const Case& c : cases) {
      const TQEVMixedFraction f = Str2MixedFraction(c.text);
      ExpectFraction(f, c.numerator, c.denominator, c.text);
      EXPECT_EQ(Fraction2Str(f), c.written) << c.text;
    }
  }
}

TEST_F(Fraction, LenientReadingTakesTheCompleteStartAndNeverRaises) {
  struct Case {
    const char* text;
    std::int64_t numerator, denominator;
  };
  // The flag is not set here, so the test needs it to be false on entry. An unfinished or
  // zero-denominator fraction is dropped and the whole part kept: "1 1/" gives 1. A whole number
  // that is too large becomes kMax, while 1 1/kMax would need the numerator kMax + 1 and falls
  // back to 1.
  const Case cases[] = {
      {"3/", 3, 1},
      {"1 1/", 1, 1},
      {"1 1", 1, 1},
      {"1 1/0", 1, 1},
      {"3/0", 3, 1},
      {"-", 0, 1},
      {"/", 0, 1},
      {"abc", 0, 1},
      {"3/4x", 3, 4},
      {"1.5", 1, 1},
      {"1/-2", 1, 1},
      {"2 -1/4", 2, 1},
      {"1,", 1, 1},
      {"--1", 0, 1},
      {"99999999999999999999", kMax, 1},
      {"1 1/9223372036854775807", 1, 1},
  };
  for (const Case& c : cases)
    ExpectFraction(Str2MixedFraction(c.text), c.numerator, c.denominator, c.text);
}

TEST_F(Fraction, StrictReadingRaisesAClearError) {
  QEVRaiseFractionError = true;
  for (const char* bad : {"3/", "1 1/", "1 1", "-", "/", "abc", "3/4x", "1.5", "1/-2", "2 -1/4",
                          "1,", "--1", "1 / 2 / 3"})
    EXPECT_THROW(Str2MixedFraction(bad), vcl::EConvertError) << bad;
  // Caught by hand because the message itself is checked; ADD_FAILURE covers the case where
  // nothing is thrown.
  try {
    Str2MixedFraction("1 1/0");
    ADD_FAILURE() << "no error";
  } catch (const vcl::EConvertError& e) {
    EXPECT_NE(e.Message().find("must not be 0"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("'1 1/0'"), std::string::npos) << e.Message();
  }
  for (const char* huge :
       {"99999999999999999999", "1 1/9223372036854775807", "9223372036854775808/3"})
    EXPECT_THROW(Str2MixedFraction(huge), vcl::EConvertError) << huge;
}

TEST_F(Fraction, TextRoundTripUnderEveryLocale) {
  std::mt19937_64 random(20);
  for (const auto& locale : testing::SeparatorSets()) {
    testing::Apply(locale);
    for (bool strict : {false, true}) {
      QEVRaiseFractionError = strict;
      for (int i = 0; i < 2000; ++i) {
        // The random shift of 0 to 63 bits mixes short and long numbers, where plain 64-bit draws
        // would nearly all be long. The | 1 keeps the denominator from being zero.
        const auto numerator = static_cast<std::int64_t>(random() >> (random() % 64));
        const auto denominator = static_cast<std::int64_t>((random() >> (random() % 64)) | 1);
        const TQEVMixedFraction f = MakeMixedFraction(i % 2 ? numerator : -numerator, denominator);
        const TQEVMixedFraction back = Str2MixedFraction(Fraction2Str(f));
        ASSERT_TRUE(back.Numerator == f.Numerator && back.Denominator == f.Denominator)
            << locale.Name << ' ' << Fraction2Str(f);
      }
    }
  }
}

TEST_F(Fraction, ArithmeticIsExactAndReduced) {
  const TQEVMixedFraction half = MakeMixedFraction(1, 2), third = MakeMixedFraction(1, 3);
  ExpectFraction(FractionAdd(half, third), 5, 6);
  ExpectFraction(FractionSubtract(third, half), -1, 6);
  ExpectFraction(FractionMultiply(MakeMixedFraction(2, 3), MakeMixedFraction(3, 4)), 1, 2);
  ExpectFraction(FractionDivide(half, MakeMixedFraction(-1, 4)), -2, 1);
  ExpectFraction(FractionInvert(MakeMixedFraction(-3, 4)), -4, 3);
  ExpectFraction(FractionReduce({10, -4}), -5, 2);
  ExpectFraction(FractionAdd({1, 2}, {-1, 2}), 0, 1);
  // Records built by hand, unreduced, are read by value.
  ExpectFraction(FractionAdd({2, 4}, {3, 9}), 5, 6);
  // Records filled by braces skip MakeMixedFraction and may keep common factors or a negative
  // denominator, so these functions must go by value: -1/-2 equals 1/2, and 0/-2 is not negative.
  EXPECT_TRUE(SameFraction({2, 4}, half));
  EXPECT_TRUE(SameFraction({-1, -2}, half));
  EXPECT_FALSE(SameFraction({-1, 2}, half));
  EXPECT_TRUE(NegativeFraction({1, -2}));
  EXPECT_FALSE(NegativeFraction({0, -2}));
  EXPECT_TRUE(ZeroFraction(MakeMixedFraction(0, 5)));
  // Large operands whose exact result fits: 128-bit intermediates.
  const TQEVMixedFraction big = MakeMixedFraction(kMax, kMax - 1);
  // The products reach about 2^126 before they cancel to 1/1.
  ExpectFraction(FractionMultiply(big, MakeMixedFraction(kMax - 1, kMax)), 1, 1);
  ExpectFraction(FractionSubtract(big, big), 0, 1);
  EXPECT_EQ(Fraction2Float(MakeMixedFraction(1, 3)), 1.0L / 3.0L);
}

TEST_F(Fraction, OverflowAndDivisionByZeroAreErrorsNeverAWrongFraction) {
  const TQEVMixedFraction max = MakeMixedFraction(kMax, 1);
  EXPECT_THROW(FractionAdd(max, MakeMixedFraction(1, 1)), vcl::EConvertError);
  // The result would be kMin, which int64 can hold but the symmetric range excludes.
  EXPECT_THROW(FractionSubtract(MakeMixedFraction(-kMax, 1), MakeMixedFraction(1, 1)),
               vcl::EConvertError);
  EXPECT_THROW(FractionMultiply(max, MakeMixedFraction(2, 1)), vcl::EConvertError);
  EXPECT_THROW(FractionDivide(max, MakeMixedFraction(1, 2)), vcl::EConvertError);
  // Neighbouring integers share no factor, so the common denominator is kMax * (kMax - 1).
  EXPECT_THROW(FractionAdd(MakeMixedFraction(1, kMax), MakeMixedFraction(1, kMax - 1)),
               vcl::EConvertError);  // the common denominator does not fit
  // Dividing by a fraction of value zero raises EZeroDivide, whereas a record whose denominator is
  // 0 raises EConvertError.
  EXPECT_THROW(FractionDivide(max, MakeMixedFraction(0, 1)), vcl::EZeroDivide);
  EXPECT_THROW(FractionInvert(MakeMixedFraction(0, 1)), vcl::EZeroDivide);
  EXPECT_THROW(FractionAdd({1, 0}, max), vcl::EConvertError);
  EXPECT_THROW(Fraction2Float({1, 0}), vcl::EConvertError);
}

TEST_F(Fraction, FloatsApproximatedWithinTheDigitsBound) {
  struct Case {
    Extended value;
    int digits;
    std::int64_t numerator, denominator;
  };
  // With d digits the denominator may go up to 10^d - 1. For 1e-9 and eight digits the smallest
  // positive choice, 1/99999999, is about 9e-9 away and 0 only 1e-9, so 0 wins. 2.675 is
  // 2675/1000, which reduces to 107/40 and fits two digits.
  const Case cases[] = {
      {0.333333333L, 1, 1, 3},
      {3.14159265L, 1, 22, 7},
      {3.14159265L, 3, 355, 113},
      {1e-9L, 9, 1, 999999999},
      {1e-9L, 8, 0, 1},
      {-0.5L, 9, -1, 2},
      {0.1, 9, 1, 10},  // a double's 0.1 is 1/10 within nine digits
      {2.675, 2, 107, 40},
      {0.7L, 0, 1, 1},
      {-1.25L, 0, -1, 1},  // whole numbers: the nearer, 1 on a tie
      {1e18L, 9, 1000000000000000000, 1},
      {9223372036854775807.0L, 9, kMax, 1},
      {0.0L, 9, 0, 1},
  };
  for (const Case& c : cases)
    ExpectFraction(Float2MixedFraction(c.value, c.digits), c.numerator, c.denominator,
                   std::to_string(static_cast<double>(c.value)));
  // 0.333333333 with nine digits: nearer than 1/3, and the denominator fits.
  const TQEVMixedFraction f = Float2MixedFraction(0.333333333L, 9);
  EXPECT_LE(f.Denominator, 999999999);
  EXPECT_LT(std::fabs(Fraction2Float(f) - 0.333333333L), std::fabs(1.0L / 3 - 0.333333333L));
  // 1e19 is above kMax, which is about 9.22e18.
  for (Extended bad : {1e19L, -1e19L, std::numeric_limits<Extended>::infinity(),
                       std::numeric_limits<Extended>::quiet_NaN()})
    EXPECT_THROW(Float2MixedFraction(bad, 9), vcl::EConvertError);
  // Large values: the denominator shrinks until the numerator fits.
  ExpectFraction(Float2MixedFraction(1e15L + 0.5L, 9), 2000000000000001, 2);
  // This is 2^62 + 1/2. Over 2 the numerator would be 2^63 + 1, beyond kMax, so the denominator
  // has to drop to 1.
  EXPECT_EQ(Float2MixedFraction(4611686018427387904.5L, 9).Denominator, 1);
  EXPECT_EQ(Float2MixedFraction(-9223372036854775807.0L, 18).Numerator, -kMax);
}

// Exhaustive check for small bounds: no fraction with a smaller or equal
// denominator is nearer.
TEST_F(Fraction, ApproximationIsTheNearestFraction) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> values(-20, 20);
  for (int digits : {1, 2, 3}) {
    const std::int64_t bound = digits == 1 ? 9 : digits == 2 ? 99 : 999;
    for (int i = 0; i < 300; ++i) {
      const Extended x = values(random);
      const TQEVMixedFraction f = Float2MixedFraction(x, digits);
      ASSERT_LE(f.Denominator, bound);
      const Extended error = std::fabs(Fraction2Float(f) - x);
      for (std::int64_t q = 1; q <= bound; ++q) {
        // For a given q the nearest numerator is x * q rounded, so one candidate per denominator
        // is enough.
        const Extended p = std::round(x * q);
        // The small factor absorbs rounding in the last bits, since the loop also compares the
        // chosen fraction with itself.
        ASSERT_GE(std::fabs(p / q - x) * (1 + 1e-15L), error) << x << " q=" << q;
      }
    }
  }
}

}  // namespace
}  // namespace lyrcore
