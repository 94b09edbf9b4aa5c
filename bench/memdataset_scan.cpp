// Scans 1,000,000 records of an in-memory dataset with First/Next/AsFloat,
// alone and with ten field links attached that reload on every record, and
// reports the time per record.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "vcl/db/DB.h"

namespace {

constexpr int kRecords = 1'000'000;

// Built on the first call and shared by both benchmarks. They call it before their timed loops, so
// filling the table is not measured.
vcl::TMemDataSet& Table() {
  static std::unique_ptr<vcl::TMemDataSet> table = [] {
    auto ds = std::make_unique<vcl::TMemDataSet>(nullptr);
    ds->FieldDefs().Add("Id", vcl::ftInteger);
    ds->FieldDefs().Add("Value", vcl::ftFloat);
    ds->CreateDataSet();
    ds->DisableControls();
    // Value is half the Id, so record 3 holds 1.5.
    for (int i = 0; i < kRecords; ++i) ds->AppendRecord({i, i * 0.5});
    ds->EnableControls();
    return ds;
  }();
  return *table;
}

double Scan(vcl::TDataSet& ds) {
  // The field is looked up once, which keeps the search by name out of the per-record cost.
  vcl::TField* value = ds.FieldByName("Value");
  double sum = 0;
  int n = ds.RecordCount();
  ds.First();
  for (int i = 0; i < n; ++i) {
    sum += value->AsFloat();
    ds.Next();
  }
  return sum;
}

void ReportPerRecord(benchmark::State& state) {
  // iterations() counts whole scans, so it is multiplied by the records in each scan.
  state.SetItemsProcessed(state.iterations() * kRecords);
  // The rate is records per second and kInvert turns it into seconds per record, which the console
  // shows with a unit prefix, such as 5n.
  state.counters["ns_per_record"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRecords,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScanAlone(benchmark::State& state) {
  vcl::TMemDataSet& ds = Table();
  for (auto _ : state) benchmark::DoNotOptimize(Scan(ds));
  ReportPerRecord(state);
}

// Each link reads its field on every data change, as a control would.
void BM_ScanWithTenLinks(benchmark::State& state) {
  vcl::TMemDataSet& ds = Table();
  vcl::TDataSource source(nullptr);
  source.SetDataSet(&ds);
  std::vector<std::unique_ptr<vcl::TFieldDataLink>> links;
  double shown = 0;
  for (int i = 0; i < 10; ++i) {
    auto link = std::make_unique<vcl::TFieldDataLink>();
    vcl::TFieldDataLink* raw = link.get();
    // The handler captures the plain pointer because the unique_ptr is moved into links below; the
    // link object itself stays where it is.
    link->OnDataChange = [raw, &shown](vcl::TObject*) {
      if (raw->Field()) shown += raw->Field()->AsFloat();
    };
    link->SetDataSource(&source);
    // Odd links follow Value and even ones Id, five of each.
    link->SetFieldName(i % 2 ? "Value" : "Id");
    links.push_back(std::move(link));
  }
  for (auto _ : state) benchmark::DoNotOptimize(Scan(ds));
  // Keeps the sum observable, so the compiler cannot drop the reads made by the handlers.
  benchmark::DoNotOptimize(shown);
  ReportPerRecord(state);
}

BENCHMARK(BM_ScanAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanWithTenLinks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
