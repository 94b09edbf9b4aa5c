#include "datasets/postgresql/PGDataSet.h"

#include <algorithm>
#include <climits>

#include "vcl/classes/TypInfo.h"
#include "vcl/sysutils/SysUtils.h"

namespace vcl {

using pg::QuoteIdentifier;
using pg::TParam;
using pg::TResult;
using pg::TTransaction;

VCL_REGISTER(TPGDataSet);

namespace {
constexpr std::size_t kWindowsKept = 8;
constexpr int kKeysAtATime = 65536;

// A write refused because the row is not as it was read; the message is whole.
struct TRowRefused {
  std::string Message;
};

std::string Placeholder(std::vector<TParam>& params, TParam value) {
  params.push_back(std::move(value));
  return "$" + std::to_string(params.size());
}
}  // namespace

void TPGDataSet::DescribeProperties(TPropertyTable& t) {
  t.String("ConnectionString", &Self::ConnectionString, &Self::SetConnectionString).Default("");
  t.String("TableName", &Self::TableName, &Self::SetTableName).Default("");
  t.String("SQL", &Self::SQL, &Self::SetSQL).Default("");
  t.Int("LockTimeout", &Self::LockTimeout, &Self::SetLockTimeout).Default(5000);
}

TPGDataSet::TPGDataSet(TComponent* owner)
    : TDataSet(owner), connection_(std::make_unique<pg::TConnection>()) {}

TPGDataSet::~TPGDataSet() {
  Destroying();
  Close();
}

// ---- Properties ----

void TPGDataSet::CheckClosed(const char* property) const {
  if (Active())
    DatabaseError(std::string("Cannot change ") + property + " of an open dataset", this);
}

void TPGDataSet::SetConnectionString(const std::string& value) {
  if (value == connectionString_) return;
  CheckClosed("ConnectionString");
  connectionString_ = value;
}

void TPGDataSet::SetTableName(const std::string& name) {
  if (name == tableName_) return;
  CheckClosed("TableName");
  tableName_ = name;
}

void TPGDataSet::SetSQL(const std::string& sql) {
  if (sql == sql_) return;
  CheckClosed("SQL");
  sql_ = sql;
}

void TPGDataSet::SetLockTimeout(int milliseconds) {
  lockTimeout_ = std::max(milliseconds, 0);
}

void TPGDataSet::SetWindowRows(int rows) {
  if (rows == windowRows_) return;
  CheckClosed("WindowRows");
  windowRows_ = std::max(rows, 1);
}

std::string TPGDataSet::TableText() const {
  return "table '" + tableName_ + "'";
}

// ---- Opening ----

void TPGDataSet::InternalOpen() {
  if (connectionString_.empty()) DatabaseError("ConnectionString is not set", this);
  if (tableName_.empty() == sql_.empty())
    DatabaseError(
        tableName_.empty() ? "Neither TableName nor SQL is set" : "Set TableName or SQL, not both",
        this);
  try {
    connection_->Open(connectionString_);
    if (!tableName_.empty()) {
      DescribeTable();
      if (!Windowed()) ReadWhole();
    } else {
      // The query runs in a read-only transaction: it cannot write.
      TTransaction reading(*connection_, lockTimeout_);
      connection_->Exec("SET TRANSACTION READ ONLY");
      TResult result = connection_->Exec(sql_);
      DescribeQuery(result);
      rows_.Reset(columns_.size());
      for (int r = 0; r < result.Rows(); ++r) {
        ReadInto(result, r, rows_);
        ids_.push_back(nextId_++);
      }
      reading.Commit();
    }
  } catch (EDatabaseError& e) {
    InternalClose();
    DatabaseError(e.Message(), this);
  } catch (...) {
    InternalClose();
    throw;
  }
}

void TPGDataSet::InternalClose() {
  rows_.Reset(0);
  ids_.clear();
  ForgetWindows();
  map_.Clear();
  counted_ = -1;
  columns_.clear();
  keyColumn_ = -1;
  writable_ = false;
  connection_->Close();
}

void TPGDataSet::DescribeTable() {
  // The table as the search path finds it, its exact name first.
  TResult table = connection_->Exec(
      "SELECT c.oid::int8, c.relkind::text FROM pg_catalog.pg_class c "
      "WHERE c.relname::text IN ($1::text, lower($1::text)) "
      "AND pg_catalog.pg_table_is_visible(c.oid) AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
      "ORDER BY c.relname::text = $1::text DESC LIMIT 1",
      {tableName_});
  if (table.Rows() == 0) throw EDatabaseError("Table '" + tableName_ + "' not found");
  const std::string oid(table.Value(0, 0));
  const std::string kind(table.Value(0, 1));

  TResult info = connection_->Exec(
      "SELECT a.attname, a.atttypid::int8, a.atttypmod, a.attnotnull, "
      "a.atthasdef OR a.attidentity <> '', a.attgenerated <> '', "
      "COALESCE(a.attnum = ANY (i.indkey), false) "
      "FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_index i "
      "ON i.indrelid = a.attrelid AND i.indisprimary "
      "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
      {oid});
  auto wanted = [&](const std::string& name) {
    return PersistentFields().empty() ||
           std::any_of(PersistentFields().begin(), PersistentFields().end(),
                       [&](const TField* f) { return SameName(f->FieldName(), name); });
  };
  FieldDefs().Clear();
  columns_.clear();
  int keys = 0, integerKey = -1;
  bool keyMissing = false;
  for (int r = 0; r < info.Rows(); ++r) {
    std::string name(info.Value(r, 0));
    const bool key = info.Value(r, 6) == "t";
    if (!wanted(name)) {
      keyMissing = keyMissing || key;  // without its key no row can be written
      continue;
    }
    Column column;
    column.Name = name;
    column.Type =
        pg::MapColumnType(static_cast<unsigned>(std::stoul(std::string(info.Value(r, 1)))),
                          std::stoi(std::string(info.Value(r, 2))));
    column.Key = key;
    const bool generated = info.Value(r, 5) == "t";
    column.Type.ReadOnly = column.Type.ReadOnly || generated;
    if (key) {
      ++keys;
      if (column.Type.Type == ftSmallint || column.Type.Type == ftInteger ||
          column.Type.Type == ftLargeint)
        integerKey = static_cast<int>(columns_.size());
    }
    const bool required = info.Value(r, 3) == "t" && info.Value(r, 4) != "t" && !generated;
    FieldDefs().Add(name, column.Type.Type, column.Type.Size, required).Precision =
        column.Type.Precision;
    columns_.push_back(std::move(column));
  }
  const bool isTable = kind == "r" || kind == "p";
  versioned_ = isTable;  // views and foreign tables have no row versions
  keyColumn_ = isTable && !keyMissing && keys == 1 ? integerKey : -1;
  writable_ = !ReadOnly() && isTable && !keyMissing && keys > 0;
  map_.Clear();
  counted_ = -1;
}

void TPGDataSet::DescribeQuery(const TResult& result) {
  if (result.Columns() == 0) throw EDatabaseError("SQL returns no columns");
  FieldDefs().Clear();
  columns_.clear();
  for (int i = 0; i < result.Columns(); ++i) {
    Column column;
    column.Name = result.ColumnName(i);
    column.Type = pg::MapColumnType(result.ColumnType(i), result.ColumnModifier(i));
    std::string name = column.Name;
    for (int n = 2; FieldDefs().IndexOf(name) >= 0; ++n)
      name = column.Name + "_" + std::to_string(n);
    FieldDefs().Add(name, column.Type.Type, column.Type.Size).Precision = column.Type.Precision;
    columns_.push_back(std::move(column));
  }
  keyColumn_ = -1;
  writable_ = false;
}

std::string TPGDataSet::SelectList() const {
  std::string list = versioned_ ? "xmin::text" : "''";
  for (const Column& c : columns_) {
    list += ", " + QuoteIdentifier(c.Name);
    if (c.Type.Money) list += "::numeric::text";
  }
  return list;
}

std::string TPGDataSet::KeyOrder() const {
  std::string order;
  for (const Column& c : columns_)
    if (c.Key) order += (order.empty() ? "" : ", ") + QuoteIdentifier(c.Name);
  return order;
}

// ---- Rows ----

TFieldValue* TPGDataSet::TRows::Append(std::string version, bool gone) {
  versions_.push_back(std::move(version));
  gone_.push_back(gone);
  values_.resize(values_.size() + width_);
  return values_.data() + values_.size() - width_;
}

TPGDataSet::Row TPGDataSet::TRows::Get(int row) const {
  const auto first =
      values_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width_);
  return Row{TRecordBuffer(first, first + static_cast<std::ptrdiff_t>(width_)),
             versions_[static_cast<std::size_t>(row)], gone_[static_cast<std::size_t>(row)]};
}

void TPGDataSet::TRows::Set(int row, Row&& values) {
  std::move(values.Values.begin(), values.Values.end(),
            values_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width_));
  versions_[static_cast<std::size_t>(row)] = std::move(values.Version);
  gone_[static_cast<std::size_t>(row)] = values.Gone;
}

void TPGDataSet::TRows::Erase(int row) {
  const auto first =
      values_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * width_);
  values_.erase(first, first + static_cast<std::ptrdiff_t>(width_));
  versions_.erase(versions_.begin() + row);
  gone_.erase(gone_.begin() + row);
}

void TPGDataSet::ReadInto(const TResult& result, int row, TRows& rows) const {
  const int first = sql_.empty() ? 1 : 0;  // a table's rows start with their version (or '')
  TFieldValue* values = rows.Append(first ? std::string(result.Value(row, 0)) : std::string());
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int c = first + static_cast<int>(i);
    if (!result.IsNull(row, c)) values[i] = pg::ReadValue(result.Value(row, c), columns_[i].Type);
  }
}

TPGDataSet::Row TPGDataSet::ReadRow(const TResult& result, int row) const {
  TRows one;
  one.Reset(columns_.size());
  ReadInto(result, row, one);
  return one.Get(0);
}

std::int64_t TPGDataSet::KeyAt(const TResult& result, int row) const {
  const int column = 1 + keyColumn_;  // after the version
  return result.IsNull(row, column) ? 0 : std::stoll(std::string(result.Value(row, column)));
}

void TPGDataSet::ReadWhole() {
  std::string sql = "SELECT " + SelectList() + " FROM " + QuoteIdentifier(tableName_);
  if (std::string order = KeyOrder(); !order.empty()) sql += " ORDER BY " + order;
  TResult result = connection_->Exec(sql);
  rows_.Reset(columns_.size());
  ids_.clear();
  for (int r = 0; r < result.Rows(); ++r) {
    ReadInto(result, r, rows_);
    ids_.push_back(nextId_++);
  }
}

void TPGDataSet::InternalRefresh() {
  if (!tableName_.empty()) {
    ForgetWindows();
    map_.Clear();
    counted_ = -1;
    if (!Windowed()) ReadWhole();
    return;
  }
  TTransaction reading(*connection_, lockTimeout_);
  connection_->Exec("SET TRANSACTION READ ONLY");
  TResult result = connection_->Exec(sql_);
  rows_.Reset(columns_.size());
  ids_.clear();
  for (int r = 0; r < result.Rows(); ++r) {
    ReadInto(result, r, rows_);
    ids_.push_back(nextId_++);
  }
  reading.Commit();
}

TField* TPGDataSet::CreateField(const TFieldDef& def) {
  TField* field = TDataSet::CreateField(def);
  int index = FieldDefs().IndexOf(def.Name);
  if (index >= 0 && columns_[static_cast<std::size_t>(index)].Type.ReadOnly)
    field->SetReadOnly(true);
  return field;
}

// ---- Windows ----

std::int64_t TPGDataSet::KeyOf(const Row& row) const {
  const TFieldValue& key = row.Values[static_cast<std::size_t>(keyColumn_)];
  return key.IsInt() ? key.Int() : 0;
}

void TPGDataSet::ForgetWindows() const {
  windows_.clear();
}

bool TPGDataSet::MapMore(int limit) const {
  if (map_.Complete()) return false;
  const std::string key = QuoteIdentifier(columns_[static_cast<std::size_t>(keyColumn_)].Name);
  TResult result = connection_->Exec(
      "SELECT " + key + "::int8 FROM " + QuoteIdentifier(tableName_) + " WHERE " + key +
          " > $1::int8 ORDER BY " + key + " LIMIT $2",
      {std::to_string(map_.Count() ? map_.LastRowid() : INT64_MIN), std::to_string(limit)});
  for (int r = 0; r < result.Rows(); ++r) map_.Append(std::stoll(std::string(result.Value(r, 0))));
  if (result.Rows() < limit) map_.SetComplete();
  return result.Rows() > 0;
}

void TPGDataSet::MapPastKey(std::int64_t key) const {
  while (!map_.Complete() && (map_.Count() == 0 || map_.LastRowid() < key)) MapMore(kKeysAtATime);
}

const TPGDataSet::Window& TPGDataSet::WindowFor(int index) const {
  const int number = index / windowRows_;
  for (auto w = windows_.begin(); w != windows_.end(); ++w)
    if (w->Number == number) {
      if (w != windows_.begin()) windows_.splice(windows_.begin(), windows_, w);
      return windows_.front();
    }
  if (windows_.size() >= kWindowsKept) windows_.pop_back();
  windows_.emplace_front();
  windows_.front().Number = number;
  windows_.front().Rows.Reset(columns_.size());
  try {
    LoadWindow(windows_.front());
  } catch (...) {
    windows_.pop_front();
    throw;
  }
  return windows_.front();
}

void TPGDataSet::LoadWindow(Window& window) const {
  const int first = window.Number * windowRows_, end = first + windowRows_;
  window.Rows.Reserve(static_cast<std::size_t>(windowRows_));
  while (map_.Count() < first && MapMore(std::min(first - map_.Count(), kKeysAtATime))) {
  }
  const std::string key = QuoteIdentifier(columns_[static_cast<std::size_t>(keyColumn_)].Name);
  const std::string select = "SELECT " + SelectList() + " FROM " + QuoteIdentifier(tableName_);
  // Positions already mapped: their rows matched by key; a row that went
  // since shows as null, one that came between them is left out.
  const int mappedEnd = std::min(end, map_.Count());
  if (first < mappedEnd) {
    TResult result = connection_->Exec(
        select + " WHERE " + key + " BETWEEN $1::int8 AND $2::int8 ORDER BY " + key,
        {std::to_string(map_.Rowid(first)), std::to_string(map_.Rowid(mappedEnd - 1))});
    int r = 0;
    for (int p = first; p < mappedEnd; ++p) {
      const std::int64_t expected = map_.Rowid(p);
      while (r < result.Rows() && KeyAt(result, r) < expected) ++r;
      if (r < result.Rows() && KeyAt(result, r) == expected) {
        ReadInto(result, r++, window.Rows);
      } else {
        window.Rows.Append(std::string(), true)[keyColumn_] = expected;
      }
    }
  }
  // The rest of the window is read on from the last key mapped.
  if (mappedEnd < end && mappedEnd == map_.Count() && !map_.Complete()) {
    TResult result =
        connection_->Exec(select + " WHERE " + key + " > $1::int8 ORDER BY " + key + " LIMIT $2",
                          {std::to_string(map_.Count() ? map_.LastRowid() : INT64_MIN),
                           std::to_string(end - mappedEnd)});
    for (int r = 0; r < result.Rows(); ++r) {
      ReadInto(result, r, window.Rows);
      map_.Append(KeyAt(result, r));
    }
    if (result.Rows() < end - mappedEnd) map_.SetComplete();
  }
}

int TPGDataSet::Place(std::int64_t key) {
  ForgetWindows();
  MapPastKey(key);
  int index = map_.IndexOf(key);
  if (index >= 0) return index;
  index = map_.LowerBound(key);
  map_.Insert(index, key);
  return index;
}

// ---- Records ----

int TPGDataSet::InternalRecordCount() const {
  if (!Windowed()) return rows_.Count();
  if (map_.Complete()) return map_.Count();
  if (counted_ < 0) {
    TResult count = connection_->Exec("SELECT count(*) FROM " + QuoteIdentifier(tableName_));
    counted_ = std::stoi(std::string(count.Value(0, 0)));
  }
  return std::max(counted_, map_.Count());
}

bool TPGDataSet::InternalHasRecord(int index) const {
  if (index < 0) return false;
  if (!Windowed()) return index < rows_.Count();
  if (index >= map_.Count() && !map_.Complete()) WindowFor(index);
  return index < map_.Count();
}

std::pair<const TPGDataSet::TRows*, int> TPGDataSet::Stored(int index) const {
  if (!Windowed()) return {&rows_, index};
  const Window& window = WindowFor(index);
  return {&window.Rows, index - window.Number * windowRows_};
}

TPGDataSet::Row TPGDataSet::StoredRow(int index) const {
  auto [rows, row] = Stored(index);
  return rows->Get(row);
}

const TFieldValue& TPGDataSet::InternalValue(int index, int column) {
  auto [rows, row] = Stored(index);
  return rows->Value(row, static_cast<std::size_t>(column));
}

const TRecordBuffer& TPGDataSet::InternalRecord(int index) {
  record_ = StoredRow(index).Values;
  return record_;
}

// ---- Bookmarks ----

std::int64_t TPGDataSet::InternalBookmark(int index) const {
  return Windowed() ? map_.Rowid(index) : ids_[static_cast<std::size_t>(index)];
}

int TPGDataSet::InternalBookmarkIndex(std::int64_t bookmark) const {
  if (Windowed()) {
    MapPastKey(bookmark);
    return map_.IndexOf(bookmark);
  }
  auto found = std::find(ids_.begin(), ids_.end(), bookmark);
  return found == ids_.end() ? -1 : static_cast<int>(found - ids_.begin());
}

std::string TPGDataSet::KeyText() const {
  const int recNo = RecNo();
  if (recNo <= 0 || !writable_) return "";
  const Row row = StoredRow(recNo - 1);
  std::string text;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].Key)
      text += (text.empty() ? "" : ", ") + columns_[i].Name + " " +
              pg::WriteValue(row.Values[i], columns_[i].Type.Type).value_or("NULL");
  return text;
}

// ---- Writing ----

std::string TPGDataSet::RowCondition(const Row& row, std::vector<TParam>& params) const {
  std::string where;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].Key)
      where += (where.empty() ? "" : " AND ") + QuoteIdentifier(columns_[i].Name) + " = " +
               Placeholder(params, pg::WriteValue(row.Values[i], columns_[i].Type.Type));
  return where + " AND xmin = " + Placeholder(params, row.Version) + "::xid";
}

int TPGDataSet::InternalPost(TPostKind kind, int index, const TRecordBuffer& values) {
  if (!writable_) DatabaseError("Cannot modify a read-only dataset", this);
  try {
    return kind == TPostKind::Edit ? Update(index, values) : Insert(values);
  } catch (TRowRefused& refused) {
    DatabaseError(refused.Message, this);
  } catch (EDatabaseError& e) {
    if (kind == TPostKind::Edit)
      DatabaseError("Cannot post record " + std::to_string(index + 1) + " of " + TableText() +
                        ": " + e.Message(),
                    this);
    DatabaseError("Cannot insert a record into " + TableText() + ": " + e.Message(), this);
  }
}

int TPGDataSet::Update(int index, const TRecordBuffer& values) {
  const Row stored = StoredRow(index);
  std::vector<TParam> params;
  std::string set;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].Type.ReadOnly || values[i] == stored.Values[i]) continue;
    std::string value = Placeholder(params, pg::WriteValue(values[i], columns_[i].Type.Type));
    if (columns_[i].Type.Money) value += "::numeric";
    set += (set.empty() ? "" : ", ") + QuoteIdentifier(columns_[i].Name) + " = " + value;
  }
  if (set.empty()) return index;
  if (stored.Gone) RowRefused("post", index, stored);
  const std::string sql = "UPDATE " + QuoteIdentifier(tableName_) + " SET " + set + " WHERE " +
                          RowCondition(stored, params) + " RETURNING " + SelectList();
  TTransaction transaction(*connection_, lockTimeout_);
  TResult result = connection_->Exec(sql, params);
  if (result.Rows() == 0) RowRefused("post", index, stored);
  Row fresh = ReadRow(result, 0);
  transaction.Commit();
  if (!Windowed()) {
    rows_.Set(index, std::move(fresh));
    return index;
  }
  const std::int64_t key = KeyOf(fresh);
  if (key == KeyOf(stored)) {
    ForgetWindows();
    return index;
  }
  map_.Erase(index);
  return Place(key);
}

int TPGDataSet::Insert(const TRecordBuffer& values) {
  std::vector<TParam> params;
  std::string names, marks;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].Type.ReadOnly || values[i].IsNull()) continue;
    std::string value = Placeholder(params, pg::WriteValue(values[i], columns_[i].Type.Type));
    if (columns_[i].Type.Money) value += "::numeric";
    names += (names.empty() ? "" : ", ") + QuoteIdentifier(columns_[i].Name);
    marks += (marks.empty() ? "" : ", ") + value;
  }
  std::string sql =
      "INSERT INTO " + QuoteIdentifier(tableName_) +
      (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")") +
      " RETURNING " + SelectList();
  TTransaction transaction(*connection_, lockTimeout_);
  TResult result = connection_->Exec(sql, params);
  transaction.Commit();
  if (!Windowed()) {
    ReadInto(result, 0, rows_);
    ids_.push_back(nextId_++);
    return rows_.Count() - 1;
  }
  if (counted_ >= 0) ++counted_;
  return Place(KeyAt(result, 0));
}

void TPGDataSet::InternalDelete(int index) {
  if (!writable_) DatabaseError("Cannot modify a read-only dataset", this);
  const Row stored = StoredRow(index);
  try {
    if (stored.Gone) RowRefused("delete", index, stored);
    std::vector<TParam> params;
    const std::string sql =
        "DELETE FROM " + QuoteIdentifier(tableName_) + " WHERE " + RowCondition(stored, params);
    TTransaction transaction(*connection_, lockTimeout_);
    if (connection_->Exec(sql, params).Affected() == 0) RowRefused("delete", index, stored);
    transaction.Commit();
  } catch (TRowRefused& refused) {
    DatabaseError(refused.Message, this);
  } catch (EDatabaseError& e) {
    DatabaseError("Cannot delete record " + std::to_string(index + 1) + " of " + TableText() +
                      ": " + e.Message(),
                  this);
  }
  if (Windowed()) {
    map_.Erase(index);
    if (counted_ > 0) --counted_;
    ForgetWindows();
  } else {
    rows_.Erase(index);
    ids_.erase(ids_.begin() + index);
  }
}

void TPGDataSet::RowRefused(const char* action, int index, const Row& row) {
  std::vector<TParam> params;
  std::string where;
  std::string key;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].Key) {
      TParam value = pg::WriteValue(row.Values[i], columns_[i].Type.Type);
      key += (key.empty() ? "" : ", ") + columns_[i].Name + " " + value.value_or("NULL");
      where += (where.empty() ? "" : " AND ") + QuoteIdentifier(columns_[i].Name) + " = " +
               Placeholder(params, value);
    }
  const char* how = "deleted";
  try {
    if (connection_
            ->Exec("SELECT 1 FROM " + QuoteIdentifier(tableName_) + " WHERE " + where, params)
            .Rows() > 0)
      how = "changed";
  } catch (const EDatabaseError&) {
  }
  throw TRowRefused{std::string("Cannot ") + action + " record " + std::to_string(index + 1) +
                    " (" + key + ") of " + TableText() + ": another user " + how +
                    " it since it was read; refresh to see the current data"};
}

}  // namespace vcl
