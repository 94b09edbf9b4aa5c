// TDateTime and the platform's date and time routines.
//
// A TDateTime counts days from 1899-12-30; the fraction is the time of day.
// Before that date the integer part counts back and the fraction still runs
// forward within the day: -1.25 is 1899-12-29 06:00. Valid dates are the
// years 1 to 9999 of the proleptic Gregorian calendar. Decoding rounds to the
// nearest millisecond and carries into the next day, so no value shows 24:00.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "vcl/sysutils/FormatSettings.h"

namespace vcl {

using TDateTime = double;

inline constexpr TDateTime kMinDateTime = -693593.0;         // 0001-01-01 00:00
inline constexpr TDateTime kMaxDateTime = 2958465.99999999;  // 9999-12-31 23:59:59.999
inline constexpr std::int64_t kMSecsPerDay = 86400000;

// Truncation toward zero and the signed remainder: Int(-1.25) = -1,
// Frac(-1.25) = -0.25. The time of day of a date-time is |Frac|.
double Int(double value);
double Frac(double value);

bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Year 1..9999, month 1..12, day within the month; EConvertError otherwise.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
// Hour 0..23, minute and second 0..59, millisecond 0..999; EConvertError
// otherwise. The result is in [0, 1).
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);
// Joins a date (whole days) and a time of day (fraction, taken as |Frac|)
// into one value, right also for dates before 1899-12-30.
TDateTime CombineDateTime(TDateTime date, TDateTime time);

// Splits a value. Values outside the valid range (and NaN) give all zeros
// and false from the Try forms.
bool TryDecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// Both at once, with the millisecond rounding carried into the date.
bool TryDecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                       int& second, int& millisecond);

bool IsValidDateTime(TDateTime value);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);

// The clock behind Now, Date and Time. The default reads the system's local
// time. Tests fix "today" with SetClock or, scoped, TFixedClock.
using TClock = std::function<TDateTime()>;
void SetClock(TClock clock);  // an empty function restores the system clock
TDateTime SystemNow();
TDateTime Now();
TDateTime Date();  // today, whole days
TDateTime Time();  // time of day, in [0, 1)

// Replaces the clock while it lives and restores the previous one after.
class TScopedClock {
 public:
  explicit TScopedClock(TClock clock);
  explicit TScopedClock(TDateTime fixedNow);
  ~TScopedClock();
  TScopedClock(const TScopedClock&) = delete;
  TScopedClock& operator=(const TScopedClock&) = delete;

 private:
  TClock previous_;
};

// Formats with the platform's specifiers, case-insensitive except where the
// case is echoed (am/pm, a/p):
//   c       ShortDateFormat, then " " and LongTimeFormat unless the time is 00:00:00
//   d dd    day, without / with a leading zero; ddd dddd short / long day name
//   ddddd   ShortDateFormat; dddddd LongDateFormat
//   m mm    month (minute right after h or hh); mmm mmmm short / long month name
//   yy yyyy two-digit / four-digit year
//   h hh    hour (12-hour when an am/pm, a/p or ampm precedes it, or follows
//           before the next h)
//   n nn    minute; s ss second; z zzz millisecond
//   t tt    ShortTimeFormat / LongTimeFormat
//   am/pm a/p   echo the specifier's own letters; ampm TimeAMString / TimePMString
//   / :     DateSeparator / TimeSeparator
//   '...' "..."  literal text; any other character is copied.
// An empty format means "c". Raises EConvertError for a value outside the
// valid range.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string FormatDateTime(std::string_view format, TDateTime value,
                           const TFormatSettings& settings);
std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);

// One specifier of a FormatDateTime format, as FormatDateTime reads it.
struct TDateFormatToken {
  // The letter in upper case ('N' for an M right after an H), the quote of a
  // quoted text, or the character itself.
  char Kind = 0;
  std::size_t Pos = 0;  // where it starts in the format
  // The characters it spans: a run of one letter or other character, a
  // quoted text with its quotes (to the end when unclosed), an am/pm
  // specifier (AM/PM 5, A/P 3, AMPM 4, any other A 1), a run of bytes
  // beyond ASCII.
  std::size_t Count = 0;
  std::string_view Text;  // those characters; of a quoted text, the ones inside the quotes
};

// Steps through a format one specifier at a time:
// for (TDateFormatReader reader(format); reader.Next(token);) ...
class TDateFormatReader {
 public:
  explicit TDateFormatReader(std::string_view format) : format_(format) {}
  bool Next(TDateFormatToken& token);

 private:
  std::string_view format_;
  std::size_t pos_ = 0;
  char lastLetter_ = 0;
};

}  // namespace vcl
