// How PostgreSQL columns become fields: the column's type (from the
// catalogue) gives the field type (the table is in README.md). A table's
// rows are read in binary form: numbers, Booleans, dates and times as the
// server stores them, every other type selected as its text form (see
// TWire); a query's rows arrive as text forms. Either becomes the field
// type's storage kind when a field reads it; a value is written as a
// parameter's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "datasets/postgresql/PGConnection.h"
#include "vcl/db/DBTypes.h"
#include "vcl/db/SqlText.h"

namespace vcl::pg {

// How a column's value travels in a binary result: in its type's own binary
// form, or as text (the column selected with Cast).
enum class TWire : std::uint8_t {
  Text,
  Bool,
  Int2,
  Int4,
  Int8,
  Float4,
  Float8,
  Date,
  Time,
  Timestamp
};

struct TColumnType {
  TFieldType Type = ftString;
  int Size = 0;             // characters of a string, decimals of a BCD
  int Precision = 0;        // total digits of a BCD
  bool ReadOnly = false;    // bytea: shown as its hexadecimal text
  bool PaddedChar = false;  // char(n): trailing blanks are the server's padding
  bool Money = false;       // read as numeric text, not in the server's money format
  TWire Wire = TWire::Text;
  const char* Cast = "";  // what the select list adds to the column: "::text"
};

// The field type of a column of type `oid` (pg_type) with modifier `typmod`.
TColumnType MapColumnType(unsigned oid, int typmod);

// What a table's select list reads of a column (its quoted name).
std::string SelectExpression(const std::string& quotedName, const TColumnType& type);

// A value's text form as a value of the field type's storage kind; a text
// the type does not read stays text, for the field to convert or refuse.
TFieldValue ReadValue(std::string_view text, const TColumnType& type);
// A value of a binary result (see TWire) likewise; raises when its size is
// not its wire form's.
TFieldValue ReadBinaryValue(std::string_view bytes, const TColumnType& type);
// An integer of a binary result (int2, int4, int8 or xid by its size).
std::int64_t ReadBinaryInteger(std::string_view bytes);
// An integer key in the binary form of `wire` (Int2, Int4 or Int8).
std::string BinaryInteger(std::int64_t value, TWire wire);
// A field value as a parameter's text (dates as ISO texts, BCD amounts as
// exact decimals, Booleans as true/false).
TParam WriteValue(const TFieldValue& value, TFieldType type);

// ISO texts: "YYYY-MM-DD", "HH:MM:SS[.ffffff]", "YYYY-MM-DD HH:MM:SS[.ffffff]",
// each as the server writes them (a time zone suffix is read and ignored).
std::optional<TDateTime> ParseIsoDateTime(std::string_view text);
std::string FormatIsoDate(TDateTime value);
std::string FormatIsoTime(TDateTime value);
std::string FormatIsoDateTime(TDateTime value);
// Exact decimal texts of BCD amounts (vcl/db/SqlText.h).
using vcl::FormatScaledDecimal;
using vcl::ParseScaledDecimal;

}  // namespace vcl::pg
