/*
 * Checks dates held as a double that counts days from 1899-12-30, with the time of day as the
 * fraction. The cases go from encoding and decoding through the replaceable clock to formatting,
 * and end with the reader that splits a format string into tokens. Negative values need the most
 * care: the whole part counts days backwards while the fraction still counts forwards within the
 * day, so -1.25 is 06:00 on 1899-12-29. Formatting falls back on process-wide settings unless a
 * settings object is passed.
 */
#include "vcl/sysutils/DateUtils.h"

#include <gtest/gtest.h>

#include "vcl/sysutils/Exceptions.h"

namespace vcl {
namespace {

// Some tests edit the process-wide format settings, so they are reset on both sides of each test
// and no change leaks into the next one.
class DateTimeTest : public testing::Test {
 protected:
  void SetUp() override { ResetFormatSettings(); }
  void TearDown() override { ResetFormatSettings(); }
};

TEST_F(DateTimeTest, EncodeDateKnownValues) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(1899, 12, 29), -1.0);
  EXPECT_EQ(EncodeDate(1601, 1, 1), -109205.0);
  EXPECT_EQ(EncodeDate(2023, 3, 15), 45000.0);
  EXPECT_EQ(EncodeDate(1, 1, 1), kMinDateTime);
  EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
}

TEST_F(DateTimeTest, EncodeDateRejectsImpossibleParts) {
  // 1900 has no 29 February because a century year is a leap year only when 400 divides it, which
  // is why 2000 is accepted below. Years must lie within 1 to 9999.
  const int cases[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2023, 4, 31}, {2023, 13, 1},
                          {2023, 0, 1},  {2023, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_THROW(EncodeDate(c[0], c[1], c[2]), EConvertError) << c[0] << "-" << c[1] << "-" << c[2];
    TDateTime unused;
    EXPECT_FALSE(TryEncodeDate(c[0], c[1], c[2], unused));
  }
  EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
}

TEST_F(DateTimeTest, DecodeDateRoundTripsEveryDayAcrossCenturies) {
  // Visits every seventh day, from 1598 into 2119.
  for (int serial = -110000; serial < 80000; serial += 7) {
    int y, m, d;
    DecodeDate(serial, y, m, d);
    ASSERT_EQ(EncodeDate(y, m, d), serial) << y << "-" << m << "-" << d;
  }
  int y, m, d;
  DecodeDate(-1.25, y, m, d);  // the date part of -1.25 is -1
  EXPECT_EQ((std::array{y, m, d}), (std::array{1899, 12, 29}));
  // A value beyond the calendar decodes to zeros instead of raising an error.
  DecodeDate(1e12, y, m, d);
  EXPECT_EQ((std::array{y, m, d}), (std::array{0, 0, 0}));
}

TEST_F(DateTimeTest, EncodeDecodeTime) {
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
  EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
  EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
  // Steps of 997 ms vary all four parts without trying every millisecond. For 3661981 the
  // arguments are 1, 1, 1 and 981. Most such times have no exact binary fraction, so decoding has
  // to round to the nearest millisecond rather than cut off.
  for (int ms = 0; ms < 86400000; ms += 997) {
    int h, n, s, z;
    DecodeTime(EncodeTime(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000), h, n, s, z);
    ASSERT_EQ(((h * 60 + n) * 60 + s) * 1000 + z, ms);
  }
  int h, n, s, z;
  DecodeTime(-1.25, h, n, s, z);  // the time part of -1.25 is .25
  EXPECT_EQ((std::array{h, n, s, z}), (std::array{6, 0, 0, 0}));
}

TEST_F(DateTimeTest, IntFracAndCombine) {
  // Int cuts toward zero and Frac keeps the sign, so the two add up to the value again.
  EXPECT_EQ(Int(-1.25), -1.0);
  EXPECT_EQ(Frac(-1.25), -0.25);
  EXPECT_EQ(Int(45000.75), 45000.0);
  EXPECT_EQ(Frac(45000.75), 0.75);
  // Plain addition would give -0.75, which is a different day. For a negative date the time is
  // subtracted instead.
  EXPECT_EQ(CombineDateTime(-1, 0.25), -1.25);
  EXPECT_EQ(CombineDateTime(45000, 0.75), 45000.75);
  // The date's own fraction and the sign of the time are both dropped before they are joined.
  EXPECT_EQ(CombineDateTime(45000.9, -0.5), 45000.5);
}

TEST_F(DateTimeTest, DayOfWeekAndLeapYears) {
  // Days are numbered from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(DayOfWeek(0), 7);                         // 1899-12-30, Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2023, 3, 15)), 4);   // Wednesday
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 20)), 1);  // Sunday
  EXPECT_EQ(DayOfWeek(-1.25), 6);                     // Friday
  EXPECT_EQ(DayOfWeek(EncodeDate(1601, 1, 1)), 2);    // Monday
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  // An impossible month gives 0 rather than an error.
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST_F(DateTimeTest, ReplaceableClock) {
  const TDateTime fixed = EncodeDate(2026, 12, 22) + EncodeTime(18, 30, 15, 250);
  {
    TScopedClock clock(fixed);
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), EncodeDate(2026, 12, 22));
    // Taking the day number off a double this large loses low bits of the fraction, hence the
    // tolerance of half a millisecond.
    EXPECT_NEAR(Time(), EncodeTime(18, 30, 15, 250), 0.5 / kMSecsPerDay);
    {
      TScopedClock inner([] { return 1.5; });
      EXPECT_EQ(Now(), 1.5);
    }
    // When the inner clock goes out of scope the outer one is back in force, not the system clock.
    EXPECT_EQ(Now(), fixed);
  }
  const TDateTime system = Now();
  // The two readings happen one after the other, so they may differ by up to a second.
  EXPECT_NEAR(system, SystemNow(), 1.0 / 86400);
  EXPECT_GT(system, EncodeDate(2020, 1, 1));
}

struct FormatCase {
  const char* format;
  TDateTime value;
  const char* expected;
};

TEST_F(DateTimeTest, FormatDateTimeTable) {
  const TDateTime morning = EncodeDate(2023, 3, 5) + EncodeTime(9, 7, 3, 45);
  const TDateTime evening = EncodeDate(2023, 11, 25) + EncodeTime(21, 45, 30, 500);
  // An am/pm mark anywhere in the format, even after the hour, switches all hours to the 12-hour
  // clock, so 21:45 becomes 9:45. The written case is kept: "Am/pM" prints "pM" in the evening. In
  // the midnight rows, 0.99999999 of a day is 86399999.1 ms and stays on its day, while
  // 0.999999999999 rounds to 86400000 ms and moves to the next.
  const FormatCase cases[] = {
      {"d dd ddd dddd", morning, "5 05 Sun Sunday"},
      {"m mm mmm mmmm", morning, "3 03 Mar March"},
      {"yy yyyy y yyy", morning, "23 2023 23 2023"},
      {"h hh n nn s ss z zzz", morning, "9 09 7 07 3 03 45 045"},
      {"hh:mm:ss", morning, "09:07:03"},        // m after h is the minute
      {"hh:mm dd/mm", morning, "09:07 05/03"},  // ... but after d again the month
      {"h:m", morning, "9:7"},
      {"ddddd", morning, "3/5/2023"},
      {"dddddd", morning, "Sunday, March 5, 2023"},
      {"c", morning, "3/5/2023 9:07:03 AM"},
      {"c", EncodeDate(2023, 3, 5), "3/5/2023"},
      {"", EncodeDate(2023, 3, 5), "3/5/2023"},
      {"t", evening, "9:45 PM"},
      {"tt", evening, "9:45:30 PM"},
      {"h:nn am/pm", evening, "9:45 pm"},
      {"h:nn AM/PM", morning, "9:07 AM"},
      {"h:nn Am/pM", evening, "9:45 pM"},
      {"h:nn a/p", evening, "9:45 p"},
      {"h:nn A/P", morning, "9:07 A"},
      {"hh ampm", evening, "09 PM"},
      {"h ampm", EncodeTime(0, 30, 0, 0), "12 AM"},
      {"h ampm", EncodeTime(12, 30, 0, 0), "12 PM"},
      {"h", evening, "21"},  // no am/pm: 24-hour clock
      {"ampm h:nn", evening, "PM 9:45"},
      {"h:nn ampm hh", evening, "9:45 PM 09"},
      {"h 'h' ampm", evening, "9 h PM"},
      {"'hh:nn' hh", morning, "hh:nn 09"},
      {"\"d\"d 'it''s'", morning, "d5 its"},
      {"'open", morning, "open"},
      {"yyyy-mm-dd", EncodeDate(1601, 1, 1), "1601-01-01"},
      {"DD.MM.YYYY HH:NN", morning, "05.03.2023 09:07"},
      {"aa", morning, "aa"},
      // Midnight edges: rounding to the millisecond carries into the date.
      {"yyyy-mm-dd hh:nn:ss.zzz", 0.99999999, "1899-12-30 23:59:59.999"},
      {"yyyy-mm-dd hh:nn:ss.zzz", 0.999999999999, "1899-12-31 00:00:00.000"},
      {"yyyy-mm-dd hh:nn:ss.zzz", 45000.9999999999, "2023-03-16 00:00:00.000"},
      {"yyyy-mm-dd hh:nn:ss.zzz", 1.0 / 3, "1899-12-30 08:00:00.000"},
      // Before 1899-12-30 the fraction still counts forward within the day.
      {"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
      {"yyyy-mm-dd hh:nn", -0.75, "1899-12-30 18:00"},
      {"yyyy-mm-dd hh:nn:ss.zzz", -1.9999999999999, "1899-12-30 00:00:00.000"},
      {"dddd yyyy-mm-dd", -36522, "Wednesday 1800-01-01"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatDateTime(c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST_F(DateTimeTest, FormatDateTimeUsesTheSettings) {
  TFormatSettings german;
  german.DateSeparator = U'.';
  german.TimeSeparator = U'.';
  // The slash stands for DateSeparator and the colon for TimeSeparator, so this prints dots.
  german.ShortDateFormat = "dd/mm/yyyy";
  german.LongTimeFormat = "hh:nn:ss";
  german.LongMonthNames[2] = "M\u00e4rz";
  german.ShortDayNames[0] = "So";
  const TDateTime value = EncodeDate(2023, 3, 5) + EncodeTime(14, 7, 0, 0);
  EXPECT_EQ(FormatDateTime("c", value, german), "05.03.2023 14.07.00");
  EXPECT_EQ(FormatDateTime("ddd, d. mmmm", value, german), "So, 5. M\u00e4rz");
  german.DateSeparator = U'\u2044';  // a separator beyond ASCII
  EXPECT_EQ(FormatDateTime("d/m", value, german), "5\u20443");
}

TEST_F(DateTimeTest, SelfReferringLocaleFormatsStop) {
  // "ddddd" stands for the short date format and "c" for the short date and long time, so both
  // settings now refer to themselves. Expansion has to end, leaving nothing but blanks at most.
  FormatSettings().ShortDateFormat = "ddddd";
  FormatSettings().LongTimeFormat = "c";
  EXPECT_EQ(FormatDateTime("c", 1.5).find_first_not_of(' '), std::string::npos);
}

TEST_F(DateTimeTest, FormatDateTimeRejectsInvalidValues) {
  // The last two values are the first day after 9999-12-31 and the last day before 0001-01-01.
  for (TDateTime bad : {1e10, -1e10, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 2958466.0, -693594.0})
    EXPECT_THROW(FormatDateTime("c", bad), EConvertError) << bad;
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", -693593.5), "0001-01-01");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", 2958465.5), "9999-12-31");
}

// The specifiers as FormatDateTime and the date parsers both read them.
TEST_F(DateTimeTest, FormatReaderSplitsSpecifiers) {
  // Kind is the upper-case letter of a specifier, with "mm" after an hour reported as N. Count is
  // the length in bytes including quotes, while Text leaves them out, so 'x' has a count of 3. An
  // unclosed quote runs to the end, and a literal run outside ASCII takes its first byte as Kind.
  const std::string format = "hh:mm dddd'x''y' am/pmA/Pampma\xE5\xB9\xB4\xE6\x9C\x88/\"open";
  struct Want {
    char kind;
    std::size_t count;
    std::string_view text;
  };
  const Want want[] = {
      {'H', 2, "hh"},
      {':', 1, ":"},
      {'N', 2, "mm"},
      {' ', 1, " "},
      {'D', 4, "dddd"},
      {'\'', 3, "x"},
      {'\'', 3, "y"},
      {' ', 1, " "},
      {'A', 5, "am/pm"},
      {'A', 3, "A/P"},
      {'A', 4, "ampm"},
      {'A', 1, "a"},
      {'\xE5', 6, "\xE5\xB9\xB4\xE6\x9C\x88"},
      {'/', 1, "/"},
      {'"', 5, "open"},
  };
  TDateFormatReader reader(format);
  TDateFormatToken token;
  std::size_t pos = 0;
  for (const Want& w : want) {
    ASSERT_TRUE(reader.Next(token)) << pos;
    EXPECT_EQ(token.Kind, w.kind) << pos;
    EXPECT_EQ(token.Pos, pos);
    EXPECT_EQ(token.Count, w.count) << pos;
    EXPECT_EQ(token.Text, w.text) << pos;
    pos += token.Count;
  }
  // The counts add up to the whole string, so no byte is skipped or read twice.
  EXPECT_EQ(pos, format.size());
  EXPECT_FALSE(reader.Next(token));
}

}  // namespace
}  // namespace vcl
