// Types 1,000 and 32,000 characters into a data-aware edit through the
// simulated user and prints the time per character at 32,000 over that at
// 1,000: typing must cost the same per character however long the text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/RatioReporter.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "vcl/controls/Forms.h"
#include "vcl/db/DataSource.h"
#include "vcl/db/MemDataSet.h"
#include "vcl/testing/User.h"

namespace {

// The form, data set and edit are built inside the timed loop, so their fixed cost is part of both
// times and weighs more on the short run.
void BM_TypeIntoAnEdit(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  std::string text;
  // The letters run a to z and start over: i = 25 gives z and i = 26 gives a again.
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  for (auto _ : state) {
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 400, 100);
    auto* data = new vcl::TMemDataSet(&form);
    data->FieldDefs().Add("note", vcl::ftString, 0);
    data->CreateDataSet();
    // One record with an empty note gives the edit a current record to type into.
    data->AppendRecord({vcl::TFieldValue(std::string())});
    auto* source = new vcl::TDataSource(&form);
    source->SetDataSet(data);
    auto* edit = new lyrdata::TQEVLYRDbEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(8, 8, 300, 24);
    edit->SetDataSource(source);
    edit->SetDataField("note");
    vcl::testing::TUser user(form);
    user.Focus(*edit);
    user.Type(text);
    // Without this check an edit that dropped keys would pass for a fast one.
    if (edit->Text().size() != length) state.SkipWithError("the edit did not take every key");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_TypeIntoAnEdit)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto whole = reporter.Time("BM_TypeIntoAnEdit/32000");
  auto ratio = reporter.Ratio("BM_TypeIntoAnEdit/32000", "BM_TypeIntoAnEdit/1000");
  // The second figure divides by 32 because the long run types 32 times as many characters: a time
  // ratio of 48 prints as 1.50x. If either time is absent, nothing is printed.
  if (whole && ratio)
    std::printf(
        "typing 32,000 characters: %.0f ms (goal: under 1000 ms); time per character at "
        "32,000 / at 1,000: %.2fx (goal: at most 2x)\n",
        *whole, *ratio / 32.0);
  benchmark::Shutdown();
  return 0;
}
