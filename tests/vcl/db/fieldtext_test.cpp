/*
 * Checks the conversions between typed values and the text a field shows or accepts: numbers
 * through format pictures and currency patterns, and text back into integers, floats, dates and
 * times. The conversions take their separators and patterns from process-wide format settings, so
 * the fixture resets these before and after a test, and a test may change them midway. A parser
 * reports bad text by an empty result rather than an exception, which is why failures are checked
 * with EXPECT_FALSE.
 */
#include <gtest/gtest.h>

#include "vcl/db/FieldText.h"
#include "vcl/sysutils/DateUtils.h"
#include "vcl/sysutils/FormatSettings.h"

using namespace vcl;
namespace ft = vcl::fieldtext;

namespace {

struct FieldText : ::testing::Test {
  void SetUp() override { ResetFormatSettings(); }
  void TearDown() override { ResetFormatSettings(); }
};

TEST_F(FieldText, PictureFormats) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"0.00", 1.005, "1.01"},
      {"0.00", -0.001, "0.00"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999.5, "1,000"},
      {"#.##", 0.5, ".5"},
      {"0.###", 2.5, "2.5"},
      {"000", 7, "007"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.0E-0", 0.00012, "1.2E-4"},
      {"0.00E+00", 9.999, "1.00E+01"},
      {"#,##0.00;(#,##0.00)", -5, "(5.00)"},
      {"0.0;-0.0;'zero'", 0.04, "zero"},
      {"'$'0.00", 3, "$3.00"},
      {"0.0 \"kg\"", 2.25, "2.3 kg"},
      {"", 0.1, "0.1"},
      {"0", -0.4, "0"},
      {"0.00", 1e15, "1000000000000000.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ft::FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST_F(FieldText, GeneralFixedAndCurrency) {
  EXPECT_EQ(ft::FloatToGeneral(0.1 + 0.2), "0.3");
  EXPECT_EQ(ft::FloatToGeneral(1e20), "1E20");
  EXPECT_EQ(ft::FloatToGeneral(-2.5e-7), "-2.5E-7");
  EXPECT_EQ(ft::FloatToFixed(-0.004, 2), "0.00");
  EXPECT_EQ(ft::FloatToFixed(1234.5, 1, true), "1,234.5");
  EXPECT_EQ(ft::FloatToCurrency(-3.5, 2), "($3.50)");
  FormatSettings().CurrencyString = "€";
  FormatSettings().CurrencyFormat = 3;
  FormatSettings().NegCurrFormat = 8;
  EXPECT_EQ(ft::FloatToCurrency(3.5, 2), "3.50 €");
  EXPECT_EQ(ft::FloatToCurrency(-3.5, 2), "-3.50 €");
}

TEST_F(FieldText, StrictNumberParsing) {
  EXPECT_EQ(ft::ParseInteger(" 42 "), 42);
  EXPECT_EQ(ft::ParseInteger("+7"), 7);
  // The last text is 2^63, one more than a signed 64-bit integer holds.
  for (const char* bad : {"", "+", "-", "++1", "1 2", "0x1F", "9223372036854775808"})
    EXPECT_FALSE(ft::ParseInteger(bad)) << bad;
  EXPECT_EQ(ft::ParseFloat("-1.5e2"), -150.0);
  EXPECT_EQ(ft::ParseFloat("-1,234,567.25"), -1234567.25);
  EXPECT_EQ(ft::ParseInteger("12,345"), 12345);
  // Groups right of the first need exactly three digits, the first has one to three, and no
  // separator may follow the decimal point.
  for (const char* bad : {"1,23", ",123", "1,2345", "1234,567", "1.5,000", "1,,234"})
    EXPECT_FALSE(ft::ParseFloat(bad)) << bad;
  FormatSettings().DecimalSeparator = U',';
  FormatSettings().ThousandSeparator = U'.';
  EXPECT_FALSE(ft::ParseFloat("1.5"));  // never fifteen
  EXPECT_EQ(ft::ParseFloat("1.500,5"), 1500.5);
  ResetFormatSettings();
  for (const char* bad : {"", ".", "1e", "1.2.3", "inf", "nan", "1e999", "1,5", "1 000"})
    EXPECT_FALSE(ft::ParseFloat(bad)) << bad;
}

TEST_F(FieldText, DatesFollowTheShortDateFormat) {
  // Fixes today, because missing and two-digit years depend on it: 99 as 2099 would lie 75 years
  // ahead, so it becomes 1999, while 30 lies 6 years ahead and stays 2030.
  TScopedClock clock(EncodeDate(2024, 6, 15));
  EXPECT_EQ(ft::ParseDate("6/15/2024"), EncodeDate(2024, 6, 15));
  EXPECT_EQ(ft::ParseDate("6/15"), EncodeDate(2024, 6, 15));   // this year
  EXPECT_EQ(ft::ParseDate("1/2/99"), EncodeDate(1999, 1, 2));  // within 50 years of today
  EXPECT_EQ(ft::ParseDate("1/2/30"), EncodeDate(2030, 1, 2));
  EXPECT_FALSE(ft::ParseDate("13/1/2024"));
  EXPECT_FALSE(ft::ParseDate("2/29/2023"));
  FormatSettings().ShortDateFormat = "dd.mm.yyyy";
  FormatSettings().DateSeparator = U'.';
  EXPECT_EQ(ft::ParseDate("15.06.2024"), EncodeDate(2024, 6, 15));
  EXPECT_EQ(ft::ParseDateTime("15.06.2024 18:30:15.250"),
            EncodeDate(2024, 6, 15) + EncodeTime(18, 30, 15, 250));
  // Day 0 is 30.12.1899, so this date is -1, and six hours add .25 to the magnitude: -1.25, not
  // -0.75.
  EXPECT_EQ(ft::ParseDateTime("29.12.1899 06:00"),
            -1.25);  // before day 0 the time still runs forward
  EXPECT_EQ(ft::ParseTime("12:00 am"), 0.0);
  EXPECT_FALSE(ft::ParseTime("13:00 pm"));
  EXPECT_FALSE(ft::ParseTime("14"));
  EXPECT_FALSE(ft::ParseTime("10:60"));
}

}  // namespace
