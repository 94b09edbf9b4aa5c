// RefreshStats of the two statistics components over an in-memory dataset of
// 1,000,000 and 10,000,000 float records: reading the dataset (ConvertItems)
// and recomputing (UpdateStats) are timed apart. The results are reported as
// counters, and with LYR_STATS_VALUES_DIR set the values are written there as
// values_<n>.f64 (raw doubles) for bench/stats_compare.sh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "lyrdata/stats/QEVLYRDBHypAnal.h"
#include "vcl/db/DB.h"

namespace {

using lyrdata::TQEVDBDescStats;
using lyrdata::TQEVDBHypMean;

constexpr double kMeanPop = 50;

// Measurements around 50 with two decimals, so values repeat and a mode exists.
std::vector<double> MakeValues(int records) {
  // The fixed seed makes repeated runs of one build work on the same values.
  std::mt19937_64 random(20261222);
  std::normal_distribution<double> normal(50, 10);
  std::vector<double> values(static_cast<std::size_t>(records));
  // Rounds to hundredths: 49.12649 becomes 4912.649, then 4913, then 49.13.
  for (double& v : values) v = std::round(normal(random) * 100) / 100;
  return values;
}

// The export is optional: without the variable, or when the file cannot be opened, the benchmarks
// simply go on without it.
void WriteValues(const std::vector<double>& values) {
  const char* dir = std::getenv("LYR_STATS_VALUES_DIR");
  if (!dir) return;
  const std::string path = std::string(dir) + "/values_" + std::to_string(values.size()) + ".f64";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  // The file has no header and uses the machine's own byte order. 1,000,000 values make
  // values_1000000.f64 with 8,000,000 bytes.
  std::fwrite(values.data(), sizeof(double), values.size(), file);
  std::fclose(file);
}

// A dataset of one size with both components bound to it, built once.
struct TStatsSetup {
  // The records are appended before the source and the components exist, so filling the dataset
  // notifies none of them. Both components are refreshed here because the update benchmarks call
  // UpdateStats alone and need values that have already been gathered.
  explicit TStatsSetup(int records) {
    data = new vcl::TMemDataSet(&owner);
    data->FieldDefs().Add("X", vcl::ftFloat);
    data->CreateDataSet();
    const std::vector<double> values = MakeValues(records);
    for (double v : values) data->AppendRecord({v});
    WriteValues(values);
    source = new vcl::TDataSource(&owner);
    source->SetDataSet(data);
    desc = new TQEVDBDescStats(&owner);
    desc->SetDataSource(source);
    desc->SetDataField("X");
    desc->RefreshStats();
    hyp = new TQEVDBHypMean(&owner);
    hyp->SetDataSource(source);
    hyp->SetDataField("X");
    hyp->SetMeanPop(kMeanPop);
    hyp->RefreshStats();
  }

  // The pointers below are not deleted by hand: each object is constructed with this component as
  // its owner.
  vcl::TComponent owner{nullptr};
  vcl::TMemDataSet* data;
  vcl::TDataSource* source;
  TQEVDBDescStats* desc;
  TQEVDBHypMean* hyp;
};

// operator[] inserts an empty pointer for a new size, which is then filled. Setups stay until the
// process exits, so the benchmarks of one size share their data and both sizes can be in memory
// together. The benchmarks call this before their timed loops, which leaves construction out of
// the measurement.
TStatsSetup& Setup(int records) {
  static std::map<int, std::unique_ptr<TStatsSetup>> setups;
  auto& setup = setups[records];
  if (!setup) setup = std::make_unique<TStatsSetup>(records);
  return *setup;
}

// Seconds per record, shown with a unit prefix ("85n" is 85 ns).
void PerRecord(benchmark::State& state) {
  // The record count is scaled by the iterations, divided by the time and inverted. With 1,000,000
  // records and 85 ms per iteration, that gives 85 ns.
  state.counters["per_record"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DescStatsGather(benchmark::State& state) {
  TStatsSetup& setup = Setup(static_cast<int>(state.range(0)));
  for (auto _ : state) setup.desc->ConvertItems();
  PerRecord(state);
}

void BM_DescStatsUpdate(benchmark::State& state) {
  TStatsSetup& setup = Setup(static_cast<int>(state.range(0)));
  for (auto _ : state) setup.desc->UpdateStats();
  PerRecord(state);
  const TQEVDBDescStats& d = *setup.desc;
  // The first entry names std::pair and so fixes the element type for the bare braces after it.
  // The results are read after the loop, outside the timing.
  for (auto [name, value] : {std::pair{"sum", d.Sum()},
                             {"mean", d.Mean()},
                             {"median", d.Median()},
                             {"mode", d.Mode()},
                             {"variance", d.Variance()},
                             {"skew", d.Skew()},
                             {"kurtosis", d.Kurtosis()},
                             {"qtr1", d.Qtr1()},
                             {"qtr3", d.Qtr3()}})
    state.counters[name] = static_cast<double>(value);
}

// Recomputes the test from the values gathered in the setup; t and p are published so that results
// can be compared as well as times.
void BM_HypMeanUpdate(benchmark::State& state) {
  TStatsSetup& setup = Setup(static_cast<int>(state.range(0)));
  for (auto _ : state) setup.hyp->UpdateStats();
  PerRecord(state);
  state.counters["t"] = static_cast<double>(setup.hyp->TestStatistic());
  state.counters["p"] = static_cast<double>(setup.hyp->PValue());
}

void BM_DescStatsRefresh(benchmark::State& state) {
  TStatsSetup& setup = Setup(static_cast<int>(state.range(0)));
  for (auto _ : state) setup.desc->RefreshStats();
  PerRecord(state);
}

// Starts with an arrow because it continues the BENCHMARK(...) expression before it. A size added
// here applies to all four benchmarks and reaches them as state.range(0).
#define LYR_STATS_SIZES ->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_DescStatsGather) LYR_STATS_SIZES;
BENCHMARK(BM_DescStatsUpdate) LYR_STATS_SIZES;
BENCHMARK(BM_HypMeanUpdate) LYR_STATS_SIZES;
BENCHMARK(BM_DescStatsRefresh) LYR_STATS_SIZES;

}  // namespace

BENCHMARK_MAIN();
