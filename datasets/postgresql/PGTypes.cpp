/*
 * Turns PostgreSQL column types and values into field types and field values, and field values
 * back into parameter text. MapColumnType settles how a column is selected and how its bytes
 * travel; ReadBinaryValue then follows that choice for table rows, while ReadValue reads the text
 * forms and also serves binary columns that travel as text. WriteValue goes the other way through
 * the ISO formatters. The binary and text readers are meant to give equal values for the same
 * stored data, so a change to one usually needs its counterpart changed too. Nothing is kept
 * between calls.
 */
#include "datasets/postgresql/PGTypes.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "vcl/sysutils/DateUtils.h"
#include "vcl/sysutils/Exceptions.h"

namespace vcl::pg {

namespace {

// Type oids of pg_type that map to something other than text.
enum : unsigned {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kFloat4 = 700,
  kFloat8 = 701,
  kMoney = 790,
  kBpchar = 1042,
  kVarchar = 1043,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestamptz = 1184,
  kNumeric = 1700,
};

constexpr int kVarHeader = 4;  // what typmod adds to a length or precision

// Takes exactly `count` digits off the front. On failure the text is left as it was but `value`
// may hold a partial number, so callers give up at once.
bool ReadDigits(std::string_view& text, std::size_t count, int& value) {
  if (text.size() < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  text.remove_prefix(count);
  return true;
}

// Consumes the character only when it matches, so a caller can try one separator after another, as
// ParseIsoDateTime does with ' ' and 'T'.
bool Skip(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// "HH:MM:SS[.ffffff]" as a fraction of a day; 24:00:00 is the whole day.
std::optional<double> ParseTime(std::string_view& text) {
  int h, m, s;
  if (!ReadDigits(text, 2, h) || !Skip(text, ':') || !ReadDigits(text, 2, m) || !Skip(text, ':') ||
      !ReadDigits(text, 2, s) || h > 24 || m > 59 || s > 60)
    return std::nullopt;
  // ".5" adds 5 * 1e5 = 500000 microseconds. Digits after the sixth are consumed but not counted,
  // and a dot without digits is refused.
  double micro = 0;
  if (Skip(text, '.')) {
    double scale = 1e5;
    int digits = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
      if (digits++ < 6) micro += (text.front() - '0') * scale;
      scale /= 10;
      text.remove_prefix(1);
    }
    if (digits == 0) return std::nullopt;
  }
  // 06:00:00 gives 21600 / 86400 = 0.25. Second 60 is accepted, so 23:59:60 comes to 1.0, as
  // 24:00:00 does.
  return ((h * 60.0 + m) * 60.0 + s + micro / 1e6) / 86400.0;
}

// A zone suffix as the server writes it ("+05:30", "-08", "+00"), ignored:
// values are shown in the session's zone.
void SkipZone(std::string_view& text) {
  // Text without a sign is left alone; callers then require that nothing remains, which is how
  // other suffixes are refused.
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return;
  std::size_t n = 1;
  while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == ':')) ++n;
  text.remove_prefix(n);
}

// Rounds because a day fraction is seldom exact in a double, and truncating could lose a
// microsecond. 0.5 gives 43,200,000,000.
std::int64_t RoundedMicroseconds(TDateTime value) {
  return static_cast<std::int64_t>(std::llround(value * 86400e6));
}

// Expects a count that is not negative. Hours are not wrapped at 24, so keeping the value inside
// one day is the caller's part. 43,200,500,000 gives "12:00:00.500000".
std::string TimeText(std::int64_t micro) {
  char text[32];
  auto us = micro % 1'000'000;
  auto seconds = micro / 1'000'000;
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%06lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60), static_cast<long long>(us));
  return text;
}

std::string DateText(std::int64_t days) {
  int y, m, d;
  DecodeDate(static_cast<TDateTime>(days), y, m, d);
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

// Succeeds only when the whole text is one number in range: "", "12a" and an overflowing integer
// all give nullopt. from_chars ignores the locale, so the decimal point is a dot on any machine.
template <typename T>
std::optional<T> ReadNumber(std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// ---- Binary forms (network byte order) ----

constexpr std::int64_t kMicrosPerDay = 86'400'000'000;

// The unsigned cast keeps a byte of 0x80 or more from being sign-extended over the bytes already
// gathered. Bytes 00 00 01 02 give 258.
std::uint64_t BigEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (char c : bytes) value = value << 8 | static_cast<unsigned char>(c);
  return value;
}

// A time of day in microseconds as ParseTime makes it of its text.
double DayFraction(std::int64_t micros) {
  // Whole seconds and the remainder are added and divided just as in ParseTime, so both routes
  // yield the same double. A single division of the microseconds could differ in the last bit.
  return (static_cast<double>(micros / 1'000'000) + static_cast<double>(micros % 1'000'000) / 1e6) /
         86400.0;
}

// Year counts through zero: 0 is 1 BC and -43 is 44 BC.
struct TCivilDate {
  std::int64_t Year;
  int Month, Day;
};

// The proleptic Gregorian date of a server day (days from 2000-01-01).
TCivilDate CivilDate(std::int64_t serverDay) {
  // Counting from 1 March puts the leap day at the end of a year, so month lengths before it never
  // shift. Server day 0 gives z = 730425, era 4, doe 146037, yoe 399, doy 306 and mp 10, which is
  // 2000-01-01.
  const std::int64_t z = serverDay + 10957 + 719468;  // days from 0000-03-01
  // Division truncates toward zero, so a negative z is lowered first; that keeps doe within 0 to
  // 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections take out the leap days before dividing by 365, leaving a year of the era from
  // 0 to 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp is the month counted from March as 0; five months from March span 153 days, which lets
  // integer division find the month.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a March-based year, so they belong to the next calendar year.
  return {yoe + era * 400 + (month <= 2), month, day};
}

// The server's ISO text of a date a TDateTime cannot hold (before year 1 or
// after 9999), with the time of day when there is one.
std::string ServerDateText(const TCivilDate& date, std::optional<std::int64_t> micros) {
  char text[64];
  // There is no year 0 in the text: Year 0 is written as 0001 with " BC" at the end.
  const bool bc = date.Year <= 0;
  int n =
      std::snprintf(text, sizeof text, "%04lld-%02d-%02d",
                    static_cast<long long>(bc ? 1 - date.Year : date.Year), date.Month, date.Day);
  std::string result(text, static_cast<std::size_t>(n));
  if (micros) {
    std::string time = TimeText(*micros);
    while (time.back() == '0') time.pop_back();  // the server writes 12:00:00.5, 12:00:00
    // The dot stops the loop above, so zeros of the seconds survive: "12:00:00.000000" becomes
    // "12:00:00." and then "12:00:00".
    if (time.back() == '.') time.pop_back();
    result += " " + time;
  }
  return bc ? result + " BC" : result;
}

// A server day and time of day as a TDateTime, as ParseIsoDateTime reads
// their text; a date outside years 1 to 9999 stays text.
TFieldValue DateValue(std::int64_t serverDay, std::optional<std::int64_t> micros) {
  // The range is checked before the year is narrowed to int and encoded; a date that fails either
  // test becomes text instead of an error.
  const TCivilDate civil = CivilDate(serverDay);
  TDateTime date;
  if (civil.Year < 1 || civil.Year > 9999 ||
      !TryEncodeDate(static_cast<int>(civil.Year), civil.Month, civil.Day, date))
    return ServerDateText(civil, micros);
  if (!micros) return date;
  const double time = DayFraction(*micros);
  // For a negative TDateTime the fraction counts away from zero: 1899-12-29 06:00 is -1 - 0.25 =
  // -1.25.
  return date < 0 ? date - time : date + time;
}

// A real as the double its shortest text reads as (0.1f as 0.1), as the
// server's text form gives it.
double RealValue(float value) {
  // Infinities and NaN need no decimal detour. For finite values a plain cast would show 0.1f as
  // 0.10000000149.
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = 0;
  std::from_chars(text, written.ptr, result);
  return result;
}

// Rounds toward minus infinity where `/` rounds toward zero: -1 over a day's microseconds gives
// -1, not 0. Times before 2000-01-01 depend on this.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Gives only the field side of the mapping; MapColumnType adds Wire and Cast. The braces fill
// TColumnType by position, so reordering its members changes what these returns mean.
TColumnType MapFieldType(unsigned oid, int typmod) {
  switch (oid) {
    case kInt2:
      return {ftSmallint};
    case kInt4:
      return {ftInteger};
    case kInt8:
      return {ftLargeint};
    case kFloat4:
    case kFloat8:
      return {ftFloat};
    case kNumeric: {
      // numeric(p, s) with at most 4 decimals and 18 digits fits a BCD field;
      // any other numeric is read as a float.
      if (typmod < kVarHeader) return {ftFloat};
      // numeric(10, 2) has typmod 655366: less the header that is 10 * 65536 + 2, so precision 10
      // and scale 2.
      const int precision = ((typmod - kVarHeader) >> 16) & 0xFFFF;
      const int scale = (typmod - kVarHeader) & 0xFFFF;
      if (scale > 4 || precision > 18) return {ftFloat};
      return {ftBCD, scale, precision};
    }
    case kMoney:
      return {ftCurrency, 0, 0, false, false, true};
    case kDate:
      return {ftDate};
    case kTime:
      return {ftTime};
    case kTimestamp:
    case kTimestamptz:
      return {ftDateTime};
    case kBool:
      return {ftBoolean};
    case kVarchar:
      // varchar(20) arrives with typmod 24 and gives size 20; without a declared length the size
      // is 0.
      return {ftString, typmod >= kVarHeader ? typmod - kVarHeader : 0};
    case kBpchar:
      return {ftString, typmod >= kVarHeader ? typmod - kVarHeader : 0, 0, false, true};
    case kBytea:
      return {ftString, 0, 0, true};
    default:
      return {ftString};
  }
}

}  // namespace

namespace {
// How a table's rows carry the types that do not travel as their text.
struct TWireForm {
  unsigned Oid;
  TWire Wire;
  const char* Cast;
};
// A type not listed here is selected as "::text". An entry with a new wire form also needs a size
// and a case in ReadBinaryValue.
constexpr TWireForm kWireForms[] = {
    {kBool, TWire::Bool, ""},
    {kInt2, TWire::Int2, ""},
    {kInt4, TWire::Int4, ""},
    {kInt8, TWire::Int8, ""},
    {kFloat4, TWire::Float4, ""},
    {kFloat8, TWire::Float8, ""},
    {kDate, TWire::Date, ""},
    {kTime, TWire::Time, ""},
    {kTimestamp, TWire::Timestamp, ""},
    {kTimestamptz, TWire::Timestamp, "::timestamp"},  // the session's local time, as its text
    {kMoney, TWire::Text, "::numeric::text"},
    {kText, TWire::Text, ""},  // the binary form of these is their text
    {kVarchar, TWire::Text, ""},
    {kBpchar, TWire::Text, ""},
};
}  // namespace

TColumnType MapColumnType(unsigned oid, int typmod) {
  TColumnType type = MapFieldType(oid, typmod);
  // Set first as the default and replaced on a match. numeric has no entry, so its digits travel
  // as exact text.
  type.Cast = "::text";  // any other type: its text form
  for (const TWireForm& form : kWireForms)
    if (form.Oid == oid) {
      type.Wire = form.Wire;
      type.Cast = form.Cast;
    }
  return type;
}

// The name is used as it is given, so it must already be quoted. A money column "m" becomes
// "m"::numeric::text.
std::string SelectExpression(const std::string& quotedName, const TColumnType& type) {
  return quotedName + type.Cast;
}

// A case that cannot read its text breaks out to the last line, which returns the text unchanged.
// Nothing is raised here.
TFieldValue ReadValue(std::string_view text, const TColumnType& type) {
  switch (type.Type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
      if (auto v = ReadNumber<std::int64_t>(text)) return *v;
      break;
    case ftFloat:
    case ftCurrency:
      if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
      if (text == "Infinity") return std::numeric_limits<double>::infinity();
      if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
      if (auto v = ReadNumber<double>(text)) return *v;
      break;
    case ftBCD:
      if (auto v = ParseScaledDecimal(text)) return *v;
      break;
    case ftDate:
    case ftTime:
    case ftDateTime:
      // "infinity", BC dates and years above 9999 do not parse and so stay text, matching what
      // DateValue and ReadBinaryValue return for them.
      if (auto v = ParseIsoDateTime(text)) return *v;
      break;
    case ftBoolean:
      if (text == "t") return true;
      if (text == "f") return false;
      break;
    default:
      if (type.PaddedChar) {
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      }
      break;
  }
  return std::string(text);
}

// NULL must be recognised before the call, because only bytes reach this point and an empty text
// value is a valid one.
TFieldValue ReadBinaryValue(std::string_view bytes, const TColumnType& type) {
  // Indexed by TWire, so the order must follow the enum. Size 0 marks Text, whose length is free.
  static constexpr std::size_t kSizes[] = {0, 1, 2, 4, 8, 4, 8, 4, 8, 8};
  const std::size_t size = kSizes[static_cast<std::size_t>(type.Wire)];
  if (size == 0) return ReadValue(bytes, type);
  if (bytes.size() != size)
    throw EDatabaseError("The server sent a value of " + std::to_string(bytes.size()) +
                         " bytes for a column of " + std::to_string(size));
  const std::uint64_t bits = BigEndian(bytes);
  switch (type.Wire) {
    case TWire::Bool:
      return bits != 0;
    case TWire::Int2:
      // Narrowing to the unsigned type of the same width first puts the sign bit in place: FF FF
      // gives -1 rather than 65535.
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    case TWire::Int4:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    case TWire::Int8:
      return static_cast<std::int64_t>(bits);
    case TWire::Float4:
      return RealValue(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    case TWire::Float8:
      return std::bit_cast<double>(bits);
    case TWire::Date: {
      const auto day = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
      // The extreme values stand for the infinities and must be caught before the calendar
      // arithmetic, which would turn them into ordinary dates.
      if (day == std::numeric_limits<std::int32_t>::max()) return std::string("infinity");
      if (day == std::numeric_limits<std::int32_t>::min()) return std::string("-infinity");
      return DateValue(day, std::nullopt);
    }
    case TWire::Time:
      return DayFraction(static_cast<std::int64_t>(bits));
    case TWire::Timestamp: {
      const auto micros = static_cast<std::int64_t>(bits);
      if (micros == std::numeric_limits<std::int64_t>::max()) return std::string("infinity");
      if (micros == std::numeric_limits<std::int64_t>::min()) return std::string("-infinity");
      // Flooring keeps the time of day from 0 up to one day: -1 microsecond is day -1 with
      // 86,399,999,999, or 1999-12-31 23:59:59.999999.
      const std::int64_t day = FloorDiv(micros, kMicrosPerDay);
      return DateValue(day, micros - day * kMicrosPerDay);
    }
    case TWire::Text:
      break;
  }
  return ReadValue(bytes, type);
}

// The length alone picks the type, so no TWire is needed; any other length raises.
std::int64_t ReadBinaryInteger(std::string_view bytes) {
  const std::uint64_t bits = BigEndian(bytes);
  switch (bytes.size()) {
    case 2:
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    case 4:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    case 8:
      return static_cast<std::int64_t>(bits);
    default:
      throw EDatabaseError("The server sent an integer of " + std::to_string(bytes.size()) +
                           " bytes");
  }
}

// Any wire but Int2 and Int4 gives eight bytes. Higher bits are dropped without notice, so the
// value must fit the key's type. 258 as Int4 gives 00 00 01 02.
std::string BinaryInteger(std::int64_t value, TWire wire) {
  const std::size_t size = wire == TWire::Int2 ? 2 : wire == TWire::Int4 ? 4 : 8;
  std::string bytes(size, '\0');
  auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = size; i-- > 0; bits >>= 8) bytes[i] = static_cast<char>(bits & 0xFF);
  return bytes;
}

TParam WriteValue(const TFieldValue& value, TFieldType type) {
  if (value.IsNull()) return std::nullopt;
  if (value.IsBool()) return std::string(value.Bool() ? "true" : "false");
  // Text passes unchanged, so an "infinity" or BC date read as text is written back as the same
  // text.
  if (value.IsText()) return value.Text();
  // An integer in a BCD field is a scaled amount, so it must go through FormatScaledDecimal;
  // to_string would write the unscaled digits.
  if (const std::int64_t* i = value.IfInt())
    return type == ftBCD ? FormatScaledDecimal(*i) : std::to_string(*i);
  const double d = value.Double();
  switch (type) {
    case ftDate:
      return FormatIsoDate(d);
    case ftTime:
      return FormatIsoTime(d);
    case ftDateTime:
      return FormatIsoDateTime(d);
    default: {
      // Handled before to_chars so that the spelling is the one ReadValue recognises.
      if (std::isnan(d)) return std::string("NaN");
      if (std::isinf(d)) return std::string(d > 0 ? "Infinity" : "-Infinity");
      char text[40];
      auto [end, error] = std::to_chars(text, text + sizeof text, d);  // shortest round trip
      return std::string(text, end);
    }
  }
}

std::optional<TDateTime> ParseIsoDateTime(std::string_view text) {
  std::string_view rest = text;
  int y, m, d;
  // A dash in fifth place marks a date; "12:30:00" lacks it and is read as a time alone. Both
  // branches refuse leftover text.
  if (rest.size() >= 10 && rest[4] == '-') {
    if (!ReadDigits(rest, 4, y) || !Skip(rest, '-') || !ReadDigits(rest, 2, m) ||
        !Skip(rest, '-') || !ReadDigits(rest, 2, d))
      return std::nullopt;
    TDateTime date;
    if (!TryEncodeDate(y, m, d, date)) return std::nullopt;
    if (rest.empty()) return date;
    if (!Skip(rest, ' ') && !Skip(rest, 'T')) return std::nullopt;
    auto time = ParseTime(rest);
    if (!time) return std::nullopt;
    SkipZone(rest);
    if (!rest.empty()) return std::nullopt;
    // Before 1899-12-30 the time counts away from the date, as TDateTime does.
    return date < 0 ? date - *time : date + *time;
  }
  auto time = ParseTime(rest);
  if (!time) return std::nullopt;
  SkipZone(rest);
  if (!rest.empty()) return std::nullopt;
  return *time;
}

std::string FormatIsoDate(TDateTime value) {
  // Truncation toward zero fits negative values: -1.25 is day -1, 1899-12-29, where flooring would
  // give the day before.
  return DateText(static_cast<std::int64_t>(std::trunc(value)));
}

std::string FormatIsoTime(TDateTime value) {
  // A time of day just before midnight stays on its day: 23:59:59.999999 at most.
  const double fraction = std::isfinite(value) ? std::fabs(value - std::trunc(value)) : 0;
  // A fraction that rounds up to a full day would print as 24:00:00, hence the cap. The absolute
  // value above makes -1.25 read as 06:00:00.
  return TimeText(std::min<std::int64_t>(RoundedMicroseconds(fraction), 86'400'000'000 - 1));
}

std::string FormatIsoDateTime(TDateTime value) {
  return FormatIsoDate(value) + " " + FormatIsoTime(value);
}

}  // namespace vcl::pg
