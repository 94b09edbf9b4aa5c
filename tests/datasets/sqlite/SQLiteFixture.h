// Real database files in a fresh temporary directory, and plain SQLite
// access beside the dataset to set them up and to check what was stored.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "datasets/sqlite/SQLiteDataSet.h"
#include "vcl/sysutils/FormatSettings.h"

class SQLiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::ResetFormatSettings();
    char pattern[] = "/tmp/lyr-sqlite-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/test.db";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  const std::string& Path() const { return path_; }

  // Runs SQL on its own connection (creating the file).
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  // The first column of the first row as SQLite's text ("NULL" for null).
  std::string Query(const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::string result = "<no row>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    } else if (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      result = text ? reinterpret_cast<const char*>(text) : "NULL";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
  }

  // A dataset over a table of this test's file, open.
  std::unique_ptr<vcl::TSQLiteDataSet> OpenTable(const std::string& table) {
    auto ds = std::make_unique<vcl::TSQLiteDataSet>(nullptr);
    ds->SetDatabaseName(path_);
    ds->SetTableName(table);
    ds->SetBusyTimeout(50);
    ds->Open();
    return ds;
  }

 private:
  std::string dir_, path_;
};
