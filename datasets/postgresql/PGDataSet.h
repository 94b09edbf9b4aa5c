// TPGDataSet: the records of one PostgreSQL table (TableName, editable) or
// of one query (SQL, read-only) over a server connection (ConnectionString,
// a libpq URI or key/value string; it is never shown in a message).
//
// A table whose primary key is one integer column is read in windows of
// WindowRows() records in key order (WHERE key > $1 ORDER BY key LIMIT $2):
// opening reads one window whatever the table's size, a scan reading on
// takes a few windows a time, no transaction stays open between windows,
// and memory holds a few windows at a time. The key at every position read
// stays known (TRowidMap), so positions and bookmarks (key values) are
// stable until Refresh; RecordCount is a count(*) when first asked, then kept
// by the dataset's own writes. Any other table, and a query, is read whole
// at open; a table without a primary key, a view and a query are read-only.
// A table's rows arrive in binary form and stay in their results; a value is
// converted when a field reads it.
//
// Post writes an edited record with one UPDATE of the columns that changed
// and a new one with one INSERT ... RETURNING; Delete runs one DELETE. Each
// runs in its own transaction (with LockTimeout), addresses the row by its
// primary key, and reads the row back. Names are always quoted and values
// always bound. Lost updates: the write first locks the row and compares it
// with the row as it was read (as the edit began), byte for byte, then
// touches it only at that version (xmin), so a row that another client
// changed or deleted since it was read is refused with an EDatabaseError
// naming it; the record stays in edit mode with every typed value. A lost
// connection fails the same way; opening again reconnects.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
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
  void InternalEdit(int index) override;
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
  // A stored row, converted: its values in column order.
  struct Row {
    TRecordBuffer Values;
    bool Gone = false;  // deleted by another client after its position was read
  };
  // Rows as the server sent them, held in their results: storing a row
  // copies nothing, and a value is converted only when it is read (Decode).
  class TRows {
   public:
    // Empty, for rows `width` columns wide of a table (binary results) or
    // of a query (text results).
    void Reset(std::size_t width, bool table);
    void Reserve(std::size_t rows) { rows_.reserve(rows); }
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Binary() const { return table_; }
    bool IsNull(int row, std::size_t column) const;
    std::string_view Bytes(int row, std::size_t column) const;
    // Whether the row holds what row `resultRow` of `result` does, byte for byte.
    bool SameAs(int row, const pg::TResult& result, int resultRow) const;
    bool Gone(int row) const { return rows_[Pos(row)].Row < 0; }
    // Appends row `row` of `result`, which the rows keep.
    void Append(const std::shared_ptr<const pg::TResult>& result, int row);
    // Appends a row deleted by another client: null but for its key.
    void AppendGone(std::size_t keyColumn, std::string key);
    void AppendFrom(const TRows& from, int row);
    void Replace(int row, const std::shared_ptr<const pg::TResult>& result, int resultRow);
    void Erase(int row) { rows_.erase(rows_.begin() + row); }

   private:
    struct TRef {
      std::uint32_t Result;  // in results_
      int Row;               // in the result; -1 - n for the gone row n
    };
    static std::size_t Pos(int row) { return static_cast<std::size_t>(row); }
    std::uint32_t Keep(const std::shared_ptr<const pg::TResult>& result);

    std::size_t width_ = 0;
    bool table_ = true;
    std::vector<std::shared_ptr<const pg::TResult>> results_;
    std::vector<TRef> rows_;
    std::size_t goneKeyColumn_ = 0;
    std::vector<std::string> goneKeys_;
  };
  struct Window {
    int Number = -1;
    TRows Rows;
  };

  void DescribeTable();
  void DescribeQuery(const pg::TResult& result);
  std::string SelectList() const;  // xmin, "a", "m"::numeric::text
  std::string KeyOrder() const;    // "id" or "a", "b"
  std::string TableText() const;   // "table 'items'" for messages
  // Runs a table's SELECT, UPDATE ... RETURNING or INSERT ... RETURNING.
  std::shared_ptr<const pg::TResult> ExecRows(const std::string& sql,
                                              const std::vector<pg::TParam>& params = {}) const;
  // Appends a result's rows to those of a table read whole or a query.
  void AppendRows(const std::shared_ptr<const pg::TResult>& result);
  TFieldValue Decode(const TRows& rows, int row, std::size_t column) const;
  Row Convert(const TRows& rows, int row) const;
  // The key of a row of a binary result of the table.
  std::int64_t KeyAt(const pg::TResult& result, int row) const;
  void ReadWhole();

  // ---- Windows (a one-integer-column key) ----
  bool Windowed() const { return keyColumn_ >= 0; }
  std::int64_t KeyOf(const Row& row) const;
  bool MapMore(int limit) const;
  void MapPastKey(std::int64_t key) const;
  const Window& WindowFor(int index) const;
  void LoadWindow(Window& window) const;
  // A new, empty window in the cache: the most recently used or the next.
  Window& AddWindow(int number, bool first) const;
  void ForgetWindows() const;
  void ForgetCurrent() const;
  int Place(std::int64_t key);

  // Where record `index` is held: the rows and the row in them.
  std::pair<const TRows*, int> Stored(int index) const;
  Row StoredRow(int index) const;
  // WHERE text addressing a stored row by its key; params appended.
  std::string KeyCondition(const Row& row, std::vector<pg::TParam>& params) const;
  // In a write's transaction: locks the row of record `index` (row `row` of
  // `read` as it was read, converted `stored`) and answers the WHERE text
  // addressing it by key and version; refuses the write when another client
  // changed or deleted it since.
  std::string LockUnchanged(const char* action, int index, const TRows& read, int row,
                            const Row& stored, std::vector<pg::TParam>& params);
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

  // A table read whole, or a query: every row, and a stable id per row.
  TRows rows_;
  std::vector<std::int64_t> ids_;
  std::int64_t nextId_ = 1;

  // What has been read of a table paged by key; reading more is no change
  // of the dataset's state, so the readers are const.
  mutable TRowidMap map_;
  mutable std::list<Window> windows_;  // most recently used first
  mutable int windowsAhead_ = 1;       // windows the next read past the map's end takes
  mutable int counted_ = -1;           // count(*) when first asked, kept by our writes
  // The row as it was when the edit of record editIndex_ began.
  TRows editing_;
  int editIndex_ = -1;
  // The values last read of each column (Decode), and of which record.
  mutable TRecordBuffer current_;
  mutable std::vector<int> readFor_;
};

}  // namespace vcl
