// Thin RAII owners of a PostgreSQL connection (libpq) and its results. Every
// statement runs with its values bound as parameters (text format), its
// result in text or binary form; every
// failure is raised as EDatabaseError carrying the server's own message,
// never the connection string.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/db/SqlText.h"

struct pg_conn;
struct pg_result;

namespace vcl::pg {

using vcl::QuoteIdentifier;  // names are always quoted (vcl/db/SqlText.h)

// A parameter's text, or SQL NULL.
using TParam = std::optional<std::string>;

// How a result carries its values: the types' text forms or binary forms.
enum class TResultFormat { Text, Binary };

class TResult {
 public:
  explicit TResult(pg_result* result = nullptr) : result_(result) {}
  ~TResult();
  TResult(TResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  TResult& operator=(TResult&& other) noexcept;
  TResult(const TResult&) = delete;
  TResult& operator=(const TResult&) = delete;

  int Rows() const;
  int Columns() const;
  bool IsNull(int row, int column) const;
  std::string_view Value(int row, int column) const;  // its text or binary form
  std::string ColumnName(int column) const;
  unsigned ColumnType(int column) const;  // the pg_type oid
  int ColumnModifier(int column) const;   // its typmod
  // Rows an UPDATE, INSERT or DELETE touched.
  long Affected() const;

 private:
  pg_result* result_;
};

class TConnection {
 public:
  TConnection() = default;
  ~TConnection() { Close(); }
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  // Connects with a libpq URI or key/value string; dates travel as ISO texts.
  void Open(const std::string& connectionString);
  void Close();
  bool IsOpen() const { return conn_ != nullptr; }
  // Runs one statement with its parameters bound; raises on failure.
  TResult Exec(const std::string& sql, const std::vector<TParam>& params = {},
               TResultFormat format = TResultFormat::Text);
  // Raises EDatabaseError with the server's message; a lost connection says so.
  [[noreturn]] void Fail(const std::string& what, pg_result* result = nullptr) const;

 private:
  pg_conn* conn_ = nullptr;
};

// BEGIN (with the lock timeout, in ms, for its statements) ... COMMIT;
// rolls back when it goes without Commit.
class TTransaction {
 public:
  TTransaction(TConnection& connection, int lockTimeoutMs);
  ~TTransaction();
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;
  void Commit();

 private:
  TConnection& connection_;
  bool open_ = true;
};

}  // namespace vcl::pg
