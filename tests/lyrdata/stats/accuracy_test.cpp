// The statistics components on data whose digits are easily lost: values far
// from zero, and NIST StRD's NumAcc1-4.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StatsFixture.h"
#include "lyrdata/stats/QEVLYRDBDescStats.h"
#include "lyrdata/stats/QEVLYRDBHypAnal.h"

using namespace lyrdata;

namespace {

class StatsAccuracyTest : public lyrdata::testing::StatsFixture {
 protected:
  void SetUp() override {
    StatsFixture::SetUp();
    stats.SetDataSource(source);
    stats.SetDataField("X");
    test.SetDataSource(source);
    test.SetDataField("X");
  }
  void FillWith(const std::vector<double>& values) {
    data->EmptyDataSet();
    for (double v : values) Fill({v});
  }
  static bool Near(long double value, long double exact, long double relative) {
    return std::fabs(value - exact) <= relative * std::fabs(exact);
  }

  TQEVDBDescStats stats{nullptr};
  TQEVDBHypMean test{nullptr};
};

// 200 values offset + (i % 16) / 8 against MeanPop offset + 1: t, p, skew and
// kurtosis do not depend on the offset. The references were worked out with
// rational arithmetic (40 digits).
TEST_F(StatsAccuracyTest, LargeOffsetsKeepTwelveDigits) {
  const long double kT = -2.0209369424608077669L, kP = 0.044626149186972717577L;
  const long double kSampleSkew = 0.052674175487213786338L;
  const long double kSampleKurtosis = -1.2051330718868991998L;
  const long double kPopulationSkew = 0.052278293244825076696L;
  const long double kPopulationKurtosis = -1.2050656416915520435L;
  const long double kDigits = 1e-12L;
  for (double offset : {0.0, 1e6, 1e12, 1e15}) {
    SCOPED_TRACE(offset);
    std::vector<double> values;
    for (int i = 0; i < 200; ++i) values.push_back(offset + (i % 16) / 8.0);
    FillWith(values);
    test.SetMeanPop(static_cast<long double>(offset) + 1);
    test.RefreshStats();
    EXPECT_PRED3(Near, test.TestStatistic(), kT, kDigits);
    EXPECT_PRED3(Near, test.PValue(), kP, kDigits);

    stats.SetPopulation(false);
    stats.RefreshStats();
    EXPECT_PRED3(Near, stats.Skew(), kSampleSkew, kDigits);
    EXPECT_PRED3(Near, stats.Kurtosis(), kSampleKurtosis, kDigits);
    stats.SetPopulation(true);
    EXPECT_PRED3(Near, stats.Skew(), kPopulationSkew, kDigits);
    EXPECT_PRED3(Near, stats.Kurtosis(), kPopulationKurtosis, kDigits);
  }
}

// NumAcc1-4 as the doubles a field stores: the mean and the standard
// deviation of those doubles (worked out exactly) are met to the last digits
// of the extended results.
TEST_F(StatsAccuracyTest, NistNumAccDataKeepTheirDigits) {
  auto alternating = [](double first, double low, double high) {
    std::vector<double> values{first};
    for (int i = 0; i < 1000; ++i) values.push_back(i % 2 == 0 ? low : high);
    return values;
  };
  struct Case {
    const char* name;
    std::vector<double> values;
    long double mean, stdDev;
  };
  const Case cases[] = {
      {"NumAcc1", {10000001, 10000003, 10000002}, 10000002.0L, 1.0L},
      {"NumAcc2", alternating(1.2, 1.1, 1.3), 1.20000000000000006650247008644L,
       0.0999999999999999777955395074968L},
      {"NumAcc3", alternating(1000000.2, 1000000.1, 1000000.3), 1000000.20000000001158338267129L,
       0.100000000034924596548097368071L},
      {"NumAcc4", alternating(10000000.2, 10000000.1, 10000000.3), 10000000.2000000001853341227407L,
       0.100000000558793544773619585565L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillWith(c.values);
    stats.RefreshStats();
    test.RefreshStats();
    EXPECT_PRED3(Near, stats.Mean(), c.mean, 1e-18L);
    EXPECT_PRED3(Near, stats.StdDev(), c.stdDev, 1e-18L);
    EXPECT_PRED3(Near, test.Mean(), c.mean, 1e-18L);
    EXPECT_PRED3(Near, test.StdDev(), c.stdDev, 1e-18L);
  }
}

}  // namespace
