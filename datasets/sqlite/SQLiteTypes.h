// How SQLite columns become fields: the declared type gives the field type
// (the table is in datasets/sqlite/README.md), and each stored value is
// turned into the field type's storage kind and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/db/DBTypes.h"
#include "vcl/db/SqlText.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace vcl::sqlite {

class TStatement;

struct TColumnType {
  TFieldType Type = ftString;
  int Size = 0;       // characters of a string, decimals of a BCD
  int Precision = 0;  // total digits of a BCD
};

// The field type of a declared column type ("VARCHAR(40)", "numeric(10, 2)",
// "UNSIGNED BIG INT"); case and blanks do not matter. A type the table does
// not name follows SQLite's affinity rules.
TColumnType MapDeclaredType(std::string_view declared);

// The field type of a query column without a declared type, from the class
// of its first non-null value (SQLITE_INTEGER ...; 0 when every value is null).
TFieldType TypeOfStorageClass(int storageClass);

// A value as SQLite stores it: its storage class and its bytes, before any
// conversion. The bytes of a text or blob are kept elsewhere (a row's or a
// store's byte buffer); the cell says where.
struct TCell {
  std::uint64_t Bits = 0;  // the integer, the bits of the double, or where the bytes start
  std::uint32_t Size = 0;  // bytes of a text or blob
  std::uint8_t Class = 5;  // SQLITE_INTEGER, _FLOAT, _TEXT, _BLOB or _NULL (5)
  bool HasBytes() const { return Class == 3 || Class == 4; }
};
// A result column's value as a cell, its text or blob bytes appended to `bytes`.
TCell ReadCell(sqlite3_value* value, std::string& bytes);

// A stored value as a value of the field type's storage kind, where that
// can be done without loss; otherwise as stored (text stays text), for the
// field to convert or refuse. ftUnknown keeps the storage class as it is.
// `bytes` are the cell's text or blob bytes.
TFieldValue CellValue(const TCell& cell, std::string_view bytes, TFieldType type);

// Binds a field value for a column of the given type (dates as ISO-8601
// text, BCD amounts as exact decimal text, booleans as 0 and 1).
void BindValue(TStatement& stmt, int position, const TFieldValue& value, TFieldType type);

// A 64-bit hash of a row's stored values (class and bytes of each), the
// same for the columns of a result row and for the arguments of the SQL
// function. Add each value before reading it as another class.
class TRowHash {
 public:
  void Add(sqlite3_value* value);
  void Add(const TCell& cell,
           std::string_view bytes);  // the same hash as of the value read into it
  std::int64_t Value() const;

 private:
  void Mix(std::uint64_t word);
  void AddBytes(const void* data, std::size_t size);
  std::uint64_t hash_ = 0x243F6A8885A308D3ULL;
};
// The name of the SQL function the dataset registers on its connection.
inline constexpr const char* kRowHashFunction = "qevlyr_row_hash";
void RegisterRowHashFunction(sqlite3* db);

// ISO-8601 texts of SQLite's date functions.
std::string FormatIsoDate(TDateTime value);
std::string FormatIsoTime(TDateTime value);
std::string FormatIsoDateTime(TDateTime value);
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (or with T), "HH:MM[:SS[.fff]]",
// optionally ending in Z; nullopt for anything else.
std::optional<TDateTime> ParseIsoDateTime(std::string_view text);

// Exact decimal texts of BCD amounts (vcl/db/SqlText.h).
using vcl::FormatScaledDecimal;
using vcl::ParseScaledDecimal;

}  // namespace vcl::sqlite
