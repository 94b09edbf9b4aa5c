// Date and time routines: today's parts, month and day names, ISO day
// numbers, parsing and formatting by the locale or a format string, FILETIME,
// and calendar and clock arithmetic. lyrcore/README.md ("Dates and times")
// documents every rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lyrcore/QEVTypes.h"
#include "vcl/sysutils/DateUtils.h"

namespace lyrcore {

using vcl::TDateTime;

// The platform's file time: 100-nanosecond intervals since 1601-01-01.
struct FILETIME {
  std::uint32_t dwLowDateTime = 0;
  std::uint32_t dwHighDateTime = 0;
};

// TDateTime of a zero FILETIME (1601-01-01).
inline constexpr TDateTime kFileTimeZero = -109205.0;

// Today's parts, from the replaceable clock (vcl::Now).
std::uint16_t ThisMonth();
std::uint16_t ThisYear();
std::uint8_t ThisDOW();     // 1 = Sunday .. 7 = Saturday
std::uint8_t ThisISODOW();  // 1 = Monday .. 7 = Sunday

// The locale's short or long name of a month 1..12 or a Sunday-based day
// 1..7; empty for any other number.
std::string MonthName(std::uint16_t month, bool longName);
std::string DayName(std::uint8_t dow, bool longName);
// The texts of the twelve months (January first) and of the seven days
// (Sunday first; with iso8601 Monday first) as numbers or names.
std::vector<std::string> MonthItemTexts(TQEVMonthFormatType format);
std::vector<std::string> DOWItemTexts(TQEVDOWFormatType format, bool iso8601);
// 1..12 for a short or long month name of the locale, 0 otherwise.
std::uint16_t MonthName2Month(std::string_view name);
// 1..7 (Sunday-based) for a short or long day name of the locale, 0 otherwise.
std::uint8_t DayName2DOW(std::string_view name);
// Sunday-based <-> ISO 8601 day numbers; anything outside 1..7 gives 0.
std::uint8_t DOW2ISODOW(std::uint8_t dow);
std::uint8_t ISODOW2DOW(std::uint8_t isoDow);
std::uint8_t ISODayOfWeek(TDateTime value);
bool IsLeapYear(std::uint16_t year);

// A year below 100 widened by a rule: tdyCutoff gives 2000 + year when
// 1900 + year is below `cutoff`, else 1900 + year; tdyPast gives the latest
// such year not after ThisYear; tdyNone and years from 100 on stay.
std::uint16_t QEVWidenYear(std::uint16_t year, TQEV2DigitYr rule, std::uint16_t cutoff);

// Text to a date (whole days) by the locale's short date format, or by an
// explicit format. Two-digit years widen by QEV2DigitYr / QEV2DigitCutOff.
// Text that is no date (or an impossible date) raises EConvertError while
// QEVRaiseDateError is true and gives 0 while it is false.
TDateTime Str2Date(std::string_view text);
TDateTime StrFormat2Date(std::string_view text, std::string_view format);
// Text to a time of day in [0, 1): h[:mm[:ss[.zzz]]] with an optional
// am/pm designator. Same error rule, 0 when not raising.
TDateTime Str2Time(std::string_view text);

// Formatting by the locale (short date, long time) or by a format string
// (empty: the locale's format). While QEVBlankWhenZero is true the value 0
// gives the empty text. EConvertError for a value outside years 1..9999.
std::string Date2Str(TDateTime value);
std::string Date2FormatStr(TDateTime value, std::string_view format);
std::string Time2Str(TDateTime value);
std::string Time2FormatStr(TDateTime value, std::string_view format);

// Joining and splitting. QEVEncodeDate clamps a day beyond the month's end
// to its last day and raises EConvertError for a year outside 1..9999, a
// month outside 1..12 or day 0. QEVEncodeTime raises for impossible parts.
TDateTime QEVEncodeDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);
void QEVDecodeDate(TDateTime value, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
TDateTime QEVEncodeTime(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                        std::uint16_t millisecond);
void QEVDecodeTime(TDateTime value, std::uint16_t& hour, std::uint16_t& minute,
                   std::uint16_t& second, std::uint16_t& millisecond);

// No time-zone conversion. Values before 1601-01-01 (and NaN) give a zero
// FILETIME; later values than 9999-12-31 23:59:59.999 give that moment.
FILETIME DateTime2FileTime(TDateTime value);
TDateTime FileTime2DateTime(const FILETIME& fileTime);

// Calendar arithmetic: the date moves, the time of day stays. Months,
// quarters, semesters and years clamp the day to the target month's end
// (31 January + 1 month = 28 or 29 February). EConvertError when the result
// leaves years 1..9999.
TDateTime AddDays(TDateTime value, std::int32_t days);
TDateTime SubtractDays(TDateTime value, std::int32_t days);
TDateTime AddWeeks(TDateTime value, std::int32_t weeks);
TDateTime SubtractWeeks(TDateTime value, std::int32_t weeks);
TDateTime AddMonths(TDateTime value, std::int32_t months);
TDateTime SubtractMonths(TDateTime value, std::int32_t months);
TDateTime AddQuarters(TDateTime value, std::int32_t quarters);
TDateTime SubtractQuarters(TDateTime value, std::int32_t quarters);
TDateTime AddSemesters(TDateTime value, std::int32_t semesters);
TDateTime SubtractSemesters(TDateTime value, std::int32_t semesters);
TDateTime AddYrs(TDateTime value, std::int32_t years);
TDateTime SubtractYrs(TDateTime value, std::int32_t years);

// Clock arithmetic on the serial number: value + n / 24 (hours), n / 1440
// (minutes), n / 86400 (seconds). The time edit wraps the result into a day.
TDateTime AddHrs(TDateTime value, Extended hours);
TDateTime SubtractHrs(TDateTime value, Extended hours);
TDateTime AddMins(TDateTime value, Extended minutes);
TDateTime SubtractMins(TDateTime value, Extended minutes);
TDateTime AddSecs(TDateTime value, Extended seconds);
TDateTime SubtractSecs(TDateTime value, Extended seconds);

}  // namespace lyrcore
