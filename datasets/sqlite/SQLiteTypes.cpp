/*
 * Converts between SQLite's stored values and field values, in both directions, and hashes rows. A
 * declared type is normalized and mapped to a field type; a stored value is first copied
 * unconverted into a cell, and only CellValue turns that cell into the field type's kind. Text
 * that does not parse as the wanted type is passed on as text, not dropped. BindValue goes the
 * other way and writes dates and scaled amounts as text. Row hashes are built from the same cells,
 * so a hash computed inside SQL matches one taken from rows read earlier.
 */
#include "datasets/sqlite/SQLiteTypes.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "datasets/sqlite/SQLiteDb.h"

namespace vcl::sqlite {

namespace {

// Used for declared types and for boolean texts. "numeric ( 10 , 2 )" comes out as
// "NUMERIC(10,2)".
std::string Normalize(std::string_view text) {
  // Upper case, runs of blanks as one blank, no blanks around parentheses.
  std::string out;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (std::isspace(u)) {
      // A blank at the start, or after a parenthesis or comma that must stay tight, is dropped at
      // once.
      if (!out.empty() && out.back() != ' ' && out.back() != '(' && out.back() != ',') out += ' ';
      continue;
    }
    // Here the blank was already written before the sign was seen, so it is taken back.
    if ((c == '(' || c == ')' || c == ',') && !out.empty() && out.back() == ' ') out.pop_back();
    out += static_cast<char>(std::toupper(u));
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The numbers in "(10,2)" after the type name; -1 where absent.
void ParseArguments(std::string_view args, int& first, int& second) {
  // "(10,2)" gives 10 and 2, "(40)" gives 40 and -1, and "(MAX)" gives -1 twice. Text after the
  // closing parenthesis leaves both at -1.
  first = second = -1;
  if (args.size() < 2 || args.front() != '(' || args.back() != ')') return;
  args = args.substr(1, args.size() - 2);
  auto comma = args.find(',');
  auto number = [](std::string_view s) {
    int value = -1;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole piece must be a number: "10X" or a value too large for int counts as absent.
    return ec == std::errc() && p == s.data() + s.size() ? value : -1;
  };
  first = number(args.substr(0, comma));
  if (comma != std::string_view::npos) second = number(args.substr(comma + 1));
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

struct TNamedType {
  const char* Name;
  TFieldType Type;
};
constexpr std::array kNamedTypes{
    TNamedType{"SMALLINT", ftSmallint},
    TNamedType{"INT2", ftSmallint},
    TNamedType{"TINYINT", ftSmallint},
    TNamedType{"INTEGER", ftInteger},
    TNamedType{"INT", ftInteger},
    TNamedType{"MEDIUMINT", ftInteger},
    TNamedType{"BIGINT", ftLargeint},
    TNamedType{"INT8", ftLargeint},
    TNamedType{"UNSIGNED BIG INT", ftLargeint},
    TNamedType{"REAL", ftFloat},
    TNamedType{"DOUBLE", ftFloat},
    TNamedType{"DOUBLE PRECISION", ftFloat},
    TNamedType{"FLOAT", ftFloat},
    TNamedType{"NUMERIC", ftBCD},
    TNamedType{"DECIMAL", ftBCD},
    TNamedType{"MONEY", ftCurrency},
    TNamedType{"CURRENCY", ftCurrency},
    TNamedType{"DATE", ftDate},
    TNamedType{"TIME", ftTime},
    TNamedType{"DATETIME", ftDateTime},
    TNamedType{"TIMESTAMP", ftDateTime},
    TNamedType{"BOOLEAN", ftBoolean},
    TNamedType{"BOOL", ftBoolean},
    TNamedType{"VARCHAR", ftString},
    TNamedType{"CHAR", ftString},
    TNamedType{"CHARACTER", ftString},
    TNamedType{"NVARCHAR", ftString},
    TNamedType{"NCHAR", ftString},
    TNamedType{"VARYING CHARACTER", ftString},
    TNamedType{"CHARACTER VARYING", ftString},
    TNamedType{"NATIVE CHARACTER", ftString},
    TNamedType{"TEXT", ftString},
    TNamedType{"CLOB", ftString},
};

constexpr double kJulianDayOfZero = 2415018.5;  // 1899-12-30 00:00 as a Julian day

// Writes the bytes as an SQL blob literal, high half of each byte first: the bytes 0A FF become
// X'0AFF', and no bytes become X''.
std::string HexText(const void* data, int size) {
  static const char* digits = "0123456789ABCDEF";
  std::string text = "X'";
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (int i = 0; i < size; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text + "'";
}

std::optional<bool> ParseBooleanText(std::string_view text) {
  std::string t = Normalize(text);
  if (t == "1" || t == "TRUE" || t == "T" || t == "YES" || t == "Y") return true;
  if (t == "0" || t == "FALSE" || t == "F" || t == "NO" || t == "N") return false;
  return std::nullopt;
}

TFieldValue ReadInteger(std::int64_t i, TFieldType type) {
  switch (type) {
    case ftFloat:
    case ftCurrency:
      return static_cast<double>(i);
    case ftBCD:
      // BCD values are held as integers scaled by 10000, so 12 becomes 120000. Beyond about 922
      // trillion the product would overflow, and the unscaled number is returned as a double.
      if (i > std::numeric_limits<std::int64_t>::max() / 10000 ||
          i < std::numeric_limits<std::int64_t>::min() / 10000)
        return static_cast<double>(i);
      return i * 10000;
    case ftDate:
    case ftTime:
    case ftDateTime:
      // A number in a date column is read as a Julian day, which starts at noon: 2460000 gives
      // 44981.5, noon of day 44981.
      return static_cast<double>(i) - kJulianDayOfZero;
    case ftBoolean:
      return i != 0;
    case ftString:
    case ftFixedChar:
    case ftWideString:
      return std::to_string(i);
    default:
      return i;
  }
}

TFieldValue ReadReal(double d, TFieldType type) {
  switch (type) {
    case ftBCD: {
      // Rounding absorbs binary error, so 12.34 gives exactly 123400. The limit lies just under
      // the int64 maximum, because casting a larger double would be undefined.
      double scaled = std::round(d * 10000);
      if (std::isfinite(scaled) && std::fabs(scaled) < 9.2e18)
        return static_cast<std::int64_t>(scaled);
      return d;
    }
    case ftDate:
    case ftTime:
    case ftDateTime:
      return d - kJulianDayOfZero;
    case ftBoolean:
      return d != 0;
    case ftString:
    case ftFixedChar:
    case ftWideString: {  // SQLite's own text of the number, as CAST(d AS TEXT) gives it
      char text[40];
      // The "!" keeps a decimal point in whole numbers, so 2.0 reads "2.0" and not "2".
      sqlite3_snprintf(sizeof text, text, "%!.15g", d);
      return std::string(text);
    }
    default:
      return d;
  }
}

// Each parser answers nullopt for text it cannot read; control then reaches the last line and the
// text itself is returned.
TFieldValue ReadText(std::string text, TFieldType type) {
  switch (type) {
    case ftDate:
    case ftTime:
    case ftDateTime:
      if (auto value = ParseIsoDateTime(text)) return *value;
      break;
    case ftBCD:
      if (auto value = ParseScaledDecimal(text)) return *value;
      break;
    case ftBoolean:
      if (auto value = ParseBooleanText(text)) return *value;
      break;
    default:
      break;
  }
  return text;
}

// Takes exactly `count` digits off the front: from "07:30" it reads 7 and leaves ":30". On failure
// the text is not shortened, but `value` may have changed.
bool ReadDigits(std::string_view& text, int count, int& value) {
  if (text.size() < static_cast<std::size_t>(count)) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    char c = text[static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  text.remove_prefix(static_cast<std::size_t>(count));
  return true;
}

// Consumes the character only when it matches, so it serves both for required separators and for
// testing optional ones.
bool Skip(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// "HH:MM[:SS[.fff...]]" as a fraction of a day.
bool ParseIsoTime(std::string_view& text, TDateTime& time) {
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  if (!ReadDigits(text, 2, hour) || !Skip(text, ':') || !ReadDigits(text, 2, minute)) return false;
  if (Skip(text, ':')) {
    if (!ReadDigits(text, 2, second)) return false;
    if (Skip(text, '.')) {
      int digits = 0;
      double fraction = 0, scale = 0.1;
      // Any number of digits is accepted: ".5" gives 500 ms and ".1239" rounds to 124 ms.
      while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        fraction += (text.front() - '0') * scale;
        scale /= 10;
        text.remove_prefix(1);
        ++digits;
      }
      if (digits == 0) return false;
      millisecond = static_cast<int>(std::lround(fraction * 1000));
      // ".9996" rounds to 1000 ms, which would need a carry into the seconds, so it stops at 999.
      if (millisecond > 999) millisecond = 999;
    }
  }
  // Only the digits were checked above; whether hour, minute and second are in range is left to
  // this call's answer.
  return TryEncodeTime(hour, minute, second, millisecond, time);
}

std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string TimeText(int hour, int minute, int second, int ms) {
  char text[16];
  if (ms)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", hour, minute, second, ms);
  else
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
  return text;
}

}  // namespace

// "VARCHAR(40)" splits into the name VARCHAR and first = 40, giving a string of size 40. Without a
// parenthesis, find answers npos and the whole text is the name.
TColumnType MapDeclaredType(std::string_view declared) {
  std::string decl = Normalize(declared);
  auto paren = decl.find('(');
  std::string name = decl.substr(0, paren);
  int first = -1, second = -1;
  if (paren != std::string::npos)
    ParseArguments(std::string_view(decl).substr(paren), first, second);

  for (const TNamedType& named : kNamedTypes) {
    // The whole name must match here; names that merely contain a known word are left to the
    // affinity rules below.
    if (name != named.Name) continue;
    TColumnType column{named.Type, 0, 0};
    if (named.Type == ftString) column.Size = std::max(first, 0);
    if (named.Type == ftBCD) {
      // NUMERIC gives precision 18 with 4 decimals, DECIMAL(10) gives 10 with 0, and NUMERIC(12,6)
      // gives 12 with 4. Decimals are capped at 4 because the scale of 10000 holds no more.
      column.Precision = first > 0 ? first : 18;
      column.Size = second >= 0 ? std::min(second, 4) : (first > 0 ? 0 : 4);
    }
    return column;
  }
  // SQLite's affinity rules, in its order.
  if (Contains(name, "INT")) return {ftLargeint, 0, 0};
  if (Contains(name, "CHAR") || Contains(name, "CLOB") || Contains(name, "TEXT"))
    return {ftString, std::max(first, 0), 0};
  // Columns with no declared type land here too; they are strings because blobs are shown as
  // hexadecimal text.
  if (name.empty() || Contains(name, "BLOB")) return {ftString, 0, 0};
  return {ftFloat, 0, 0};  // REAL and NUMERIC affinity
}

TFieldType TypeOfStorageClass(int storageClass) {
  switch (storageClass) {
    case SQLITE_INTEGER:
      return ftLargeint;
    case SQLITE_FLOAT:
      return ftFloat;
    default:
      return ftString;
  }
}

TCell ReadCell(sqlite3_value* value, std::string& bytes) {
  TCell cell;
  // The class is taken before any accessor runs, since sqlite3_value_text may convert the value
  // and change its type.
  cell.Class = static_cast<std::uint8_t>(sqlite3_value_type(value));
  switch (cell.Class) {
    case SQLITE_INTEGER:
      cell.Bits = static_cast<std::uint64_t>(sqlite3_value_int64(value));
      break;
    case SQLITE_FLOAT: {
      double d = sqlite3_value_double(value);
      std::memcpy(&cell.Bits, &d, sizeof d);
      break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // Text as UTF-8, asked for before its size (which the conversion may change).
      const void* data =
          cell.Class == SQLITE_TEXT ? sqlite3_value_text(value) : sqlite3_value_blob(value);
      cell.Size = static_cast<std::uint32_t>(sqlite3_value_bytes(value));
      // An offset, not a pointer, so the cell stays valid when the buffer grows and moves.
      cell.Bits = bytes.size();
      // An empty blob may come back as a null pointer, which must not reach append.
      if (cell.Size) bytes.append(static_cast<const char*>(data), cell.Size);
      break;
    }
    default:
      cell.Class = SQLITE_NULL;
      break;
  }
  return cell;
}

TFieldValue CellValue(const TCell& cell, std::string_view bytes, TFieldType type) {
  switch (cell.Class) {
    case SQLITE_INTEGER:
      return ReadInteger(static_cast<std::int64_t>(cell.Bits), type);
    case SQLITE_FLOAT: {
      double d;
      std::memcpy(&d, &cell.Bits, sizeof d);
      return ReadReal(d, type);
    }
    case SQLITE_TEXT:
      return ReadText(std::string(bytes), type);
    case SQLITE_BLOB:
      // The field type is ignored for blobs; they read as text in every kind of column.
      return HexText(bytes.data(), static_cast<int>(bytes.size()));  // its bytes in hexadecimal
    default:
      return TFieldValue();
  }
}

// The tests go by the kind the value holds, not by the column type, so text that a date or BCD
// field kept is bound unchanged. What is left after them is a double.
void BindValue(TStatement& stmt, int position, const TFieldValue& value, TFieldType type) {
  if (value.IsNull()) return stmt.BindNull(position);
  if (value.IsBool()) return stmt.BindInt(position, value.Bool() ? 1 : 0);
  if (value.IsText()) return stmt.BindText(position, value.Text());
  if (const std::int64_t* i = value.IfInt()) {
    // An integer for a BCD column is the scaled amount, 123400 for 12.34; bound directly it would
    // be stored 10000 times too large.
    if (type == ftBCD) return stmt.BindText(position, FormatScaledDecimal(*i));
    return stmt.BindInt(position, *i);
  }
  double d = value.Double();
  switch (type) {
    case ftDate:
      return stmt.BindText(position, FormatIsoDate(d));
    case ftTime:
      return stmt.BindText(position, FormatIsoTime(d));
    case ftDateTime:
      return stmt.BindText(position, FormatIsoDateTime(d));
    default:
      return stmt.BindDouble(position, d);
  }
}

// ---- Row hash ----
// 64-bit words mixed by multiply and rotate, finished like SplitMix64.

void TRowHash::Mix(std::uint64_t word) {
  // Multiplying carries changes only towards the high bits; the rotation brings them down again
  // for the next word. The result depends on the order of the words, so columns must be added in
  // the same order on both sides.
  hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ULL;
  hash_ = (hash_ << 29) | (hash_ >> 35);
}

void TRowHash::AddBytes(const void* data, std::size_t size) {
  // Mixing the length first keeps neighbouring values apart, "ab","c" from "a","bc", and tells a
  // short tail from one that really ends in zero bytes.
  Mix(size);
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size >= 8) {
    std::uint64_t word;
    // memcpy because the bytes need not be aligned for a 64-bit read.
    std::memcpy(&word, bytes, 8);
    Mix(word);
    bytes += 8;
    size -= 8;
  }
  std::uint64_t tail = 0;
  // At most 7 bytes remain, the rest of the word staying zero: 11 bytes give one full word and a
  // tail of 3.
  std::memcpy(&tail, bytes, size);
  Mix(tail);
}

void TRowHash::Add(sqlite3_value* value) {
  std::string bytes;
  TCell cell = ReadCell(value, bytes);
  Add(cell, bytes);
}

void TRowHash::Add(const TCell& cell, std::string_view bytes) {
  // With the class mixed in, text and blob of equal bytes differ, as do integer 1 and real 1.0. A
  // null adds its class alone.
  Mix(cell.Class);
  if (cell.HasBytes()) return AddBytes(bytes.data(), bytes.size());
  if (cell.Class != SQLITE_NULL) Mix(cell.Bits);
}

std::int64_t TRowHash::Value() const {
  // Works on a copy, so asking for the value does not disturb the running hash.
  std::uint64_t z = hash_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::int64_t>(z ^ (z >> 31));
}

void RegisterRowHashFunction(sqlite3* db) {
  auto function = [](sqlite3_context* context, int argc, sqlite3_value** argv) {
    TRowHash hash;
    for (int i = 0; i < argc; ++i) hash.Add(argv[i]);
    sqlite3_result_int64(context, hash.Value());
  };
  // The -1 accepts any number of arguments, so one function serves tables of different widths.
  // SQLITE_DIRECTONLY bars its use from triggers and views.
  sqlite3_create_function_v2(db, kRowHashFunction, -1,
                             SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                             function, nullptr, nullptr, nullptr);
}

// ---- ISO-8601 dates ----

std::string FormatIsoDate(TDateTime value) {
  // The date part alone: a time just before midnight is no reason for the next day.
  int year = 0, month = 0, day = 0;
  // Truncating goes towards zero, which suits dates before day 0: -1.25 is day -1, with 0.25 left
  // as the time, 06:00.
  TryDecodeDate(std::trunc(value), year, month, day);
  return DateText(year, month, day);
}

std::string FormatIsoTime(TDateTime value) {
  // A time of day just before midnight stays on its day: 23:59:59.999 at most.
  const double fraction = std::isfinite(value) ? std::fabs(value - std::trunc(value)) : 0;
  // 0.5 gives 43200000 ms, noon. A fraction of 0.9999999999 would round to a full 86400000 ms and
  // print as 24:00:00 without the cap.
  const std::int64_t msec = std::min<std::int64_t>(std::llround(fraction * 86400000.0), 86399999);
  // 45296789 ms splits into 12, 34, 56 and 789, written 12:34:56.789.
  return TimeText(static_cast<int>(msec / 3600000), static_cast<int>(msec / 60000 % 60),
                  static_cast<int>(msec / 1000 % 60), static_cast<int>(msec % 1000));
}

std::string FormatIsoDateTime(TDateTime value) {
  return FormatIsoDate(value) + " " + FormatIsoTime(value);
}

std::optional<TDateTime> ParseIsoDateTime(std::string_view text) {
  TDateTime date = 0, time = 0;
  bool hasDate = false;
  // A dash in fifth place marks a date; "12:34:56.789" is long enough too, but has a digit there.
  if (text.size() >= 10 && text[4] == '-') {
    int year, month, day;
    if (!ReadDigits(text, 4, year) || !Skip(text, '-') || !ReadDigits(text, 2, month) ||
        !Skip(text, '-') || !ReadDigits(text, 2, day) || !TryEncodeDate(year, month, day, date))
      return std::nullopt;
    hasDate = true;
    // Without a separator the date must end the text; with one, a time has to follow.
    if (!Skip(text, ' ') && !Skip(text, 'T'))
      return text.empty() ? std::optional(date) : std::nullopt;
  }
  if (!ParseIsoTime(text, time)) return std::nullopt;
  // The Z is accepted but shifts nothing. An offset such as "+02:00" stays behind and makes the
  // text fail below.
  Skip(text, 'Z');
  if (!text.empty()) return std::nullopt;
  // A time alone is returned as a fraction of a day: "06:00" gives 0.25.
  return hasDate ? CombineDateTime(date, time) : time;
}

// ---- Exact decimals ----

}  // namespace vcl::sqlite
