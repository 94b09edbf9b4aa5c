// Thin RAII owners of a SQLite connection and its statements, with every
// failure raised as EDatabaseError carrying SQLite's own message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/db/SqlText.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vcl::sqlite {

using vcl::QuoteIdentifier;  // names are always quoted (vcl/db/SqlText.h)

class TStatement;

class TConnection {
 public:
  TConnection() = default;
  ~TConnection() { Close(); }
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  // Opens an existing database file (never creates one) or ":memory:",
  // with foreign keys enforced.
  void Open(const std::string& path, bool readOnly, int busyTimeoutMs);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  bool IsReadOnly() const;
  sqlite3* Handle() const { return db_; }

  // Runs SQL without results (BEGIN, COMMIT, PRAGMA ...).
  void Execute(const char* sql);
  std::int64_t LastInsertRowid() const;
  int Changes() const;
  // SQLite's message for the last failure on this connection.
  std::string ErrorMessage() const;

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement. Bind positions are 1-based; column indexes 0-based.
class TStatement {
 public:
  // Prepares exactly one statement; raises for a syntax error, an unknown
  // table or column, or text after the statement.
  TStatement(TConnection& connection, const std::string& sql);
  ~TStatement();
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  sqlite3_stmt* Handle() const { return stmt_; }
  // True while a row is available; false when done. Raises on failure.
  bool Step();
  void Reset();
  bool IsReadOnly() const;
  int ColumnCount() const;

  void BindNull(int position);
  void BindInt(int position, std::int64_t value);
  void BindDouble(int position, double value);
  void BindText(int position, std::string_view value);

 private:
  [[noreturn]] void Fail(int code) const;
  TConnection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE (taking the write lock at once) ... COMMIT; rolls back
// when it goes without Commit.
class TTransaction {
 public:
  explicit TTransaction(TConnection& connection);
  ~TTransaction();
  TTransaction(const TTransaction&) = delete;
  TTransaction& operator=(const TTransaction&) = delete;
  void Commit();

 private:
  TConnection& connection_;
  bool open_ = true;
};

// While alive, statements prepared on the connection may only select, read
// tables and call functions: a PRAGMA, ATTACH, a write or a schema change
// fails to prepare, and Refused() then says so.
class TReadingOnly {
 public:
  explicit TReadingOnly(TConnection& connection);
  ~TReadingOnly();
  TReadingOnly(const TReadingOnly&) = delete;
  TReadingOnly& operator=(const TReadingOnly&) = delete;
  bool Refused() const { return refused_; }

 private:
  static int Authorize(void* self, int action, const char*, const char*, const char*, const char*);
  TConnection& connection_;
  bool refused_ = false;
};

}  // namespace vcl::sqlite
