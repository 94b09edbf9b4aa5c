/*
 * Parses, formats, converts and shifts dates and times held as TDateTime, a day count from
 * 1899-12-30 whose fraction is the time of day. To parse a date, the text is cut into number and
 * word tokens and the format into expected fields; the two lists are then matched in order and the
 * parts encoded. Times go through the same tokenizer, but their numbers count by position. The
 * locale's format settings and the QEV globals for errors, blank zeros and two-digit years steer
 * the results. Shifts by days or months go through two helpers that keep the time of day, while
 * hours, minutes and seconds are added as fractions of a day.
 */
#include "lyrcore/QEVDateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrcore {

using vcl::FormatSettings;

// ---------------------------------------------------------------------------
// Today, names and day numbers

std::uint16_t ThisMonth() {
  std::uint16_t year, month, day;
  QEVDecodeDate(vcl::Date(), year, month, day);
  return month;
}

std::uint16_t ThisYear() {
  std::uint16_t year, month, day;
  QEVDecodeDate(vcl::Date(), year, month, day);
  return year;
}

std::uint8_t ThisDOW() {
  return static_cast<std::uint8_t>(vcl::DayOfWeek(vcl::Date()));
}

std::uint8_t ThisISODOW() {
  return DOW2ISODOW(ThisDOW());
}

namespace {
// The 1-based place of name (blanks around ignored, any case) among the long
// or the short names; 0 when it is neither.
template <std::size_t N>
std::size_t NamePlace(std::string_view name, const std::array<std::string, N>& longNames,
                      const std::array<std::string, N>& shortNames) {
  const std::string trimmed = vcl::Trim(name);
  // Without this test an empty name would match an empty entry in the name tables.
  if (trimmed.empty()) return 0;
  for (std::size_t i = 0; i < N; ++i)
    if (vcl::AnsiSameText(trimmed, longNames[i]) || vcl::AnsiSameText(trimmed, shortNames[i]))
      return i + 1;
  return 0;
}
}  // namespace

std::string MonthName(std::uint16_t month, bool longName) {
  // The check also protects the array index: month 0 would wrap round to a huge unsigned number.
  if (month < 1 || month > 12) return std::string();
  const vcl::TFormatSettings& fs = vcl::FormatSettings();
  return (longName ? fs.LongMonthNames : fs.ShortMonthNames)[month - 1u];
}

std::string DayName(std::uint8_t dow, bool longName) {
  if (dow < 1 || dow > 7) return std::string();
  const vcl::TFormatSettings& fs = vcl::FormatSettings();
  return (longName ? fs.LongDayNames : fs.ShortDayNames)[dow - 1u];
}

std::vector<std::string> MonthItemTexts(TQEVMonthFormatType format) {
  std::vector<std::string> texts;
  for (std::uint16_t month = 1; month <= 12; ++month)
    texts.push_back(format == mfmNumber ? Int2EStr(month) : MonthName(month, format == mfmLong));
  return texts;
}

std::vector<std::string> DOWItemTexts(TQEVDOWFormatType format, bool iso8601) {
  std::vector<std::string> texts;
  for (std::uint8_t day = 1; day <= 7; ++day)
    texts.push_back(format == wfmNumber ? Int2EStr(day) : DayName(day, format == wfmLong));
  // Day 1 is Sunday, so moving the first name to the end makes the list run from Monday to Sunday.
  // Numbers stay as they are, because 1 to 7 is the right sequence in both countings.
  if (iso8601 && format != wfmNumber) std::rotate(texts.begin(), texts.begin() + 1, texts.end());
  return texts;
}

std::uint16_t MonthName2Month(std::string_view name) {
  const vcl::TFormatSettings& fs = FormatSettings();
  return static_cast<std::uint16_t>(NamePlace(name, fs.LongMonthNames, fs.ShortMonthNames));
}

std::uint8_t DayName2DOW(std::string_view name) {
  const vcl::TFormatSettings& fs = FormatSettings();
  return static_cast<std::uint8_t>(NamePlace(name, fs.LongDayNames, fs.ShortDayNames));
}

// Converts from Sunday as 1 to the ISO 8601 count with Monday as 1: Sunday 1 becomes 7 and Monday
// 2 becomes 1. Anything outside 1 to 7 gives 0, which stands for no day.
std::uint8_t DOW2ISODOW(std::uint8_t dow) {
  if (dow < 1 || dow > 7) return 0;
  return dow == 1 ? 7 : static_cast<std::uint8_t>(dow - 1);
}

std::uint8_t ISODOW2DOW(std::uint8_t isoDow) {
  if (isoDow < 1 || isoDow > 7) return 0;
  return isoDow == 7 ? 1 : static_cast<std::uint8_t>(isoDow + 1);
}

std::uint8_t ISODayOfWeek(TDateTime value) {
  return DOW2ISODOW(static_cast<std::uint8_t>(vcl::DayOfWeek(value)));
}

bool IsLeapYear(std::uint16_t year) {
  return vcl::IsLeapYear(year);
}

std::uint16_t QEVWidenYear(std::uint16_t year, TQEV2DigitYr rule, std::uint16_t cutoff) {
  // A year of three or more digits is taken as meant; the rules below touch 0 to 99.
  if (year >= 100) return year;
  switch (rule) {
    case tdyCutoff:
      // With a cutoff of 1950, 49 gives 1949, which lies before it, and so becomes 2049, while 50
      // becomes 1950.
      return static_cast<std::uint16_t>(year + 1900 < cutoff ? year + 2000 : year + 1900);
    case tdyPast:
      // Picks the century that does not put the year in the future: in 2024, 24 becomes 2024 and
      // 25 becomes 1925.
      return static_cast<std::uint16_t>(ThisYear() < year + 2000 ? year + 1900 : year + 2000);
    default:
      return year;
  }
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

// A run of digits or of letters in the text; separators between them drop out.
struct TextToken {
  bool isNumber = false;
  std::int64_t number = 0;
  // Counts leading zeros too, so that "0024" is told apart from "24" and is not widened to a full
  // year.
  int digits = 0;
  std::string word;
};

bool IsAsciiLetter(char32_t cp) {
  return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
}

// Splits `text` (already trimmed) into numbers and words. Fails on a
// character that is neither digit, letter nor separator, on a number of
// more than nine digits, and, when strict, on a separator at either end.
bool Tokenize(std::string_view text, std::u32string_view separators, bool strict,
              std::vector<TextToken>& tokens) {
  std::size_t pos = 0;
  bool lastWasSeparator = false;
  while (pos < text.size()) {
    std::size_t next = pos;
    const char32_t cp = vcl::Utf8Next(text, next);
    // Tested before digits and letters, so a character given as a separator does not become part
    // of a word.
    if (separators.find(cp) != std::u32string_view::npos) {
      if (strict && pos == 0) return false;
      lastWasSeparator = true;
      pos = next;
      continue;
    }
    lastWasSeparator = false;
    // A change between digits and letters ends a token even without a separator: "5Mar2024" gives
    // 5, "Mar" and 2024.
    TextToken token;
    if (cp >= U'0' && cp <= U'9') {
      token.isNumber = true;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Nine digits at most keep the number far from overflow and within the range of an int, to
        // which the parts are later cast.
        if (++token.digits > 9) return false;
        token.number = token.number * 10 + (text[pos++] - '0');
      }
    } else if (IsAsciiLetter(cp) || cp >= 0x80) {
      for (;;) {
        std::size_t after = pos;
        const char32_t c = vcl::Utf8Next(text, after);
        // The first pass cannot stop here, since cp has already passed the same tests; the word
        // gets at least one character and pos moves on.
        if (pos >= text.size() || !(IsAsciiLetter(c) || c >= 0x80) ||
            separators.find(c) != std::u32string_view::npos)
          break;
        token.word.append(text.substr(pos, after - pos));
        pos = after;
      }
    } else {
      return false;
    }
    tokens.push_back(std::move(token));
  }
  return !(strict && lastWasSeparator);
}

// The designators a time may carry: the locale's, then the English ones.
std::vector<std::string_view> Designators(bool pm) {
  const vcl::TFormatSettings& fs = FormatSettings();
  std::vector<std::string_view> list;
  const std::string& own = pm ? fs.TimePMString : fs.TimeAMString;
  // An empty designator has to stay out of the list: TakeDesignator would find it at the end of
  // every text.
  if (!own.empty()) list.push_back(own);
  list.push_back(pm ? "pm" : "am");
  list.push_back(pm ? "p" : "a");
  return list;
}

// The letters of a designator, so that "vorm." matches the word "vorm".
std::string DesignatorWord(std::string_view designator) {
  std::string word;
  // Bytes from 0x80 up belong to multi-byte UTF-8 characters and are kept, so accented letters
  // survive while dots and blanks drop out: "p.m." becomes "pm".
  for (char c : designator)
    if (IsAsciiLetter(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
      word += c;
  return word;
}

bool IsAmPmWord(std::string_view word) {
  for (bool pm : {false, true})
    for (std::string_view designator : Designators(pm))
      if (vcl::AnsiSameText(word, DesignatorWord(designator))) return true;
  return false;
}

// Removes an am/pm designator from the end or the start of `text`:
// 0 when there is none, 1 for am, 2 for pm.
int TakeDesignator(std::string& text) {
  // Longest first, so that "pm" is not read as "p" followed by "m".
  std::vector<std::pair<std::string_view, int>> candidates;
  for (bool pm : {false, true})
    for (std::string_view designator : Designators(pm))
      candidates.emplace_back(designator, pm ? 2 : 1);
  // The sort is stable, so designators of equal length stay in the order they were added, am
  // before pm.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  for (const auto& [designator, kind] : candidates) {
    const std::size_t n = designator.size();
    if (text.size() < n) continue;
    // For each candidate the end is tried before the start. "3:15 pm" leaves "3:15" in text and
    // returns 2; the trim removes the blank that stood between.
    if (vcl::AnsiSameText(std::string_view(text).substr(text.size() - n), designator)) {
      text = vcl::Trim(std::string_view(text).substr(0, text.size() - n));
      return kind;
    }
    if (vcl::AnsiSameText(std::string_view(text).substr(0, n), designator)) {
      text = vcl::Trim(std::string_view(text).substr(n));
      return kind;
    }
  }
  return 0;
}

// What a date format expects in the text, in order.
enum class Field { Day, Month, Year, DayName, TimePart, AmPm, Literal };

struct FormatField {
  Field kind;
  std::string literal;  // Field::Literal only
};

// Keeps just the words of a literal, because the tokenizer drops separators from the text as well.
// The quoted text " de " in a format thus becomes the single field "de".
void AddLiteralWords(std::string_view literal, std::vector<FormatField>& fields) {
  std::size_t pos = 0;
  std::string word;
  while (pos < literal.size()) {
    std::size_t next = pos;
    const char32_t cp = vcl::Utf8Next(literal, next);
    if (IsAsciiLetter(cp) || cp >= 0x80) {
      word.append(literal.substr(pos, next - pos));
    } else if (!word.empty()) {
      fields.push_back({Field::Literal, std::move(word)});
      // A string that has been moved from holds an unspecified value, so it is cleared before the
      // next word is gathered.
      word.clear();
    }
    pos = next;
  }
  if (!word.empty()) fields.push_back({Field::Literal, std::move(word)});
}

// Reads a FormatDateTime format the way FormatDateTime writes it.
void CollectFields(std::string_view format, int depth, std::vector<FormatField>& fields) {
  // The locale's formats are expanded by recursion and might refer to themselves; the depth limit
  // ends that after the format itself and two levels of expansion.
  if (depth > 2) return;
  const vcl::TFormatSettings& fs = FormatSettings();
  vcl::TDateFormatToken token;
  for (vcl::TDateFormatReader reader(format); reader.Next(token);) {
    const std::size_t count = token.Count;
    switch (token.Kind) {
      case 'Y':
        fields.push_back({Field::Year, {}});
        break;
      case 'M':
        fields.push_back({Field::Month, {}});
        break;
      case 'D':
        // The length of the run decides: one or two are the day number, three or four a day name,
        // five the locale's short date format and more its long one.
        if (count <= 2)
          fields.push_back({Field::Day, {}});
        else if (count <= 4)
          fields.push_back({Field::DayName, {}});
        else
          CollectFields(count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, depth + 1, fields);
        break;
      case 'H':
      case 'N':
      case 'S':
      case 'Z':
        fields.push_back({Field::TimePart, {}});
        break;
      case 'T':
        CollectFields(count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, depth + 1, fields);
        break;
      case 'C':
        CollectFields(fs.ShortDateFormat, depth + 1, fields);
        CollectFields(fs.LongTimeFormat, depth + 1, fields);
        break;
      case 'A':
        // A single A is not taken as a designator; its text counts as a literal.
        if (count > 1)
          fields.push_back({Field::AmPm, {}});
        else
          AddLiteralWords(token.Text, fields);
        break;
      default:  // quoted and other text
        AddLiteralWords(token.Text, fields);
        break;
    }
  }
}

struct DateParts {
  // -1 marks a part that was not read. It differs from a 0 in the text, which must fail when
  // encoded and not be replaced by a default.
  std::int64_t year = -1, month = -1, day = -1;
  int yearDigits = 0;
};

enum class Match { Ok, TooFewTokens, Invalid };

// Matches the text's tokens against the format's fields in order. Day names,
// time parts, designators and literal words are taken when present.
Match MatchFields(const std::vector<FormatField>& fields, const std::vector<TextToken>& tokens,
                  bool withoutYear, DateParts& parts) {
  // The next token not yet taken. Optional fields move it on only when the token suits them, so
  // the format may name parts that the text leaves out.
  std::size_t t = 0;
  for (const FormatField& field : fields) {
    const TextToken* token = t < tokens.size() ? &tokens[t] : nullptr;
    const bool word = token && !token->isNumber;
    const bool number = token && token->isNumber;
    switch (field.kind) {
      case Field::Day:
      case Field::Year:
        // Leaves the switch without taking a token, so the next field sees the number that the
        // year would have used.
        if (field.kind == Field::Year && withoutYear) break;
        // Kept apart from Invalid because ParseDate tries again without the year only when tokens
        // ran out.
        if (!token) return Match::TooFewTokens;
        if (!number) return Match::Invalid;
        if (field.kind == Field::Day) {
          parts.day = token->number;
        } else {
          parts.year = token->number;
          parts.yearDigits = token->digits;
        }
        ++t;
        break;
      case Field::Month:
        if (!token) return Match::TooFewTokens;
        parts.month = number ? token->number : MonthName2Month(token->word);
        // A word that is no month name ends the match. A numeric 0 passes here and is left to the
        // encoding at the end.
        if (parts.month == 0 && word) return Match::Invalid;
        ++t;
        break;
      case Field::DayName:
        // The day name is skipped, not compared with the date it stands beside.
        if (word && DayName2DOW(token->word) != 0) ++t;
        break;
      case Field::TimePart:
        // Numbers of a time are passed over, so a text with date and time can be read for its
        // date.
        if (number) ++t;
        break;
      case Field::AmPm:
        if (word && IsAmPmWord(token->word)) ++t;
        break;
      case Field::Literal:
        if (word && vcl::AnsiSameText(token->word, field.literal)) ++t;
        break;
    }
  }
  // Tokens left over mean that the text holds more than the format describes.
  return t == tokens.size() ? Match::Ok : Match::Invalid;
}

bool ParseDate(std::string_view text, std::string_view format, TDateTime& result) {
  const std::string trimmed = vcl::Trim(text);
  if (trimmed.empty()) return false;
  std::u32string separators = U"/-.,: ";
  separators += FormatSettings().DateSeparator;
  std::vector<TextToken> tokens;
  // The global that makes bad dates raise also makes the tokenizer strict: "31.12." is refused
  // when it is set, and otherwise the last dot is ignored.
  if (!Tokenize(trimmed, separators, QEVRaiseDateError, tokens)) return false;

  std::vector<FormatField> fields;
  CollectFields(format.empty() ? std::string_view(FormatSettings().ShortDateFormat) : format, 0,
                fields);
  DateParts parts;
  Match match = MatchFields(fields, tokens, false, parts);
  if (match == Match::TooFewTokens) {  // day and month alone: this year
    // Both passes have to start from empty parts. With a year-month-day format, "3/5" first gives
    // year 3 and month 5 before the tokens run out; the second pass reads month 3 and day 5.
    parts = DateParts{};
    match = MatchFields(fields, tokens, true, parts);
  }
  if (match != Match::Ok) return false;

  // Reached without a year in the text or in the format.
  if (parts.year < 0) {
    parts.year = ThisYear();
  } else if (parts.yearDigits <= 2) {
    // The cast loses nothing, as two digits give 99 at most.
    parts.year = QEVWidenYear(static_cast<std::uint16_t>(parts.year), QEV2DigitYr, QEV2DigitCutOff);
  }
  // A format without a month or day gives the first one: "3/2024" read as month and year is 1
  // March 2024.
  if (parts.month < 0) parts.month = 1;
  if (parts.day < 0) parts.day = 1;
  // Tests the upper bounds alone; zeros and days past the end of a shorter month, such as 31
  // April, are left to TryEncodeDate.
  if (parts.year > 9999 || parts.month > 12 || parts.day > 31) return false;
  return vcl::TryEncodeDate(static_cast<int>(parts.year), static_cast<int>(parts.month),
                            static_cast<int>(parts.day), result);
}

bool ParseTime(std::string_view text, TDateTime& result) {
  std::string trimmed = vcl::Trim(text);
  // An am/pm designator may stand last or first; the numbers are hour,
  // minute, second and millisecond.
  const int designator = TakeDesignator(trimmed);  // 0 none, 1 am, 2 pm
  if (trimmed.empty()) return false;
  const vcl::TFormatSettings& fs = FormatSettings();
  std::u32string separators = U":. ";
  separators += fs.TimeSeparator;
  separators += fs.DecimalSeparator;
  std::vector<TextToken> tokens;
  if (!Tokenize(trimmed, separators, QEVRaiseDateError, tokens)) return false;
  // One to four numbers are accepted. Those left out stay 0, so "7" is 07:00.
  if (tokens.empty() || tokens.size() > 4) return false;

  std::int64_t part[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // The digit limit applies to the milliseconds: "1:2:3.0005" is refused although the value 5
    // would pass the range test below.
    if (!tokens[i].isNumber || (i == 3 && tokens[i].digits > 3)) return false;
    part[i] = tokens[i].number;
  }
  std::int64_t hour = part[0];
  if (designator != 0) {
    if (hour > 12) return false;
    // On a 12-hour clock 12 stands for 0, so it is reset before the afternoon is added: 12 am
    // gives 0, 12 pm gives 12 and 3 pm gives 15.
    if (hour == 12) hour = 0;
    if (designator == 2) hour += 12;
  }
  if (hour > 23 || part[1] > 59 || part[2] > 59 || part[3] > 999) return false;
  return vcl::TryEncodeTime(static_cast<int>(hour), static_cast<int>(part[1]),
                            static_cast<int>(part[2]), static_cast<int>(part[3]), result);
}

[[noreturn]] void RaiseConvertError(const char* message, std::string_view text) {
  throw vcl::EConvertError(message + std::string(text));
}

}  // namespace

TDateTime Str2Date(std::string_view text) {
  return StrFormat2Date(text, FormatSettings().ShortDateFormat);
}

TDateTime StrFormat2Date(std::string_view text, std::string_view format) {
  TDateTime result;
  if (ParseDate(text, format, result)) return result;
  if (QEVRaiseDateError) RaiseConvertError(rsInvalidDate, text);
  // When errors are not raised a failure returns 0, the same value as 1899-12-30, so a caller
  // cannot tell the two apart.
  return 0;
}

TDateTime Str2Time(std::string_view text) {
  TDateTime result;
  if (ParseTime(text, result)) return result;
  if (QEVRaiseDateError) RaiseConvertError(rsInvalidTime, text);
  return 0;
}

// ---------------------------------------------------------------------------
// Formatting

namespace {

std::string FormatOrBlank(TDateTime value, std::string_view format) {
  // Also applies to times: midnight without a date is 0 and comes out blank when QEVBlankWhenZero
  // is set.
  if (value == 0 && QEVBlankWhenZero) return {};
  return vcl::FormatDateTime(format, value);
}

}  // namespace

std::string Date2Str(TDateTime value) {
  return FormatOrBlank(value, FormatSettings().ShortDateFormat);
}

std::string Date2FormatStr(TDateTime value, std::string_view format) {
  return FormatOrBlank(
      value, format.empty() ? std::string_view(FormatSettings().ShortDateFormat) : format);
}

std::string Time2Str(TDateTime value) {
  return FormatOrBlank(value, FormatSettings().LongTimeFormat);
}

std::string Time2FormatStr(TDateTime value, std::string_view format) {
  return FormatOrBlank(value,
                       format.empty() ? std::string_view(FormatSettings().LongTimeFormat) : format);
}

// ---------------------------------------------------------------------------
// Encoding and decoding

TDateTime QEVEncodeDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
  if (year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1) {
    // A day past the end of the month becomes its last day: 31 February 2023 gives 28 February.
    // The other parts are not adjusted.
    const int lastDay = vcl::DaysInMonth(year, month);
    return vcl::EncodeDate(year, month, day > lastDay ? lastDay : day);
  }
  return vcl::EncodeDate(year, month, day);  // raises with the parts
}

void QEVDecodeDate(TDateTime value, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
  int y, m, d;
  vcl::DecodeDate(value, y, m, d);
  year = static_cast<std::uint16_t>(y);
  month = static_cast<std::uint16_t>(m);
  day = static_cast<std::uint16_t>(d);
}

TDateTime QEVEncodeTime(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                        std::uint16_t millisecond) {
  // Passes the parts on unchanged; nothing is cut to range as the day is in QEVEncodeDate.
  return vcl::EncodeTime(hour, minute, second, millisecond);
}

void QEVDecodeTime(TDateTime value, std::uint16_t& hour, std::uint16_t& minute,
                   std::uint16_t& second, std::uint16_t& millisecond) {
  int h, n, s, z;
  vcl::DecodeTime(value, h, n, s, z);
  hour = static_cast<std::uint16_t>(h);
  minute = static_cast<std::uint16_t>(n);
  second = static_cast<std::uint16_t>(s);
  millisecond = static_cast<std::uint16_t>(z);
}

// ---------------------------------------------------------------------------
// FILETIME

namespace {

// 86,400 seconds times 10,000,000 ticks.
constexpr std::uint64_t kTicksPerDay = 864000000000ULL;  // 100 ns ticks
// 1601-01-01, where FILETIME starts counting, as a TDateTime day number.
constexpr std::int64_t kFileTimeEpochDay = -109205;
// Days from 1601-01-01 to 10000-01-01: beyond that no TDateTime is valid.
constexpr std::int64_t kMaxFileTimeDays = 2958466 - kFileTimeEpochDay;

}  // namespace

FILETIME DateTime2FileTime(TDateTime value) {
  FILETIME result;
  // In negative values the fraction counts away from zero: 1601-01-01 06:00 is -109205.25. The
  // times of that first day therefore lie below its day number, hence the extra 1.
  if (!(value > kFileTimeZero - 1)) return result;  // before 1601, or NaN
  // Beyond 9999 the last millisecond of that year, the last a TDateTime tells apart.
  std::uint64_t ticks = kMaxFileTimeDays * kTicksPerDay - 10000;
  if (value < static_cast<double>(kMaxFileTimeDays + kFileTimeEpochDay)) {
    // Rounding toward zero splits -109205.25 into day -109205 and 0.25 of a day, which is 0 whole
    // days and 216,000,000,000 ticks.
    const double day = std::trunc(value);
    const double timeOfDay = std::fabs(value - day);
    ticks = static_cast<std::uint64_t>(day - kFileTimeEpochDay) * kTicksPerDay +
            static_cast<std::uint64_t>(std::llround(timeOfDay * kTicksPerDay));
  }
  result.dwLowDateTime = static_cast<std::uint32_t>(ticks);
  result.dwHighDateTime = static_cast<std::uint32_t>(ticks >> 32);
  return result;
}

TDateTime FileTime2DateTime(const FILETIME& fileTime) {
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
  // The quotient is made signed before the negative epoch day is added, as the sum is below zero
  // for dates before 1899-12-30. Zero ticks give day -109205.
  const auto day =
      static_cast<double>(static_cast<std::int64_t>(ticks / kTicksPerDay) + kFileTimeEpochDay);
  const double timeOfDay = static_cast<double>(ticks % kTicksPerDay) / kTicksPerDay;
  return vcl::CombineDateTime(day, timeOfDay);
}

// ---------------------------------------------------------------------------
// Arithmetic

namespace {

// Moves the calendar date by `days`, keeping the time of day, right also
// across 1899-12-30 where the encoding of the time part changes sign.
TDateTime ShiftDays(TDateTime value, std::int64_t days) {
  // Day and time are handled apart. -1.25 is 1899-12-29 06:00; two days later is 1.25, 1899-12-31
  // 06:00, whereas a plain sum would give 0.75, 18:00 on the day between.
  const double day = std::trunc(value) + static_cast<double>(days);
  const TDateTime result = vcl::CombineDateTime(day, std::fabs(vcl::Frac(value)));
  // Checked after the shift, so a result outside the calendar raises and is not returned. The
  // message shows the raw number.
  if (!vcl::IsValidDateTime(result))
    throw vcl::EConvertError(std::string(rsInvalidDate) + std::to_string(result));
  return result;
}

TDateTime ShiftMonths(TDateTime value, std::int64_t months) {
  int year, month, day;
  if (!vcl::TryDecodeDate(std::trunc(value), year, month, day))
    throw vcl::EConvertError(std::string(rsInvalidDate) + std::to_string(value));
  // Counts months from year 0 so that carrying into the year is plain division. 31 January 2024
  // plus one month gives 24289, which is year 2024 with remainder 1, so February; the day is then
  // cut to 29.
  const std::int64_t index = year * 12LL + (month - 1) + months;
  // Division rounds toward zero, so a negative index is sent to -1 and refused below. The
  // remainder is thus taken of a positive index.
  const std::int64_t newYear = index >= 0 ? index / 12 : -1;
  if (newYear < 1 || newYear > 9999)
    throw vcl::EConvertError(std::string(rsInvalidDate) + std::to_string(newYear));
  const int newMonth = static_cast<int>(index % 12) + 1;
  // Cutting the day cannot be undone by shifting back: 31 January 2024 plus a month and minus a
  // month ends on 29 January.
  const int lastDay = vcl::DaysInMonth(static_cast<int>(newYear), newMonth);
  const TDateTime date =
      vcl::EncodeDate(static_cast<int>(newYear), newMonth, day > lastDay ? lastDay : day);
  return vcl::CombineDateTime(date, std::fabs(vcl::Frac(value)));
}

}  // namespace

TDateTime AddDays(TDateTime value, std::int32_t days) {
  return ShiftDays(value, days);
}
TDateTime SubtractDays(TDateTime value, std::int32_t days) {
  // Widened before the sign changes, because the negative of the smallest 32-bit number does not
  // fit in 32 bits.
  return ShiftDays(value, -static_cast<std::int64_t>(days));
}
TDateTime AddWeeks(TDateTime value, std::int32_t weeks) {
  // The LL factor makes the product 64-bit, so large week counts do not overflow before the range
  // check in ShiftDays.
  return ShiftDays(value, 7LL * weeks);
}
TDateTime SubtractWeeks(TDateTime value, std::int32_t weeks) {
  return ShiftDays(value, -7LL * weeks);
}
TDateTime AddMonths(TDateTime value, std::int32_t months) {
  return ShiftMonths(value, months);
}
TDateTime SubtractMonths(TDateTime value, std::int32_t months) {
  return ShiftMonths(value, -static_cast<std::int64_t>(months));
}
TDateTime AddQuarters(TDateTime value, std::int32_t quarters) {
  return ShiftMonths(value, 3LL * quarters);
}
TDateTime SubtractQuarters(TDateTime value, std::int32_t quarters) {
  return ShiftMonths(value, -3LL * quarters);
}
TDateTime AddSemesters(TDateTime value, std::int32_t semesters) {
  return ShiftMonths(value, 6LL * semesters);
}
TDateTime SubtractSemesters(TDateTime value, std::int32_t semesters) {
  return ShiftMonths(value, -6LL * semesters);
}
TDateTime AddYrs(TDateTime value, std::int32_t years) {
  // Going by months brings the cut to the month's end along: 29 February 2024 plus one year is 28
  // February 2025.
  return ShiftMonths(value, 12LL * years);
}
TDateTime SubtractYrs(TDateTime value, std::int32_t years) {
  return ShiftMonths(value, -12LL * years);
}

TDateTime AddHrs(TDateTime value, Extended hours) {
  // The amount may be fractional or negative: 1.5 hours adds 0.0625 of a day. Unlike the shifts by
  // days and months, the sum is returned without a range check.
  return static_cast<TDateTime>(value + hours / 24);
}
TDateTime SubtractHrs(TDateTime value, Extended hours) {
  return static_cast<TDateTime>(value - hours / 24);
}
TDateTime AddMins(TDateTime value, Extended minutes) {
  // 1440 minutes make a day, so 90 minutes add 0.0625.
  return static_cast<TDateTime>(value + minutes / 1440);
}
TDateTime SubtractMins(TDateTime value, Extended minutes) {
  return static_cast<TDateTime>(value - minutes / 1440);
}
TDateTime AddSecs(TDateTime value, Extended seconds) {
  // 86,400 seconds make a day; the sum is formed as Extended and narrowed to TDateTime at the end.
  return static_cast<TDateTime>(value + seconds / 86400);
}
TDateTime SubtractSecs(TDateTime value, Extended seconds) {
  return static_cast<TDateTime>(value - seconds / 86400);
}

}  // namespace lyrcore
