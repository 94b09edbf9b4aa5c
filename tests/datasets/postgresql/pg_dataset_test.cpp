// TPGDataSet against a real server: the type mapping, writing, hostile names
// and values, two clients on one row, a connection lost during a post, and
// a table read in windows.
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "PGFixture.h"
#include "vcl/db/Fields.h"

using namespace vcl;

namespace {

// Shared by the tests below. Each test builds its tables with Exec before it opens a dataset, as
// OpenTable reads the table at once.
class PGDataSetTest : public PGTest {
 protected:
  // The serial column numbers the rows itself, so bolt gets id 1, nut gets id 2, and the next
  // insert that leaves id out gets 3. The check on qty lets a test provoke a refusal with a
  // negative number, and a null qty passes it.
  void CreateItems() {
    Exec(
        "CREATE TABLE items (id serial PRIMARY KEY, name varchar(20) NOT NULL, "
        "qty integer CHECK (qty >= 0), price numeric(10,2));"
        "INSERT INTO items (name, qty, price) VALUES ('bolt', 10, 2.50), ('nut', 5, 0.25)");
  }
  // Reads column n of the current record, so the dataset must be open on a table with such a
  // column and stand on a record.
  static int N(TDataSet& ds) { return static_cast<int>(ds.FieldByName("n")->AsInteger()); }
};

// One row holds a value for each column type. The test checks the field types first, then the
// values as read, and last what a post of some of them stores.
TEST_F(PGDataSetTest, ColumnTypesBecomeFieldsAndValuesRoundTrip) {
  Exec(
      "CREATE TABLE kinds (id bigint PRIMARY KEY, s smallint, i integer, r real, "
      "d double precision, n numeric(12,4), wide numeric, m money, dt date, tm time, "
      "ts timestamp, tz timestamptz, b boolean, v varchar(8), c char(5), t text, "
      "raw bytea, other interval);"
      "INSERT INTO kinds VALUES (9000000000, -7, 42, 1.5, 0.1, -12.3456, 1.23456789, 19.99, "
      "'2024-02-29', '13:45:30.5', '1999-12-31 23:59:59', '2024-02-28 10:15:00+00', true, "
      "'abc', 'xy', 'Zoë', '\\x0102', '1 day')");
  auto ds = OpenTable("kinds");
  struct Expect {
    const char* name;
    TFieldType type;
  };
  // A numeric with four decimals fits ftBCD, while one with no declared scale becomes ftFloat.
  // Types with no field type of their own, such as bytea and interval, become strings.
  const Expect expected[] = {
      {"id", ftLargeint}, {"s", ftSmallint},  {"i", ftInteger},   {"r", ftFloat},  {"d", ftFloat},
      {"n", ftBCD},       {"wide", ftFloat},  {"m", ftCurrency},  {"dt", ftDate},  {"tm", ftTime},
      {"ts", ftDateTime}, {"tz", ftDateTime}, {"b", ftBoolean},   {"v", ftString}, {"c", ftString},
      {"t", ftString},    {"raw", ftString},  {"other", ftString}};
  for (const Expect& e : expected) EXPECT_EQ(ds->FieldByName(e.name)->DataType(), e.type) << e.name;
  // 9000000000 does not fit in 32 bits, so it is read as a large integer.
  EXPECT_EQ(ds->FieldByName("id")->AsLargeInt(), 9000000000);
  EXPECT_EQ(ds->FieldByName("s")->AsInteger(), -7);
  EXPECT_EQ(ds->FieldByName("d")->AsFloat(), 0.1);
  EXPECT_EQ(ds->FieldByName("n")->AsString(), "-12.3456");
  EXPECT_EQ(ds->FieldByName("m")->AsFloat(), 19.99);
  EXPECT_EQ(ds->FieldByName("dt")->AsDateTime(), EncodeDate(2024, 2, 29));
  // A time is a fraction of a day: 13:45:30.5 is 49530.5 seconds, and divided by 86400 that is
  // about 0.57327. The comparison allows for rounding in that division.
  EXPECT_NEAR(ds->FieldByName("tm")->AsDateTime(), (13 * 3600 + 45 * 60 + 30.5) / 86400, 1e-9);
  EXPECT_TRUE(ds->FieldByName("b")->AsBoolean());
  EXPECT_EQ(ds->FieldByName("v")->Size(), 8);
  EXPECT_EQ(ds->FieldByName("c")->AsString(), "xy");  // no padding blanks
  EXPECT_EQ(ds->FieldByName("t")->AsString(), "Zoë");
  EXPECT_EQ(ds->FieldByName("raw")->AsString(), "\\x0102");
  EXPECT_TRUE(ds->FieldByName("raw")->ReadOnly());

  ds->Edit();
  ds->FieldByName("n")->SetAsString("7.5");
  ds->FieldByName("m")->SetAsFloat(5.25);
  // 1899-12-30 is day 0 of the date type, so the field holds 0.0. It has to be stored as that date
  // and not be taken for an empty value.
  ds->FieldByName("dt")->SetAsDateTime(EncodeDate(1899, 12, 30));
  // The 0.75 is three quarters of a day, which the server must receive as 18:00:00.
  ds->FieldByName("ts")->SetAsDateTime(EncodeDate(2030, 1, 2) + 0.75);
  ds->FieldByName("b")->SetAsBoolean(false);
  ds->FieldByName("t")->SetAsString("naïve 'quoted'");
  ds->Post();
  // The server pads 7.5 to the column's four decimals. Money is cast to numeric because its own
  // text form depends on the server's locale settings.
  EXPECT_EQ(Query("SELECT n || '|' || m::numeric || '|' || dt || '|' || ts || '|' || b || '|' || t "
                  "FROM kinds"),
            "7.5000|5.25|1899-12-30|2030-01-02 18:00:00|false|naïve 'quoted'");
  // Columns the post did not change are as they were, to the digit.
  EXPECT_EQ(Query("SELECT r || '|' || tm || '|' || tz::timestamp FROM kinds"),
            "1.5|13:45:30.5|2024-02-28 10:15:00");
}

// A table's rows arrive in binary form, a query's as text: both read the
// same values, edge values included.
TEST_F(PGDataSetTest, BinaryRowsReadAsTheirTextFormsDo) {
  // Rows 1 to 5 gather edge values: dates on both sides of day 0, years BC and past 9999,
  // infinities, NaN, negative zero, the smallest and largest integers and floats, and empty or
  // blank-padded strings. Row 6 is null in every column but the key.
  Exec(
      "CREATE TABLE edge (id int PRIMARY KEY, d date, ts timestamp, tz timestamptz, tm time, "
      "r real, f double precision, n numeric(12,4), w numeric, m money, b boolean, s smallint, "
      "big bigint, c char(4), j jsonb, a int[]);"
      "INSERT INTO edge VALUES "
      "(1, '1899-12-30', '1899-12-29 18:00:00', '2000-01-01 00:00:00+00', '00:00:00', 0.1, "
      "'NaN', 0, 'NaN', -5.25, false, -32768, -9223372036854775808, 'a', '{\"a\": [1, 2]}', "
      "'{1,NULL,3}'),"
      "(2, '0044-03-15 BC', '0044-03-15 12:00:00.5 BC', 'infinity', '24:00:00', 'Infinity', "
      "'-Infinity', -99999999.9999, 1e-20, 92233720368547758.07, true, 32767, "
      "9223372036854775807, 'abcd', 'null', '{}'),"
      "(3, 'infinity', '-infinity', '-infinity', '23:59:59.999999', -0.0, "
      "1.7976931348623157e308, 0.0001, -123456789012345678901234567890.5, 0, NULL, 0, 0, '', "
      "'[]', NULL),"
      "(4, '10000-01-01', '12345-06-07 08:09:10.123456', '1970-01-01 00:00:00.000001+00', "
      "'12:34:56.789', 3.4028235e38, 5e-324, 1.5, 2, 0.01, true, 1, 1, ' x', '1', '{7}'),"
      "(5, '1600-02-29', '1600-02-29 23:59:59.999999', '1999-12-31 23:59:59.999999+00', "
      "'00:00:00.000001', 1.17549435e-38, -2.5, -0.5, -0, -0.01, false, -1, -1, 'x ', '\"\"', "
      "'{-1}'),"
      "(6, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL)");
  // The table and the query are walked side by side, so both must give the rows in the same order.
  // The table goes by its key, and the query has to ask for ORDER BY id.
  auto table = OpenTable("edge");
  TPGDataSet query(nullptr);
  query.SetConnectionString(Uri());
  // (a query's money column comes in the server's money format)
  query.SetSQL(
      "SELECT id, d, ts, tz, tm, r, f, n, w, m::numeric AS m, b, s, big, c, j, a "
      "FROM edge ORDER BY id");
  query.Open();
  // Plain equality is not enough for doubles. NaN is unequal even to itself, so two NaNs are
  // matched by hand, and 0.0 equals -0.0, so the signs are compared as well.
  auto same = [](const TFieldValue& a, const TFieldValue& b) {
    if (a.IsDouble() && b.IsDouble() && std::isnan(a.Double())) return std::isnan(b.Double());
    return a == b && (!a.IsDouble() || std::signbit(a.Double()) == std::signbit(b.Double()));
  };
  // Used for failure messages only. std::to_string prints six decimals, so a value like 1e-20
  // shows as 0.000000 there although the comparison used it in full.
  auto show = [](const TFieldValue& v) {
    if (v.IsNull()) return std::string("NULL");
    if (v.IsText()) return "'" + v.Text() + "'";
    if (v.IsBool()) return std::string(v.Bool() ? "true" : "false");
    return v.IsInt() ? std::to_string(v.Int()) : std::to_string(v.Double());
  };
  int records = 0;
  for (; !table->Eof(); table->Next(), query.Next(), ++records) {
    ASSERT_FALSE(query.Eof());
    // Fields are paired by position, so the query's select list must keep the column order of the
    // table.
    for (int i = 0; i < table->FieldCount(); ++i) {
      const TField* binary = table->Fields()[i];
      const TField* text = query.Fields()[i];
      EXPECT_TRUE(same(binary->Value(), text->Value()))
          << "record " << records + 1 << " field " << binary->FieldName() << ": "
          << show(binary->Value()) << " / " << show(text->Value());
    }
  }
  // Without this count, a table that opened empty would pass, since the loop would compare
  // nothing.
  EXPECT_EQ(records, 6);
  // Record numbers start at 1, so this is the row with the dates BC. Its timestamp is held as text
  // instead of a date number, and its time 24:00:00 reads as one whole day, 1.0.
  table->SetRecNo(2);
  EXPECT_EQ(table->FieldByName("ts")->Value(), TFieldValue("0044-03-15 12:00:00.5 BC"));
  EXPECT_EQ(table->FieldByName("tm")->AsDateTime(), 1.0);
}

TEST_F(PGDataSetTest, EditInsertDeleteAndAConstraintThatRefuses) {
  CreateItems();
  auto ds = OpenTable("items");
  ds->Edit();
  ds->FieldByName("qty")->SetAsInteger(11);
  ds->Post();
  EXPECT_EQ(Query("SELECT qty FROM items WHERE id = 1"), "11");

  ds->Append();
  // Only the name is set. The id then comes from the server's sequence, and qty and price stay
  // null.
  ds->FieldByName("name")->SetAsString("washer");
  ds->Post();
  EXPECT_EQ(ds->FieldByName("id")->AsInteger(), 3);  // read back: the server's default
  EXPECT_EQ(ds->RecNo(), 3);

  ds->Edit();
  ds->FieldByName("qty")->SetAsInteger(-1);
  try {
    ds->Post();
    FAIL() << "a check constraint was ignored";
  } catch (const EDatabaseError& e) {
    // The server's message and its DETAIL are joined on one line behind the dataset's own prefix.
    // The failing row shows the id 3 that the earlier insert received and the price that was never
    // set.
    EXPECT_STREQ(e.what(),
                 "Cannot post record 3 of table 'items': new row for relation \"items\" violates "
                 "check constraint \"items_qty_check\" DETAIL: Failing row contains (3, washer, "
                 "-1, null).");
  }
  // A refused post stays in edit state with the typed value, so a user could correct it. Cancel
  // then drops the -1 before the test moves to another record.
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(ds->FieldByName("qty")->AsInteger(), -1);
  ds->Cancel();

  ds->First();
  ds->Delete();
  EXPECT_EQ(Query("SELECT count(*) FROM items"), "2");
  // After a delete the following record becomes current: bolt is gone, so nut is now the first.
  EXPECT_EQ(ds->FieldByName("name")->AsString(), "nut");
}

TEST_F(PGDataSetTest, HostileNamesAndValuesAreOnlyData) {
  // The dataset gets the raw name with a single double quote in it. The SQL written by hand in
  // this test has to double that quote, as the dataset must do for itself.
  const std::string table = "we\"ird; DROP TABLE items; --";
  Exec(
      "CREATE TABLE items (id int PRIMARY KEY); CREATE TABLE \"we\"\"ird; DROP TABLE items; --\" "
      "(id int PRIMARY KEY, \"na\"\"me\" text)");
  auto ds = OpenTable(table);
  // The value tries to end a string literal, looks like a parameter with $1, and ends in a
  // backslash. It has to come back unchanged.
  const std::string value = "'); DROP TABLE items; -- $1 \\";
  ds->Append();
  ds->FieldByName("id")->SetAsInteger(1);
  ds->FieldByName("na\"me")->SetAsString(value);
  ds->Post();
  EXPECT_EQ(Query("SELECT \"na\"\"me\" FROM \"we\"\"ird; DROP TABLE items; --\""), value);
  ds->Edit();  // the row locked and compared under its quoted names
  ds->FieldByName("na\"me")->SetAsString(value + "\" OR 1=1");
  ds->Post();
  EXPECT_EQ(Query("SELECT \"na\"\"me\" FROM \"we\"\"ird; DROP TABLE items; --\""),
            value + "\" OR 1=1");
  ds->Delete();
  EXPECT_EQ(Query("SELECT count(*) FROM \"we\"\"ird; DROP TABLE items; --\""), "0");
  // The table items is there as a witness. Had the DROP inside the name or the value run, this
  // would return an error text instead of 0.
  EXPECT_EQ(Query("SELECT count(*) FROM items"), "0");

  auto missing = std::make_unique<TPGDataSet>(nullptr);
  missing->SetConnectionString(Uri());
  // Inside a string literal these single quotes would turn a lookup by name into a condition that
  // is true for every row. Taken as plain data, the name matches no table and Open has to fail.
  missing->SetTableName("items' OR '1'='1");
  EXPECT_THROW(missing->Open(), EDatabaseError);
}

TEST_F(PGDataSetTest, ASecondClientsChangeOrDeleteIsNeverOverwritten) {
  CreateItems();
  // Both datasets read the row before either writes, so mine still holds qty 10 after theirs has
  // stored 12.
  auto mine = OpenTable("items");
  auto theirs = OpenTable("items");
  theirs->Edit();
  theirs->FieldByName("qty")->SetAsInteger(12);
  theirs->Post();

  mine->Edit();
  // This edit touches price while the other client changed qty. The post is still refused, so the
  // check covers more than the columns being written.
  mine->FieldByName("price")->SetAsFloat(9.75);
  try {
    mine->Post();
    FAIL() << "overwrote another client's change";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot post record 1 (id 1) of table 'items': another user changed it since it "
                 "was read; refresh to see the current data");
  }
  EXPECT_EQ(mine->State(), dsEdit);
  EXPECT_EQ(mine->FieldByName("price")->AsFloat(), 9.75);
  // The qty of 12 is the other client's and the price is still the first one, so nothing of the
  // refused post was stored.
  EXPECT_EQ(Query("SELECT qty || '/' || price FROM items WHERE id = 1"), "12/2.50");
  mine->Cancel();
  mine->Refresh();
  EXPECT_EQ(mine->FieldByName("qty")->AsInteger(), 12);

  // A change made while the record is being edited is refused the same way.
  mine->Edit();
  mine->FieldByName("name")->SetAsString("bolt M8");
  // This update runs between Edit and Post, on the fixture's connection. It relies on Edit holding
  // no lock on the row, or it would wait here, and it shows that the comparison is made when the
  // post happens.
  Exec("UPDATE items SET name = 'bolt M6' WHERE id = 1");
  EXPECT_THROW(mine->Post(), EDatabaseError);
  EXPECT_EQ(Query("SELECT name FROM items WHERE id = 1"), "bolt M6");
  mine->Cancel();

  // Both datasets stand on nut, id 2, before theirs deletes it. For mine the row is then gone, so
  // a post and a delete both have to throw, and bolt is the one row left.
  theirs->Last();
  mine->Last();
  theirs->Delete();
  mine->Edit();
  mine->FieldByName("qty")->SetAsInteger(1);
  EXPECT_THROW(mine->Post(), EDatabaseError);
  mine->Cancel();
  EXPECT_THROW(mine->Delete(), EDatabaseError);
  EXPECT_EQ(Query("SELECT count(*) FROM items"), "1");
}

TEST_F(PGDataSetTest, AConnectionLostDuringAPostFailsClearlyAndReopens) {
  CreateItems();
  // The application name is how the statements below find this dataset's server process. No other
  // connection to the server may use it, or that one would be ended too.
  auto ds = OpenTable("items", 4096, "lyr-lost");
  ds->Edit();
  ds->FieldByName("name")->SetAsString("gone");
  Exec(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'lyr-lost'");
  try {
    ds->Post();
    FAIL() << "a post over a lost connection succeeded";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("the connection to the server was lost"),
              std::string::npos)
        << e.what();
    EXPECT_EQ(std::string(e.what()).find("lyr-lost"), std::string::npos);  // no connection string
  }
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(ds->FieldByName("name")->AsString(), "gone");
  EXPECT_EQ(Query("SELECT name FROM items WHERE id = 1"), "bolt");
  // The failed connection is not used again: Close followed by Open makes a new one and reads the
  // stored name, bolt.
  ds->Cancel();
  ds->Close();
  ds->Open();
  EXPECT_EQ(ds->FieldByName("name")->AsString(), "bolt");

  // Killed in the middle of the post: waiting for another client's row lock.
  ds->SetLockTimeout(10000);
  ds->Edit();
  ds->FieldByName("name")->SetAsString("halfway");
  // The fixture's connection now holds the row lock until the ROLLBACK below, so the post has to
  // wait. The lock timeout was raised from 200 to 10000 so that the wait outlasts the 5 seconds
  // the killer may need.
  Exec("BEGIN; SELECT * FROM items WHERE id = 1 FOR UPDATE");
  // Post blocks this thread, so another one must end the connection. It opens a connection of its
  // own, since a libpq connection may not be used by two threads at once. The query matches only
  // while the dataset's process waits for a lock, so it returns no row until the post is really
  // under way.
  std::thread killer([uri = Uri("lyr-killer")] {
    PGconn* conn = PQconnectdb(uri.c_str());
    for (int tries = 0; tries < 500; ++tries) {  // at most 5 s
      PGresult* killed = PQexec(conn,
                                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                "application_name = 'lyr-lost' AND wait_event_type = 'Lock'");
      const bool done = PQntuples(killed) > 0;
      PQclear(killed);
      if (done) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    PQfinish(conn);
  });
  try {
    ds->Post();
    // FAIL would return from the test here and destroy a thread that was not joined, which ends
    // the whole program. ADD_FAILURE records the failure and goes on to the join.
    ADD_FAILURE() << "a post over a killed connection succeeded";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("the connection to the server was lost"),
              std::string::npos)
        << e.what();
  }
  killer.join();
  // Releases the row lock and also ends the transaction. Left open, it would take in the DROP
  // SCHEMA of TearDown, which would be undone when the connection closes.
  Exec("ROLLBACK");
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(ds->FieldByName("name")->AsString(), "halfway");
  EXPECT_EQ(Query("SELECT name FROM items WHERE id = 1"), "bolt");
}

TEST_F(PGDataSetTest, WindowsByKeyAcrossNavigationWritesAndOtherClients) {
  Exec(
      "CREATE TABLE numbers (id int PRIMARY KEY, n int);"
      "INSERT INTO numbers SELECT g * 2, g * 10 FROM generate_series(1, 60) g");
  // With 60 rows and windows of 4, a full walk needs 15 windows. The keys run from 2 to 120 and n
  // from 10 to 600.
  auto ds = OpenTable("numbers", 4);
  std::vector<int> seen, expected;
  for (int g = 1; g <= 60; ++g) expected.push_back(g * 10);
  for (; !ds->Eof(); ds->Next()) seen.push_back(N(*ds));
  EXPECT_EQ(seen, expected);  // read ahead several windows at a time, in order
  seen.clear();
  // Walking backwards and inserting each value at the front gives ascending order again, so the
  // same expected list serves both directions.
  for (ds->Last(); !ds->Bof(); ds->Prior()) seen.insert(seen.begin(), N(*ds));
  EXPECT_EQ(seen, expected);  // and back over the windows dropped meanwhile
  EXPECT_EQ(ds->RecordCount(), 60);
  ds->SetRecNo(17);
  TBookmark at17 = ds->GetBookmark();
  ds->First();
  EXPECT_EQ(N(*ds), 10);
  // Record 17 has id 34 and n 170. The bookmark must find it again after First has moved to the
  // other end of the table.
  ds->GotoBookmark(at17);
  EXPECT_EQ(N(*ds), 170);

  // Another client's insert beyond what was read, and a delete of a row read.
  auto fresh = OpenTable("numbers", 4);
  // Moves to record 2, id 4, so that its window has been read before the row is deleted on the
  // server.
  fresh->Next();
  Exec("INSERT INTO numbers VALUES (1001, 5); DELETE FROM numbers WHERE id = 4");
  fresh->Last();
  // The new key 1001 is above 120, so the row with n 5 is the last one even though it was inserted
  // after the dataset opened.
  EXPECT_EQ(N(*fresh), 5);
  fresh->SetRecNo(2);
  EXPECT_EQ(N(*fresh), 20);  // the window read before keeps what it read
  fresh->Edit();
  fresh->FieldByName("n")->SetAsInteger(21);
  // The row is still in the window but no longer on the server, so the post finds nothing to
  // update and has to throw.
  EXPECT_THROW(fresh->Post(), EDatabaseError);
  fresh->Cancel();

  // A post moves a record by its new key.
  ds->First();
  ds->Edit();
  // The key changes from 2 to 5000, above every other key in the table, so the record must end up
  // last while its n stays 10.
  ds->FieldByName("id")->SetAsInteger(5000);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), ds->RecordCount());
  EXPECT_EQ(Query("SELECT n FROM numbers WHERE id = 5000"), "10");
}

TEST_F(PGDataSetTest, TablesWithoutAKeyViewsAndQueriesAreReadOnly) {
  Exec(
      "CREATE TABLE loose (a int); INSERT INTO loose VALUES (1), (2);"
      "CREATE VIEW doubled AS SELECT a * 2 AS b FROM loose");
  // Neither the table nor the view has a primary key, so a changed row could not be found again.
  // Both can still be read and counted.
  for (const char* table : {"loose", "doubled"}) {
    auto ds = OpenTable(table);
    EXPECT_FALSE(ds->CanModify()) << table;
    EXPECT_EQ(ds->RecordCount(), 2) << table;
  }
  TPGDataSet query(nullptr);
  query.SetConnectionString(Uri());
  query.SetSQL("SELECT a, a * 1.5 AS half FROM loose ORDER BY a DESC");
  query.Open();
  EXPECT_FALSE(query.CanModify());
  EXPECT_EQ(query.FieldByName("a")->AsInteger(), 2);
  query.Close();
  // This statement returns rows just as a SELECT does, so the result alone does not reveal that it
  // writes. It must be refused with both rows left in place.
  query.SetSQL("DELETE FROM loose RETURNING a");
  EXPECT_THROW(query.Open(), EDatabaseError);
  EXPECT_EQ(Query("SELECT count(*) FROM loose"), "2");
}

}  // namespace
