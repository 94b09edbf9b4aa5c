// Opens a SQLite table of 1,000 rows and one of 10,000,000 rows through
// TSQLiteDataSet and reads the first record's fields; prints the time to the
// first record of the large table and its ratio to the small one's. The
// files are made once per run (the large one takes several seconds).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/RatioReporter.h"
#include "datasets/sqlite/SQLiteDataSet.h"

namespace {

std::map<int, std::string> files;

// A file with `rows` (id, value, label) rows.
const std::string& DatabaseFile(int rows) {
  auto found = files.find(rows);
  if (found != files.end()) return found->second;
  std::string file =
      std::filesystem::temp_directory_path() /
      ("lyr-bench-open-" + std::to_string(getpid()) + "-" + std::to_string(rows) + ".db");
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  std::string sql =
      "CREATE TABLE measurements (id INTEGER PRIMARY KEY, value REAL, label VARCHAR(12));"
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
      std::to_string(rows) +
      ") INSERT INTO measurements SELECT x, x * 0.5, 'm' || (x % 1000) FROM c;";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return files.emplace(rows, file).first->second;
}

void BM_OpenToFirstRecord(benchmark::State& state) {
  const std::string& file = DatabaseFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    vcl::TSQLiteDataSet ds(nullptr);
    ds.SetDatabaseName(file);
    ds.SetTableName("measurements");
    ds.Open();
    double first = ds.FieldByName("value")->AsFloat();
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(ds.FieldByName("label")->AsString());
    ds.Close();
  }
}

BENCHMARK(BM_OpenToFirstRecord)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto large = reporter.Time("BM_OpenToFirstRecord/10000000");
  auto ratio = reporter.Ratio("BM_OpenToFirstRecord/10000000", "BM_OpenToFirstRecord/1000");
  if (large && ratio)
    std::printf(
        "open to the first record, 10,000,000 rows: %.2f ms (goal: under 50 ms); "
        "/ 1,000 rows: %.2fx (goal: at most 2x)\n",
        *large, *ratio);
  for (const auto& [rows, file] : files) std::filesystem::remove(file);
  benchmark::Shutdown();
  return 0;
}
