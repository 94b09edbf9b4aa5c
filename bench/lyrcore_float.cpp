// Float2EStr and Str2Float against std::to_chars and std::from_chars on the
// same Extended values, in one run; prints the time ratios at the end.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumbers.h"

namespace {

constexpr int kDecimals = 4;
// The benchmarks cycle through this many values; as it is a power of two, the modulo can compile
// to a bit mask and adds little to the timed work.
constexpr std::size_t kCount = 4096;

// Built on first use and then shared. The fixed seed gives one build the same values on each run.
// Magnitudes spread over twelve decades: a mantissa of 0.5 with exponent 3 gives 500.
const std::vector<long double>& Values() {
  static const std::vector<long double> values = [] {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::vector<long double> v;
    for (std::size_t i = 0; i < kCount; ++i)
      v.push_back(mantissa(random) * std::pow(10.0L, static_cast<int>(random() % 12)));
    return v;
  }();
  return values;
}

// Both parsing benchmarks read these same strings, which are the values as Float2EStr writes them
// with four decimals.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (long double v : Values()) t.push_back(lyrcore::Float2EStr(v, kDecimals));
    return t;
  }();
  return texts;
}

void BM_Float2EStr(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lyrcore::Float2EStr(Values()[i++ % kCount], kDecimals));
  }
}

void BM_ToChars(benchmark::State& state) {
  std::size_t i = 0;
  // Magnitudes reach at most 10^11, so the longest text has a sign, 12 digits, a point and 4
  // decimals: 18 characters, well within 64.
  std::array<char, 64> buf;
  for (auto _ : state) {
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), Values()[i++ % kCount],
                           std::chars_format::fixed, kDecimals);
    benchmark::DoNotOptimize(std::string(buf.data(), r.ptr));  // the same string result
  }
}

void BM_Str2Float(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(lyrcore::Str2Float(Texts()[i++ % kCount]));
}

void BM_FromChars(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = Texts()[i++ % kCount];
    long double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}

BENCHMARK(BM_Float2EStr);
BENCHMARK(BM_ToChars);
BENCHMARK(BM_Str2Float);
BENCHMARK(BM_FromChars);

// Prints nothing when either benchmark did not run, for example because a filter left it out. The
// names must match the registered ones exactly.
void PrintRatio(const TRatioReporter& reporter, const char* ours, const char* theirs) {
  if (auto ratio = reporter.Ratio(ours, theirs))
    std::printf("ratio %s / %s = %.2f (goal: at most 2)\n", ours, theirs, *ratio);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  // Fills the reporter, so it has to come before the ratios are asked for.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_Float2EStr", "BM_ToChars");
  PrintRatio(reporter, "BM_Str2Float", "BM_FromChars");
  benchmark::Shutdown();
  return 0;
}
