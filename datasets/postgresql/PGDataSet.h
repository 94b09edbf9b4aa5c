// TPGDataSet: the records of one PostgreSQL table (TableName, editable) or
// of one query (SQL, read-only) over a server connection (ConnectionString,
// a libpq URI or key/value string; it is never shown in a message).
//
// A table whose primary key is one integer column is read in windows of
// WindowRows() records in key order (WHERE key > $1 ORDER BY key LIMIT $2):
// opening reads one window whatever the table's size, no transaction stays
// open between windows, and memory holds a few windows at a time. The key at
// every position read stays known (TRowidMap), so positions and bookmarks
// (key values) are stable until Refresh; RecordCount is a count(*) when
// first asked, then kept by the dataset's own writes. Any other table, and a
// query, is read whole at open; a table without a primary key, a view and a
// query are read-only.
//
// Post writes an edited record with one UPDATE of the columns that changed
// and a new one with one INSERT ... RETURNING; Delete runs one DELETE. Each
// runs in its own transaction (with LockTimeout), addresses the row by its
// primary key, and reads the row back. Names are always quoted and values
// always bound. Lost updates: every row read keeps its version (xmin), and
// UPDATE and DELETE only touch the row while it is unchanged, so a row that
// another client changed or deleted since it was read is refused with an
// EDatabaseError naming it; the record stays in edit mode with every typed
// value. A lost connection fails the same way; opening again reconnects.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "datasets/postgresql/PGConnection.h"
#include "datasets/postgresql/PGTypes.h"
#include "vcl/db/DataSet.h"
#include "vcl/db/RowidMap.h"

namespace vcl {

class TPGDataSet : public TDataSet {
  VCL_CLASS(TPGDataSet, TDataSet)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TPGDataSet(TComponent* owner);
  ~TPGDataSet() override;

  const std::string& ConnectionString() const { return connectionString_; }
  void SetConnectionString(const std::string& value);
  // The table to edit; or SQL, one query whose result is read-only.
  const std::string& TableName() const { return tableName_; }
  void SetTableName(const std::string& name);
  const std::string& SQL() const { return sql_; }
  void SetSQL(const std::string& sql);
  // How long a write waits for another client's lock, in ms.
  int LockTimeout() const { return lockTimeout_; }
  void SetLockTimeout(int milliseconds);
  // Records read at a time from a table paged by key (set while closed).
  int WindowRows() const { return windowRows_; }
  void SetWindowRows(int rows);
  // The current record's primary key as "id 3" ("a 1, b x" for several
  // columns); "" without a key or a record.
  std::string KeyText() const;

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override;
  bool InternalHasRecord(int index) const override;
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
    pg::TColumnType Type;
    bool Key = false;
  };
  // A stored row: its values in column order and its version (xmin).
  struct Row {
    TRecordBuffer Values;
    std::string Version;
    bool Gone = false;  // deleted by another client after its position was read
  };
  // Rows held flat: the values of row r are Value(r, 0 .. width - 1).
  class TRows {
   public:
    void Reset(std::size_t width) {
      width_ = width;
      values_.clear();
      versions_.clear();
      gone_.clear();
    }
    void Reserve(std::size_t rows) { values_.reserve(rows * width_); }
    int Count() const { return static_cast<int>(versions_.size()); }
    const TFieldValue& Value(int row, std::size_t column) const {
      return values_[static_cast<std::size_t>(row) * width_ + column];
    }
    // A new last row of null values and the given version; its values to fill.
    TFieldValue* Append(std::string version, bool gone = false);
    Row Get(int row) const;
    void Set(int row, Row&& values);
    void Erase(int row);

   private:
    std::size_t width_ = 0;
    std::vector<TFieldValue> values_;
    std::vector<std::string> versions_;
    std::vector<bool> gone_;
  };
  struct Window {
    int Number = -1;
    TRows Rows;
  };

  void CheckClosed(const char* property) const;
  void DescribeTable();
  void DescribeQuery(const pg::TResult& result);
  std::string SelectList() const;  // xmin::text, "a", "m"::numeric::text
  std::string KeyOrder() const;    // "id" or "a", "b"
  std::string TableText() const;   // "table 'items'" for messages
  Row ReadRow(const pg::TResult& result, int row) const;
  // Appends a result row to `rows`; the result's key of a row, read as is.
  void ReadInto(const pg::TResult& result, int row, TRows& rows) const;
  std::int64_t KeyAt(const pg::TResult& result, int row) const;
  void ReadWhole();

  // ---- Windows (a one-integer-column key) ----
  bool Windowed() const { return keyColumn_ >= 0; }
  std::int64_t KeyOf(const Row& row) const;
  bool MapMore(int limit) const;
  void MapPastKey(std::int64_t key) const;
  const Window& WindowFor(int index) const;
  void LoadWindow(Window& window) const;
  void ForgetWindows() const;
  int Place(std::int64_t key);

  // Where record `index` is held: the rows and the row in them.
  std::pair<const TRows*, int> Stored(int index) const;
  Row StoredRow(int index) const;
  // WHERE text addressing a stored row by its key and version; params appended.
  std::string RowCondition(const Row& row, std::vector<pg::TParam>& params) const;
  int Update(int index, const TRecordBuffer& values);
  int Insert(const TRecordBuffer& values);
  [[noreturn]] void RowRefused(const char* action, int index, const Row& row);

  std::string connectionString_, tableName_, sql_;
  int lockTimeout_ = 5000;
  int windowRows_ = 4096;
  std::unique_ptr<pg::TConnection> connection_;
  std::vector<Column> columns_;
  int keyColumn_ = -1;  // the integer key of a table read in windows
  bool writable_ = false;
  bool versioned_ = false;  // rows carry xmin (a table, not a view)

  // A table read whole, or a query: every row, and a stable id per row.
  TRows rows_;
  std::vector<std::int64_t> ids_;
  std::int64_t nextId_ = 1;

  // What has been read of a table paged by key; reading more is no change
  // of the dataset's state, so the readers are const.
  mutable TRowidMap map_;
  mutable std::list<Window> windows_;  // most recently used first
  mutable int counted_ = -1;           // count(*) when first asked, kept by our writes
  TRecordBuffer record_;               // InternalRecord's copy of a stored record
};

}  // namespace vcl
