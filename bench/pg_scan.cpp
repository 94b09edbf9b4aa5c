// Opens and scans a PostgreSQL table (1,000,000 rows as bench/pg_scan.sh
// makes it) through TPGDataSet (First/Next/AsFloat) and, in the same run,
// with a plain libpq loop over the same rows in key order; prints the ratio
// of the two and the time to the first record. Both ask for binary results
// (the dataset's choice for a table) of the same columns and read the same
// one. Needs a server: bench/pg_scan.sh starts one and makes the table.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/RatioReporter.h"
#include "datasets/postgresql/PGDataSet.h"

namespace {

std::string Uri() {
  const char* uri = std::getenv("LYR_PG_URI");
  return uri ? uri : "";
}

void BM_DataSetOpenToFirstRecord(benchmark::State& state) {
  for (auto _ : state) {
    vcl::TPGDataSet ds(nullptr);
    ds.SetConnectionString(Uri());
    ds.SetTableName("measurements");
    ds.Open();
    benchmark::DoNotOptimize(ds.FieldByName("value")->AsFloat());
    ds.Close();
  }
}

void BM_DataSetOpenAndScan(benchmark::State& state) {
  for (auto _ : state) {
    vcl::TPGDataSet ds(nullptr);
    ds.SetConnectionString(Uri());
    ds.SetTableName("measurements");
    ds.Open();
    vcl::TField* value = ds.FieldByName("value");
    double sum = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) sum += value->AsFloat();
    ds.Close();
    benchmark::DoNotOptimize(sum);
  }
}

// A double precision value of a binary result (network byte order).
double BinaryDouble(const char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | static_cast<unsigned char>(bytes[i]);
  return std::bit_cast<double>(bits);
}

// The same rows in one result, as a plain client reads them.
void BM_LibpqScan(benchmark::State& state) {
  for (auto _ : state) {
    PGconn* conn = PQconnectdb(Uri().c_str());
    PGresult* result = PQexecParams(conn, "SELECT id, value, label FROM measurements ORDER BY id",
                                    0, nullptr, nullptr, nullptr, nullptr, 1);
    double sum = 0;
    const int rows = PQntuples(result);
    for (int r = 0; r < rows; ++r) {
      if (!PQgetisnull(result, r, 1)) sum += BinaryDouble(PQgetvalue(result, r, 1));
      benchmark::DoNotOptimize(PQgetvalue(result, r, 2));
    }
    PQclear(result);
    PQfinish(conn);
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_DataSetOpenToFirstRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetOpenAndScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpqScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (Uri().empty()) {
    std::fprintf(stderr, "bench_pg_scan: set LYR_PG_URI (bench/pg_scan.sh does)\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (auto ratio = reporter.Ratio("BM_DataSetOpenAndScan", "BM_LibpqScan"))
    std::printf("dataset scan / libpq loop over the same rows: %.2fx (goal: at most 1.5x)\n",
                *ratio);
  if (auto first = reporter.Time("BM_DataSetOpenToFirstRecord"))
    std::printf("open to the first record: %.2f ms (goal: under 50 ms)\n", *first);
  benchmark::Shutdown();
  return 0;
}
