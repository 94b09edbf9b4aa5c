// TSQLiteDataSet: the records of one SQLite table (TableName, editable) or
// of one query (SQL, read-only) in a database file (DatabaseName).
//
// A table is read in windows of WindowRows() records in rowid order (keyset
// paging: rowid > the last one read), as far as the records asked for, so
// opening reads one window whatever the table's size. Windows read stay in
// memory up to CacheBytes() (32 MiB by default), the least recently used
// dropped first: a table whose columns read fit the budget is read from
// the file once however often it is scanned. The rowid of every position read stays known
// (TRowidMap), so positions, RecNo and bookmarks (rowids) are stable until
// Refresh. RecordCount is a count(*) the first time it is asked, then kept by
// the dataset's own writes, and exact as read once the last record has been
// reached. A query, and a table without
// a rowid, are read whole at open (with persistent fields attached, only
// their columns). Post writes an edited record with one UPDATE of the
// columns that changed and a new one with one INSERT of the columns that hold
// a value (the others get their defaults); Delete runs one DELETE. Each runs
// in its own transaction and addresses the row by rowid; names are always
// quoted and values always bound. After a write the row is read back, so the
// record shows what the database stored.
//
// Lost updates: every row read keeps a hash of its stored values. UPDATE and
// DELETE only touch the row while its values still hash the same, so a row
// that another connection changed or deleted since it was read is refused
// with an EDatabaseError naming it, and nothing changes; Refresh rereads.
// A row another connection deleted after its position was read shows as
// null and refuses to be written; one it inserted between positions already
// read shows after Refresh. A refused write (a constraint, a busy database)
// leaves the record in edit or insert mode with every typed value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datasets/sqlite/SQLiteRows.h"
#include "datasets/sqlite/SQLiteWindows.h"
#include "vcl/db/DataSet.h"

struct sqlite3_stmt;

namespace vcl {

namespace sqlite {
class TConnection;
class TStatement;
}  // namespace sqlite

class TSQLiteDataSet : public TDataSet {
  VCL_CLASS(TSQLiteDataSet, TDataSet)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TSQLiteDataSet(TComponent* owner);
  ~TSQLiteDataSet() override;

  // An existing database file (it is never created) or ":memory:".
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(const std::string& name);
  // The table to edit; or SQL, one query whose result is read-only. Exactly
  // one of the two is set when the dataset opens.
  const std::string& TableName() const { return tableName_; }
  void SetTableName(const std::string& name);
  const std::string& SQL() const { return sql_; }
  void SetSQL(const std::string& sql);
  // The current record's rowid; 0 for a query, an empty dataset or a record
  // being inserted.
  std::int64_t Rowid() const;
  // How long a write waits for another connection's lock before it fails.
  int BusyTimeout() const { return busyTimeout_; }
  void SetBusyTimeout(int milliseconds);
  // Records read at a time from a table (at least 1; set while closed).
  int WindowRows() const { return windowRows_; }
  void SetWindowRows(int rows);
  // The memory the windows of a table may take (the two used last are
  // always kept, whatever their size); settable at any time.
  static constexpr std::int64_t kDefaultCacheBytes = std::int64_t{32} << 20;
  std::int64_t CacheBytes() const { return cacheBytes_; }
  void SetCacheBytes(std::int64_t bytes);

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override;
  bool InternalHasRecord(int index) const override;
  // Values are converted out of the store when a field reads them, one
  // column at a time, into a buffer that holds each column's value of the
  // record that column was read for last.
  const TRecordBuffer& InternalRecord(int index) override;
  const TFieldValue& InternalValue(int index, int column) override;
  int InternalPost(TPostKind kind, int index, const TRecordBuffer& values) override;
  void InternalDelete(int index) override;
  void InternalRefresh() override;
  bool InternalCanModify() const override { return writable_; }
  std::int64_t InternalBookmark(int index) const override;
  int InternalBookmarkIndex(std::int64_t bookmark) const override;
  TField* CreateField(const TFieldDef& def) override;

 private:
  struct Column {
    std::string Name;
    TFieldType ReadType = ftUnknown;  // how stored values are read; ftUnknown keeps their class
    bool IsRowidAlias = false;        // INTEGER PRIMARY KEY: SQLite numbers it
    bool ReadOnly = false;            // generated, or a blob shown as hexadecimal text
  };

  void DescribeTable();
  void DescribeQuery();
  // The SQL property prepared so that it can only read.
  std::unique_ptr<sqlite::TStatement> PrepareQuery();
  void LoadRows();
  void PrepareWindows();
  std::string SelectList() const;   // "rowid", "a", "b"
  std::string RowHashCall() const;  // qevlyr_row_hash("a", "b")
  // Appends the statement's current row to `rows`.
  void ReadRow(sqlite3_stmt* stmt, bool hasRowid, sqlite::TRowStore& rows) const;
  std::int64_t RowidOf(sqlite3_stmt* stmt) const;

  // Where a record's stored values are: a row of the whole store or of a window.
  struct TStoredRow {
    const sqlite::TRowStore* Rows;
    int Row;
  };
  TStoredRow StoredRow(int index) const;
  // A stored value as a value of its field's type.
  TFieldValue StoredValue(int index, std::size_t column) const;
  std::int64_t RowidAt(int index) const;
  std::int64_t RowHash(int index) const;

  // ---- Windows (a table with a rowid) ----
  // Maps positions until `index` is mapped or the table ends; true if it is.
  bool MapThrough(int index) const;
  // Maps positions until `rowid` is passed or the table ends.
  void MapPastRowid(std::int64_t rowid) const;
  // Reads up to `limit` rowids after the last one mapped; false at the end.
  bool MapMore(int limit) const;
  const sqlite::TWindowCache::Window& WindowFor(int index) const;
  void LoadWindow(sqlite::TWindowCache::Window& window) const;
  // The position of a row just written, mapped wherever it now stands.
  int Place(std::int64_t rowid);
  void ForgetWindows() const;
  // The rows changed: the buffer of converted values starts afresh.
  void ForgetCurrent();
  void ReadAll(sqlite::TStatement& select, bool hasRowid, std::size_t expected);
  // The row as stored now, in a store of its own.
  sqlite::TRowStore ReadBack(std::int64_t rowid);
  int UpdateRow(int index, const TRecordBuffer& values);
  int InsertRow(const TRecordBuffer& values);
  // Raises TRowRefused: the row changed or went since it was read.
  [[noreturn]] void RowChanged(const char* action, int index, std::int64_t rowid);
  std::string TableText() const;  // "items" for messages

  std::string databaseName_, tableName_, sql_;
  int busyTimeout_ = 5000;
  int windowRows_ = 1024;
  std::int64_t cacheBytes_ = kDefaultCacheBytes;
  std::unique_ptr<sqlite::TConnection> connection_;
  std::vector<Column> columns_;
  sqlite::TRowStore rows_;  // every row of a query or a table without a rowid
  bool windowed_ = false;   // a table read in windows
  // What has been read of a windowed table; reading more is no change of
  // the dataset's state, so the readers are const.
  mutable TRowidMap map_;
  mutable sqlite::TWindowCache windows_;
  mutable const sqlite::TWindowCache::Window* lastWindow_ = nullptr;
  // count(*) when RecordCount was first asked before the end was read, kept
  // by this dataset's own writes; -1 until then.
  mutable int counted_ = -1;
  std::unique_ptr<sqlite::TStatement> rowsAfter_, rowsBetween_, rowidsAfter_;
  // Converted values: current_[c] holds column c of record readFor_[c].
  TRecordBuffer current_;
  std::vector<int> readFor_;
  std::string rowidName_;  // how the table's rowid is selected
  int rowidAlias_ = -1;    // the column that is the rowid (INTEGER PRIMARY KEY), if any
  bool writable_ = false;
};

}  // namespace vcl
