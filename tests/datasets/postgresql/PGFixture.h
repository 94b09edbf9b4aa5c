// A schema of its own on the test server (LYR_PG_URI, started by
// scripts/test.sh) for each test, plain libpq beside the dataset to set it up
// and to check what was stored, and datasets connected to that schema.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "datasets/postgresql/PGDataSet.h"
#include "vcl/sysutils/FormatSettings.h"

class PGTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* uri = std::getenv("LYR_PG_URI");
    if (!uri || !*uri) GTEST_SKIP() << "LYR_PG_URI is not set (scripts/test.sh starts a server)";
    vcl::ResetFormatSettings();
    static int counter = 0;
    schema_ = "t" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    base_ = uri;
    admin_ = PQconnectdb(base_.c_str());
    ASSERT_EQ(PQstatus(admin_), CONNECTION_OK) << PQerrorMessage(admin_);
    PQsetNoticeProcessor(
        admin_, [](void*, const char*) {}, nullptr);
    Exec("CREATE SCHEMA " + schema_ + "; SET search_path = " + schema_);
  }
  void TearDown() override {
    if (!admin_) return;
    Exec("DROP SCHEMA " + schema_ + " CASCADE");
    PQfinish(admin_);
  }

  // The connection string of this test's schema, with an application name.
  std::string Uri(const std::string& application = "lyr-test") const {
    return base_ + (base_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
           schema_ + "&application_name=" + application;
  }
  const std::string& Schema() const { return schema_; }

  void Exec(const std::string& sql) {
    PGresult* result = PQexec(admin_, sql.c_str());
    auto status = PQresultStatus(result);
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << sql << ": " << message;
  }
  // The first column of the first row as text ("NULL" for null).
  std::string Query(const std::string& sql) {
    PGresult* result = PQexec(admin_, sql.c_str());
    std::string value = "<no row>";
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
      value = std::string("<error: ") + PQresultErrorMessage(result) + ">";
    else if (PQntuples(result) > 0)
      value = PQgetisnull(result, 0, 0) ? "NULL" : PQgetvalue(result, 0, 0);
    PQclear(result);
    return value;
  }

  std::unique_ptr<vcl::TPGDataSet> OpenTable(const std::string& table, int windowRows = 4096,
                                             const std::string& application = "lyr-test") {
    auto ds = std::make_unique<vcl::TPGDataSet>(nullptr);
    ds->SetConnectionString(Uri(application));
    ds->SetTableName(table);
    ds->SetWindowRows(windowRows);
    ds->SetLockTimeout(200);
    ds->Open();
    return ds;
  }

 private:
  std::string base_, schema_;
  PGconn* admin_ = nullptr;
};
