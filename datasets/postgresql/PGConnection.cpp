/*
 * Sends statements to PostgreSQL through libpq and turns each outcome into an owned result or an
 * EDatabaseError. Exec hands the raw result either to a TResult, which clears it when destroyed,
 * or to Fail, which clears it before throwing. Open has to come first, since Exec refuses a null
 * handle. TTransaction sends its own statements through the same Exec and keeps only a reference,
 * so the connection must outlive it.
 */
#include "datasets/postgresql/PGConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "vcl/sysutils/Exceptions.h"

namespace vcl::pg {

namespace {
// libpq's message on one line: its line breaks and the indents after them
// become single blanks.
std::string OneLine(const std::string& message) {
  // A run of white space is only noted, and written as one blank when another character follows.
  // Leading and trailing breaks therefore vanish: "a\n  b\n" becomes "a b".
  std::string line;
  bool blank = false;
  for (char c : message) {
    if (c == '\n' || c == '\t' || c == ' ') {
      blank = !line.empty();
      continue;
    }
    if (blank) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}
}  // namespace

// ---- TResult ----

TResult::~TResult() {
  if (result_) PQclear(result_);
}

TResult& TResult::operator=(TResult&& other) noexcept {
  if (this != &other) {
    if (result_) PQclear(result_);
    result_ = other.result_;
    other.result_ = nullptr;
  }
  return *this;
}

int TResult::Rows() const {
  return result_ ? PQntuples(result_) : 0;
}

int TResult::Columns() const {
  return result_ ? PQnfields(result_) : 0;
}

bool TResult::IsNull(int row, int column) const {
  return PQgetisnull(result_, row, column) == 1;
}

// The view points into libpq's memory and is good only while the result lives. The explicit length
// keeps zero bytes inside binary values.
std::string_view TResult::Value(int row, int column) const {
  return std::string_view(PQgetvalue(result_, row, column),
                          static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::string TResult::ColumnName(int column) const {
  return PQfname(result_, column);
}

unsigned TResult::ColumnType(int column) const {
  return PQftype(result_, column);
}

int TResult::ColumnModifier(int column) const {
  return PQfmod(result_, column);
}

long TResult::Affected() const {
  const char* text = result_ ? PQcmdTuples(result_) : "";
  return *text ? std::strtol(text, nullptr, 10) : 0;
}

// ---- TConnection ----

void TConnection::Open(const std::string& connectionString) {
  Close();
  if (connectionString.find('\0') != std::string::npos)
    throw EDatabaseError("A connection string cannot hold a NUL character");
  conn_ = PQconnectdb(connectionString.c_str());
  if (!conn_) throw EDatabaseError("Cannot connect to the database: out of memory");
  // libpq returns a handle even when connecting fails, so it still has to be closed. The message
  // is copied first because it belongs to that handle.
  if (PQstatus(conn_) != CONNECTION_OK) {
    // libpq's message names the host and the reason, never the password.
    std::string message = OneLine(PQerrorMessage(conn_));
    Close();
    throw EDatabaseError("Cannot connect to the database: " + message);
  }
  // The server's notices (a cascade, a skipped step) are not the user's business.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
  Exec("SET DateStyle = ISO, YMD");
  Exec("SET IntervalStyle = iso_8601");
  Exec("SET extra_float_digits = 3");
}

void TConnection::Close() {
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
}

TResult TConnection::Exec(const std::string& sql, const std::vector<TParam>& params,
                          TResultFormat format) {
  if (!conn_) throw EDatabaseError("The database connection is closed");
  // These pointers borrow the strings in params. A null pointer is SQL NULL, while an empty string
  // stays an empty text.
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const TParam& p : params) values.push_back(p ? p->c_str() : nullptr);
  pg_result* result =
      PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                   nullptr, nullptr, format == TResultFormat::Binary ? 1 : 0);
  ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("", result);
  return TResult(result);
}

// Takes over the result and clears it, but only after copying its message. Without a result the
// connection's own message is used.
void TConnection::Fail(const std::string& what, pg_result* result) const {
  std::string message = result ? PQresultErrorMessage(result) : "";
  if (message.empty() && conn_) message = PQerrorMessage(conn_);
  if (result) PQclear(result);
  // This has to precede OneLine, which would shrink the prefix's two blanks to one and so stop it
  // matching.
  if (message.rfind("ERROR:  ", 0) == 0) message.erase(0, 8);  // the severity is ours to say
  message = OneLine(message);
  if (conn_ && PQstatus(conn_) == CONNECTION_BAD)
    message = "the connection to the server was lost (" + message + ")";
  throw EDatabaseError(what + message);
}

// ---- TTransaction ----

TTransaction::TTransaction(TConnection& connection, int lockTimeoutMs) : connection_(connection) {
  connection_.Exec("BEGIN");
  try {
    connection_.Exec("SELECT set_config('lock_timeout', $1, true)",
                     {std::to_string(lockTimeoutMs) + "ms"});
  } catch (...) {
    // A constructor that throws gets no destructor call, so the transaction begun above must be
    // rolled back here.
    try {
      connection_.Exec("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
}

TTransaction::~TTransaction() {
  if (!open_) return;
  try {
    connection_.Exec("ROLLBACK");
  } catch (...) {  // a lost connection has rolled back already
  }
}

void TTransaction::Commit() {
  connection_.Exec("COMMIT");
  // Reached only if COMMIT raised nothing; otherwise the destructor still sends ROLLBACK.
  open_ = false;
}

}  // namespace vcl::pg
