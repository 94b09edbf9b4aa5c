/*
 * Opens SQLite databases, runs statements on them and turns SQLite's error codes into exceptions.
 * Statements, transactions and the read-only guard each hold a reference to a connection and work
 * through its handle, so the connection must stay open and outlive them. A statement is prepared
 * in its constructor, bound, stepped until no row is left, and reset before it is bound again.
 * SQLite keeps its last error message per connection, so the message is fetched before another
 * call can replace it.
 */
#include "datasets/sqlite/SQLiteDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "vcl/sysutils/Exceptions.h"

namespace vcl::sqlite {

// ---- TConnection ----

void TConnection::Open(const std::string& path, bool readOnly, int busyTimeoutMs) {
  // Closing first means that a failed Open leaves no connection, not the previous one.
  Close();
  // c_str() would end at the NUL, and SQLite would open a different, shorter name.
  if (path.find('\0') != std::string::npos)
    throw EDatabaseError("A database name cannot hold a NUL character");
  // A name is always a file path: "file:..." must not be read as a URI
  // whose parameters would choose the mode or the VFS.
  std::string name = path;
  // Compared without regard to case: "File:a.db" becomes "./File:a.db", still the same relative
  // path.
  if (name.size() >= 5 && std::equal(name.begin(), name.begin() + 5, "file:", [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      }))
    name = "./" + name;
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  // SQLite may hand out a handle even when opening fails. It carries the message and still has to
  // be closed.
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    throw EDatabaseError("Cannot open database '" + path + "': " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  try {
    // The first read of the file: a file that is no database fails here.
    Execute("PRAGMA foreign_keys = ON; SELECT 1 FROM sqlite_schema LIMIT 1");
  } catch (const EDatabaseError& e) {
    Close();
    throw EDatabaseError("Cannot open database '" + path + "': " + e.Message());
  }
}

void TConnection::Close() {
  // With close_v2, statements not yet finalized keep the underlying connection alive until they
  // are finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool TConnection::IsReadOnly() const {
  // This can be true although Open asked for writing, as when the file is write-protected.
  return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

void TConnection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : ErrorMessage();
    sqlite3_free(error);
    throw EDatabaseError(message);
  }
}

std::int64_t TConnection::LastInsertRowid() const {
  return sqlite3_last_insert_rowid(db_);
}
int TConnection::Changes() const {
  return sqlite3_changes(db_);
}
std::string TConnection::ErrorMessage() const {
  return db_ ? sqlite3_errmsg(db_) : "no database";
}

// ---- TStatement ----

TStatement::TStatement(TConnection& connection, const std::string& sql) : connection_(connection) {
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v3(connection.Handle(), sql.c_str(), static_cast<int>(sql.size()), 0,
                              &stmt_, &tail);
  if (rc != SQLITE_OK) throw EDatabaseError(connection.ErrorMessage());
  if (!stmt_) throw EDatabaseError("The SQL holds no statement");
  // Only blanks and comments may follow the one statement.
  sqlite3_stmt* next = nullptr;
  const char* end = sql.c_str() + sql.size();
  if (tail && tail < end) {
    rc =
        sqlite3_prepare_v2(connection.Handle(), tail, static_cast<int>(end - tail), &next, nullptr);
    // A throwing constructor gets no destructor call, so both statements are finalized here by
    // hand.
    if (next || rc != SQLITE_OK) {
      sqlite3_finalize(next);
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      throw EDatabaseError("The SQL must hold exactly one statement");
    }
  }
}

TStatement::~TStatement() {
  sqlite3_finalize(stmt_);
}

void TStatement::Fail(int) const {
  throw EDatabaseError(connection_.ErrorMessage());
}

bool TStatement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string message = connection_.ErrorMessage();
  // The message was copied first. The reset ends the failed run, so the statement can be bound and
  // stepped again.
  sqlite3_reset(stmt_);
  throw EDatabaseError(message);
}

void TStatement::Reset() {
  // sqlite3_reset alone keeps the old bindings; clearing them makes an unbound parameter NULL, not
  // the last row's value.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool TStatement::IsReadOnly() const {
  return sqlite3_stmt_readonly(stmt_) != 0;
}
int TStatement::ColumnCount() const {
  return sqlite3_column_count(stmt_);
}

void TStatement::BindNull(int position) {
  if (int rc = sqlite3_bind_null(stmt_, position)) Fail(rc);
}
void TStatement::BindInt(int position, std::int64_t value) {
  if (int rc = sqlite3_bind_int64(stmt_, position, value)) Fail(rc);
}
void TStatement::BindDouble(int position, double value) {
  if (int rc = sqlite3_bind_double(stmt_, position, value)) Fail(rc);
}
void TStatement::BindText(int position, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  if (int rc = sqlite3_bind_text64(stmt_, position, value.data(), value.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8))
    Fail(rc);
}

// ---- TTransaction ----

TTransaction::TTransaction(TConnection& connection) : connection_(connection) {
  connection_.Execute("BEGIN IMMEDIATE");
}

TTransaction::~TTransaction() {
  // Some errors make SQLite roll back by itself, and autocommit is then on again. sqlite3_exec is
  // called directly because Execute could throw from a destructor.
  if (open_ && sqlite3_get_autocommit(connection_.Handle()) == 0)
    sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TTransaction::Commit() {
  // If COMMIT throws, open_ stays true and the destructor rolls back.
  connection_.Execute("COMMIT");
  open_ = false;
}

// ---- TReadingOnly ----

TReadingOnly::TReadingOnly(TConnection& connection) : connection_(connection) {
  // A connection has a single authorizer, so guards on one connection must not overlap: the end of
  // either removes the check.
  sqlite3_set_authorizer(connection_.Handle(), &TReadingOnly::Authorize, this);
}

TReadingOnly::~TReadingOnly() {
  sqlite3_set_authorizer(connection_.Handle(), nullptr, nullptr);
}

int TReadingOnly::Authorize(void* self, int action, const char*, const char*, const char*,
                            const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      static_cast<TReadingOnly*>(self)->refused_ = true;
      return SQLITE_DENY;
  }
}

}  // namespace vcl::sqlite
