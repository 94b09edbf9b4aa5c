/*
 * Serves the rows of one SQLite table or query as a dataset. Opening describes the columns, then
 * either prepares reading in windows, for a table whose rowid can be named, or loads all rows into
 * rows_. In windowed mode map_ ties positions to rowids and windows_ holds the stored cells;
 * asking for a record makes WindowFor fill both as needed. Field reads go through StoredRow and
 * are converted into current_. A write finds its row by rowid and hash, reads the result back
 * before committing, and then drops the windows and converted values, because positions may have
 * shifted.
 */
#include "datasets/sqlite/SQLiteDataSet.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>

#include "datasets/sqlite/SQLiteDb.h"
#include "datasets/sqlite/SQLiteTypes.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/sysutils/SysUtils.h"

namespace vcl {

using sqlite::QuoteIdentifier;
using sqlite::TStatement;
using sqlite::TTransaction;

VCL_REGISTER(TSQLiteDataSet);

namespace {
// A write refused because the row is not as it was read; the message is whole.
struct TRowRefused {
  std::string Message;
};
}  // namespace

// The defaults equal the initial values of the members, such as 5000 for busyTimeout_; the two
// have to change together.
void TSQLiteDataSet::DescribeProperties(TPropertyTable& t) {
  t.String("DatabaseName", &Self::DatabaseName, &Self::SetDatabaseName).Default("");
  t.String("TableName", &Self::TableName, &Self::SetTableName).Default("");
  t.String("SQL", &Self::SQL, &Self::SetSQL).Default("");
  t.Int("BusyTimeout", &Self::BusyTimeout, &Self::SetBusyTimeout).Default(5000);
}

// The connection object exists, unopened, for the whole life of the dataset, so the code here
// tests IsOpen rather than a null pointer.
TSQLiteDataSet::TSQLiteDataSet(TComponent* owner)
    : TDataSet(owner), connection_(std::make_unique<sqlite::TConnection>()) {}

TSQLiteDataSet::~TSQLiteDataSet() {
  // The rows and the connection go with this object; close while they exist.
  Destroying();
  Close();
}

// ---- Properties ----

void TSQLiteDataSet::SetDatabaseName(const std::string& name) {
  SetWhileInactive(databaseName_, name, "DatabaseName");
}

void TSQLiteDataSet::SetTableName(const std::string& name) {
  SetWhileInactive(tableName_, name, "TableName");
}

void TSQLiteDataSet::SetSQL(const std::string& sql) {
  SetWhileInactive(sql_, sql, "SQL");
}

void TSQLiteDataSet::SetWindowRows(int rows) {
  SetWhileInactive(windowRows_, std::max(rows, 1), "WindowRows");
}

// May be called while rows are shown: the new budget goes straight to the window cache. A negative
// size becomes 0.
void TSQLiteDataSet::SetCacheBytes(std::int64_t bytes) {
  cacheBytes_ = std::max<std::int64_t>(bytes, 0);
  windows_.SetBudgetBytes(static_cast<std::size_t>(cacheBytes_));
}

// The value is kept for the next Open and also applied at once to an open connection. Negative
// values become 0, with which SQLite does not wait for a lock at all.
void TSQLiteDataSet::SetBusyTimeout(int milliseconds) {
  busyTimeout_ = std::max(milliseconds, 0);
  if (connection_->IsOpen()) sqlite3_busy_timeout(connection_->Handle(), busyTimeout_);
}

std::string TSQLiteDataSet::TableText() const {
  return "table '" + tableName_ + "'";
}

// ---- Opening ----

void TSQLiteDataSet::InternalOpen() {
  if (databaseName_.empty()) DatabaseError("DatabaseName is not set", this);
  // The two tests are equal when both names are empty or both are set; either way it is unclear
  // what to read, and the message tells the cases apart.
  if (tableName_.empty() == sql_.empty())
    DatabaseError(
        tableName_.empty() ? "Neither TableName nor SQL is set" : "Set TableName or SQL, not both",
        this);
  try {
    // A query opens the file read-only whatever ReadOnly() says, because its rows can't be written
    // back.
    connection_->Open(databaseName_, ReadOnly() || !sql_.empty(), busyTimeout_);
    // The hash function has to exist on this connection before UPDATE or DELETE is prepared, since
    // their WHERE clauses call it.
    sqlite::RegisterRowHashFunction(connection_->Handle());
    if (!tableName_.empty()) {
      DescribeTable();
      LoadRows();
    } else {
      DescribeQuery();
    }
  } catch (EDatabaseError& e) {
    // A failure can come after the connection is open and some columns are described, so
    // everything is undone before the error goes on. InternalClose copes with such a half-opened
    // state.
    InternalClose();
    DatabaseError(e.Message(), this);
  } catch (...) {
    InternalClose();
    throw;
  }
}

void TSQLiteDataSet::InternalClose() {
  rows_.Reset(0);
  // The kept statements belong to the connection, so they are released before it is closed below.
  rowsAfter_.reset();
  rowsBetween_.reset();
  rowidsAfter_.reset();
  windowed_ = false;
  ForgetWindows();
  map_.Clear();
  columns_.clear();
  // Runs after columns_ is cleared, so the converted-value buffers shrink to no columns too.
  ForgetCurrent();
  connection_->Close();
  writable_ = false;
}

// Finds the columns from SQLite's own schema tables and decides three things: how the rowid can be
// selected, which column (if any) already carries it, and whether the table can be written.
void TSQLiteDataSet::DescribeTable() {
  TStatement kind(*connection_,
                  "SELECT name, type, wr FROM pragma_table_list "
                  "WHERE schema = 'main' AND name = ?1 COLLATE NOCASE");
  kind.BindText(1, tableName_);
  if (!kind.Step())
    throw EDatabaseError("Table '" + tableName_ + "' not found in database '" + databaseName_ +
                         "'");
  std::string type = reinterpret_cast<const char*>(sqlite3_column_text(kind.Handle(), 1));
  // Views, virtual tables and WITHOUT ROWID tables (wr is 1) get false here. They end up with an
  // empty rowidName_ and so are read whole and can't be edited.
  bool hasRowid = type == "table" && sqlite3_column_int(kind.Handle(), 2) == 0;

  struct TTableColumn {
    std::string Name, DeclaredType;
    bool NotNull, HasDefault, Generated, Key;
  };
  std::vector<TTableColumn> table;
  // In SQLite's table_xinfo, hidden is 1 for the hidden columns of a virtual table, which are left
  // out, and 2 or 3 for generated columns, which are shown but not written.
  TStatement info(*connection_,
                  "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk, hidden "
                  "FROM pragma_table_xinfo(?1, 'main') WHERE hidden <> 1");
  info.BindText(1, tableName_);
  while (info.Step()) {
    sqlite3_stmt* st = info.Handle();
    const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // Index 5 (hidden) comes before index 4 (pk) because the struct lists Generated before Key.
    // The pk value is the column's place in the primary key counting from 1, so anything above 0
    // is a key column.
    table.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                     declared ? declared : "", sqlite3_column_int(st, 2) != 0,
                     sqlite3_column_int(st, 3) != 0, sqlite3_column_int(st, 5) != 0,
                     sqlite3_column_int(st, 4) > 0});
  }
  // An INTEGER PRIMARY KEY holds the rowid itself.
  auto keys =
      std::count_if(table.begin(), table.end(), [](const TTableColumn& c) { return c.Key; });
  // The type has to be exactly INTEGER and the key a single column. INT PRIMARY KEY, or an INTEGER
  // that is part of a two-column key, is an ordinary column to SQLite and doesn't hold the rowid.
  auto isRowidAlias = [&](const TTableColumn& c) {
    return hasRowid && keys == 1 && c.Key && UpperCase(Trim(c.DeclaredType)) == "INTEGER";
  };
  // A real column named like one of SQLite's rowid names hides it, so the first free name is
  // taken: a table with a column "rowid" uses "_rowid_". If all three are taken the name stays
  // empty and the table is treated as having no rowid.
  rowidName_.clear();
  if (hasRowid)
    for (const char* candidate : {"rowid", "_rowid_", "oid"})
      if (std::none_of(table.begin(), table.end(),
                       [&](const TTableColumn& c) { return SameName(c.Name, candidate); })) {
        rowidName_ = candidate;
        break;
      }

  // With persistent fields only their columns are read and written.
  auto wanted = [&](const TTableColumn& c) {
    return PersistentFields().empty() ||
           std::any_of(PersistentFields().begin(), PersistentFields().end(),
                       [&](const TField* f) { return SameName(f->FieldName(), c.Name); });
  };
  // A column's place in FieldDefs is also its place in columns_. CreateField and the parameter
  // binding in UpdateRow and InsertRow rely on this, so the two lists are filled together.
  FieldDefs().Clear();
  columns_.clear();
  rowidAlias_ = -1;
  for (const TTableColumn& c : table) {
    if (!wanted(c)) continue;
    sqlite::TColumnType mapped = sqlite::MapDeclaredType(c.DeclaredType);
    Column column;
    column.Name = c.Name;
    column.ReadType = mapped.Type;
    column.IsRowidAlias = isRowidAlias(c);
    column.ReadOnly = c.Generated || UpperCase(c.DeclaredType).find("BLOB") != std::string::npos;
    // A NOT NULL column must be given a value, unless SQLite supplies one.
    bool required = c.NotNull && !c.HasDefault && !c.Generated && !column.IsRowidAlias;
    FieldDefs().Add(c.Name, mapped.Type, mapped.Size, required).Precision = mapped.Precision;
    // The size before push_back is the index this column is about to get. If persistent fields
    // leave the key column out, rowidAlias_ stays -1 and the rowid is selected as an extra column.
    if (column.IsRowidAlias && !rowidName_.empty()) rowidAlias_ = static_cast<int>(columns_.size());
    columns_.push_back(std::move(column));
  }
  writable_ = !ReadOnly() && !rowidName_.empty() && !connection_->IsReadOnly();
}

// Two checks are made. The guard refuses forbidden actions while the text is being prepared, and
// such a failure is reported as the refusal; other errors, such as a syntax error, keep SQLite's
// message. The prepared statement must then also report itself read-only.
std::unique_ptr<TStatement> TSQLiteDataSet::PrepareQuery() {
  const char* const refusal = "SQL must be a query that only reads";
  sqlite::TReadingOnly reading(*connection_);
  std::unique_ptr<TStatement> query;
  try {
    query = std::make_unique<TStatement>(*connection_, sql_);
  } catch (const EDatabaseError&) {
    if (reading.Refused()) throw EDatabaseError(refusal);
    throw;
  }
  if (!query->IsReadOnly()) throw EDatabaseError(refusal);
  return query;
}

void TSQLiteDataSet::DescribeQuery() {
  std::unique_ptr<TStatement> prepared = PrepareQuery();
  TStatement& query = *prepared;
  int count = query.ColumnCount();
  if (count == 0) throw EDatabaseError("SQL returns no columns");
  columns_.clear();
  std::vector<sqlite::TColumnType> types;
  for (int i = 0; i < count; ++i) {
    // SQLite gives a declared type only for a result column taken directly from a table column. An
    // expression such as count(*) yields null here, and its type is settled from the data below.
    const char* declared = sqlite3_column_decltype(query.Handle(), i);
    Column column;
    column.Name = sqlite3_column_name(query.Handle(), i);
    sqlite::TColumnType mapped =
        declared ? sqlite::MapDeclaredType(declared) : sqlite::TColumnType{ftUnknown};
    column.ReadType = mapped.Type;
    columns_.push_back(std::move(column));
    types.push_back(mapped);
  }
  rows_.Reset(columns_.size());
  // Holds the storage class of the first value in each column that isn't null. SQLite's class
  // codes start at 1, so 0 can mean that none has been seen; this is why the rows are read before
  // the fields are defined.
  std::vector<int> firstClass(static_cast<std::size_t>(count), 0);
  while (query.Step()) {
    ReadRow(query.Handle(), false, rows_);
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (const sqlite::TCell& cell = rows_.Cell(rows_.Count() - 1, i);
          !firstClass[i] && cell.Class != SQLITE_NULL)
        firstClass[i] = cell.Class;
  }
  ForgetCurrent();
  FieldDefs().Clear();
  for (int i = 0; i < count; ++i) {
    auto index = static_cast<std::size_t>(i);
    sqlite::TColumnType type = types[index];
    if (type.Type == ftUnknown) type.Type = sqlite::TypeOfStorageClass(firstClass[index]);
    // Joins repeat names: the second "id" is "id_2".
    std::string name = columns_[index].Name;
    for (int n = 2; FieldDefs().IndexOf(name) >= 0; ++n)
      name = columns_[index].Name + "_" + std::to_string(n);
    FieldDefs().Add(name, type.Type, type.Size).Precision = type.Precision;
  }
  rowidName_.clear();
  rowidAlias_ = -1;
  writable_ = false;
}

// With no alias the rowid comes first, as in rowid, "a", "b"; with an alias it is already among
// the columns, as in "id", "a". ReadRow and RowidOf depend on this layout.
std::string TSQLiteDataSet::SelectList() const {
  std::string list = rowidName_.empty() || rowidAlias_ >= 0 ? "" : rowidName_;
  for (const Column& c : columns_) {
    if (!list.empty()) list += ", ";
    list += QuoteIdentifier(c.Name);
  }
  return list;
}

// The arguments follow columns_, the order in which ReadRow stores the cells, because the result
// is compared with the hash taken from the store. With persistent fields only the attached columns
// take part.
std::string TSQLiteDataSet::RowHashCall() const {
  std::string call = std::string(sqlite::kRowHashFunction) + "(";
  for (std::size_t i = 0; i < columns_.size(); ++i)
    call += (i ? ", " : "") + QuoteIdentifier(columns_[i].Name);
  return call + ")";
}

// Cells start at result column 1 when the rowid is selected separately, otherwise at 0. With an
// alias the rowid is known only once the cells are in, so it is set afterwards from that cell.
void TSQLiteDataSet::ReadRow(sqlite3_stmt* stmt, bool hasRowid, sqlite::TRowStore& rows) const {
  bool rowidSelected = hasRowid && rowidAlias_ < 0;
  int first = rowidSelected ? 1 : 0;
  // Each value is kept as stored; it is only used on this thread, before the next step.
  rows.Append(
      rowidSelected ? sqlite3_column_int64(stmt, 0) : 0, [&](std::size_t i, std::string& bytes) {
        return sqlite::ReadCell(sqlite3_column_value(stmt, first + static_cast<int>(i)), bytes);
      });
  int last = rows.Count() - 1;
  if (hasRowid && rowidAlias_ >= 0)
    rows.SetRowid(last, static_cast<std::int64_t>(
                            rows.Cell(last, static_cast<std::size_t>(rowidAlias_)).Bits));
}

// Reads the rowid without storing the row, which lets LoadWindow compare before it decides to keep
// it. The statement must select SelectList() for a table with a rowid.
std::int64_t TSQLiteDataSet::RowidOf(sqlite3_stmt* stmt) const {
  return sqlite3_column_int64(stmt, rowidAlias_ >= 0 ? rowidAlias_ : 0);
}

// The result points into rows_ or into a cached window, so use it at once: loading another window
// or a write can drop the one it points to.
TSQLiteDataSet::TStoredRow TSQLiteDataSet::StoredRow(int index) const {
  if (!windowed_) return {&rows_, index};
  const sqlite::TWindowCache::Window& window = WindowFor(index);
  return {&window.Rows, index - window.First};
}

TFieldValue TSQLiteDataSet::StoredValue(int index, std::size_t column) const {
  TStoredRow stored = StoredRow(index);
  const sqlite::TCell& cell = stored.Rows->Cell(stored.Row, column);
  return sqlite::CellValue(cell, stored.Rows->Bytes(cell), columns_[column].ReadType);
}

// For a windowed table the position must already be mapped; no window is read here.
std::int64_t TSQLiteDataSet::RowidAt(int index) const {
  return windowed_ ? map_.Rowid(index) : rows_.Rowid(index);
}

std::int64_t TSQLiteDataSet::RowHash(int index) const {
  TStoredRow stored = StoredRow(index);
  return stored.Rows->Hash(stored.Row);
}

// ---- Windows ----

void TSQLiteDataSet::PrepareWindows() {
  std::string from = " FROM " + QuoteIdentifier(tableName_) + " WHERE " + rowidName_;
  std::string order = " ORDER BY " + rowidName_;
  rowsAfter_ = std::make_unique<TStatement>(
      *connection_, "SELECT " + SelectList() + from + " > ?1" + order + " LIMIT ?2");
  rowsBetween_ = std::make_unique<TStatement>(
      *connection_, "SELECT " + SelectList() + from + " BETWEEN ?1 AND ?2" + order);
  rowidsAfter_ = std::make_unique<TStatement>(
      *connection_, "SELECT " + rowidName_ + from + " > ?1" + order + " LIMIT ?2");
  windowed_ = true;
  windows_.Reset(windowRows_, static_cast<std::size_t>(cacheBytes_));
  lastWindow_ = nullptr;
  map_.Clear();
  counted_ = -1;
}

void TSQLiteDataSet::ForgetWindows() const {
  windows_.Clear();
  lastWindow_ = nullptr;
}

// Fewer rows than the limit means the end was reached. If 10 rows are left and the limit is 10,
// the call returns true and the map isn't yet complete; the next call reads 0, marks it complete
// and returns false.
bool TSQLiteDataSet::MapMore(int limit) const {
  if (map_.Complete()) return false;
  TStatement& select = *rowidsAfter_;
  select.Reset();
  select.BindInt(1, map_.Count() ? map_.LastRowid() : INT64_MIN);
  select.BindInt(2, limit);
  int read = 0;
  while (select.Step()) {
    map_.Append(sqlite3_column_int64(select.Handle(), 0));
    ++read;
  }
  if (read < limit) map_.SetComplete();
  return read > 0;
}

bool TSQLiteDataSet::MapThrough(int index) const {
  if (index < 0) return false;
  // Positions a window will read are mapped by reading that window.
  if (index >= map_.Count() && !map_.Complete()) WindowFor(index);
  return index < map_.Count();
}

void TSQLiteDataSet::MapPastRowid(std::int64_t rowid) const {
  while (!map_.Complete() && (map_.Count() == 0 || map_.LastRowid() < rowid)) MapMore(65536);
}

const sqlite::TWindowCache::Window& TSQLiteDataSet::WindowFor(int index) const {
  // Shortcut for a scan, where successive records mostly lie in the same window.
  if (lastWindow_ && windows_.Holds(*lastWindow_, index)) return *lastWindow_;
  int number = windows_.WindowOf(index);
  sqlite::TWindowCache::Window* window = windows_.Find(number);
  if (!window) {
    window = &windows_.Make(number, columns_.size());
    try {
      LoadWindow(*window);
    } catch (...) {
      // A half-filled window must not stay in the cache, as later reads would take it for whole.
      // All windows go, and lastWindow_ with them.
      ForgetWindows();
      throw;
    }
    windows_.Filled(*window);
  }
  lastWindow_ = window;
  return *window;
}

// Fills the window in up to three steps. Take a first of 1024 and 1024 rows a window: with 1500
// positions mapped, positions 1024 to 1499 are read by their known rowids and up to 548 more
// follow the last one. With nothing mapped, 1024 rowids are mapped first and then up to 1024 rows
// are read.
void TSQLiteDataSet::LoadWindow(sqlite::TWindowCache::Window& window) const {
  const int first = window.First, end = first + windows_.WindowRows();
  // Positions before the window are mapped by their rowids alone.
  while (map_.Count() < first && MapMore(std::min(first - map_.Count(), 65536))) {
  }
  auto nullRow = [](std::size_t, std::string&) { return sqlite::TCell(); };
  // The positions already mapped: their rows, matched by rowid; a row that
  // went since is shown as null, one that came between them is left out.
  int mappedEnd = std::min(end, map_.Count());
  if (first < mappedEnd) {
    TStatement& select = *rowsBetween_;
    select.Reset();
    select.BindInt(1, map_.Rowid(first));
    select.BindInt(2, map_.Rowid(mappedEnd - 1));
    bool more = select.Step();
    std::int64_t read = more ? RowidOf(select.Handle()) : 0;
    // Walks the mapped rowids and the rows of the file together, both ascending. If 5, 8, 9 are
    // mapped and the file now gives 5, 6, 9, then 5 matches, 6 is skipped, 8 becomes a null row
    // and 9 matches. Each position gets exactly one row, so index minus First keeps finding the
    // right one.
    for (int p = first; p < mappedEnd; ++p) {
      const std::int64_t expected = map_.Rowid(p);
      while (more && read < expected)
        if ((more = select.Step())) read = RowidOf(select.Handle());
      if (more && read == expected) {
        ReadRow(select.Handle(), true, window.Rows);
        window.Gone.push_back(false);
        if ((more = select.Step())) read = RowidOf(select.Handle());
      } else {
        window.Rows.Append(expected, nullRow);
        window.Gone.push_back(true);
      }
    }
  }
  // The rest of the window is read on from the last rowid mapped.
  if (mappedEnd < end && mappedEnd == map_.Count() && !map_.Complete()) {
    TStatement& select = *rowsAfter_;
    select.Reset();
    select.BindInt(1, map_.Count() ? map_.LastRowid() : INT64_MIN);
    select.BindInt(2, end - mappedEnd);
    int read = 0;
    while (select.Step()) {
      ReadRow(select.Handle(), true, window.Rows);
      window.Gone.push_back(false);
      // The map grows with the window, so the row at a new position and its rowid come from the
      // same read.
      map_.Append(window.Rows.Rowid(window.Rows.Count() - 1));
      ++read;
    }
    if (read < end - mappedEnd) map_.SetComplete();
  }
}

// The row is already written, so mapping up to its rowid may read it in; then its position is
// simply looked up. If the map already reached further, the rowid is inserted in order: with 1, 2,
// 5, 9 mapped, 7 goes to position 3 and 9 moves to 4. Windows are dropped because positions after
// it shift.
int TSQLiteDataSet::Place(std::int64_t rowid) {
  ForgetWindows();
  MapPastRowid(rowid);
  int index = map_.IndexOf(rowid);
  if (index >= 0) return index;
  index = map_.LowerBound(rowid);
  map_.Insert(index, rowid);
  return index;
}

int TSQLiteDataSet::InternalRecordCount() const {
  if (!windowed_) return rows_.Count();
  if (map_.Complete()) return map_.Count();
  if (counted_ < 0) {
    TStatement count(*connection_, "SELECT count(*) FROM " + QuoteIdentifier(tableName_));
    counted_ = count.Step() ? static_cast<int>(sqlite3_column_int64(count.Handle(), 0)) : 0;
  }
  // Rows added by other connections can make the map longer than the count taken earlier, so the
  // larger number is given.
  return std::max(counted_, map_.Count());
}

bool TSQLiteDataSet::InternalHasRecord(int index) const {
  if (!windowed_) return index >= 0 && index < rows_.Count();
  return MapThrough(index);
}

void TSQLiteDataSet::ForgetCurrent() {
  current_.assign(columns_.size(), TFieldValue());
  // No record has index -1, so each column is converted again at its next read.
  readFor_.assign(columns_.size(), -1);
}

void TSQLiteDataSet::ReadAll(TStatement& select, bool hasRowid, std::size_t expected) {
  // Rows go into a separate store and are swapped in at the end, so an error while reading leaves
  // the former rows in place.
  sqlite::TRowStore rows;
  rows.Reset(columns_.size());
  rows.Reserve(expected);
  while (select.Step()) ReadRow(select.Handle(), hasRowid, rows);
  rows_.Swap(rows);
  ForgetCurrent();
}

const TFieldValue& TSQLiteDataSet::InternalValue(int index, int column) {
  auto c = static_cast<std::size_t>(column);
  // The reference returned stays good until the same column is read for another record. readFor_
  // is set after the conversion, so a read that throws isn't remembered as done.
  if (readFor_[c] != index) {
    TStoredRow stored = StoredRow(index);
    const sqlite::TCell& cell = stored.Rows->Cell(stored.Row, c);
    const TFieldType type = columns_[c].ReadType;
    // A float read into a float field needs no conversion (the scan's case).
    if (cell.Class == SQLITE_FLOAT && (type == ftFloat || type == ftCurrency))
      current_[c] = std::bit_cast<double>(cell.Bits);
    else
      current_[c] = sqlite::CellValue(cell, stored.Rows->Bytes(cell), type);
    readFor_[c] = index;
  }
  return current_[c];
}

const TRecordBuffer& TSQLiteDataSet::InternalRecord(int index) {
  for (std::size_t i = 0; i < columns_.size(); ++i) InternalValue(index, static_cast<int>(i));
  return current_;
}

void TSQLiteDataSet::LoadRows() {
  ForgetCurrent();
  // A table with a usable rowid stops here without reading a row; the first window is loaded when
  // a record is asked for.
  if (!rowidName_.empty()) return PrepareWindows();
  std::string sql = "SELECT " + SelectList() + " FROM " + QuoteIdentifier(tableName_);
  // Counting first is cheap (no row is decoded) and saves growing the store.
  TStatement count(*connection_, "SELECT count(*) FROM " + QuoteIdentifier(tableName_));
  std::size_t expected =
      count.Step() ? static_cast<std::size_t>(sqlite3_column_int64(count.Handle(), 0)) : 0;
  TStatement select(*connection_, sql);
  ReadAll(select, !rowidName_.empty(), expected);
}

void TSQLiteDataSet::InternalRefresh() {
  if (!tableName_.empty()) return LoadRows();
  // The temporary statement lives until ReadAll returns. The former row count just sizes the new
  // store in advance.
  ReadAll(*PrepareQuery(), false, static_cast<std::size_t>(rows_.Count()));
}

TField* TSQLiteDataSet::CreateField(const TFieldDef& def) {
  TField* field = TDataSet::CreateField(def);
  int index = FieldDefs().IndexOf(def.Name);
  if (index >= 0 && columns_[static_cast<std::size_t>(index)].ReadOnly) field->SetReadOnly(true);
  return field;
}

// ---- Bookmarks ----

std::int64_t TSQLiteDataSet::Rowid() const {
  // RecNo counts from 1 and positions from 0.
  const int recNo = RecNo();
  return rowidName_.empty() || recNo <= 0 ? 0 : RowidAt(recNo - 1);
}

// Without a rowid the position itself is the bookmark, and InternalBookmarkIndex below checks it
// against the number of rows.
std::int64_t TSQLiteDataSet::InternalBookmark(int index) const {
  return rowidName_.empty() ? index : RowidAt(index);
}

int TSQLiteDataSet::InternalBookmarkIndex(std::int64_t bookmark) const {
  if (rowidName_.empty())
    return bookmark >= 0 && bookmark < rows_.Count() ? static_cast<int>(bookmark) : -1;
  MapPastRowid(bookmark);
  return map_.IndexOf(bookmark);
}

// ---- Writing ----

int TSQLiteDataSet::InternalPost(TPostKind kind, int index, const TRecordBuffer& values) {
  if (!writable_) DatabaseError("Cannot modify a read-only dataset", this);
  // The message is built from parts, for example "Cannot post record 3 of table 'items': "
  // followed by the error. TRowRefused is caught separately because its text already names the
  // record.
  const char* what =
      kind == TPostKind::Edit ? "Cannot post record " : "Cannot insert a record into ";
  try {
    return kind == TPostKind::Edit ? UpdateRow(index, values) : InsertRow(values);
  } catch (TRowRefused& refused) {
    DatabaseError(refused.Message, this);
  } catch (EDatabaseError& e) {
    std::string record = kind == TPostKind::Edit ? std::to_string(index + 1) + " of " : "";
    DatabaseError(what + record + TableText() + ": " + e.Message(), this);
  }
}

int TSQLiteDataSet::UpdateRow(int index, const TRecordBuffer& values) {
  std::vector<std::size_t> changed;
  // Values are compared after conversion to the column's read type, so a field left untouched
  // isn't written. With no change, no transaction is started.
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (!columns_[i].ReadOnly && values[i] != StoredValue(index, i)) changed.push_back(i);
  if (changed.empty()) return index;

  std::string sql = "UPDATE " + QuoteIdentifier(tableName_) + " SET ";
  for (std::size_t n = 0; n < changed.size(); ++n)
    sql += (n ? ", " : "") + QuoteIdentifier(columns_[changed[n]].Name) + " = ?" +
           std::to_string(n + 1);
  // With two changed columns, ?1 and ?2 are the new values, ?3 is the rowid and ?4 the hash.
  // Testing the hash inside the UPDATE leaves no gap between checking the row and writing it.
  int next = static_cast<int>(changed.size()) + 1;
  sql += " WHERE " + rowidName_ + " = ?" + std::to_string(next) + " AND " + RowHashCall() + " = ?" +
         std::to_string(next + 1);

  std::int64_t rowid = RowidAt(index);
  std::int64_t newRowid = rowid;
  TTransaction transaction(*connection_);
  TStatement update(*connection_, sql);
  for (std::size_t n = 0; n < changed.size(); ++n) {
    std::size_t i = changed[n];
    sqlite::BindValue(update, static_cast<int>(n + 1), values[i],
                      FieldDefs()[static_cast<int>(i)].DataType);
    // Editing the alias column moves the row to another rowid, and the row has to be read back
    // from there.
    if (columns_[i].IsRowidAlias && values[i].IsInt()) newRowid = values[i].Int();
  }
  update.BindInt(next, rowid);
  update.BindInt(next + 1, RowHash(index));
  update.Step();
  // No row matched both rowid and hash. The throw leaves before Commit.
  if (connection_->Changes() == 0) RowChanged("post", index, rowid);
  sqlite::TRowStore fresh = ReadBack(newRowid);
  transaction.Commit();
  ForgetCurrent();
  if (windowed_) {
    if (newRowid == rowid) {
      ForgetWindows();
      return index;
    }
    // The old position goes first, so that the one Place returns no longer counts it.
    map_.Erase(index);
    return Place(newRowid);
  }
  if (newRowid == rowid) {
    rows_.Replace(index, fresh, 0);
    return index;
  }
  rows_.Erase(index);
  return rows_.Place(fresh, 0);
}

int TSQLiteDataSet::InsertRow(const TRecordBuffer& values) {
  std::vector<std::size_t> given;
  // Null columns are left out of the INSERT rather than bound as null, so SQLite can apply a
  // default or number an INTEGER PRIMARY KEY. If none is left, DEFAULT VALUES is needed because
  // SQLite accepts no empty column list.
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (!columns_[i].ReadOnly && !values[i].IsNull()) given.push_back(i);
  std::string sql = "INSERT INTO " + QuoteIdentifier(tableName_);
  if (given.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (std::size_t n = 0; n < given.size(); ++n) {
      names += (n ? ", " : "") + QuoteIdentifier(columns_[given[n]].Name);
      marks += (n ? ", ?" : "?") + std::to_string(n + 1);
    }
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  TTransaction transaction(*connection_);
  TStatement insert(*connection_, sql);
  for (std::size_t n = 0; n < given.size(); ++n)
    sqlite::BindValue(insert, static_cast<int>(n + 1), values[given[n]],
                      FieldDefs()[static_cast<int>(given[n])].DataType);
  insert.Step();
  std::int64_t rowid = connection_->LastInsertRowid();
  sqlite::TRowStore fresh = ReadBack(rowid);
  transaction.Commit();
  ForgetCurrent();
  if (!windowed_) return rows_.Place(fresh, 0);
  // A count not yet taken stays -1; a later count(*) will include the new row by itself.
  if (counted_ >= 0) ++counted_;
  return Place(rowid);
}

void TSQLiteDataSet::InternalDelete(int index) {
  if (!writable_) DatabaseError("Cannot modify a read-only dataset", this);
  std::int64_t rowid = RowidAt(index);
  try {
    TTransaction transaction(*connection_);
    TStatement remove(*connection_, "DELETE FROM " + QuoteIdentifier(tableName_) + " WHERE " +
                                        rowidName_ + " = ?1 AND " + RowHashCall() + " = ?2");
    remove.BindInt(1, rowid);
    remove.BindInt(2, RowHash(index));
    remove.Step();
    if (connection_->Changes() == 0) RowChanged("delete", index, rowid);
    transaction.Commit();
  } catch (TRowRefused& refused) {
    DatabaseError(refused.Message, this);
  } catch (EDatabaseError& e) {
    DatabaseError("Cannot delete record " + std::to_string(index + 1) + " of " + TableText() +
                      ": " + e.Message(),
                  this);
  }
  // The bookkeeping follows the commit, so a refused or failed delete leaves map, count and
  // windows as they were.
  if (windowed_) {
    map_.Erase(index);
    if (counted_ > 0) --counted_;
    ForgetWindows();
  } else {
    rows_.Erase(index);
  }
  ForgetCurrent();
}

// Called inside the writer's transaction, so it sees the new row before the commit and the results
// of defaults, type affinity and triggers. The message starts in lower case because InternalPost
// puts its own text before it.
sqlite::TRowStore TSQLiteDataSet::ReadBack(std::int64_t rowid) {
  TStatement select(*connection_, "SELECT " + SelectList() + " FROM " +
                                      QuoteIdentifier(tableName_) + " WHERE " + rowidName_ +
                                      " = ?1");
  select.BindInt(1, rowid);
  if (!select.Step())
    throw EDatabaseError("the row written (rowid " + std::to_string(rowid) +
                         ") cannot be read back");
  sqlite::TRowStore row;
  row.Reset(columns_.size());
  ReadRow(select.Handle(), true, row);
  return row;
}

// Runs in the caller's transaction and looks for the rowid alone: if it is still there, the values
// must have changed, otherwise the row is gone. It throws its own type so that the callers'
// EDatabaseError handlers don't add a second prefix.
void TSQLiteDataSet::RowChanged(const char* action, int index, std::int64_t rowid) {
  TStatement exists(*connection_, "SELECT 1 FROM " + QuoteIdentifier(tableName_) + " WHERE " +
                                      rowidName_ + " = ?1");
  exists.BindInt(1, rowid);
  const char* how = exists.Step() ? "changed" : "deleted";
  throw TRowRefused{std::string("Cannot ") + action + " record " + std::to_string(index + 1) +
                    " (rowid " + std::to_string(rowid) + ") of " + TableText() + ": another user " +
                    how + " it since it was read; refresh to see the current data"};
}

}  // namespace vcl
