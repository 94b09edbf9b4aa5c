// A table read in windows of a few records: navigation, positions, bookmarks
// and writes across window boundaries, other connections' changes between
// windows, statistics.
#include <string>
#include <vector>

#include "SQLiteFixture.h"
#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "vcl/classes/Strings.h"
#include "vcl/db/DataSource.h"

using namespace vcl;

namespace {

class SQLiteWindowsTest : public SQLiteTest {
 protected:
  // Rows 1..count with n = 10 * row; every gapEvery-th row skips 6 rowids.
  void CreateNumbers(int count, int gapEvery = 0) {
    std::string sql = "CREATE TABLE numbers (id INTEGER PRIMARY KEY, n INTEGER, s TEXT);";
    int id = 0;
    for (int i = 1; i <= count; ++i) {
      id += gapEvery && i % gapEvery == 0 ? 7 : 1;
      sql += "INSERT INTO numbers VALUES (" + std::to_string(id) + ", " + std::to_string(i * 10) +
             ", 'row " + std::to_string(i) + "');";
    }
    Exec(sql);
  }
  // By default only the two windows used last are kept.
  std::unique_ptr<TSQLiteDataSet> OpenWindowed(int windowRows, std::int64_t cacheBytes = 0) {
    auto ds = std::make_unique<TSQLiteDataSet>(nullptr);
    ds->SetDatabaseName(Path());
    ds->SetTableName("numbers");
    ds->SetWindowRows(windowRows);
    ds->SetCacheBytes(cacheBytes);
    ds->SetBusyTimeout(50);
    ds->Open();
    return ds;
  }
  static int N(TDataSet& ds) { return static_cast<int>(ds.FieldByName("n")->AsInteger()); }
  // Every n from the current record to the end.
  static std::vector<int> Forward(TDataSet& ds) {
    std::vector<int> ns;
    for (; !ds.Eof(); ds.Next()) ns.push_back(N(ds));
    return ns;
  }
};

std::vector<int> Tens(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i * 10);
  return v;
}

TEST_F(SQLiteWindowsTest, NavigationPositionsAndBookmarksCrossWindows) {
  CreateNumbers(40, 6);
  auto ds = OpenWindowed(3);
  EXPECT_EQ(Forward(*ds), Tens(1, 40));  // more windows than the cache holds
  EXPECT_EQ(ds->RecNo(), 40);
  EXPECT_EQ(ds->RecordCount(), 40);

  ds->First();
  EXPECT_EQ(N(*ds), 10);  // the first window again, after it was evicted
  ds->SetRecNo(29);
  EXPECT_EQ(N(*ds), 290);
  TBookmark at29 = ds->GetBookmark();
  EXPECT_EQ(ds->MoveBy(-100), -28);
  EXPECT_TRUE(ds->Bof());
  ds->Last();
  EXPECT_EQ(N(*ds), 400);
  ds->Prior();
  EXPECT_EQ(N(*ds), 390);
  ds->GotoBookmark(at29);
  EXPECT_EQ(ds->RecNo(), 29);
  EXPECT_EQ(N(*ds), 290);

  // A fresh dataset finds a bookmark far beyond what it has read.
  auto other = OpenWindowed(3);
  other->GotoBookmark(at29);
  EXPECT_EQ(other->RecNo(), 29);
  EXPECT_EQ(other->MoveBy(100), 11);
  EXPECT_TRUE(other->Eof());
  EXPECT_THROW(other->SetRecNo(41), EDatabaseError);
}

TEST_F(SQLiteWindowsTest, WritesAcrossWindowsKeepPositionsAndTheFile) {
  CreateNumbers(10);
  auto ds = OpenWindowed(3);
  ds->SetRecNo(5);  // window 1
  ds->Edit();
  ds->FieldByName("n")->SetAsInteger(55);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 5);
  EXPECT_EQ(Query("SELECT n FROM numbers WHERE id = 5"), "55");

  ds->SetRecNo(3);  // the last of window 0: the rest move up a position
  ds->Delete();
  EXPECT_EQ(N(*ds), 40);
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_EQ(ds->RecordCount(), 9);

  ds->Append();
  ds->FieldByName("n")->SetAsInteger(110);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 10);
  ds->SetRecNo(2);
  ds->Insert();  // a new row gets the next rowid, so it stands at the end
  ds->FieldByName("n")->SetAsInteger(120);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 11);

  // Moving a row's rowid moves its position.
  ds->First();
  ds->Edit();
  ds->FieldByName("id")->SetAsInteger(8000);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 11);
  ds->First();
  EXPECT_EQ(Forward(*ds), (std::vector<int>{20, 40, 55, 60, 70, 80, 90, 100, 110, 120, 10}));
  EXPECT_EQ(Query("SELECT count(*) FROM numbers"), "11");
}

TEST_F(SQLiteWindowsTest, OtherConnectionsChangesBetweenWindows) {
  CreateNumbers(12);
  auto ds = OpenWindowed(3);
  EXPECT_EQ(N(*ds), 10);  // only the first window is read
  Exec(
      "DELETE FROM numbers WHERE id IN (2, 7); INSERT INTO numbers VALUES (100, 1000, 'new');"
      "UPDATE numbers SET n = 99 WHERE id = 8;");

  // The first window was read before: it shows what it read; the rest is
  // read now, without the row deleted before it was reached.
  EXPECT_EQ(Forward(*ds), (std::vector<int>{10, 20, 30, 40, 50, 60, 99, 90, 100, 110, 120, 1000}));
  EXPECT_EQ(ds->RecordCount(), 12);

  // Writing the row another user deleted is refused and changes nothing.
  ds->SetRecNo(2);
  ds->Edit();
  ds->FieldByName("n")->SetAsInteger(21);
  EXPECT_THROW(ds->Post(), EDatabaseError);
  EXPECT_EQ(ds->State(), dsEdit);
  ds->Cancel();
  EXPECT_EQ(Query("SELECT count(*) FROM numbers WHERE id = 2"), "0");

  ds->Refresh();
  ds->First();
  EXPECT_EQ(Forward(*ds), (std::vector<int>{10, 30, 40, 50, 60, 99, 90, 100, 110, 120, 1000}));
}

// Windows stay while they fit the cache: a table that fits is read from the
// file once however often it is scanned (another connection's change shows
// after Refresh); one that does not is read again as it is reached.
TEST_F(SQLiteWindowsTest, TheCacheBudgetDecidesWhatASecondScanRereads) {
  CreateNumbers(40);
  auto fits = OpenWindowed(3, TSQLiteDataSet::kDefaultCacheBytes);
  auto tight = OpenWindowed(3, 0);
  EXPECT_EQ(Forward(*fits), Tens(1, 40));
  EXPECT_EQ(Forward(*tight), Tens(1, 40));
  Exec("UPDATE numbers SET n = 5 WHERE id = 1");
  fits->First();
  tight->First();
  EXPECT_EQ(N(*fits), 10);
  EXPECT_EQ(N(*tight), 5);
  EXPECT_EQ(Forward(*fits), Tens(1, 40));

  fits->Refresh();
  fits->First();
  EXPECT_EQ(N(*fits), 5);
  // A budget set on an open dataset applies from the next window on.
  fits->SetCacheBytes(0);
  Exec("UPDATE numbers SET n = 6 WHERE id = 1");
  EXPECT_EQ(Forward(*fits).back(), 400);
  fits->First();
  EXPECT_EQ(N(*fits), 6);
}

TEST_F(SQLiteWindowsTest, ARowDeletedAfterItsWindowWasDroppedShowsNullAndRefusesWrites) {
  CreateNumbers(40);
  auto ds = OpenWindowed(2);
  Forward(*ds);  // window 0 is long evicted; its rowids stay mapped
  Exec("DELETE FROM numbers WHERE id = 1");
  ds->First();
  EXPECT_TRUE(ds->FieldByName("n")->IsNull());
  ds->Next();
  EXPECT_EQ(N(*ds), 20);
  ds->Prior();
  EXPECT_THROW(ds->Delete(), EDatabaseError);
  EXPECT_EQ(ds->RecordCount(), 40);
}

TEST_F(SQLiteWindowsTest, LostUpdateIsRefusedInALaterWindow) {
  CreateNumbers(9);
  auto mine = OpenWindowed(2);
  auto theirs = OpenWindowed(2);
  mine->SetRecNo(8);
  theirs->SetRecNo(8);
  theirs->Edit();
  theirs->FieldByName("n")->SetAsInteger(81);
  theirs->Post();
  mine->Edit();
  mine->FieldByName("n")->SetAsInteger(82);
  EXPECT_THROW(mine->Post(), EDatabaseError);
  EXPECT_EQ(Query("SELECT n FROM numbers WHERE id = 8"), "81");
}

TEST_F(SQLiteWindowsTest, StatisticsAreTheSameWhateverTheWindow) {
  CreateNumbers(50, 4);
  std::vector<std::string> reports;
  for (int windowRows : {1, 7, 512}) {
    auto ds = OpenWindowed(windowRows);
    TDataSource source(nullptr);
    source.SetDataSet(ds.get());
    lyrdata::TQEVDBDescStats stats(nullptr);
    stats.SetDataSource(&source);
    stats.SetDataField("n");
    stats.RefreshStats();
    EXPECT_EQ(stats.GetNoOfValues(), 50);
    reports.push_back(stats.DescStats()->Text());
    EXPECT_EQ(ds->RecNo(), 50);  // the scan ends on the last record
    stats.SetDataSource(nullptr);
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(reports[0], reports[2]);
}

}  // namespace
