// How PostgreSQL columns become fields: the column's type (from the
// catalogue) gives the field type (the table is in README.md), and values
// travel as the server's text forms, turned into the field type's storage
// kind on reading and back into text for a parameter on writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datasets/postgresql/PGConnection.h"
#include "vcl/db/DBTypes.h"
#include "vcl/db/SqlText.h"

namespace vcl::pg {

struct TColumnType {
  TFieldType Type = ftString;
  int Size = 0;             // characters of a string, decimals of a BCD
  int Precision = 0;        // total digits of a BCD
  bool ReadOnly = false;    // bytea: shown as its hexadecimal text
  bool PaddedChar = false;  // char(n): trailing blanks are the server's padding
  bool Money = false;       // read as numeric text, not in the server's money format
};

// The field type of a column of type `oid` (pg_type) with modifier `typmod`.
TColumnType MapColumnType(unsigned oid, int typmod);

// A value's text form as a value of the field type's storage kind; a text
// the type does not read stays text, for the field to convert or refuse.
TFieldValue ReadValue(std::string_view text, const TColumnType& type);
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
