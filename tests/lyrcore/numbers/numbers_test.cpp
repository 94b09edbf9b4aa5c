/*
 * Pins the conversions between numbers and text, for integers and for the floating-point type
 * Extended, and the helpers for powers, sign and near-zero tests. Formatting reads the blank and
 * plus switches from globals, while the function chosen decides on grouping. The readers accept
 * half-typed input, stop at the first character they cannot use and clamp instead of failing.
 * Round trips under each separator set tie the two directions together, so a change to a formatter
 * usually needs a matching one in its reader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "lyrcore/Locales.h"
#include "lyrcore/QEVNumbers.h"

namespace lyrcore {
namespace {

using testing::LyrcoreTest;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

class Integers : public LyrcoreTest {};

TEST_F(Integers, FormatWithSignSwitchesAndSeparators) {
  struct Case {
    std::int64_t value;
    bool blank, plus, grouped;
    const char* text;
  };
  // Zero gets no plus sign even when the switch is on. The smallest value has a magnitude of 2^63,
  // one more than the signed type can hold, and must still come out digit for digit.
  const Case cases[] = {
      {0, false, false, false, "0"},
      {0, true, false, false, ""},
      {0, false, true, false, "0"},
      {42, false, true, false, "+42"},
      {-42, true, true, false, "-42"},
      {1234567, false, false, true, "1,234,567"},
      {-1000, false, false, true, "-1,000"},
      {999, false, false, true, "999"},
      {kMin, false, false, true, "-9,223,372,036,854,775,808"},
      {kMax, false, true, false, "+9223372036854775807"},
  };
  for (const Case& c : cases) {
    QEVBlankWhenZero = c.blank;
    QEVNumPosSign = c.plus;
    EXPECT_EQ(c.grouped ? Int2CEStr(c.value) : Int2EStr(c.value), c.text) << c.value;
  }
  EXPECT_EQ(Int2EStr(std::int32_t{-7}), "-7");
  QEVNumPosSign = true;
  EXPECT_EQ(Int2EStr(std::size_t{12}), "+12");
  // This value would turn into -1 if it passed through a signed 64-bit type on the way.
  EXPECT_EQ(Int2CEStr(std::numeric_limits<std::uint64_t>::max()), "+18,446,744,073,709,551,615");
  EXPECT_EQ(Int2EStr(std::uint16_t{0}), "0");
}

TEST_F(Integers, ParseAcceptsPartialInputAndSaturates) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // A decimal point ends the number, so "12.7" is cut to 12 and not rounded. A second sign ends it
  // before any digit, which makes "--5" zero. The digits 9223372036854775808 are one too many when
  // positive and clamp, but with a minus they are exactly kMin.
  const Case cases[] = {
      {"", 0},
      {"-", 0},
      {"+", 0},
      {"  ", 0},
      {"12", 12},
      {" -12 ", -12},
      {"+7", 7},
      {"1,234,567", 1234567},
      {"1,", 1},
      {"12.7", 12},
      {"12abc", 12},
      {"abc", 0},
      {"--5", 0},
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"-9223372036854775808", kMin},
      {"-99999999999999999999999", kMin},
      {"999999999999999999999999999", kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(Str2Int64(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(Integers, WordClampsToItsRange) {
  struct Case {
    const char* text;
    std::uint16_t value;
  };
  // Negative text becomes 0 and does not wrap round to 65535.
  const Case cases[] = {{"", 0},   {"65535", 65535}, {"65536", 65535}, {"99999999999", 65535},
                        {"-1", 0}, {"1,024", 1024},  {"+", 0}};
  for (const Case& c : cases) EXPECT_EQ(Str2Word(c.text), c.value) << c.text;
}

TEST_F(Integers, RoundTripUnderEverySeparatorSet) {
  std::mt19937_64 random(7);
  for (const auto& locale : testing::SeparatorSets()) {
    testing::Apply(locale);
    for (int i = 0; i < 500; ++i) {
      // Shifting right by 0 to 62 bits spreads the values over all magnitudes, from full width
      // down to a few bits, and keeps the sign.
      const auto value = static_cast<std::int64_t>(random()) >> (random() % 63);
      // Half of the texts carry a leading plus, which the reader must accept.
      QEVNumPosSign = i % 2 == 0;
      ASSERT_EQ(Str2Int64(Int2CEStr(value)), value) << locale.Name;
      ASSERT_EQ(Str2Int64(Int2EStr(value)), value) << locale.Name;
    }
  }
}

TEST_F(Integers, PowerAndSign) {
  EXPECT_EQ(QEVIntPower(10, 0), 1);
  EXPECT_EQ(QEVIntPower(10, 4), 10000);
  EXPECT_EQ(QEVIntPower(10, 18), 1000000000000000000);
  // 10^19 exceeds the 64-bit maximum of about 9.22 * 10^18, so the power saturates.
  EXPECT_EQ(QEVIntPower(10, 19), kMax);
  EXPECT_EQ(QEVIntPower(-2, 63), kMin);  // exact
  // An odd exponent keeps the result negative, so overflow ends at the lower limit.
  EXPECT_EQ(QEVIntPower(-3, 255), kMin);
  EXPECT_EQ(QEVIntPower(-1, 255), -1);
  EXPECT_EQ(QEVIntPower(0, 9), 0);
  EXPECT_EQ(QEVSign(-0.5L), -1);
  EXPECT_EQ(QEVSign(0.0L), 0);
  EXPECT_EQ(QEVSign(3.0L), 1);
  EXPECT_EQ(QEVSign(std::nanl("")), 0);
}

class Floats : public LyrcoreTest {};

TEST_F(Floats, FixedFormatting) {
  struct Case {
    Extended value;
    int decimals;
    bool blank, plus, grouped;
    const char* text;
  };
  // Sign, blanking and grouping are decided on the rounded number: -0.004 at two decimals loses
  // its minus, 0.004 is blanked, and -999.5 at none first becomes -1000 and so gains a separator.
  const Case cases[] = {
      {1.5L, 2, false, false, false, "1.50"},
      {-1.005L, 0, false, false, false, "-1"},
      {0.0L, 2, true, false, false, ""},
      {0.004L, 2, true, false, false, ""},
      {-0.004L, 2, false, false, false, "0.00"},
      {2.5L, 1, false, true, false, "+2.5"},
      {1234567.891L, 2, false, false, true, "1,234,567.89"},
      {-999.5L, 0, false, false, true, "-1,000"},
      {0.125L, 2, false, false, false, "0.13"},  // halves away from zero
      {-2.5L, 0, false, false, false, "-3"},
      {12.0L, 0, false, false, false, "12"},
  };
  for (const Case& c : cases) {
    QEVBlankWhenZero = c.blank;
    QEVNumPosSign = c.plus;
    EXPECT_EQ(c.grouped ? Float2CEStr(c.value, c.decimals) : Float2EStr(c.value, c.decimals),
              c.text)
        << static_cast<double>(c.value);
  }
}

// A half rounds away from zero when the value is one exactly, or when its
// shortest text ends in that 5; past the value's precision every digit is
// its exact binary expansion's, rounded to nearest.
TEST_F(Floats, HalvesAwayFromZeroOnlyWhereTheValueIsOne) {
  struct Case {
    Extended value;
    int decimals;
    std::string text;
  };
  // At the limit of 255 decimals, 5e-256 is a half in the last place and goes up to a final 1,
  // while 4e-256 leaves only zeros. Values that round to zero lose their sign here too, as the
  // negative denormal shows.
  const Case cases[] = {
      {2.675L, 2, "2.68"},
      {2.675, 2, "2.67"},  // the double lies below 2.675, and as an Extended reads as less
      {2.675, 29, "2.67499999999999982236431605997"},  // exact digits ...05997|495
      {1.005L, 2, "1.01"},
      {-1.005L, 2, "-1.01"},
      {9.995L, 2, "10.00"},
      {9.996L, 2, "10.00"},  // the digit after the last decides: up, carried
      {0.0996L, 2, "0.10"},
      {2.6L, 0, "3"},
      {-2.4L, 0, "-2"},
      {0.5L, 0, "1"},
      {-0.5L, 0, "-1"},
      {1.5L, 0, "2"},
      {1e15L + 0.5L, 0, "1000000000000001"},
      {-(1e15L + 0.5L), 0, "-1000000000000001"},
      {0.1L, 18, "0.100000000000000000"},
      {1.0L / 3.0L, 18, "0.333333333333333333"},
      // 26542038332198.895: the exact value is ...895000457...; its 7-decimal
      // text ends in 5 and reads back, but so does its 6-decimal one.
      {26542038332198.895L, 6, "26542038332198.895000"},
      {26542038332198.895L, 2, "26542038332198.90"},
      // Exactly halfway at 6 decimals (2^56 + 2^-7), although texts with 6 read back.
      {0x1p56L + 0x1p-7L, 6, "72057594037927936.007813"},
      {-(0x1p56L + 0x1p-7L), 6, "-72057594037927936.007813"},
      {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      {-std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      {std::numeric_limits<Extended>::denorm_min(), 0, "0"},
      {5e-256L, 255, "0." + std::string(254, '0') + "1"},
      {4e-256L, 255, "0." + std::string(255, '0')},
      {std::numeric_limits<double>::max(), 1,
       "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586"
       "3276687817154045895351438246423432132688946418276846754670353751698604991057655128207624549"
       "0090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738"
       "177180919299881250404026184124858368.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Float2EStr(c.value, c.decimals), c.text)
        << static_cast<double>(c.value) << " at " << c.decimals;
  const Extended largest = std::numeric_limits<Extended>::max();
  const std::string text = Float2EStr(largest, 2);
  // The largest Extended has 4933 digits before the point; the point and two decimals add three
  // more.
  EXPECT_EQ(text.size(), 4933u + 3u);
  EXPECT_EQ(text.substr(0, 6), "118973");
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
  EXPECT_EQ(Str2Float(text), largest);
  // Dropping the last three characters removes ".00", which leaves the text expected at no
  // decimals.
  EXPECT_EQ(Float2EStr(-largest, 0), "-" + text.substr(0, text.size() - 3));
}

TEST_F(Floats, LocaleSeparatorsAndNonFiniteValues) {
  // The sets are picked by position: index 1 has a dot for thousands and a decimal comma, index 2
  // an apostrophe and a decimal point. Reordering them would break these expectations.
  testing::Apply(testing::SeparatorSets()[1]);
  EXPECT_EQ(Float2CEStr(-1234.5L, 2), "-1.234,50");
  EXPECT_EQ(Str2Float("-1.234,50"), -1234.5L);
  testing::Apply(testing::SeparatorSets()[2]);
  // 1234567.25 is exact in binary, so at one decimal it is a true half and goes up to .3.
  EXPECT_EQ(Float2CEStr(1234567.25L, 1), "1'234'567.3");
  EXPECT_EQ(Float2EStr(std::numeric_limits<Extended>::infinity(), 2), "INF");
  EXPECT_EQ(Str2Float("-inf"), -std::numeric_limits<Extended>::infinity());
  // Not-a-number is unequal even to itself, so the result needs isnan and not an equality check.
  EXPECT_TRUE(std::isnan(Str2Float(Float2EStr(std::nanl(""), 2))));
}

TEST_F(Floats, ScientificFormatting) {
  // The decimals count the digits after the mantissa's point: 1.2345678 at four becomes 1.2346.
  // The exponent has a sign and at least two digits.
  EXPECT_EQ(SciFloat2EStr(1234.5678L, 4), "1.2346E+03");
  EXPECT_EQ(SciFloat2EStr(-0.00012L, 1), "-1.2E-04");
  EXPECT_EQ(SciFloat2EStr(0.0L, 2), "0.00E+00");
  QEVBlankWhenZero = true;
  QEVNumPosSign = true;  // not used by the scientific form
  EXPECT_EQ(SciFloat2EStr(0.0L, 2), "");
  EXPECT_EQ(SciFloat2EStr(5.0L, 0), "5E+00");
  testing::Apply(testing::SeparatorSets()[1]);
  EXPECT_EQ(SciFloat2EStr(1.5L, 1), "1,5E+00");
}

TEST_F(Floats, ParseAcceptsPartialInput) {
  struct Case {
    const char* text;
    Extended value;
  };
  // An exponent without digits is ignored, so "1e-" is 1, and a percent sign is dropped without
  // dividing by 100. Too large an exponent clamps to the largest finite value, but a zero mantissa
  // stays zero whatever exponent follows.
  const Case cases[] = {
      {"", 0},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"-.", 0},
      {"1.", 1},
      {".5", 0.5L},
      {"1e", 1},
      {"1e-", 1},
      {"1E+", 1},
      {"1.5e2", 150},
      {"2E-2", 0.02L},
      {"12%", 12},
      {" 12.5 % ", 12.5L},
      {"1,234.5", 1234.5L},
      {"1,", 1},
      {"-0", 0},
      {"abc", 0},
      {"3x", 3},
      {"1.2.3", 1.2L},
      {"e5", 0},
      {"1e999999", std::numeric_limits<Extended>::max()},
      {"-1e999999", -std::numeric_limits<Extended>::max()},
      {"1e-999999", 0},
      {"0.0000e999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Str2Float(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(Floats, RoundTripAtTheGivenDecimalsUnderEverySeparatorSet) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  for (const auto& locale : testing::SeparatorSets()) {
    testing::Apply(locale);
    for (int i = 0; i < 400; ++i) {
      // At most 18 significant digits in the text: as many as an Extended holds.
      const int decimals = static_cast<int>(random() % 8);
      // Runs from -8 to 9 - decimals: with 3 decimals the largest exponent is 6, so the value
      // stays within a million and the text remains short enough to be read back faithfully.
      const int exponent = static_cast<int>(random() % (18 - decimals)) - 8;
      const Extended value = mantissa(random) * std::pow(10.0L, exponent);
      QEVNumPosSign = i % 3 == 0;
      QEVBlankWhenZero = i % 5 == 0;
      for (bool grouped : {false, true}) {
        const std::string text =
            grouped ? Float2CEStr(value, decimals) : Float2EStr(value, decimals);
        // Read back, the text formats to itself: the value at the given decimals survives.
        const Extended back = Str2Float(text);
        // Texts are compared, not values, since formatting has already dropped digits. A blanked
        // zero fits in as well: "" reads as 0 and formats to "" again.
        ASSERT_EQ(grouped ? Float2CEStr(back, decimals) : Float2EStr(back, decimals), text)
            << locale.Name << ' ' << text;
      }
      const std::string sci = SciFloat2EStr(value, decimals);
      ASSERT_EQ(SciFloat2EStr(Str2Float(sci), decimals), sci) << locale.Name;
    }
    // Full precision: 21 significant digits identify every Extended.
    for (int i = 0; i < 200; ++i) {
      // The powers of ten run from -20 to 19, so very small and very large values both take part.
      const Extended value =
          mantissa(random) * std::pow(10.0L, static_cast<int>(random() % 40) - 20);
      ASSERT_EQ(Str2Float(SciFloat2EStr(value, 20)), value) << locale.Name;
    }
  }
}

TEST_F(Floats, ExtremesReadBackExactly) {
  // Covers the smallest denormal, the smallest normal and the largest value. The last entry is a
  // negative denormal with several significant bits, which a reader that flushed denormals to zero
  // would lose.
  for (Extended value : {std::numeric_limits<Extended>::denorm_min(),
                         std::numeric_limits<Extended>::min(), std::numeric_limits<Extended>::max(),
                         -std::numeric_limits<Extended>::denorm_min() * 12345}) {
    EXPECT_EQ(Str2Float(SciFloat2EStr(value, 20)), value) << SciFloat2EStr(value, 20);
  }
  // The same limit in fixed notation, where the reader has to take in thousands of digits without
  // an exponent.
  EXPECT_EQ(Str2Float(Float2EStr(-std::numeric_limits<Extended>::max(), 0)),
            -std::numeric_limits<Extended>::max());
}

TEST_F(Floats, ZeroTest) {
  // The tolerance lies between 1e-13 and 1e-11 and applies to the magnitude, so small negative
  // values count as zero too.
  EXPECT_TRUE(FloatIsZero(0));
  EXPECT_TRUE(FloatIsZero(-1e-13L));
  EXPECT_FALSE(FloatIsZero(1e-11L));
  EXPECT_FALSE(FloatIsZero(std::nanl("")));
}

}  // namespace
}  // namespace lyrcore
