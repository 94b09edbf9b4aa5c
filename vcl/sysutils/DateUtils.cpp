/*
 * Converts between TDateTime day counts and calendar fields, supplies a replaceable clock, and
 * renders date-times by format string. Decoding, validity checks and the day of the week all go
 * through Split, so they agree on rounding and range. Formatting decodes the value first;
 * DateTimeFormatter then pulls tokens from TDateFormatReader and appends text, re-entering itself
 * for formats held in the settings. Now reads the one process-wide clock, and Date and Time are
 * cut from Now.
 */
#include "vcl/sysutils/DateUtils.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

namespace {

// Day 0 of TDateTime (1899-12-30) in days since 1970-01-01.
constexpr std::int64_t kUnixEpochOffset = -25569;
constexpr std::int64_t kMinDay = -693593;  // 0001-01-01
constexpr std::int64_t kMaxDay = 2958465;  // 9999-12-31

// Proleptic Gregorian calendar <-> days since 1970-01-01 (H. Hinnant's
// algorithms, exact for every year).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counting years from March puts the leap day at the end of the year, so it shifts no other
  // month. January and February belong to the year before: for 1970-01-01, y becomes 1969.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted first to get the floor; yoe then
  // stays in 0..399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March. January is month 10 here, so 1 January gives (153 * 10 + 2) / 5 = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Moves day zero from 0000-03-01 to 1970-01-01, for which 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Reads month, so it must come after the line that sets it; January and February move on to the
  // next civil year.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// A value as a calendar day number and milliseconds into that day, rounded to
// the nearest millisecond with the carry moved into the day.
struct DayAndTime {
  std::int64_t day = 0;
  std::int64_t msec = 0;
};

bool Split(TDateTime value, DayAndTime& out) {
  // The range reaches almost a day past each bound because the fraction runs away from zero:
  // -693593.75 is still 0001-01-01 18:00. NaN would pass both comparisons, hence the finite test.
  if (!std::isfinite(value) || value <= kMinDay - 1.0 || value >= kMaxDay + 1.0) return false;
  const double whole = std::trunc(value);
  out.day = static_cast<std::int64_t>(whole);
  // The size of the fraction is the time of day on both sides of day 0: -1.25 gives day -1 and
  // 21600000 ms.
  out.msec = std::llround(std::fabs(value - whole) * kMSecsPerDay);
  // 0.9999999999 rounds to 86400000 ms and becomes day 1 at 0 ms. Adding is right for negative
  // days too, as the following day is one higher there as well.
  if (out.msec >= kMSecsPerDay) {
    out.msec -= kMSecsPerDay;
    ++out.day;
  }
  // Checked again because the carry can push the last valid day past kMaxDay.
  return out.day >= kMinDay && out.day <= kMaxDay;
}

void SplitMsec(std::int64_t msec, int& hour, int& minute, int& second, int& millisecond) {
  hour = static_cast<int>(msec / 3600000);
  minute = static_cast<int>(msec / 60000 % 60);
  second = static_cast<int>(msec / 1000 % 60);
  millisecond = static_cast<int>(msec % 1000);
}

// A function-local static is built at first use, so static initialisers elsewhere can already use
// the clock. Empty means the system clock.
TClock& CurrentClock() {
  static TClock clock;
  return clock;
}

}  // namespace

double Int(double value) {
  return std::trunc(value);
}

double Frac(double value) {
  return value - std::trunc(value);
}

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Leaves result alone on failure. Subtracting the negative offset adds 25569, so 1970-01-01
// encodes as 25569.
bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  result = static_cast<TDateTime>(DaysFromCivil(year, month, day) - kUnixEpochOffset);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result;
  if (!TryEncodeDate(year, month, day, result))
    throw EConvertError("Invalid date: year " + std::to_string(year) + ", month " +
                        std::to_string(month) + ", day " + std::to_string(day));
  return result;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return false;
  // 06:00 becomes 21600000 ms and then 0.25; the largest input gives 86399999, which keeps the
  // result below 1.
  const std::int64_t msec = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  result = static_cast<double>(msec) / kMSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime result;
  if (!TryEncodeTime(hour, minute, second, millisecond, result))
    throw EConvertError("Invalid time: " + std::to_string(hour) + ":" + std::to_string(minute) +
                        ":" + std::to_string(second) + "." + std::to_string(millisecond));
  return result;
}

// Before day 0 the time is subtracted, because the fraction grows away from zero there: -1 and
// 0.25 give -1.25. Day 0 itself takes the adding branch.
TDateTime CombineDateTime(TDateTime date, TDateTime time) {
  const double day = Int(date);
  const double timeOfDay = std::fabs(Frac(time));
  return day < 0 ? day - timeOfDay : day + timeOfDay;
}

bool TryDecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                       int& second, int& millisecond) {
  DayAndTime parts;
  if (!Split(value, parts)) {
    // DecodeDate and DecodeTime drop the result, so the zeros are what their callers get for an
    // invalid value.
    year = month = day = hour = minute = second = millisecond = 0;
    return false;
  }
  CivilFromDays(parts.day + kUnixEpochOffset, year, month, day);
  SplitMsec(parts.msec, hour, minute, second, millisecond);
  return true;
}

// Decodes the time as well, since rounding can carry into the date: 0.9999999999 is 1899-12-31.
bool TryDecodeDate(TDateTime value, int& year, int& month, int& day) {
  int hour, minute, second, millisecond;
  return TryDecodeDateTime(value, year, month, day, hour, minute, second, millisecond);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  TryDecodeDate(value, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  int year, month, day;
  TryDecodeDateTime(value, year, month, day, hour, minute, second, millisecond);
}

bool IsValidDateTime(TDateTime value) {
  DayAndTime parts;
  return Split(value, parts);
}

int DayOfWeek(TDateTime value) {
  DayAndTime parts;
  if (!Split(value, parts)) return 0;
  // Day 0 (1899-12-30) was a Saturday.
  const std::int64_t weekday = ((parts.day % 7) + 7) % 7;  // 0 = Saturday
  // The double modulo above keeps negative days in 0..6: day -1 gives 6, a Friday, and returns 6.
  // Day 1, a Sunday, returns (1 + 6) % 7 + 1 = 1.
  return static_cast<int>((weekday + 6) % 7 + 1);
}

void SetClock(TClock clock) {
  CurrentClock() = std::move(clock);
}

TDateTime SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const auto since = now.time_since_epoch();
  const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  const int msec =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // A plain sum is enough because a present-day day number is positive. tm_sec can be 60 in a leap
  // second, which EncodeTime would reject with an exception, hence the cap at 59.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), msec);
}

// Reads the clock on each call, so Date() followed by Time() can straddle midnight; take one Now()
// and split it when both must match.
TDateTime Now() {
  const TClock& clock = CurrentClock();
  return clock ? clock() : SystemNow();
}

TDateTime Date() {
  return Int(Now());
}

TDateTime Time() {
  return std::fabs(Frac(Now()));
}

// Takes the current function out and puts the new one in; the destructor reverses this. Nested
// scopes must therefore end in reverse order of creation.
TScopedClock::TScopedClock(TClock clock) : previous_(std::move(CurrentClock())) {
  CurrentClock() = std::move(clock);
}

TScopedClock::TScopedClock(TDateTime fixedNow)
    : TScopedClock(TClock([fixedNow] { return fixedNow; })) {}

TScopedClock::~TScopedClock() {
  CurrentClock() = std::move(previous_);
}

// ---------------------------------------------------------------------------
// FormatDateTime

namespace {

struct DateTimeFields {
  int year, month, day, hour, minute, second, msec, dayOfWeek;
};

// prefix must be in upper case, since only text is folded. pos must not exceed text.size(), or the
// unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
  if (text.size() - pos < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[pos + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Builds the text for one value. It holds references to the fields and settings, which must
// outlive it, and Run moves the buffer out, so an object serves one call.
class DateTimeFormatter {
 public:
  DateTimeFormatter(const DateTimeFields& fields, const TFormatSettings& settings)
      : f_(fields), settings_(settings) {}

  std::string Run(std::string_view format) {
    Append(format.empty() ? std::string_view("c") : format, 0);
    return std::move(out_);
  }

 private:
  // Nested formats (ddddd, t, c inside a locale format) go at most two levels
  // deep, so a locale format that names itself cannot recurse forever.
  static constexpr int kMaxDepth = 2;

  // Depth 0 is the caller's format; past kMaxDepth a nested format adds nothing. twelveHour is
  // local, so a nested time format decides from its own text. With the default settings, "c" at
  // 2024-03-05 14:07:09 gives "3/5/2024 2:07:09 PM".
  void Append(std::string_view format, int depth) {
    if (depth > kMaxDepth) return;
    bool twelveHour = false;
    TDateFormatToken token;
    for (TDateFormatReader reader(format); reader.Next(token);) {
      const std::size_t count = token.Count;
      switch (token.Kind) {
        case 'Y':
          if (count <= 2)
            Number(f_.year % 100, 2);
          else
            Number(f_.year, 4);
          break;
        case 'M':
          if (count <= 2)
            Number(f_.month, static_cast<int>(count));
          else
            out_ += count == 3 ? settings_.ShortMonthNames[Index(f_.month)]
                               : settings_.LongMonthNames[Index(f_.month)];
          break;
        case 'D':
          if (count <= 2)
            Number(f_.day, static_cast<int>(count));
          else if (count == 3)
            out_ += settings_.ShortDayNames[Index(f_.dayOfWeek)];
          else if (count == 4)
            out_ += settings_.LongDayNames[Index(f_.dayOfWeek)];
          else
            Append(count == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat, depth + 1);
          break;
        case 'H':
          // Looks ahead because the hour is written before a later am/pm specifier is reached.
          // Once set, the flag holds for the rest of this level.
          if (TwelveHourFollows(format, token.Pos + count)) twelveHour = true;
          Number(twelveHour ? TwelveHour(f_.hour) : f_.hour, count >= 2 ? 2 : 1);
          break;
        case 'N':
          Number(f_.minute, count >= 2 ? 2 : 1);
          break;
        case 'S':
          Number(f_.second, count >= 2 ? 2 : 1);
          break;
        case 'Z':
          // The count is only a minimum width: 7 ms prints as 7 for z and 007 for zzz, while 123
          // ms prints in full for either.
          Number(f_.msec, count >= 3 ? 3 : static_cast<int>(count));
          break;
        case 'T':
          Append(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, depth + 1);
          break;
        case 'C':
          Append(settings_.ShortDateFormat, depth + 1);
          // Milliseconds are not tested, so 00:00:00.500 still prints the date alone.
          if (f_.hour != 0 || f_.minute != 0 || f_.second != 0) {
            out_ += ' ';
            Append(settings_.LongTimeFormat, depth + 1);
          }
          break;
        case 'A':
          AmPm(token);
          if (count > 1) twelveHour = true;  // also for an hour that follows
          break;
        case '/':
          Utf8Append(out_, settings_.DateSeparator);
          break;
        case ':':
          Utf8Append(out_, settings_.TimeSeparator);
          break;
        default:  // quoted and other text
          out_.append(token.Text);
          break;
      }
    }
  }

  // An am/pm-style specifier: AM/PM and A/P echo their own letters, AMPM
  // writes the locale's designator; a lone 'a' is copied as it is.
  void AmPm(const TDateFormatToken& token) {
    const bool pm = f_.hour >= 12;
    switch (token.Count) {
      case 5:
        // Offset 3 is the second half of "am/pm", so 14:00 copies "pm", or "PM" from "AM/PM".
        out_.append(token.Text.substr(pm ? 3 : 0, 2));
        break;
      case 3:
        out_ += token.Text[pm ? 2 : 0];
        break;
      case 4:
        out_ += pm ? settings_.TimePMString : settings_.TimeAMString;
        break;
      default:
        out_.append(token.Text);
        break;
    }
  }

  // Whether an am/pm specifier follows before the next hour specifier or the
  // first other 'a' outside quotes.
  static bool TwelveHourFollows(std::string_view format, std::size_t pos) {
    // Quoted text is skipped so that an 'a' or 'h' inside a literal does not settle the question.
    char quote = 0;
    for (; pos < format.size(); ++pos) {
      const char c = format[pos];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == 'h' || c == 'H') {
        return false;
      } else if (c == 'a' || c == 'A') {
        return StartsWithNoCase(format, pos, "AM/PM") || StartsWithNoCase(format, pos, "A/P") ||
               StartsWithNoCase(format, pos, "AMPM");
      }
    }
    return false;
  }

  static int TwelveHour(int hour) { return hour == 0 ? 12 : hour > 12 ? hour - 12 : hour; }
  // Name-table index of a month or day of the week counted from 1.
  static std::size_t Index(int numberFromOne) {
    // DayOfWeek's 0 for an invalid value would wrap to a huge index; FormatDateTime has thrown
    // before that can happen.
    assert(numberFromOne >= 1);
    return static_cast<std::size_t>(numberFromOne - 1);
  }

  void Number(int value, int digits) {
    const std::string text = std::to_string(value);
    const auto width = static_cast<std::size_t>(std::max(digits, 0));
    if (text.size() < width) out_.append(width - text.size(), '0');
    out_ += text;
  }

  const DateTimeFields& f_;
  const TFormatSettings& settings_;
  std::string out_;
};

}  // namespace

// Each path takes at least one character, so a reading loop ends. The token's Text is a view into
// the format, which must outlive it.
bool TDateFormatReader::Next(TDateFormatToken& token) {
  if (pos_ >= format_.size()) return false;
  const char starter = format_[pos_];
  char kind = starter >= 'a' && starter <= 'z' ? static_cast<char>(starter - 32) : starter;
  if (kind >= 'A' && kind <= 'Z') {
    // Punctuation and quoted text leave lastLetter_ alone, so the mm in h:mm is minutes. Storing N
    // makes a further mm a month again.
    if (kind == 'M' && lastLetter_ == 'H') kind = 'N';
    lastLetter_ = kind;
  }
  std::size_t count = 1;
  std::string_view text;
  if (kind == 'A') {
    count = StartsWithNoCase(format_, pos_, "AM/PM")  ? 5
            : StartsWithNoCase(format_, pos_, "A/P")  ? 3
            : StartsWithNoCase(format_, pos_, "AMPM") ? 4
                                                      : 1;
    text = format_.substr(pos_, count);
  } else if (kind == '\'' || kind == '"') {
    const std::size_t close = format_.find(starter, pos_ + 1);
    const std::size_t end = close == std::string_view::npos ? format_.size() : close;
    text = format_.substr(pos_ + 1, end - pos_ - 1);
    // Counts the closing quote if there is one: 'at' has the text at and count 4, while an
    // unclosed 'at has count 3.
    count = end - pos_ + (close == std::string_view::npos ? 0 : 1);
  } else {
    while (pos_ + count < format_.size() && format_[pos_ + count] == starter) ++count;
    // Text beyond ASCII stays whole, so that a word such as a CJK date
    // suffix is one token.
    if (static_cast<unsigned char>(starter) >= 0x80)
      while (pos_ + count < format_.size() &&
             static_cast<unsigned char>(format_[pos_ + count]) >= 0x80)
        ++count;
    text = format_.substr(pos_, count);
  }
  token = TDateFormatToken{kind, pos_, count, text};
  pos_ += count;
  return true;
}

std::string FormatDateTime(std::string_view format, TDateTime value,
                           const TFormatSettings& settings) {
  DateTimeFields fields{};
  if (!TryDecodeDateTime(value, fields.year, fields.month, fields.day, fields.hour, fields.minute,
                         fields.second, fields.msec))
    throw EConvertError("Invalid date-time value: " + std::to_string(value));
  fields.dayOfWeek = DayOfWeek(value);
  return DateTimeFormatter(fields, settings).Run(format);
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
  return FormatDateTime(format, value, FormatSettings());
}

std::string DateToStr(TDateTime value) {
  return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

std::string TimeToStr(TDateTime value) {
  return FormatDateTime(FormatSettings().LongTimeFormat, value);
}

std::string DateTimeToStr(TDateTime value) {
  return FormatDateTime("c", value);
}

}  // namespace vcl
