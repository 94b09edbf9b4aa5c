/*
 * Presents a PostgreSQL table or the result of a query as a data set. Queries and tables that are
 * not windowed are held whole in rows_; a windowed table is read in blocks of windowRows_ rows,
 * with map_ tying each position to its integer key. Reads go through Stored to the raw server
 * results and are decoded one value at a time. Writes lock the row, compare it with what was read,
 * and take the stored row back through RETURNING. Opening fills columns_, whose order the field
 * definitions, select lists and results share.
 */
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
// When this many windows are held, adding another drops the one at the back of the list, the least
// recently used.
constexpr std::size_t kWindowsKept = 8;
// A scan reading on past what it read asks for up to this many windows at a
// time (1, 2, 4, ...): fewer round trips, and the first window comes alone.
constexpr int kMostWindowsAhead = 4;
// The most keys one mapping query asks for. With an empty map, a window starting at position
// 200,000 takes four queries: three of 65,536 keys and one of 3,392.
constexpr int kKeysAtATime = 65536;

// A write refused because the row is not as it was read; the message is whole.
struct TRowRefused {
  std::string Message;
};

// Numbers the parameter by the list's new size, so the first value gives $1. SQL text and params
// must grow together; reordering either one breaks the match.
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

// Closing has to happen here: once the base destructor runs, virtual calls no longer reach this
// class, and connection_ is gone.
TPGDataSet::~TPGDataSet() {
  Destroying();
  Close();
}

// ---- Properties ----

void TPGDataSet::SetConnectionString(const std::string& value) {
  SetWhileInactive(connectionString_, value, "ConnectionString");
}

void TPGDataSet::SetTableName(const std::string& name) {
  SetWhileInactive(tableName_, name, "TableName");
}

void TPGDataSet::SetSQL(const std::string& sql) {
  SetWhileInactive(sql_, sql, "SQL");
}

// Negative values become 0, which PostgreSQL takes as no time limit. Each transaction reads the
// value as it starts, so a change applies from the next one.
void TPGDataSet::SetLockTimeout(int milliseconds) {
  lockTimeout_ = std::max(milliseconds, 0);
}

// At least 1, because WindowFor divides by it.
void TPGDataSet::SetWindowRows(int rows) {
  SetWhileInactive(windowRows_, std::max(rows, 1), "WindowRows");
}

std::string TPGDataSet::TableText() const {
  return "table '" + tableName_ + "'";
}

// ---- Opening ----

void TPGDataSet::InternalOpen() {
  if (connectionString_.empty()) DatabaseError("ConnectionString is not set", this);
  // The two tests are equal when both texts are empty or both are set; exactly one of them must be
  // given.
  if (tableName_.empty() == sql_.empty())
    DatabaseError(
        tableName_.empty() ? "Neither TableName nor SQL is set" : "Set TableName or SQL, not both",
        this);
  // Whatever fails below, InternalClose runs before the error leaves, so no half-described columns
  // or open connection remain.
  try {
    connection_->Open(connectionString_);
    if (!tableName_.empty()) {
      DescribeTable();
      if (!Windowed()) ReadWhole();
    } else {
      // The query runs in a read-only transaction: it cannot write.
      TTransaction reading(*connection_, lockTimeout_);
      connection_->Exec("SET TRANSACTION READ ONLY");
      auto result = std::make_shared<const TResult>(connection_->Exec(sql_));
      DescribeQuery(*result);
      // The false goes with the text format Exec uses here; results from ExecRows are binary and
      // go with true. Decode picks its reader by this.
      rows_.Reset(columns_.size(), false);
      AppendRows(result);
      reading.Commit();
    }
    ForgetCurrent();
  } catch (EDatabaseError& e) {
    InternalClose();
    DatabaseError(e.Message(), this);
  } catch (...) {
    InternalClose();
    throw;
  }
}

// Also runs after a failed open, so it has to cope with state that is only partly filled.
void TPGDataSet::InternalClose() {
  rows_.Reset(0, true);
  ids_.clear();
  ForgetWindows();
  map_.Clear();
  counted_ = -1;
  columns_.clear();
  keyColumn_ = -1;
  writable_ = false;
  // ForgetWindows has just sized these two lists by the old columns, so they are emptied only now.
  current_.clear();
  readFor_.clear();
  editing_.Reset(0, true);
  editIndex_ = -1;
  connection_->Close();
}

// Looks the table up in the catalog, then reads its columns in table order, filling FieldDefs and
// columns_ side by side so that one index serves both. Finally it decides from the kind of table
// and its primary key whether rows can be written and found by an integer key.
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
  // With persistent fields present, only the columns they name are read; with none, all of them
  // are.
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
      // The index is taken before the push_back below, so it is the place this column is about to
      // get.
      if (column.Type.Type == ftSmallint || column.Type.Type == ftInteger ||
          column.Type.Type == ftLargeint)
        integerKey = static_cast<int>(columns_.size());
    }
    // A value is demanded only where the server would not supply one itself through a default, an
    // identity or a generated expression.
    const bool required = info.Value(r, 3) == "t" && info.Value(r, 4) != "t" && !generated;
    FieldDefs().Add(name, column.Type.Type, column.Type.Size, required).Precision =
        column.Type.Precision;
    columns_.push_back(std::move(column));
  }
  const bool isTable = kind == "r" || kind == "p";
  // Finding rows by position needs a single integer key. A primary key over two integer columns
  // counts keys as 2 and gives -1.
  keyColumn_ = isTable && !keyMissing && keys == 1 ? integerKey : -1;
  // Updates and deletes find their row by its primary key, so a table without one, or with part of
  // it left out, is read-only.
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
    // Field names must differ even if the query repeats one: three columns called a become a, a_2
    // and a_3.
    for (int n = 2; FieldDefs().IndexOf(name) >= 0; ++n)
      name = column.Name + "_" + std::to_string(n);
    FieldDefs().Add(name, column.Type.Type, column.Type.Size).Precision = column.Type.Precision;
    columns_.push_back(std::move(column));
  }
  keyColumn_ = -1;
  writable_ = false;
}

// Result column i is columns_[i] in every statement built with this list; anything selected in
// addition has to come after it.
std::string TPGDataSet::SelectList() const {
  std::string list;
  for (const Column& c : columns_)
    list += (list.empty() ? "" : ", ") + pg::SelectExpression(QuoteIdentifier(c.Name), c.Type);
  return list;
}

std::string TPGDataSet::KeyOrder() const {
  std::string order;
  for (const Column& c : columns_)
    if (c.Key) order += (order.empty() ? "" : ", ") + QuoteIdentifier(c.Name);
  return order;
}

// ---- Rows ----

void TPGDataSet::TRows::Reset(std::size_t width, bool table) {
  width_ = width;
  table_ = table;
  results_.clear();
  rows_.clear();
  goneKeys_.clear();
}

// A negative Row marks a record that has gone from the server. Its key is kept in goneKeys_ at -1
// - Row, so -1 means entry 0 and -2 entry 1; every other column reads as null.
bool TPGDataSet::TRows::IsNull(int row, std::size_t column) const {
  const TRef ref = rows_[Pos(row)];
  if (ref.Row < 0) return column != goneKeyColumn_;
  return results_[ref.Result]->IsNull(ref.Row, static_cast<int>(column));
}

std::string_view TPGDataSet::TRows::Bytes(int row, std::size_t column) const {
  const TRef ref = rows_[Pos(row)];
  if (ref.Row < 0)
    return column == goneKeyColumn_ ? goneKeys_[static_cast<std::size_t>(-1 - ref.Row)]
                                    : std::string_view();
  return results_[ref.Result]->Value(ref.Row, static_cast<int>(column));
}

// Compares raw bytes, so both sides must be in the same format. Only the first width_ columns
// count, which leaves out the xmin that LockUnchanged selects behind them.
bool TPGDataSet::TRows::SameAs(int row, const TResult& result, int resultRow) const {
  if (Gone(row)) return false;
  for (std::size_t i = 0; i < width_; ++i) {
    const int c = static_cast<int>(i);
    const bool null = IsNull(row, i);
    if (null != result.IsNull(resultRow, c) ||
        (!null && Bytes(row, i) != result.Value(resultRow, c)))
      return false;
  }
  return true;
}

// Shares the underlying result instead of copying its bytes, so the row stays readable after the
// window it came from is dropped.
void TPGDataSet::TRows::AppendFrom(const TRows& from, int row) {
  const TRef ref = from.rows_[Pos(row)];
  if (ref.Row < 0)
    AppendGone(from.goneKeyColumn_, from.goneKeys_[static_cast<std::size_t>(-1 - ref.Row)]);
  else
    Append(from.results_[ref.Result], ref.Row);
}

// Comparing with the last result is enough to store it once for a whole run of rows, since a
// result's rows are appended one after another.
std::uint32_t TPGDataSet::TRows::Keep(const std::shared_ptr<const TResult>& result) {
  if (results_.empty() || results_.back() != result) results_.push_back(result);
  return static_cast<std::uint32_t>(results_.size() - 1);
}

void TPGDataSet::TRows::Append(const std::shared_ptr<const TResult>& result, int row) {
  rows_.push_back(TRef{Keep(result), row});
}

void TPGDataSet::TRows::AppendGone(std::size_t keyColumn, std::string key) {
  goneKeyColumn_ = keyColumn;
  goneKeys_.push_back(std::move(key));
  // The key is already in the list, so the first gone row gets -1, never 0, which would be a real
  // result row.
  rows_.push_back(TRef{0, -static_cast<int>(goneKeys_.size())});
}

void TPGDataSet::TRows::Replace(int row, const std::shared_ptr<const TResult>& result,
                                int resultRow) {
  rows_[Pos(row)] = TRef{Keep(result), resultRow};
}

std::shared_ptr<const TResult> TPGDataSet::ExecRows(const std::string& sql,
                                                    const std::vector<TParam>& params) const {
  return std::make_shared<const TResult>(connection_->Exec(sql, params, pg::TResultFormat::Binary));
}

// ids_ grows in step with rows_ and supplies the bookmarks of rows that are not windowed.
// Numbering goes on across refreshes, so an old bookmark cannot land on a different row.
void TPGDataSet::AppendRows(const std::shared_ptr<const TResult>& result) {
  rows_.Reserve(static_cast<std::size_t>(rows_.Count() + result->Rows()));
  for (int r = 0; r < result->Rows(); ++r) {
    rows_.Append(result, r);
    ids_.push_back(nextId_++);
  }
}

TFieldValue TPGDataSet::Decode(const TRows& rows, int row, std::size_t column) const {
  if (rows.IsNull(row, column)) return TFieldValue();
  const std::string_view bytes = rows.Bytes(row, column);
  return rows.Binary() ? pg::ReadBinaryValue(bytes, columns_[column].Type)
                       : pg::ReadValue(bytes, columns_[column].Type);
}

TPGDataSet::Row TPGDataSet::Convert(const TRows& rows, int row) const {
  Row converted{TRecordBuffer(columns_.size()), rows.Gone(row)};
  for (std::size_t i = 0; i < columns_.size(); ++i) converted.Values[i] = Decode(rows, row, i);
  return converted;
}

// Relies on the result being selected with SelectList, which puts the key at keyColumn_, and on
// its binary format.
std::int64_t TPGDataSet::KeyAt(const TResult& result, int row) const {
  return result.IsNull(row, keyColumn_) ? 0 : pg::ReadBinaryInteger(result.Value(row, keyColumn_));
}

void TPGDataSet::ReadWhole() {
  std::string sql = "SELECT " + SelectList() + " FROM " + QuoteIdentifier(tableName_);
  if (std::string order = KeyOrder(); !order.empty()) sql += " ORDER BY " + order;
  // The rows are fetched before the old ones are cleared, so a failed read leaves the old ones in
  // place.
  auto result = ExecRows(sql);
  ForgetCurrent();
  rows_.Reset(columns_.size(), true);
  ids_.clear();
  AppendRows(result);
}

// A windowed table only forgets what it knows and is read again when next asked. Other tables and
// queries are read at once; a query's columns are not described anew.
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
  auto result = std::make_shared<const TResult>(connection_->Exec(sql_));
  ForgetCurrent();
  rows_.Reset(columns_.size(), false);
  ids_.clear();
  AppendRows(result);
  reading.Commit();
}

TField* TPGDataSet::CreateField(const TFieldDef& def) {
  TField* field = TDataSet::CreateField(def);
  int index = FieldDefs().IndexOf(def.Name);
  // Columns the server does not let be written, such as generated ones, give read-only fields.
  if (index >= 0 && columns_[static_cast<std::size_t>(index)].Type.ReadOnly)
    field->SetReadOnly(true);
  return field;
}

// ---- Windows ----

std::int64_t TPGDataSet::KeyOf(const Row& row) const {
  const TFieldValue& key = row.Values[static_cast<std::size_t>(keyColumn_)];
  return key.IsInt() ? key.Int() : 0;
}

// Ends every reference into a window, and puts reading ahead back to one window. The key map
// stays, so positions are unchanged.
void TPGDataSet::ForgetWindows() const {
  windows_.clear();
  windowsAhead_ = 1;
  ForgetCurrent();
}

void TPGDataSet::ForgetCurrent() const {
  current_.resize(columns_.size());
  // No record has index -1, so every column is decoded afresh on its next read.
  readFor_.assign(columns_.size(), -1);
}

// Appends up to limit keys that follow the last one mapped, and returns whether any came. Fewer
// than limit means the table has ended; if exactly limit arrive, it takes one more query,
// returning none, to find that out.
bool TPGDataSet::MapMore(int limit) const {
  if (map_.Complete()) return false;
  const std::string key = QuoteIdentifier(columns_[static_cast<std::size_t>(keyColumn_)].Name);
  TResult result = connection_->Exec(
      "SELECT " + key + "::int8 FROM " + QuoteIdentifier(tableName_) + " WHERE " + key +
          " > $1::int8 ORDER BY " + key + " LIMIT $2",
      {std::to_string(map_.Count() ? map_.LastRowid() : INT64_MIN), std::to_string(limit)},
      pg::TResultFormat::Binary);
  for (int r = 0; r < result.Rows(); ++r) map_.Append(pg::ReadBinaryInteger(result.Value(r, 0)));
  if (result.Rows() < limit) map_.SetComplete();
  return result.Rows() > 0;
}

// Afterwards a key that IndexOf does not find is not in the table as mapped, rather than merely
// not reached yet.
void TPGDataSet::MapPastKey(std::int64_t key) const {
  while (!map_.Complete() && (map_.Count() == 0 || map_.LastRowid() < key)) MapMore(kKeysAtATime);
}

// Returns the window holding a position, reading it if needed, and keeps the list in order of use.
// With 100 rows to a window, index 250 is in window 2, positions 200 to 299. The reference lasts
// until windows are added or forgotten.
const TPGDataSet::Window& TPGDataSet::WindowFor(int index) const {
  const int number = index / windowRows_;
  for (auto w = windows_.begin(); w != windows_.end(); ++w)
    if (w->Number == number) {
      // Splicing moves the list node itself, so no rows are copied.
      if (w != windows_.begin()) windows_.splice(windows_.begin(), windows_, w);
      return windows_.front();
    }
  ForgetCurrent();  // a record read again shows what the server has now
  Window& window = AddWindow(number, true);
  try {
    LoadWindow(window);
  } catch (...) {
    // A partly filled window left in the list would be taken for a loaded one next time.
    ForgetWindows();
    throw;
  }
  return window;
}

// Windows read ahead go in second place, behind the one asked for. At most three are added in one
// load and eight are kept, so making room never drops the window being filled.
TPGDataSet::Window& TPGDataSet::AddWindow(int number, bool first) const {
  if (windows_.size() >= kWindowsKept) windows_.pop_back();
  Window& window = *windows_.emplace(first ? windows_.begin() : std::next(windows_.begin()));
  window.Number = number;
  window.Rows.Reset(columns_.size(), true);
  window.Rows.Reserve(static_cast<std::size_t>(windowRows_));
  return window;
}

// Fills a window in up to three steps: map the keys before it, read the rows whose keys are
// already mapped, then read on past the map, which extends the map as well.
void TPGDataSet::LoadWindow(Window& window) const {
  const int first = window.Number * windowRows_, end = first + windowRows_;
  // Rows before the window are needed only for their positions, so just their keys are fetched.
  while (map_.Count() < first && MapMore(std::min(first - map_.Count(), kKeysAtATime))) {
  }
  const std::string key = QuoteIdentifier(columns_[static_cast<std::size_t>(keyColumn_)].Name);
  const std::string select = "SELECT " + SelectList() + " FROM " + QuoteIdentifier(tableName_);
  // Positions already mapped: their rows matched by key; a row that went
  // since shows as null, one that came between them is left out.
  const int mappedEnd = std::min(end, map_.Count());
  if (first < mappedEnd) {
    auto result =
        ExecRows(select + " WHERE " + key + " BETWEEN $1::int8 AND $2::int8 ORDER BY " + key,
                 {std::to_string(map_.Rowid(first)), std::to_string(map_.Rowid(mappedEnd - 1))});
    int r = 0;
    // Both sides ascend by key, so one pass pairs them. With 5, 7, 9 mapped and 5, 8, 9 returned,
    // 5 matches, 7 is marked gone because 8 is already larger, and 8 is skipped on the way to 9.
    for (int p = first; p < mappedEnd; ++p) {
      const std::int64_t expected = map_.Rowid(p);
      while (r < result->Rows() && KeyAt(*result, r) < expected) ++r;
      if (r < result->Rows() && KeyAt(*result, r) == expected) {
        window.Rows.Append(result, r++);
      } else {
        const auto keyColumn = static_cast<std::size_t>(keyColumn_);
        // The gone row keeps its place so that later positions do not shift, and keeps its key so
        // that a refused write can name it.
        window.Rows.AppendGone(keyColumn,
                               pg::BinaryInteger(expected, columns_[keyColumn].Type.Wire));
      }
    }
  }
  // The rest of the window is read on from the last key mapped; a window
  // wholly past it brings the windows after it along.
  if (mappedEnd < end && mappedEnd == map_.Count() && !map_.Complete()) {
    const bool pastTheMap = mappedEnd == first;
    const int windows = pastTheMap ? windowsAhead_ : 1;
    // With 100 rows to a window, a scan from the start asks for 100, 200, 400 and then 400 rows
    // each time.
    if (pastTheMap) windowsAhead_ = std::min(windowsAhead_ * 2, kMostWindowsAhead);
    // The unread rest of this window plus the whole windows ahead: with 130 keys mapped and the
    // window ending at 200, that is 70 rows.
    const int wanted = end - mappedEnd + (windows - 1) * windowRows_;
    auto result = ExecRows(
        select + " WHERE " + key + " > $1::int8 ORDER BY " + key + " LIMIT $2",
        {std::to_string(map_.Count() ? map_.LastRowid() : INT64_MIN), std::to_string(wanted)});
    Window* into = &window;
    for (int r = 0; r < result->Rows(); ++r) {
      // Before the append, map_.Count() is the position of row r. At 100 rows to a window,
      // reaching 200 while filling window 1 starts window 2.
      if (map_.Count() == (into->Number + 1) * windowRows_)
        into = &AddWindow(into->Number + 1, false);  // after the window asked for

      into->Rows.Append(result, r);
      map_.Append(KeyAt(*result, r));
    }
    if (result->Rows() < wanted) map_.SetComplete();
  }
}

// Returns the position of a key just written, adding it to the map if the server's keys did not
// already bring it. With 3, 5, 9 mapped to the end, 7 goes in at index 2. Windows are forgotten
// first because an insertion shifts the positions after it.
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
  // The count is asked for once and kept; -1 means not yet asked.
  if (counted_ < 0) {
    TResult count = connection_->Exec("SELECT count(*) FROM " + QuoteIdentifier(tableName_));
    counted_ = std::stoi(std::string(count.Value(0, 0)));
  }
  // Rows added by others can take the map past the kept count: 100 counted and 120 mapped gives
  // 120.
  return std::max(counted_, map_.Count());
}

bool TPGDataSet::InternalHasRecord(int index) const {
  if (index < 0) return false;
  if (!Windowed()) return index < rows_.Count();
  // Loading the window extends the map as far as this index or to the table's end, which settles
  // the answer without counting the table.
  if (index >= map_.Count() && !map_.Complete()) WindowFor(index);
  return index < map_.Count();
}

// Gives the rows holding a record and its place among them: index 250 with windows of 100 is row
// 50 of window 2. The pointer is good only until windows are next added or forgotten.
std::pair<const TPGDataSet::TRows*, int> TPGDataSet::Stored(int index) const {
  if (!Windowed()) return {&rows_, index};
  const Window& window = WindowFor(index);
  return {&window.Rows, index - window.Number * windowRows_};
}

TPGDataSet::Row TPGDataSet::StoredRow(int index) const {
  auto [rows, row] = Stored(index);
  return Convert(*rows, row);
}

// Decodes a value once and keeps it while the same record is read in that column. The returned
// reference is to that shared slot, so reading another record overwrites it.
const TFieldValue& TPGDataSet::InternalValue(int index, int column) {
  const auto c = static_cast<std::size_t>(column);
  if (readFor_[c] != index) {
    auto [rows, row] = Stored(index);  // may read a window, which forgets what was read
    current_[c] = Decode(*rows, row, c);
    // Marked only after Stored, which may reset all the marks by reading a window.
    readFor_[c] = index;
  }
  return current_[c];
}

const TRecordBuffer& TPGDataSet::InternalRecord(int index) {
  for (std::size_t i = 0; i < columns_.size(); ++i) InternalValue(index, static_cast<int>(i));
  return current_;
}

// ---- Bookmarks ----

std::int64_t TPGDataSet::InternalBookmark(int index) const {
  // A windowed row is known by its key, so its bookmark still finds it after a refresh; the others
  // use their running number.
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
  // RecNo counts from 1, so 0 or less means there is no current record to name.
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

std::string TPGDataSet::KeyCondition(const Row& row, std::vector<TParam>& params) const {
  std::string where;
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].Key)
      where += (where.empty() ? "" : " AND ") + QuoteIdentifier(columns_[i].Name) + " = " +
               Placeholder(params, pg::WriteValue(row.Values[i], columns_[i].Type.Type));
  return where;
}

// Locks the row on the server, refuses if any column read differs from the copy in read, and
// returns the condition for the write that follows. It must run inside a transaction, which holds
// the lock until its end.
std::string TPGDataSet::LockUnchanged(const char* action, int index, const TRows& read, int row,
                                      const Row& stored, std::vector<TParam>& params) {
  if (stored.Gone) RowRefused(action, index, stored);
  // The locking query has a parameter list of its own, numbered from $1; the condition returned
  // goes on from what the caller's params already hold.
  std::vector<TParam> keyParams;
  const std::string where = KeyCondition(stored, keyParams);
  auto now = ExecRows("SELECT " + SelectList() + ", xmin FROM " + QuoteIdentifier(tableName_) +
                          " WHERE " + where + " FOR UPDATE",
                      keyParams);
  if (now->Rows() == 0 || !read.SameAs(row, *now, 0)) RowRefused(action, index, stored);
  // xmin, the transaction that wrote this row version, was selected after the list and so sits at
  // index columns_.size().
  const auto version = pg::ReadBinaryInteger(now->Value(0, static_cast<int>(columns_.size())));
  std::string condition = KeyCondition(stored, params);
  return condition + " AND xmin = " + Placeholder(params, std::to_string(version)) + "::xid";
}

void TPGDataSet::InternalEdit(int index) {
  // What the edit starts from: a post is refused when the row is no longer so.
  auto [rows, row] = Stored(index);
  // The copy keeps the original values even if the window is dropped or the record read again
  // during the edit.
  editing_.Reset(columns_.size(), true);
  editing_.AppendFrom(*rows, row);
  editIndex_ = index;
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
  // Without an edit begun for this record, the row as now stored becomes the original to compare
  // with.
  if (editIndex_ != index) InternalEdit(index);
  const Row stored = Convert(editing_, 0);
  std::vector<TParam> params;
  std::string set;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // Only columns that differ from the original are written.
    if (columns_[i].Type.ReadOnly || values[i] == stored.Values[i]) continue;
    std::string value = Placeholder(params, pg::WriteValue(values[i], columns_[i].Type.Type));
    if (columns_[i].Type.Money) value += "::numeric";
    set += (set.empty() ? "" : ", ") + QuoteIdentifier(columns_[i].Name) + " = " + value;
  }
  // Nothing changed, so no statement is sent and no lock is taken.
  if (set.empty()) return index;
  TTransaction transaction(*connection_, lockTimeout_);
  const std::string where = LockUnchanged("post", index, editing_, 0, stored, params);
  auto result = ExecRows("UPDATE " + QuoteIdentifier(tableName_) + " SET " + set + " WHERE " +
                             where + " RETURNING " + SelectList(),
                         params);
  if (result->Rows() == 0) RowRefused("post", index, stored);
  transaction.Commit();
  // Forgotten only after the commit: a refused or failed post keeps the original, so a second try
  // is still compared with it.
  editIndex_ = -1;
  editing_.Reset(columns_.size(), true);
  ForgetCurrent();
  if (!Windowed()) {
    // RETURNING uses the same select list, so the result replaces the row as the server stored it,
    // generated columns included.
    rows_.Replace(index, result, 0);
    return index;
  }
  const std::int64_t key = KeyAt(*result, 0);
  if (key == KeyOf(stored)) {
    ForgetWindows();
    return index;
  }
  // A new key moves the row. With keys 1, 2, 3 mapped to the end, changing 2 to 9 leaves 1, 3 and
  // places it at index 2.
  map_.Erase(index);
  return Place(key);
}

int TPGDataSet::Insert(const TRecordBuffer& values) {
  std::vector<TParam> params;
  std::string names, marks;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // Null values are left out so that the server's defaults apply; if all are null, the statement
    // becomes DEFAULT VALUES.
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
  auto result = ExecRows(sql, params);
  transaction.Commit();
  if (!Windowed()) {
    // The new row goes last, whatever its key; the next full read puts it in key order.
    AppendRows(result);
    return rows_.Count() - 1;
  }
  // A count not yet asked for stays -1, and will include the new row when it is.
  if (counted_ >= 0) ++counted_;
  return Place(KeyAt(*result, 0));
}

void TPGDataSet::InternalDelete(int index) {
  if (!writable_) DatabaseError("Cannot modify a read-only dataset", this);
  auto [rows, row] = Stored(index);
  // Copied, because the key is still needed for the conditions and messages; rows itself must stay
  // valid until LockUnchanged has compared it.
  const Row stored = Convert(*rows, row);
  try {
    std::vector<TParam> params;
    TTransaction transaction(*connection_, lockTimeout_);
    const std::string where = LockUnchanged("delete", index, *rows, row, stored, params);
    if (connection_->Exec("DELETE FROM " + QuoteIdentifier(tableName_) + " WHERE " + where, params)
            .Affected() == 0)
      RowRefused("delete", index, stored);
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
    // Every later position has moved down by one, so the windows no longer match the map.
    ForgetWindows();
  } else {
    ForgetCurrent();
    rows_.Erase(index);
    // Erased at the same index as the row, to keep the bookmarks in step.
    ids_.erase(ids_.begin() + index);
  }
}

// Builds the refusal and throws it, never returning. It looks the key up once more to tell a
// changed row from a deleted one, and the throw makes the caller's open transaction roll back.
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
