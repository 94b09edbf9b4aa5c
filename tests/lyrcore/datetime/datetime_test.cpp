/*
 * Checks reading and writing of dates and times, conversion to and from file times, and calendar
 * and clock arithmetic. Dates are day counts from 30 December 1899 with the time as a fraction,
 * and many cases aim at the days before that, where the fraction still counts forward from
 * midnight. Results depend on the global format settings, the two-digit-year rule and
 * QEVRaiseDateError, which chooses between an exception and 0.0 for bad input. Tests therefore set
 * these before the calls they affect.
 */
#include "lyrcore/QEVDateTime.h"

#include <gtest/gtest.h>

#include <limits>

#include "lyrcore/Locales.h"
#include "lyrcore/QEVGlobals.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrcore {
namespace {

using testing::LyrcoreTest;
using vcl::EConvertError;
using vcl::EncodeDate;
using vcl::EncodeTime;
using vcl::FormatSettings;

// Today is fixed: Tuesday 22 December 2026, 18:30.
class DateTimeTest : public LyrcoreTest {
 protected:
  // Held for the life of the fixture. Dates without a year and the tdyPast rule take their year
  // from it, so the expected values would drift without it.
  vcl::TScopedClock clock_{EncodeDate(2026, 12, 22) + EncodeTime(18, 30, 0, 0)};
};

// Short date and time layouts of the three locales the suite is tested under.
void ApplyDateLocale(const std::string& name) {
  // A reference to the shared settings, so the changes act at once on the routines under test. A
  // name other than the two below leaves the settings as they are.
  vcl::TFormatSettings& fs = FormatSettings();
  if (name == "German" || name == "Swiss") {
    fs.DateSeparator = U'.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongDateFormat = "dddd, d. mmmm yyyy";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.TimeAMString = "";
    fs.TimePMString = "";
    // The arrays start at 0, so index 2 is March. Only the names the tests use are replaced.
    fs.LongMonthNames[2] = "M\u00e4rz";
    fs.ShortMonthNames[2] = "M\u00e4r";
    fs.LongDayNames[0] = "Sonntag";
  }
}

TEST_F(DateTimeTest, TodaysParts) {
  EXPECT_EQ(ThisMonth(), 12);
  EXPECT_EQ(ThisYear(), 2026);
  // With Sunday as 1, Tuesday is 3; with Monday as 1 it is 2.
  EXPECT_EQ(ThisDOW(), 3);     // Tuesday, Sunday-based
  EXPECT_EQ(ThisISODOW(), 2);  // Tuesday, ISO
}

TEST_F(DateTimeTest, NamesAndDayNumbers) {
  EXPECT_EQ(MonthName2Month("March"), 3);
  EXPECT_EQ(MonthName2Month(" mar "), 3);
  EXPECT_EQ(MonthName2Month("DECEMBER"), 12);
  // A name must match in full, either long or short. A mere beginning gives 0, the value for no
  // month.
  EXPECT_EQ(MonthName2Month("Marc"), 0);
  EXPECT_EQ(MonthName2Month(""), 0);
  EXPECT_EQ(DayName2DOW("Sunday"), 1);
  EXPECT_EQ(DayName2DOW("sat"), 7);
  EXPECT_EQ(DayName2DOW("Someday"), 0);
  ApplyDateLocale("German");
  // The capital umlaut matches the small one, so case is ignored beyond plain ASCII letters as
  // well.
  EXPECT_EQ(MonthName2Month("m\u00c4rz"), 3);
  EXPECT_EQ(DayName2DOW("SONNTAG"), 1);

  // Indexed by the Sunday-based number. Sunday moves from 1 to 7 and the others drop by one; 0 and
  // 8 lie outside the week and give 0.
  const std::uint8_t iso[] = {0, 7, 1, 2, 3, 4, 5, 6, 0};  // for DOW 0..8
  for (std::uint8_t dow = 0; dow <= 8; ++dow) {
    EXPECT_EQ(DOW2ISODOW(dow), iso[dow]) << int(dow);
    // Zero marks an invalid day and does not lead back to the number it came from, so only real
    // days are checked in reverse.
    if (iso[dow] != 0) {
      EXPECT_EQ(ISODOW2DOW(iso[dow]), dow);
    }
  }
  EXPECT_EQ(ISODOW2DOW(0), 0);
  EXPECT_EQ(ISODOW2DOW(8), 0);
  EXPECT_EQ(ISODayOfWeek(EncodeDate(2026, 12, 20)), 7);  // Sunday
  EXPECT_EQ(ISODayOfWeek(EncodeDate(2026, 12, 21)), 1);  // Monday
}

TEST_F(DateTimeTest, LeapYears) {
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_TRUE(IsLeapYear(2000));
  // 1900 is divisible by 100 but not by 400, unlike 2000.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2023));
  QEVRaiseDateError = true;
  EXPECT_EQ(Str2Date("2/29/2024"), EncodeDate(2024, 2, 29));
  EXPECT_THROW(Str2Date("2/29/2023"), EConvertError);
  EXPECT_THROW(Str2Date("2/29/1900"), EConvertError);
  EXPECT_EQ(Str2Date("2/29/2000"), EncodeDate(2000, 2, 29));
}

TEST_F(DateTimeTest, Str2DateReadsTheShortDateOrder) {
  QEVRaiseDateError = true;
  EXPECT_EQ(Str2Date("3/15/2023"), EncodeDate(2023, 3, 15));
  EXPECT_EQ(Str2Date(" 03-15-2023 "), EncodeDate(2023, 3, 15));  // '-' and blanks accepted
  EXPECT_EQ(Str2Date("3/15"), EncodeDate(2026, 3, 15));          // no year: this year
  ApplyDateLocale("German");
  EXPECT_EQ(Str2Date("15.03.2023"), EncodeDate(2023, 3, 15));
  // The slash is accepted although the locale's separator is a dot. The order of day and month
  // still comes from the short format.
  EXPECT_EQ(Str2Date("15/3/2023"), EncodeDate(2023, 3, 15));
  // A slash in the pattern stands for the date separator, so with the next line the text form is
  // 2023-03-15.
  FormatSettings().ShortDateFormat = "yyyy/mm/dd";
  FormatSettings().DateSeparator = U'-';
  EXPECT_EQ(Str2Date("2023-03-15"), EncodeDate(2023, 3, 15));
  // With the year left out, the remaining two numbers keep the order they have in the pattern:
  // month, then day.
  EXPECT_EQ(Str2Date("03-15"), EncodeDate(2026, 3, 15));
  FormatSettings().ShortDateFormat = "dd-mmm-yyyy";
  EXPECT_EQ(Str2Date("15-M\u00e4r-2023"), EncodeDate(2023, 3, 15));
  // A pattern with a month name also accepts the number of the month.
  EXPECT_EQ(Str2Date("15-3-2023"), EncodeDate(2023, 3, 15));
}

TEST_F(DateTimeTest, Str2DateInvalidAndPartialInput) {
  const char* invalid[] = {
      "",         "   ",      "3",          "3/",        "/",     "2/31/2023", "13/1/2023",
      "0/1/2023", "1/0/2023", "1/1/2023/5", "1/1/10000", "a/b/c", "1#1#2023",  "1/1/99999999999",
      "March",    "1/1/2023x"};
  for (const char* text : invalid) {
    // Each text is tried in both modes: it gives 0.0 in the quiet one and an exception in the
    // other. The flag is set again on every pass because the lines below switch it.
    QEVRaiseDateError = false;
    EXPECT_EQ(Str2Date(text), 0.0) << text;
    QEVRaiseDateError = true;
    EXPECT_THROW(Str2Date(text), EConvertError) << text;
  }
  // A dangling separator is partial input: accepted while not raising.
  QEVRaiseDateError = false;
  EXPECT_EQ(Str2Date("3/15/"), EncodeDate(2026, 3, 15));
  QEVRaiseDateError = true;
  EXPECT_THROW(Str2Date("3/15/"), EConvertError);
  // A separator at the front is an error and not partial input, since the first field is missing.
  EXPECT_THROW(Str2Date("/3/15"), EConvertError);
  try {
    // That this date raises is checked in the loop above. Here the message has to quote the text
    // that was typed.
    Str2Date("2/31/2023");
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("2/31/2023"), std::string::npos);
  }
}

TEST_F(DateTimeTest, TwoDigitYearsWiden) {
  struct Case {
    TQEV2DigitYr rule;
    std::uint16_t cutoff;
    const char* text;
    int year;
  };
  // The cutoff starts a window of 100 years: with 1950, 49 becomes 2049 and 50 becomes 1950.
  // tdyPast picks the latest year not after the current one, so in 2026 the text 26 stays 2026
  // while 27 becomes 1927.
  const Case cases[] = {
      {tdyCutoff, 1950, "1/1/49", 2049}, {tdyCutoff, 1950, "1/1/50", 1950},
      {tdyCutoff, 1950, "1/1/0", 2000},  {tdyCutoff, 2000, "1/1/99", 2099},
      {tdyCutoff, 1900, "1/1/00", 1900}, {tdyPast, 0, "1/1/26", 2026},
      {tdyPast, 0, "1/1/27", 1927},      {tdyNone, 0, "1/1/49", 49},
      {tdyCutoff, 1950, "1/1/0049", 49},  // four digits are taken as written
      {tdyCutoff, 1950, "1/1/149", 149},
  };
  QEVRaiseDateError = true;
  for (const Case& c : cases) {
    QEV2DigitYr = c.rule;
    QEV2DigitCutOff = c.cutoff;
    std::uint16_t y, m, d;
    // Only the year matters here; month and day are read because the call returns all three.
    QEVDecodeDate(Str2Date(c.text), y, m, d);
    EXPECT_EQ(y, c.year) << c.text << " rule " << int(c.rule) << " cutoff " << c.cutoff;
  }
  // Without widening 00 stays year 0, which the calendar does not have.
  QEV2DigitYr = tdyNone;
  EXPECT_THROW(Str2Date("1/1/00"), EConvertError);  // there is no year 0
  EXPECT_EQ(QEVWidenYear(49, tdyCutoff, 1950), 2049);
  // Numbers from 100 up are already full years and pass through unchanged.
  EXPECT_EQ(QEVWidenYear(150, tdyPast, 0), 150);
}

TEST_F(DateTimeTest, StrFormat2DateByFormat) {
  QEVRaiseDateError = true;
  const TDateTime day = EncodeDate(2023, 3, 5);
  const char* formats[] = {"dd/mm/yyyy",
                           "yyyymmdd'x'",
                           "mmmm d, yyyy",
                           "dddd, mmmm d, yyyy",
                           "d. mmm yy",
                           "'Day' d 'of' mmmm yyyy",
                           "yyyy-mm-dd hh:nn:ss",
                           "c",
                           "ddddd",
                           "dddddd",
                           "mm/yyyy",
                           "yyyy\u5e74m\u6708d\u65e5"};
  for (const char* format : formats) {
    // A pattern without a day reads back as the first of the month.
    const TDateTime expected = std::string(format) == "mm/yyyy" ? EncodeDate(2023, 3, 1) : day;
    // The added 0.75 is 18:00. Patterns that print the time must drop it again on reading, because
    // the expected value is the bare day.
    const std::string text = Date2FormatStr(day + 0.75, format);
    if (std::string(format) == "yyyymmdd'x'") {
      // Fields that run together cannot be told apart.
      EXPECT_THROW(StrFormat2Date(text, format), EConvertError);
      continue;
    }
    EXPECT_EQ(StrFormat2Date(text, format), expected) << format << ": " << text;
  }
  // A text that does not fit its pattern raises, even though a person could read it as a date.
  EXPECT_THROW(StrFormat2Date("March 5", "dd/mm/yyyy"), EConvertError);
}

TEST_F(DateTimeTest, Str2TimeFormsAndErrors) {
  QEVRaiseDateError = true;
  struct Case {
    const char* text;
    int h, n, s, z;
  };
  // The digits after the point are a count of milliseconds, not a decimal fraction: .5 is 5 ms and
  // .045 is 45 ms. With a designator, 12 AM is hour 0 and 12 PM stays 12.
  const Case cases[] = {
      {"9:45", 9, 45, 0, 0},       {"09:45:30", 9, 45, 30, 0},
      {"9:45:30.5", 9, 45, 30, 5}, {"9:45:30.045", 9, 45, 30, 45},
      {"9:45 PM", 21, 45, 0, 0},   {"12:05 am", 0, 5, 0, 0},
      {"12:05 PM", 12, 5, 0, 0},   {"9 p", 21, 0, 0, 0},
      {"PM 9:45", 21, 45, 0, 0},   {"23:59:59.999", 23, 59, 59, 999},
      {"0:00", 0, 0, 0, 0},        {"7", 7, 0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Str2Time(c.text), EncodeTime(c.h, c.n, c.s, c.z)) << c.text;

  // 1000 is one more than the milliseconds allow, and an hour of 13 contradicts its PM.
  const char* invalid[] = {"",         "24:00",   "9:60",      "9:00:60", "9:00:00.1000",
                           "13:00 PM", "9:00 XM", "1:2:3:4:5", "9:00:",   ":30",
                           "9;00",     "AM PM",   "9h00"};
  for (const char* text : invalid) {
    QEVRaiseDateError = true;
    EXPECT_THROW(Str2Time(text), EConvertError) << text;
  }
  // Locale designators may contain the time separator or stand first.
  vcl::TFormatSettings& fs = FormatSettings();
  // The separator is now the same dot that ends both designators, so a text cannot simply be split
  // at its dots.
  fs.TimeSeparator = U'.';
  fs.TimeAMString = "vorm.";
  fs.TimePMString = "nachm.";
  EXPECT_EQ(Str2Time("8.14.49 nachm."), EncodeTime(20, 14, 49, 0));
  EXPECT_EQ(Str2Time("Vorm. 8.14"), EncodeTime(8, 14, 0, 0));
  EXPECT_EQ(Time2FormatStr(EncodeTime(20, 14, 0, 0), "ampm h:nn"), "nachm. 8.14");

  QEVRaiseDateError = false;
  EXPECT_EQ(Str2Time("24:00"), 0.0);
  EXPECT_EQ(Str2Time("abc"), 0.0);
  // A trailing separator counts as zero minutes while not raising; the same kind of text is
  // refused in the list above.
  EXPECT_EQ(Str2Time("9:"), EncodeTime(9, 0, 0, 0));  // partial input
  EXPECT_EQ(Str2Time("9:3"), EncodeTime(9, 3, 0, 0));
}

TEST_F(DateTimeTest, FormattersAndBlankWhenZero) {
  const TDateTime value = EncodeDate(2023, 3, 5) + EncodeTime(21, 45, 30, 0);
  EXPECT_EQ(Date2Str(value), "3/5/2023");
  EXPECT_EQ(Date2FormatStr(value, "yyyy-mm-dd"), "2023-03-05");
  EXPECT_EQ(Date2FormatStr(value, ""), "3/5/2023");
  EXPECT_EQ(Time2Str(value), "9:45:30 PM");
  EXPECT_EQ(Time2FormatStr(value, "hh:nn"), "21:45");
  // Zero is a real date, the first day of the count. Only the flag set below turns it into a
  // blank.
  EXPECT_EQ(Date2Str(0), "12/30/1899");
  QEVBlankWhenZero = true;
  EXPECT_EQ(Date2Str(0), "");
  EXPECT_EQ(Date2FormatStr(0, "yyyy"), "");
  EXPECT_EQ(Time2Str(0), "");
  EXPECT_EQ(Time2FormatStr(0, "hh:nn"), "");
  // The flag affects zero alone; the next day is printed as usual.
  EXPECT_EQ(Date2Str(1), "12/31/1899");
  // A billion days lie far beyond the year 9999, the last that can be shown.
  EXPECT_THROW(Date2Str(1e9), EConvertError);
}

TEST_F(DateTimeTest, FormattersReadBackUnderEachLocale) {
  for (const auto& locale : testing::SeparatorSets()) {
    // Clears what the previous locale left behind. It has to come first, since the two calls after
    // it change only part of the settings.
    Reset();
    testing::Apply(locale);
    ApplyDateLocale(locale.Name);
    QEVRaiseDateError = true;
    QEV2DigitYr = tdyNone;
    // From 1 January 1601 up to the end of the year 9999. The step of 997 days is no multiple of a
    // week, so the weekday names in the long format vary too.
    for (TDateTime day = -109205; day < 2958465; day += 997.0) {
      // Before day 0 the fraction has to be subtracted, so day + 0.625 would be the wrong moment.
      // 0.625 is 15:00, and reading the date must drop it.
      const TDateTime value = vcl::CombineDateTime(day, 0.625);
      ASSERT_EQ(Str2Date(Date2Str(value)), day) << locale.Name << ": " << Date2Str(value);
      ASSERT_EQ(StrFormat2Date(Date2FormatStr(value, FormatSettings().LongDateFormat),
                               FormatSettings().LongDateFormat),
                day)
          << locale.Name;
    }
    const vcl::TFormatSettings& fs = FormatSettings();
    // One millisecond less than a minute, so hours, minutes, seconds and milliseconds all change
    // over the run.
    for (int ms = 0; ms < 86400000; ms += 59999) {
      const TDateTime time = static_cast<double>(ms) / vcl::kMSecsPerDay;
      // The short format cuts the seconds off without rounding, so the expected value is built
      // from whole minutes.
      const TDateTime toMinute = EncodeTime(ms / 3600000, ms / 60000 % 60, 0, 0);
      const TDateTime toSecond = EncodeTime(ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, 0);
      ASSERT_EQ(Str2Time(Time2FormatStr(time, fs.ShortTimeFormat)), toMinute) << locale.Name;
      ASSERT_EQ(Str2Time(Time2Str(time)), toSecond) << locale.Name;
      ASSERT_EQ(Str2Time(Time2FormatStr(time, "hh:nn:ss.zzz")), time) << locale.Name;
      // The single z prints 5 ms as .5, which reads back correctly because the digits are taken as
      // a count.
      ASSERT_EQ(Str2Time(Time2FormatStr(time, "h:n:s.z a/p")), time) << locale.Name;
    }
  }
}

TEST_F(DateTimeTest, EncodeDecode) {
  EXPECT_EQ(QEVEncodeDate(2023, 3, 15), EncodeDate(2023, 3, 15));
  EXPECT_EQ(QEVEncodeDate(2023, 2, 31), EncodeDate(2023, 2, 28));  // clamped to the month end
  EXPECT_EQ(QEVEncodeDate(2024, 2, 30), EncodeDate(2024, 2, 29));
  // Only a day past the end of the month is clamped. A month of 13 or 0, a day of 0 and a year of
  // 0 raise.
  EXPECT_THROW(QEVEncodeDate(2023, 13, 1), EConvertError);
  EXPECT_THROW(QEVEncodeDate(2023, 0, 1), EConvertError);
  EXPECT_THROW(QEVEncodeDate(2023, 1, 0), EConvertError);
  EXPECT_THROW(QEVEncodeDate(0, 1, 1), EConvertError);
  std::uint16_t y, m, d;
  // The whole part -1 is 29 December and the 0.25 is 06:00 on that day. Rounding down would give
  // the 28th.
  QEVDecodeDate(-1.25, y, m, d);
  EXPECT_EQ((std::array{y, m, d}), (std::array<std::uint16_t, 3>{1899, 12, 29}));
  EXPECT_EQ(QEVEncodeTime(21, 45, 30, 500), EncodeTime(21, 45, 30, 500));
  EXPECT_THROW(QEVEncodeTime(24, 0, 0, 0), EConvertError);
  std::uint16_t h, n, s, z;
  // This is 0.864 ms before midnight. It has to stay in the last millisecond of the day and not
  // turn into hour 24.
  QEVDecodeTime(0.99999999, h, n, s, z);
  EXPECT_EQ((std::array{h, n, s, z}), (std::array<std::uint16_t, 4>{23, 59, 59, 999}));
}

TEST_F(DateTimeTest, FileTime) {
  // File times count from 1 January 1601, which lies 109205 days before day 0.
  EXPECT_EQ(FileTime2DateTime(FILETIME{}), -109205.0);
  const FILETIME zero = DateTime2FileTime(-109205.0);
  EXPECT_EQ(zero.dwLowDateTime, 0u);
  EXPECT_EQ(zero.dwHighDateTime, 0u);
  // 2023-03-15 12:00 is 133233552000000000 ticks.
  const FILETIME noon = DateTime2FileTime(45000.5);
  // The high half is widened to 64 bits before the shift. The ticks are 100 ns long: 154205.5 days
  // of 864000000000 ticks each.
  EXPECT_EQ((std::uint64_t{noon.dwHighDateTime} << 32) | noon.dwLowDateTime, 133233552000000000ULL);
  EXPECT_EQ(FileTime2DateTime(noon), 45000.5);
  // Before 1899-12-30 the time of day still round-trips.
  EXPECT_EQ(FileTime2DateTime(DateTime2FileTime(-1.25)), -1.25);
  EXPECT_EQ(FileTime2DateTime(DateTime2FileTime(-36522.75)), -36522.75);
  // Too large a value is clamped to the last millisecond of 9999, and infinity is treated like
  // 1e300 below.
  const FILETIME last = DateTime2FileTime(std::numeric_limits<double>::infinity());
  EXPECT_EQ(vcl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", FileTime2DateTime(last)),
            "9999-12-31 23:59:59.999");
  EXPECT_EQ(FileTime2DateTime(DateTime2FileTime(1e300)), FileTime2DateTime(last));
  // Moments before 1601 cannot be expressed and become zero, and so does NaN, which no range
  // comparison would catch by being true.
  for (TDateTime before : {-109206.0, -1e9, std::numeric_limits<double>::quiet_NaN()}) {
    const FILETIME clamped = DateTime2FileTime(before);
    EXPECT_EQ(clamped.dwLowDateTime | clamped.dwHighDateTime, 0u) << before;
  }
}

TEST_F(DateTimeTest, CalendarArithmetic) {
  const auto date = [](int y, int m, int d) { return EncodeDate(y, m, d); };
  struct Case {
    // A pointer to the routine lets one table cover every operation that takes a whole count.
    TDateTime (*op)(TDateTime, std::int32_t);
    TDateTime from;
    std::int32_t n;
    TDateTime to;
  };
  // Month steps keep the day if the target month has it and otherwise take its last day: 31
  // January plus one month is 28 February, or 29 in 2024. Quarters, semesters and years follow the
  // same rule. In the negative cases the time of day must survive the change of sign.
  const Case cases[] = {
      {AddDays, date(2023, 12, 31), 1, date(2024, 1, 1)},
      {SubtractDays, date(2024, 3, 1), 1, date(2024, 2, 29)},
      {AddWeeks, date(2023, 12, 28), 1, date(2024, 1, 4)},
      {SubtractWeeks, date(2024, 1, 4), 1, date(2023, 12, 28)},
      {AddMonths, date(2023, 1, 31), 1, date(2023, 2, 28)},
      {AddMonths, date(2024, 1, 31), 1, date(2024, 2, 29)},
      {AddMonths, date(2024, 3, 31), -1, date(2024, 2, 29)},
      {AddMonths, date(2023, 11, 30), 3, date(2024, 2, 29)},
      {SubtractMonths, date(2023, 1, 15), 13, date(2021, 12, 15)},
      {AddQuarters, date(2023, 11, 30), 1, date(2024, 2, 29)},
      {SubtractQuarters, date(2023, 5, 31), 1, date(2023, 2, 28)},
      {AddSemesters, date(2023, 8, 31), 1, date(2024, 2, 29)},
      {SubtractSemesters, date(2023, 8, 31), 1, date(2023, 2, 28)},
      {AddYrs, date(2024, 2, 29), 1, date(2025, 2, 28)},
      {AddYrs, date(2024, 2, 29), 4, date(2028, 2, 29)},
      {SubtractYrs, date(2024, 2, 29), 100, date(1924, 2, 29)},
      {AddMonths, date(1899, 12, 15), 1, date(1900, 1, 15)},
      {AddDays, 0.25, -1, -1.25},  // 30 Dec 06:00 - 1 day = 29 Dec 06:00
      {AddDays, -1.25, 1, 0.25},
      {AddMonths, -30.25, 1, 0.25},  // 30 Nov 1899 06:00 -> 30 Dec 1899 06:00
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(c.from, c.n), c.to) << c.from << " by " << c.n;
  // The time of day, 18:00 here, is carried over even when the day is clamped.
  EXPECT_EQ(AddMonths(date(2023, 1, 31) + 0.75, 1), date(2023, 2, 28) + 0.75);
  // Results outside the years 1 to 9999 raise; they are not clamped as the day is.
  EXPECT_THROW(AddYrs(date(9999, 1, 1), 1), EConvertError);
  EXPECT_THROW(SubtractDays(date(1, 1, 1), 1), EConvertError);
  EXPECT_THROW(AddMonths(date(1, 1, 1), -1), EConvertError);
}

TEST_F(DateTimeTest, ClockArithmetic) {
  const TDateTime halfPastMidnight = EncodeTime(0, 30, 0, 0);
  // Going back an hour gives about -0.0208, just below zero. Adding one day lifts it to 23:30 for
  // the comparison.
  EXPECT_DOUBLE_EQ(SubtractHrs(halfPastMidnight, 1) + 1, EncodeTime(23, 30, 0, 0));
  // 25 hours run into the next day, so only the fraction is compared. The sum is not exact, hence
  // the tolerance.
  EXPECT_NEAR(vcl::Frac(AddHrs(EncodeTime(22, 0, 0, 0), 3)), EncodeTime(1, 0, 0, 0), 1e-12);
  EXPECT_DOUBLE_EQ(AddMins(0.5, 90), EncodeTime(13, 30, 0, 0));
  // Amounts may be fractions: half a minute before noon is 11:59:30.
  EXPECT_DOUBLE_EQ(SubtractMins(0.5, 0.5), EncodeTime(11, 59, 30, 0));
  EXPECT_DOUBLE_EQ(AddSecs(0.5, 1.5), EncodeTime(12, 0, 1, 500));
  EXPECT_DOUBLE_EQ(SubtractSecs(0.5, 3600), EncodeTime(11, 0, 0, 0));
  // 36 hours are 1.5 days, so the date moves on as well: 45000.5 + 1.5 = 45002.
  EXPECT_DOUBLE_EQ(AddHrs(45000.5, 36), 45002.0);
}

}  // namespace
}  // namespace lyrcore
