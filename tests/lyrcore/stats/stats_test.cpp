#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "lyrcore/QEVStats.h"

using namespace lyrcore;

namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// Relative comparison in extended precision.
void ExpectNear(Extended actual, Extended expected, Extended relative = 1e-14L) {
  EXPECT_LE(std::fabs(actual - expected), std::fabs(expected) * relative)
      << static_cast<double>(actual) << " instead of " << static_cast<double>(expected);
}

TEST(QEVStatsVector, CopyIsIndependentAndSortLeavesTheOriginal) {
  TQEVFloatVector values{3, 1, 2};
  TQEVFloatVector sorted = Vector2FloatVector(values);
  QSortVector(sorted);
  EXPECT_EQ(sorted, (TQEVFloatVector{1, 2, 3}));
  EXPECT_EQ(values, (TQEVFloatVector{3, 1, 2}));
}

// Both sort paths (comparison below the radix threshold, radix above it)
// must agree with std::sort on every kind of value.
TEST(QEVStatsVector, SortMatchesStdSortAcrossSizesAndValueKinds) {
  std::mt19937_64 random(8);
  std::normal_distribution<double> normal(50, 10);
  std::uniform_int_distribution<int> smallInts(-3, 3);
  for (std::size_t n : {0u, 1u, 2u, 255u, 256u, 257u, 5000u, 100000u}) {
    for (int kind = 0; kind < 4; ++kind) {
      TQEVFloatVector values(n);
      for (auto& x : values) {
        switch (kind) {
          case 0:
            x = normal(random);
            break;  // from doubles
          case 1:
            x = static_cast<Extended>(normal(random)) / 3;
            break;  // full mantissas
          case 2:
            x = smallInts(random);
            break;  // many duplicates, zeros
          default:
            x = std::ldexp(static_cast<Extended>(normal(random)), smallInts(random) * 900);
        }
      }
      if (n > 10) values[n / 2] = kInf, values[n / 3] = -kInf, values[n / 4] = -0.0L;
      TQEVFloatVector expected = values;
      std::sort(expected.begin(), expected.end());
      QSortVector(values);
      ASSERT_EQ(values, expected) << "n=" << n << " kind=" << kind;
    }
  }
}

TEST(QEVStatsVector, NaNSortsLastAndNegativeZeroBeforeZero) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  for (std::size_t n : {10u, 1000u}) {
    TQEVFloatVector values(n, 1);
    values[1] = nan;
    values[2] = 0.0L;
    values[3] = -0.0L;
    values[4] = -kInf;
    QSortVector(values);
    EXPECT_EQ(values[0], -kInf);
    EXPECT_TRUE(std::signbit(values[1]) && values[1] == 0);
    EXPECT_TRUE(!std::signbit(values[2]) && values[2] == 0);
    EXPECT_TRUE(std::isnan(values[n - 1]));
  }
}

TEST(QEVStatsSums, CompensationKeepsWhatPlainAdditionLoses) {
  EXPECT_EQ(SumVector({}), 0);
  EXPECT_EQ(SumVector({1e20L, 1, -1e20L}), 1);
  EXPECT_EQ(SumVector({1, 1e25L, 1, -1e25L, 1}), 3);
  EXPECT_EQ(SumSqVector({1, 2, 3, 4}), 30);
  EXPECT_EQ(SumSqDiffVector({1, 2, 3, 4}, 2.5L), 5);
  EXPECT_EQ(SumVector({1, kInf}), kInf);
  EXPECT_TRUE(std::isnan(SumVector({kInf, -kInf})));
}

// Values near 1e7 that differ by 0.1: the one-pass textbook formula loses
// every digit of the variance; ours keeps them.
TEST(QEVStatsSums, IllConditionedDataKeepsItsDigits) {
  TQEVFloatVector values;
  for (int k = 1; k <= 1000; ++k) values.push_back(1e7L + k / 10.0L);
  Extended variance, mean;
  SampleVarianceAndMean(values, variance, mean);
  ExpectNear(mean, 1e7L + 50.05L, 1e-18L);
  ExpectNear(variance, 1000.0L * 1001 / 12 / 100, 1e-15L);  // 0.01 * n(n+1)/12
}

TEST(QEVStatsSums, EqualValuesHaveThatMeanAndNoSpread) {
  for (Extended x : {0.1L, 1e7L + 0.1L, -3.3L}) {
    TQEVFloatVector values(7, x);
    Extended variance, mean;
    SampleVarianceAndMean(values, variance, mean);
    EXPECT_EQ(mean, x);
    EXPECT_EQ(variance, 0);
  }
  Extended variance = -1, mean = -1;
  SampleVarianceAndMean({4.5L}, variance, mean);
  EXPECT_EQ(mean, 4.5L);
  EXPECT_EQ(variance, 0);
  EXPECT_THROW(SampleVarianceAndMean({}, variance, mean), EQEVStatsError);
}

TEST(QEVStatsOrder, Median) {
  EXPECT_EQ(GetMedian({7.5L}), 7.5L);
  EXPECT_EQ(GetMedian({1, 2, 3}), 2);
  EXPECT_EQ(GetMedian({1, 2, 3, 4}), 2.5L);
  const Extended big = std::numeric_limits<Extended>::max();
  EXPECT_EQ(GetMedian({big, big}), big);  // no overflow on the way
  EXPECT_THROW(GetMedian({}), EQEVStatsError);
}

TEST(QEVStatsOrder, ModeIsTheSmallestMostFrequentValue) {
  struct Case {
    TQEVFloatVector sorted;
    bool has;
    Extended mode;
  };
  const Case cases[] = {
      {{}, false, 0},
      {{5}, false, 0},
      {{1, 2, 3}, false, 0},
      {{1, 1, 2, 2, 3}, true, 1},
      {{1, 2, 2, 3, 3, 3}, true, 3},
      {{4, 4, 4}, true, 4},
      {{-0.0L, 0.0L, 1}, true, 0},
  };
  for (const Case& c : cases) {
    Extended mode = -99;
    EXPECT_EQ(GetMode(c.sorted, mode), c.has) << c.sorted.size();
    EXPECT_EQ(mode, c.has ? c.mode : -99);
  }
}

// Hyndman and Fan definition 7, the default of the common statistics packages.
TEST(QEVStatsOrder, QuartilesInterpolateBetweenOrderStatistics) {
  struct Case {
    TQEVFloatVector sorted;
    Extended qtr1, qtr3;
  };
  const Case cases[] = {
      {{7}, 7, 7},
      {{1, 2}, 1.25L, 1.75L},
      {{1, 2, 3, 4}, 1.75L, 3.25L},
      {{1, 2, 3, 4, 5}, 2, 4},
      {{1, 1, 2, 3, 4, 5, 6, 9}, 1.75L, 5.25L},
      {{6, 7, 15, 36, 39, 40, 41, 42, 43, 47, 49}, 25.5L, 42.5L},
  };
  for (const Case& c : cases) {
    Extended qtr1, qtr3;
    GetQuartiles(c.sorted, qtr1, qtr3);
    EXPECT_EQ(qtr1, c.qtr1) << c.sorted.size();
    EXPECT_EQ(qtr3, c.qtr3) << c.sorted.size();
  }
  Extended qtr1, qtr3;
  EXPECT_THROW(GetQuartiles({}, qtr1, qtr3), EQEVStatsError);
}

// Reference figures from scipy.stats.skew/kurtosis (bias=False for the sample
// forms, bias=True for the population forms).
TEST(QEVStatsMoments, SkewAndKurtosisMatchTheReferenceFormulas) {
  const TQEVFloatVector values{2, 8, 0, 4, 1, 9, 9, 0, 3.5L};
  const Extended n = values.size();
  const Extended mean = SumVector(values) / n;
  const Extended d = SumSqDiffVector(values, mean);
  const Extended sampleSD = std::sqrt(d / (n - 1)), populationSD = std::sqrt(d / n);
  ExpectNear(GetSampleSkew(values, mean, sampleSD), 0.4102810817101985L);
  ExpectNear(GetPopulationSkew(values, mean, populationSD), 0.33846462424813895L);
  ExpectNear(GetSampleKurtosis(values, mean, sampleSD), -1.6839863433270033L);
  ExpectNear(GetPopulationKurtosis(values, mean, populationSD), -1.4840928302466767L);
}

TEST(QEVStatsMoments, TooFewValuesOrNoSpreadGiveZero) {
  EXPECT_EQ(GetSampleSkew({1, 2}, 1.5L, 0.7L), 0);
  EXPECT_EQ(GetSampleKurtosis({1, 2, 3}, 2, 1), 0);
  EXPECT_EQ(GetSampleSkew({3, 3, 3}, 3, 0), 0);
  EXPECT_EQ(GetPopulationKurtosis({3, 3, 3, 3}, 3, 0), 0);
  EXPECT_EQ(GetPopulationSkew({}, 0, 1), 0);
  ExpectNear(GetSampleKurtosis({1, 2, 3, 4}, 2.5L, std::sqrt(5.0L / 3)), -1.2L);
  ExpectNear(GetPopulationKurtosis({1, 2, 3, 4}, 2.5L, std::sqrt(1.25L)), -1.36L);
  EXPECT_EQ(GetPopulationSkew({1, 2, 3, 4}, 2.5L, std::sqrt(1.25L)), 0);
}

// Closed forms of the t distribution for 1, 2 and 3 degrees of freedom.
Extended ClosedFormStudentTLess(Extended t, int df) {
  const Extended pi = 3.141592653589793238462643383279502884L;
  switch (df) {
    case 1:
      return 0.5L + std::atan(t) / pi;
    case 2:
      return 0.5L + t / (2 * std::sqrt(2 + t * t));
    default: {
      const Extended x = t / std::sqrt(3.0L);
      return 0.5L + (x / (1 + x * x) + std::atan(x)) / pi;
    }
  }
}

TEST(QEVStatsStudentT, DistributionMatchesTheClosedForms) {
  for (int df = 1; df <= 3; ++df)
    for (Extended t : {-40.0L, -2.5L, -0.3L, 0.0L, 1.3L, 7.0L})
      // absolute: the closed forms cancel digits in the far tail
      EXPECT_LE(std::fabs(StudentTLess(t, df) - ClosedFormStudentTLess(t, df)), 1e-18L);
  EXPECT_EQ(StudentTLess(kInf, 5), 1);
  EXPECT_EQ(StudentTLess(-kInf, 5), 0);
}

// The inverse is checked through the distribution, against the closed form
// of the quantile for 4 degrees of freedom (t = 2 sqrt(q - 1) with
// q = cos(acos(sqrt(a)) / 3) / sqrt(a), a = 4 p (1 - p)) and a table value.
TEST(QEVStatsStudentT, InverseInvertsTheDistribution) {
  for (std::uint32_t df : {1u, 3u, 4u, 10u, 30u, 1000u})
    for (Extended p : {1e-12L, 0.001L, 0.025L, 0.1L, 0.5L, 0.9L, 0.999L})
      ExpectNear(StudentTLess(-InvStudentTGreater(p, df), df), p, 1e-15L);  // P(T > q) = P(T < -q)
  for (Extended p : {0.001L, 0.025L, 0.05L, 0.3L}) {
    const Extended a = 4 * p * (1 - p);
    const Extended q = std::cos(std::acos(std::sqrt(a)) / 3) / std::sqrt(a);
    ExpectNear(InvStudentTGreater(p, 4), 2 * std::sqrt(q - 1), 1e-17L);
  }
  ExpectNear(InvStudentTGreater(0.05L, 10), 1.812461123L, 1e-9L);
  ExpectNear(InvStudentTGreater(0.9L, 3), -1.637744354L, 1e-9L);
}

TEST(QEVStatsStudentT, EdgesOfTheArguments) {
  EXPECT_EQ(InvStudentTGreater(0, 3), kInf);
  EXPECT_EQ(InvStudentTGreater(1, 3), -kInf);
  EXPECT_EQ(InvStudentTGreater(0.5L, 3), 0);
  EXPECT_THROW(InvStudentTGreater(-0.1L, 3), EQEVStatsError);
  EXPECT_THROW(InvStudentTGreater(1.5L, 3), EQEVStatsError);
  EXPECT_THROW(InvStudentTGreater(std::numeric_limits<Extended>::quiet_NaN(), 3), EQEVStatsError);
  EXPECT_THROW(InvStudentTGreater(0.05L, 0), EQEVStatsError);
  EXPECT_THROW(StudentTLess(1, 0), EQEVStatsError);
  EXPECT_TRUE(std::isnan(StudentTLess(std::numeric_limits<Extended>::quiet_NaN(), 3)));
}

}  // namespace
