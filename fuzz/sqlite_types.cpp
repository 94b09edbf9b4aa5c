// How the SQLite dataset reads stored values: any declared column type
// against any stored value (each storage class, any bits, any bytes). The
// value reads back from SQLite as it was stored; every field type turns it
// into a value of its storage kind or keeps it as stored, null exactly for
// NULL; and a field value written back as the dataset writes it reads back
// as the same value (dates of the years 1 to 9999 to the millisecond, a date
// without its time, a time without its date).
//
// Input: byte 0 the storage class, bytes 1-8 the integer or double, then the
// declared type up to the first newline, then the bytes of a text or blob.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "datasets/sqlite/SQLiteDb.h"
#include "datasets/sqlite/SQLiteTypes.h"
#include "vcl/sysutils/DateUtils.h"

namespace {

namespace sq = vcl::sqlite;

void Check(bool condition) {
  if (!condition) std::abort();
}

sq::TConnection& Connection() {
  static sq::TConnection connection;
  if (!connection.IsOpen()) connection.Open(":memory:", false, 0);
  return connection;
}

// A value through "SELECT ?1": what SQLite hands back for what was bound.
template <typename Bind>
sq::TCell RoundTrip(Bind bind, std::string& bytes) {
  static sq::TStatement select(Connection(), "SELECT ?1");
  select.Reset();
  bind(select);
  Check(select.Step());
  sq::TCell cell = sq::ReadCell(sqlite3_column_value(select.Handle(), 0), bytes);
  select.Reset();
  return cell;
}

constexpr double kMillisecond = 1.0 / 86400000;

// Whether a value the dataset wrote reads back as the value it held.
bool SameAfterWriting(const vcl::TFieldValue& held, const vcl::TFieldValue& read,
                      vcl::TFieldType type) {
  const bool isDate = type == vcl::ftDate || type == vcl::ftTime || type == vcl::ftDateTime;
  if (isDate && held.IsDouble() && !vcl::IsValidDateTime(held.Double()))
    return true;  // no ISO text holds it
  if (!held.IsDouble() || !read.IsDouble()) return held == read;
  const double a = held.Double(), b = read.Double();
  switch (type) {
    case vcl::ftDate:
      return b == std::trunc(a) || b == std::floor(a);
    case vcl::ftTime:
      return std::fabs(std::fabs(b) - std::fabs(a - std::trunc(a))) <= kMillisecond;
    case vcl::ftDateTime:
      return std::fabs(b - a) <= kMillisecond;
    default:
      return a == b || (std::isnan(a) && std::isnan(b));
  }
}

std::string Describe(const vcl::TFieldValue& v) {
  char text[64];
  if (v.IsNull()) return "null";
  if (v.IsBool()) return v.Bool() ? "true" : "false";
  if (v.IsInt()) return std::to_string(v.Int());
  if (v.IsDouble()) {
    std::snprintf(text, sizeof text, "%.17g", v.Double());
    return text;
  }
  return "'" + v.Text() + "'";
}

constexpr vcl::TFieldType kFieldTypes[] = {
    vcl::ftSmallint, vcl::ftInteger, vcl::ftLargeint, vcl::ftFloat,   vcl::ftBCD,   vcl::ftCurrency,
    vcl::ftDate,     vcl::ftTime,    vcl::ftDateTime, vcl::ftBoolean, vcl::ftString};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  const int storageClass = data[0] % 5 + 1;  // SQLITE_INTEGER ... SQLITE_NULL
  std::uint64_t bits;
  std::memcpy(&bits, data + 1, sizeof bits);
  std::string_view rest(reinterpret_cast<const char*>(data) + 9, size - 9);
  const std::size_t newline = rest.find('\n');
  const std::string_view declared = rest.substr(0, newline);
  // A string: an empty view may hold no pointer, which SQLite binds as NULL.
  const std::string stored(newline == std::string_view::npos ? std::string_view()
                                                             : rest.substr(newline + 1));

  double real;
  std::memcpy(&real, &bits, sizeof real);
  std::string bytes;
  const sq::TCell cell = RoundTrip(
      [&](sq::TStatement& s) {
        switch (storageClass) {
          case SQLITE_INTEGER:
            return s.BindInt(1, static_cast<std::int64_t>(bits));
          case SQLITE_FLOAT:
            return s.BindDouble(1, real);
          case SQLITE_TEXT:
            return s.BindText(1, stored);
          case SQLITE_BLOB:
            Check(sqlite3_bind_blob(s.Handle(), 1, stored.data(), static_cast<int>(stored.size()),
                                    SQLITE_TRANSIENT) == SQLITE_OK);
            return;
          default:
            return s.BindNull(1);
        }
      },
      bytes);
  const bool storedNull =
      storageClass == SQLITE_NULL || (storageClass == SQLITE_FLOAT && std::isnan(real));
  Check(cell.Class == (storedNull ? SQLITE_NULL : storageClass));
  if (cell.HasBytes()) Check(bytes == stored);

  const sq::TColumnType column = sq::MapDeclaredType(declared);
  Check(column.Size >= 0 && column.Precision >= 0);
  if (column.Type == vcl::ftBCD) Check(column.Size <= 4 && column.Precision > 0);

  for (vcl::TFieldType type : kFieldTypes) {
    const vcl::TFieldValue held = sq::CellValue(cell, bytes, type);
    Check(held.IsNull() == (cell.Class == SQLITE_NULL));
    std::string again;
    const sq::TCell written =
        RoundTrip([&](sq::TStatement& s) { sq::BindValue(s, 1, held, type); }, again);
    const vcl::TFieldValue read = sq::CellValue(written, again, type);
    if (!SameAfterWriting(held, read, type)) {
      std::fprintf(stderr, "%s: %s written, %s read\n", vcl::FieldTypeName(type),
                   Describe(held).c_str(), Describe(read).c_str());
      std::abort();
    }
  }

  const std::string& text = stored;
  if (auto amount = sq::ParseScaledDecimal(text))
    Check(sq::ParseScaledDecimal(sq::FormatScaledDecimal(*amount)) == amount);
  if (auto when = sq::ParseIsoDateTime(text)) {
    auto back = sq::ParseIsoDateTime(sq::FormatIsoDateTime(*when));
    Check(back && std::fabs(*back - *when) <= kMillisecond);
  }
  return 0;
}
