/*
 * Checks the SQLite dataset and the type conversions beneath it, using real database files. The
 * first two tests call the conversion functions directly, without a database. The dataset tests
 * that need tables create them with plain SQLite first, then work through the dataset. What a
 * write stored is read back over a separate connection, so the check does not depend on what the
 * dataset holds in memory. A refused post is expected to leave the state and the typed values in
 * place, so such tests look at both the dataset and the file before they go on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datasets/sqlite/SQLiteFixture.h"
#include "datasets/sqlite/SQLiteTypes.h"
#include "vcl/classes/Streaming.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/db/DB.h"

using namespace vcl;

namespace {

// ---- Type mapping ----

TEST(SQLiteTypes, DeclaredTypesMapToFields) {
  // The size means characters for a string and decimals for ftBCD. It is 0 where the declaration
  // gives no length or the type has no size.
  struct Case {
    const char* declared;
    TFieldType type;
    int size;
  };
  // Letter case and extra blanks do not matter. A decimal without a scale gets 4 places, and a
  // scale of 6 is cut to 4. Names outside the usual set go by what they contain: MYINTEGRAL
  // contains INT and becomes a large integer, SHORTTEXT(9) contains TEXT and keeps its length, and
  // STRANGE matches nothing and becomes a float.
  const Case cases[] = {
      {"SMALLINT", ftSmallint, 0},   {"integer", ftInteger, 0},
      {"BIGINT", ftLargeint, 0},     {"unsigned  big int", ftLargeint, 0},
      {"REAL", ftFloat, 0},          {"DOUBLE PRECISION", ftFloat, 0},
      {"FLOAT", ftFloat, 0},         {"NUMERIC(10, 2)", ftBCD, 2},
      {"DECIMAL", ftBCD, 4},         {"DECIMAL(12,6)", ftBCD, 4},
      {"MONEY", ftCurrency, 0},      {"CURRENCY", ftCurrency, 0},
      {"DATE", ftDate, 0},           {"TIME", ftTime, 0},
      {"DATETIME", ftDateTime, 0},   {"TIMESTAMP", ftDateTime, 0},
      {"BOOLEAN", ftBoolean, 0},     {"VARCHAR(40)", ftString, 40},
      {"CHAR ( 3 )", ftString, 3},   {"TEXT", ftString, 0},
      {"NVARCHAR(7)", ftString, 7},  {"", ftString, 0},
      {"BLOB", ftString, 0},         {"MYINTEGRAL", ftLargeint, 0},  // SQLite's affinity rules
      {"SHORTTEXT(9)", ftString, 9}, {"STRANGE", ftFloat, 0},
  };
  for (const Case& c : cases) {
    sqlite::TColumnType mapped = sqlite::MapDeclaredType(c.declared);
    EXPECT_EQ(mapped.Type, c.type) << c.declared;
    EXPECT_EQ(mapped.Size, c.size) << c.declared;
  }
}

TEST(SQLiteTypes, IsoDatesAndExactDecimals) {
  EXPECT_EQ(sqlite::ParseIsoDateTime("2024-03-05"), EncodeDate(2024, 3, 5));
  EXPECT_EQ(sqlite::ParseIsoDateTime("2024-03-05T10:30"),
            EncodeDate(2024, 3, 5) + EncodeTime(10, 30, 0, 0));
  // A time without a date gives just the fraction of the day.
  EXPECT_EQ(sqlite::ParseIsoDateTime("23:59:58.250"), EncodeTime(23, 59, 58, 250));
  // Refused are a day that does not exist, parts without their leading zero, an hour past 24, an
  // hour without minutes, and a zone offset. An empty string is no date either.
  for (const char* bad :
       {"2024-02-30", "2024-3-5", "25:00", "2024-03-05 10", "x", "", "2024-03-05+01:00"})
    EXPECT_FALSE(sqlite::ParseIsoDateTime(bad)) << bad;
  // Before day 0 the time still counts away from zero. 1899-12-29 is day -1, so 06:00 on it is
  // -1.25, and reading that as -1 plus a negative time would give the wrong hour.
  EXPECT_EQ(sqlite::FormatIsoDateTime(CombineDateTime(EncodeDate(1899, 12, 29), 0.25)),
            "1899-12-29 06:00:00");
  EXPECT_EQ(sqlite::FormatIsoTime(EncodeTime(8, 5, 3, 7)), "08:05:03.007");
  // A time a hair before midnight stays on its day, before and after 1899-12-30.
  for (double day : {45000.0, -45630.0}) {
    // The fraction is subtracted for a negative day, as the time counts away from zero there.
    // 0.999999999 of a day is about 0.09 ms before midnight, so rounding to the nearest
    // millisecond would give 24:00:00 and move the date. The expected text stops at 23:59:59.999
    // instead.
    const double late = day + (day < 0 ? -1 : 1) * 0.999999999;
    const std::string date = sqlite::FormatIsoDate(day);
    EXPECT_EQ(sqlite::FormatIsoDate(late), date) << day;
    EXPECT_EQ(sqlite::FormatIsoTime(late), "23:59:59.999") << day;
    EXPECT_EQ(sqlite::FormatIsoDateTime(late), date + " 23:59:59.999") << day;
  }

  // A decimal is held as an integer count of ten-thousandths, so -12.5 becomes -125000. The
  // largest value that fits is therefore 922337203685477.5807.
  EXPECT_EQ(sqlite::ParseScaledDecimal("-12.5"), -125000);
  EXPECT_EQ(sqlite::ParseScaledDecimal("922337203685477.5807"), INT64_MAX);
  // The first two lie one step outside the 64-bit range. A fifth decimal is refused and not
  // rounded, and exponents, commas and a lone sign or point are not accepted.
  for (const char* bad :
       {"922337203685477.5808", "-922337203685477.5809", "1.23456", "1e3", ".", "-", "1,5"})
    EXPECT_FALSE(sqlite::ParseScaledDecimal(bad)) << bad;
  EXPECT_EQ(sqlite::FormatScaledDecimal(-125000), "-12.5");
  // INT64_MIN has no positive counterpart in 64 bits, so code that simply negates the number would
  // overflow. It is checked in both directions for that reason.
  EXPECT_EQ(sqlite::FormatScaledDecimal(INT64_MIN), "-922337203685477.5808");
  EXPECT_EQ(sqlite::ParseScaledDecimal("-922337203685477.5808"), INT64_MIN);
}

class SQLiteDataSetTest : public SQLiteTest {
 protected:
  // Row 1 fills every column. Row 2 sets only id and name, so its other columns are null except
  // note, which takes its default. The unique name and the check on qty are there for the tests
  // that need a refusal.
  void CreateItems() {
    Exec(R"(CREATE TABLE items (
              id INTEGER PRIMARY KEY,
              name VARCHAR(20) NOT NULL UNIQUE,
              qty SMALLINT CHECK (qty >= 0),
              big BIGINT,
              price REAL,
              amount NUMERIC(12, 2),
              fee MONEY,
              born DATE,
              alarm TIME,
              seen TIMESTAMP,
              paid BOOLEAN,
              note TEXT DEFAULT 'none' NOT NULL);
            INSERT INTO items VALUES (1, 'bolt', 10, 9000000000, 2.5, 12.34, 1.25,
                                      '2024-03-05', '08:30:00', '2024-03-05 10:15:30', 1, 'a');
            INSERT INTO items (id, name) VALUES (2, 'nut');)");
  }
};

TEST_F(SQLiteDataSetTest, ColumnsBecomeTypedFieldsAndValuesReadBack) {
  CreateItems();
  auto ds = OpenTable("items");
  const TFieldDefs& defs = ds->FieldDefs();
  // The definitions follow the order of the columns in the table: 0 is id, 1 is name, 5 is amount
  // and 11 is note.
  ASSERT_EQ(defs.Count(), 12);
  EXPECT_EQ(defs[0].DataType, ftInteger);
  EXPECT_FALSE(defs[0].Required);  // the rowid: SQLite numbers it
  EXPECT_EQ(defs[1].DataType, ftString);
  EXPECT_EQ(defs[1].Size, 20);
  EXPECT_TRUE(defs[1].Required);
  EXPECT_FALSE(defs[11].Required);  // NOT NULL with a default
  EXPECT_EQ(defs[5].DataType, ftBCD);
  EXPECT_EQ(defs[5].Size, 2);
  EXPECT_EQ(defs[5].Precision, 12);

  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(ds->FieldByName("qty")->AsInteger(), 10);
  EXPECT_EQ(ds->FieldByName("big")->AsLargeInt(), 9000000000);
  EXPECT_EQ(ds->FieldByName("price")->AsFloat(), 2.5);
  // Currency counts ten-thousandths, so 12.34 is 123400.
  EXPECT_EQ(ds->FieldByName("amount")->AsCurrency(), Currency(123400));
  EXPECT_EQ(ds->FieldByName("fee")->AsFloat(), 1.25);
  EXPECT_EQ(ds->FieldByName("born")->AsDateTime(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(ds->FieldByName("alarm")->AsDateTime(), EncodeTime(8, 30, 0, 0));
  EXPECT_EQ(ds->FieldByName("seen")->AsDateTime(),
            EncodeDate(2024, 3, 5) + EncodeTime(10, 15, 30, 0));
  EXPECT_TRUE(ds->FieldByName("paid")->AsBoolean());
  // Row 2 shows the other side: a price never set reads as null, while note reads the default that
  // SQLite filled in.
  ds->Next();
  EXPECT_TRUE(ds->FieldByName("price")->IsNull());
  EXPECT_EQ(ds->FieldByName("note")->AsString(), "none");
}

TEST_F(SQLiteDataSetTest, TypedValuesAreStoredInSQLiteConventions) {
  CreateItems();
  auto ds = OpenTable("items");
  ds->Last();
  ds->Edit();
  ds->FieldByName("qty")->SetAsInteger(3);
  ds->FieldByName("amount")->SetAsCurrency(Currency(-1234567));  // -123.4567 in a NUMERIC(12, 2)
  ds->FieldByName("born")->SetAsDateTime(EncodeDate(1999, 12, 31));
  // The half second must appear as .500 in the stored text. The timestamp set next has no
  // fraction, and its text then ends at the seconds.
  ds->FieldByName("alarm")->SetAsDateTime(EncodeTime(23, 5, 0, 500));
  ds->FieldByName("seen")->SetAsDateTime(EncodeDate(2000, 1, 2) + EncodeTime(3, 4, 5, 0));
  ds->FieldByName("paid")->SetAsBoolean(false);
  ds->FieldByName("fee")->SetAsFloat(0.1);
  ds->Post();
  EXPECT_EQ(Query("SELECT born || '|' || alarm || '|' || seen || '|' || paid || '|' || qty FROM "
                  "items WHERE id = 2"),
            "1999-12-31|23:05:00.500|2000-01-02 03:04:05|0|3");
  // The column declares two decimals, so -123.4567 is rounded to -123.46 on the way in.
  EXPECT_EQ(Query("SELECT amount FROM items WHERE id = 2"), "-123.46");
  // SQLite lets a column hold values of any class, so the class is checked too: dates go in as
  // text, small integers as integers and money as a real.
  EXPECT_EQ(Query("SELECT typeof(born) || typeof(qty) || typeof(fee) FROM items WHERE id = 2"),
            "textintegerreal");
  // Reopened, every value reads as it was written.
  ds->Close();
  ds->Open();
  ds->Last();
  // After reopening, the amount is the rounded -123.46 that was stored and not the -123.4567 that
  // was set.
  EXPECT_EQ(ds->FieldByName("amount")->AsCurrency(), Currency(-1234600));
  EXPECT_EQ(ds->FieldByName("alarm")->AsDateTime(), EncodeTime(23, 5, 0, 500));
  EXPECT_FALSE(ds->FieldByName("paid")->AsBoolean());
  EXPECT_EQ(ds->FieldByName("fee")->AsFloat(), 0.1);
}

TEST_F(SQLiteDataSetTest, EditInsertAndDeleteRoundTrip) {
  CreateItems();
  auto ds = OpenTable("items");
  ds->Edit();
  ds->FieldByName("name")->SetAsString("bolt M6");
  ds->Post();
  EXPECT_EQ(Query("SELECT name FROM items WHERE id = 1"), "bolt M6");
  // Only the changed column is written: the other row-1 values are untouched.
  EXPECT_EQ(Query("SELECT typeof(amount) || amount FROM items WHERE id = 1"), "real12.34");

  ds->Append();
  // Neither id nor note is set here, so both must come from SQLite and be read back into the
  // record after the post.
  ds->FieldByName("name")->SetAsString("washer");
  ds->FieldByName("price")->SetAsFloat(0.05);
  ds->Post();
  EXPECT_EQ(ds->FieldByName("id")->AsInteger(), 3);  // read back: SQLite's number and defaults
  EXPECT_EQ(ds->FieldByName("note")->AsString(), "none");
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_EQ(Query("SELECT price FROM items WHERE name = 'washer'"), "0.05");

  ds->First();
  // Deletes row 1. The next record, nut, becomes the current one.
  ds->Delete();
  EXPECT_EQ(Query("SELECT count(*) FROM items"), "2");
  EXPECT_EQ(Query("SELECT count(*) FROM items WHERE id = 1"), "0");
  EXPECT_EQ(ds->FieldByName("name")->AsString(), "nut");

  // A second dataset sees it all.
  auto other = OpenTable("items");
  // Three rows less the deleted one leaves two, nut and washer, with washer last because its id is
  // 3.
  EXPECT_EQ(other->RecordCount(), 2);
  other->Last();
  EXPECT_EQ(other->FieldByName("name")->AsString(), "washer");
}

TEST_F(SQLiteDataSetTest, ConstraintViolationKeepsTheRecordAsTyped) {
  CreateItems();
  auto ds = OpenTable("items");
  ds->Edit();
  // Row 2 already has this name. The valid change to qty goes into the same post, to show that it
  // is not stored on its own.
  ds->FieldByName("name")->SetAsString("nut");  // UNIQUE
  ds->FieldByName("qty")->SetAsInteger(7);
  try {
    ds->Post();
    FAIL() << "posted a duplicate";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed: items.name"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("record 1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(ds->FieldByName("name")->AsString(), "nut");
  EXPECT_EQ(ds->FieldByName("qty")->AsInteger(), 7);
  // Both columns still have their old values in the file, so the refused post wrote neither of
  // them.
  EXPECT_EQ(Query("SELECT name || qty FROM items WHERE id = 1"), "bolt10");
  // Corrected, the same record posts.
  ds->FieldByName("name")->SetAsString("screw");
  // The dataset is still in edit state, so no second Edit is needed. The qty of 7 typed before the
  // failure is posted along with the new name.
  ds->Post();
  EXPECT_EQ(Query("SELECT name || qty FROM items WHERE id = 1"), "screw7");

  ds->Append();
  ds->FieldByName("name")->SetAsString("pin");
  ds->FieldByName("qty")->SetAsInteger(-1);  // CHECK
  EXPECT_THROW(ds->Post(), EDatabaseError);
  // A refused insert stays an insert, so a later post would again add a row and not try to update
  // one.
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->FieldByName("name")->AsString(), "pin");
  EXPECT_EQ(ds->FieldByName("qty")->AsInteger(), -1);
  EXPECT_EQ(Query("SELECT count(*) FROM items"), "2");
}

TEST_F(SQLiteDataSetTest, LostUpdateIsRefusedBetweenTwoDatasets) {
  CreateItems();
  auto mine = OpenTable("items");
  auto theirs = OpenTable("items");
  theirs->Edit();
  theirs->FieldByName("qty")->SetAsInteger(11);
  theirs->Post();

  mine->Edit();
  // The two users change different columns, price here and qty there. The post is refused all the
  // same, because the row as a whole no longer matches what was read.
  mine->FieldByName("price")->SetAsFloat(9.75);
  try {
    mine->Post();
    FAIL() << "overwrote another user's change";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(
        e.what(),
        "Cannot post record 1 (rowid 1) of table 'items': another user changed it since it "
        "was read; refresh to see the current data");
  }
  EXPECT_EQ(mine->State(), dsEdit);
  EXPECT_EQ(mine->FieldByName("price")->AsFloat(), 9.75);
  EXPECT_EQ(Query("SELECT qty || '/' || price FROM items WHERE id = 1"), "11/2.5");

  mine->Cancel();
  // Refresh replaces the row this dataset compares against. The same edit then goes through and
  // leaves both changes in place, 11 and 9.75.
  mine->Refresh();
  EXPECT_EQ(mine->FieldByName("qty")->AsInteger(), 11);
  mine->Edit();
  mine->FieldByName("price")->SetAsFloat(9.75);
  mine->Post();
  EXPECT_EQ(Query("SELECT qty || '/' || price FROM items WHERE id = 1"), "11/9.75");

  // A row deleted elsewhere cannot be deleted or posted here.
  theirs->Refresh();
  theirs->Last();
  mine->Last();
  theirs->Delete();
  // The inner handler checks the message and throws again, so that EXPECT_THROW can still see the
  // exception and check its type.
  EXPECT_THROW(
      {
        try {
          mine->Delete();
        } catch (const EDatabaseError& e) {
          EXPECT_NE(std::string(e.what()).find("another user deleted it"), std::string::npos)
              << e.what();
          throw;
        }
      },
      EDatabaseError);
  // The refused delete must not remove the record from this dataset, so it still counts two until
  // it is refreshed.
  EXPECT_EQ(mine->RecordCount(), 2);
}

// Values are kept as stored and converted when read; the row hash of a write
// comes from those stored values, so it must match the database's for every
// storage class, including values of another class than their column's.
TEST_F(SQLiteDataSetTest, EveryStorageClassReadsAsStoredAndPostsUnrefused) {
  // x has no declared type: a string field whose values keep their class.
  Exec(R"(CREATE TABLE mixed (id INTEGER PRIMARY KEY, i INTEGER, r REAL, t TEXT, b BLOB, x);
          INSERT INTO mixed VALUES (1, -7, 0.1, 'tëxt', X'00FF10', 2.5);
          INSERT INTO mixed VALUES (2, NULL, 3, 1e20, 1e20, 7);)");
  auto ds = OpenTable("mixed");
  struct Case {
    const char* field;
    std::string first, second;  // AsString of row 1 and row 2
  };
  // In row 2 the values do not match their columns. The TEXT column turns 1e20 into text, the BLOB
  // column keeps it as a real, and x takes an integer where row 1 has a real. A null reads as an
  // empty string, and a blob as a hexadecimal literal.
  const Case cases[] = {{"i", "-7", ""},
                        {"r", "0.1", "3"},
                        {"t", "tëxt", "1.0e+20"},
                        {"b", "X'00FF10'", "1.0e+20"},
                        {"x", "2.5", "7"}};
  for (int row = 0; row < 2; ++row) {
    for (const Case& c : cases)
      EXPECT_EQ(ds->FieldByName(c.field)->AsString(), row ? c.second : c.first)
          << c.field << " row " << row + 1;
    ds->Edit();
    // Only i is written, but the check before the write covers the other values too. If one of
    // them were converted before it was hashed, the post would be refused as another user's
    // change.
    ds->FieldByName("i")->SetAsInteger(row + 11);
    EXPECT_NO_THROW(ds->Post()) << "row " << row + 1;
    ds->Next();
  }
  EXPECT_EQ(Query("SELECT group_concat(i) FROM mixed"), "11,12");
  // The rows read back after the writes hash as stored too.
  ds->First();
  EXPECT_NO_THROW(ds->Delete());
  // Deleting row 1 makes row 2 current, and its text must still be the one that was stored.
  EXPECT_EQ(ds->FieldByName("t")->AsString(), "1.0e+20");
  EXPECT_NO_THROW(ds->Delete());
  EXPECT_EQ(Query("SELECT count(*) FROM mixed"), "0");
}

// Rewritten and deleted rows leave text behind in the store, which is
// compacted from time to time; every row keeps its own text throughout.
TEST_F(SQLiteDataSetTest, ManyWritesKeepEveryRowsText) {
  Exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
  // Makes 60 rows, each with a text of 100 digits padded with zeros on the left.
  std::string rows =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
      "INSERT INTO notes SELECT i, printf('%0100d', i) FROM n";
  Exec(rows);
  auto ds = OpenTable("notes");
  TField* body = ds->FieldByName("body");
  for (int round = 0; round < 3; ++round)
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      // The new text is 50 kept characters, the digit of the round and 60 letters, 111 in all. It
      // is longer than the first 100, and every rewrite leaves the old text unused.
      body->SetAsString(body->AsString().substr(0, 50) + std::to_string(round) +
                        std::string(60, 'x'));
      ds->Post();
      // Deleting makes the next row current, and the loop's Next then steps past it. With record 7
      // deleted, id 8 becomes current and the loop goes on with id 9, so id 8 keeps its text from
      // round 0 until round 2. The positions 7, 14 and so on up to 49 are hit, so seven rows go
      // and 53 remain.
      if (round == 1 && ds->RecNo() % 7 == 0) ds->Delete();
    }
  ds->AppendRecord({100, "appended"});
  int checked = 0;
  // Each row's text is compared with the file under its own id, so a text that ended up with the
  // wrong row or was cut short would show.
  for (ds->First(); !ds->Eof(); ds->Next(), ++checked)
    EXPECT_EQ(body->AsString(),
              Query("SELECT body FROM notes WHERE id = " + ds->FieldByName("id")->AsString()));
  // Guards against a walk that ends early: the rows visited must be as many as the file holds, the
  // appended one included.
  EXPECT_EQ(std::to_string(checked), Query("SELECT count(*) FROM notes"));
}

TEST_F(SQLiteDataSetTest, BusyDatabaseRaisesAndKeepsTheEdit) {
  CreateItems();
  auto ds = OpenTable("items");
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(Path().c_str(), &locker), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once but leaves reading possible. Edit therefore still
  // works, and the post is what fails, after the short busy timeout that OpenTable sets.
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ds->Edit();
  ds->FieldByName("qty")->SetAsInteger(5);
  try {
    ds->Post();
    // Records the failure without leaving the test, so the locking connection is still rolled back
    // and closed below.
    ADD_FAILURE() << "posted past a lock";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("database is locked"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(ds->FieldByName("qty")->AsInteger(), 5);
  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(locker);
  // The same edit posts once the lock is gone, with nothing typed again.
  ds->Post();
  EXPECT_EQ(Query("SELECT qty FROM items WHERE id = 1"), "5");
}

TEST_F(SQLiteDataSetTest, HostileNamesAndValuesAreOnlyData) {
  const std::string table = "it\"s; DROP TABLE keep; --";
  // The table keep is the witness that no injected statement ran. The other table has an ordinary
  // column called rowid, which hides SQLite's own row number under that name, so the row has to be
  // addressed by another alias.
  Exec(R"(CREATE TABLE keep (x); INSERT INTO keep VALUES (1);
          CREATE TABLE "it""s; DROP TABLE keep; --" ("a""b" TEXT, "rowid" INTEGER, "x') OR 1=1 --" TEXT);
          INSERT INTO "it""s; DROP TABLE keep; --" VALUES ('one', 7, 'p'), ('two', 8, 'q');)");
  auto ds = OpenTable(table);
  ASSERT_EQ(ds->FieldCount(), 3);
  EXPECT_EQ(ds->Fields()[0]->FieldName(), "a\"b");
  EXPECT_TRUE(ds->CanModify());  // the rowid is reached as _rowid_

  const std::string hostile =
      "'); DELETE FROM keep; UPDATE \"it\"\"s; DROP TABLE keep; --\" SET \"a\"\"b\" = 'x' --";
  ds->Edit();
  ds->FieldByName("a\"b")->SetAsString(hostile);
  ds->FieldByName("x') OR 1=1 --")->SetAsString("\"; DROP TABLE keep");
  ds->Post();
  ds->Append();
  ds->FieldByName("a\"b")->SetAsString("three' || '");
  ds->Post();
  // The second row, 'two', is the one deleted. Rows 1 and 3 remain, which is why the count below
  // is 2.
  ds->First();
  ds->Next();
  ds->Delete();

  EXPECT_EQ(Query("SELECT count(*) FROM keep"), "1");
  EXPECT_EQ(Query("SELECT count(*) FROM \"it\"\"s; DROP TABLE keep; --\""), "2");
  EXPECT_EQ(Query("SELECT \"a\"\"b\" FROM \"it\"\"s; DROP TABLE keep; --\" WHERE _rowid_ = 1"),
            hostile);
  EXPECT_EQ(
      Query("SELECT \"x') OR 1=1 --\" FROM \"it\"\"s; DROP TABLE keep; --\" WHERE _rowid_ = 1"),
      "\"; DROP TABLE keep");
  EXPECT_EQ(Query("SELECT \"a\"\"b\" FROM \"it\"\"s; DROP TABLE keep; --\" WHERE _rowid_ = 3"),
            "three' || '");
  // The column called rowid still holds its 7 although the row number is 1, so the two were not
  // mixed up.
  EXPECT_EQ(Query("SELECT \"rowid\" FROM \"it\"\"s; DROP TABLE keep; --\" WHERE _rowid_ = 1"), "7");

  // A name with a NUL cannot be quoted; it is refused, not cut short.
  TSQLiteDataSet nul(nullptr);
  nul.SetDatabaseName(Path());
  // The explicit length of 6 keeps the NUL and the x behind it. Read as a C string the name would
  // be keep, a table that exists, so cutting it short would open the wrong table instead of
  // failing.
  nul.SetTableName(std::string("keep\0x", 6));
  EXPECT_THROW(nul.Open(), EDatabaseError);
}

TEST_F(SQLiteDataSetTest, QueriesAreReadOnlyAndTypedByTheirColumns) {
  CreateItems();
  TSQLiteDataSet ds(nullptr);
  ds.SetDatabaseName(Path());
  // Both joined tables have a column id, and the second one must get a name of its own, id_2.
  // Sorting by name puts bolt first, so its price of 2.5 gives 5.0 for doubled.
  ds.SetSQL(
      "SELECT i.name, i.price * 2 AS doubled, i.qty + 1 AS more, i.born, i.id, j.id "
      "FROM items i JOIN items j ON i.id = j.id ORDER BY i.name");
  ds.Open();
  EXPECT_FALSE(ds.CanModify());
  EXPECT_THROW(ds.Edit(), EDatabaseError);
  // SQLite reports no declared type for an expression, so doubled and more cannot be typed by a
  // declaration. A column passed straight through, like born, keeps the type of its table.
  EXPECT_EQ(ds.FieldByName("doubled")->DataType(), ftFloat);
  EXPECT_EQ(ds.FieldByName("more")->DataType(), ftLargeint);
  EXPECT_EQ(ds.FieldByName("born")->DataType(), ftDate);
  EXPECT_EQ(ds.FieldByName("id_2")->AsInteger(), 1);
  EXPECT_EQ(ds.FieldByName("doubled")->AsFloat(), 5.0);
  ds.Close();

  // These are a write, a write hidden behind a harmless first statement, a syntax error and a
  // change to the schema. None may open, and the count afterwards shows that both rows are still
  // there.
  for (const char* sql :
       {"DELETE FROM items", "SELECT 1; DELETE FROM items", "SELEC 1", "CREATE TABLE t (x)"}) {
    ds.SetSQL(sql);
    EXPECT_THROW(ds.Open(), EDatabaseError) << sql;
    EXPECT_FALSE(ds.Active());
  }
  EXPECT_EQ(Query("SELECT count(*) FROM items"), "2");
  // Statements that read but change the connection or reach other files.
  for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA optimize",
                          "PRAGMA table_info(items)", "ATTACH DATABASE 'other.db' AS other"}) {
    ds.SetSQL(sql);
    try {
      ds.Open();
      ADD_FAILURE() << sql << " opened";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("SQL must be a query that only reads"), std::string::npos)
          << e.Message();
    }
    EXPECT_FALSE(ds.Active());
  }
  // A query may start with WITH as well as SELECT. The numbers 1 to 3 meet the ids 1 and 2, so two
  // records come back.
  ds.SetSQL(
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) "
      "SELECT x, upper(name) AS loud FROM n JOIN items ON items.id = n.x");
  ds.Open();
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_FALSE(ds.FieldByName("loud")->AsString().empty());
  ds.Close();

  // An in-memory database starts empty, so the query uses constants and needs no table.
  ds.SetDatabaseName(":memory:");
  ds.SetSQL("SELECT 1 AS one, 'x' AS letter");
  ds.Open();
  EXPECT_EQ(ds.FieldByName("one")->AsInteger(), 1);
  EXPECT_EQ(ds.FieldByName("letter")->AsString(), "x");
}

TEST_F(SQLiteDataSetTest, OpeningFailsClearlyAndCreatesNothing) {
  CreateItems();
  TSQLiteDataSet ds(nullptr);
  ds.SetName("Data");
  // Returns the error text, or "opened" if nothing was thrown. The same dataset can thus go
  // through one wrong setting after another, each step changing only what it needs.
  auto failure = [&] {
    try {
      ds.Open();
    } catch (const EDatabaseError& e) {
      return std::string(e.what());
    }
    return std::string("opened");
  };
  EXPECT_EQ(failure(), "Data: DatabaseName is not set");
  std::string missing = Path() + ".missing";
  ds.SetDatabaseName(missing);
  ds.SetTableName("items");
  EXPECT_EQ(failure(),
            "Data: Cannot open database '" + missing + "': unable to open database file");
  // SQLite creates a missing file by default when it opens one. A mistyped name must not leave an
  // empty database behind.
  EXPECT_FALSE(std::filesystem::exists(missing));
  ds.SetDatabaseName(Path());
  ds.SetTableName("nothing");
  EXPECT_EQ(failure(), "Data: Table 'nothing' not found in database '" + Path() + "'");
  const std::string notDatabase = Path() + ".txt";
  // The file exists and can be read, so the failure has to come from its content and say so.
  std::ofstream(notDatabase) << "plain text";
  ds.SetDatabaseName(notDatabase);
  EXPECT_EQ(failure(), "Data: Cannot open database '" + notDatabase + "': file is not a database");
  ds.SetDatabaseName(Path());
  // The table name from the earlier step is still set, so adding SQL makes the two conflict.
  ds.SetSQL("SELECT 1");
  EXPECT_EQ(failure(), "Data: Set TableName or SQL, not both");
  ds.SetTableName("items");
  // Clearing the SQL leaves only the table name, and the dataset opens. While it is open, the
  // table name may not be changed.
  ds.SetSQL("");
  ds.Open();
  EXPECT_THROW(ds.SetTableName("other"), EDatabaseError);
}

TEST_F(SQLiteDataSetTest, ReadOnlyAndRefresh) {
  CreateItems();
  auto ds = std::make_unique<TSQLiteDataSet>(nullptr);
  ds->SetDatabaseName(Path());
  ds->SetTableName("items");
  ds->SetReadOnly(true);
  ds->Open();
  EXPECT_FALSE(ds->CanModify());
  EXPECT_THROW(ds->Edit(), EDatabaseError);

  ds->Last();
  TBookmark here = ds->GetBookmark();
  // The new id 0 sorts before the others, so the row the dataset stands on moves from second to
  // third place.
  Exec("INSERT INTO items (id, name) VALUES (0, 'first'); UPDATE items SET qty = 4 WHERE id = 2");
  ds->Refresh();
  EXPECT_EQ(ds->RecordCount(), 3);
  // The bookmark goes by the row and not by its position, so it is unchanged while the record
  // number becomes 3. The qty of 4 shows that the row was also read anew.
  EXPECT_EQ(ds->GetBookmark(), here);  // still on the same row, now the third
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_EQ(ds->FieldByName("qty")->AsInteger(), 4);
}

TEST_F(SQLiteDataSetTest, PersistentFieldsReadAndWriteOnlyTheirColumns) {
  CreateItems();
  TSQLiteDataSet ds(nullptr);
  ds.SetDatabaseName(Path());
  ds.SetTableName("items");
  // A field made by hand and attached before Open limits the dataset to that column. Its name QTY
  // matches the column qty, as letter case does not count.
  auto qty = std::make_unique<TSmallintField>(nullptr);
  qty->SetFieldName("QTY");
  qty->SetDataSet(&ds);
  ds.Open();
  ASSERT_EQ(ds.FieldCount(), 1);
  EXPECT_EQ(ds.FieldDefs().Count(), 1);
  EXPECT_EQ(ds.GetBookmark().id, 1);  // the rowid, selected although id is no field
  // Another user's change to a column this dataset does not hold is no conflict.
  Exec("UPDATE items SET name = 'bolt M8' WHERE id = 1");
  // The check for other users' changes covers only the columns this dataset reads. The new name in
  // the row is therefore no conflict, and it is still there after the post.
  ds.Edit();
  qty->SetAsInteger(4);
  ds.Post();
  EXPECT_EQ(Query("SELECT name || '/' || qty || '/' || price FROM items WHERE id = 1"),
            "bolt M8/4/2.5");
  // Other columns of a new row get their defaults, or violate NOT NULL.
  ds.Append();
  // The insert gives only qty. The column note has a default, but name is NOT NULL without one, so
  // SQLite refuses the row.
  qty->SetAsInteger(1);
  EXPECT_THROW(ds.Post(), EDatabaseError);
  EXPECT_EQ(ds.State(), dsInsert);
  ds.Cancel();
  ds.Close();
  // A field naming a column the table does not have must stop Open with an error and not simply
  // stay empty.
  qty->SetFieldName("missing");
  EXPECT_THROW(ds.Open(), EDatabaseError);
}

TEST_F(SQLiteDataSetTest, PropertiesLiveInAFormFile) {
  TSQLiteDataSet ds(nullptr);
  ds.SetName("Data");
  ds.SetDatabaseName("shop.db");
  ds.SetTableName("items");
  ds.SetReadOnly(true);
  // The property's text is in the form a form file uses, with quotes around a string.
  EXPECT_EQ(GetPropValueText(ds, "DatabaseName"), "'shop.db'");
  std::string text = WriteComponent(ds);
  EXPECT_NE(text.find("TableName = 'items'"), std::string::npos) << text;
  EXPECT_NE(text.find("ReadOnly = True"), std::string::npos) << text;
  // The SQL was never set, so it must not appear in the text at all.
  EXPECT_EQ(text.find("SQL ="), std::string::npos) << text;
  // The reader creates the component from the class named in the text and returns it as a plain
  // TComponent, so the cast below also checks that the right class was made.
  std::unique_ptr<TComponent> copy(ReadNewComponent(text));
  auto* read = dynamic_cast<TSQLiteDataSet*>(copy.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->TableName(), "items");
  EXPECT_TRUE(read->ReadOnly());
}

}  // namespace
