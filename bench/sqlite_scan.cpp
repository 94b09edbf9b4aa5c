// Opens and scans 1,000,000 rows of a SQLite file through TSQLiteDataSet
// (First/Next/AsFloat) and, in the same run, with plain prepared-statement
// loops reading the same columns; prints the ratios of the times. The
// dataset runs twice: with its default fields (every column is read),
// against a loop over every column, and with one persistent field (only
// that column is read), against a loop over that column.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/RatioReporter.h"
#include "datasets/sqlite/SQLiteDataSet.h"

namespace {

constexpr int kRows = 1'000'000;

// A file with (id, value, label) rows, made once per process.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    std::string file =
        std::filesystem::temp_directory_path() / ("lyr-bench-" + std::to_string(getpid()) + ".db");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE measurements (id INTEGER PRIMARY KEY, value REAL, label VARCHAR(12));"
        "BEGIN",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO measurements (value, label) VALUES (?1, ?2)", -1, &insert,
                       nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_double(insert, 1, i * 0.5);
      std::string label = "m" + std::to_string(i % 1000);
      sqlite3_bind_text(insert, 2, label.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::atexit([] { std::filesystem::remove(DatabaseFile()); });
    return file;
  }();
  return path;
}

double OpenAndScan(vcl::TSQLiteDataSet& ds) {
  ds.SetDatabaseName(DatabaseFile());
  ds.SetTableName("measurements");
  ds.Open();
  vcl::TField* value = ds.FieldByName("value");
  double sum = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) sum += value->AsFloat();
  ds.Close();
  return sum;
}

void BM_DataSetOpenAndScan(benchmark::State& state) {
  DatabaseFile();
  for (auto _ : state) {
    vcl::TSQLiteDataSet ds(nullptr);
    benchmark::DoNotOptimize(OpenAndScan(ds));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DataSetPersistentFieldOpenAndScan(benchmark::State& state) {
  DatabaseFile();
  for (auto _ : state) {
    vcl::TSQLiteDataSet ds(nullptr);
    vcl::TFloatField value(nullptr);
    value.SetFieldName("value");
    value.SetDataSet(&ds);
    benchmark::DoNotOptimize(OpenAndScan(ds));
    value.SetDataSet(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PreparedStatementScan(benchmark::State& state) {
  const std::string& file = DatabaseFile();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM measurements ORDER BY rowid", -1, &select, nullptr);
    double sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) sum += sqlite3_column_double(select, 0);
    sqlite3_finalize(select);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// What SQLite alone takes to hand over every column of every row, which the
// dataset reads when it holds every column: the least its default fields can cost.
void BM_PreparedStatementScanAllColumns(benchmark::State& state) {
  const std::string& file = DatabaseFile();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, value, label FROM measurements ORDER BY rowid", -1, &select,
                       nullptr);
    double sum = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      sum +=
          static_cast<double>(sqlite3_column_int64(select, 0)) + sqlite3_column_double(select, 1);
      benchmark::DoNotOptimize(sqlite3_column_text(select, 2));
      bytes += static_cast<std::size_t>(sqlite3_column_bytes(select, 2));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_DataSetOpenAndScan)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DataSetPersistentFieldOpenAndScan)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PreparedStatementScan)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PreparedStatementScanAllColumns)->Unit(benchmark::kMillisecond)->MinTime(2);

void PrintRatios(const TRatioReporter& reporter) {
  if (auto ratio = reporter.Ratio("BM_DataSetOpenAndScan", "BM_PreparedStatementScanAllColumns"))
    std::printf(
        "dataset, default fields / prepared statement reading the same 3 columns: %.2fx "
        "(goal: at most 1.3x)\n",
        *ratio);
  if (auto ratio =
          reporter.Ratio("BM_DataSetPersistentFieldOpenAndScan", "BM_PreparedStatementScan"))
    std::printf("dataset, one persistent field / prepared statement reading that column: %.2fx\n",
                *ratio);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
