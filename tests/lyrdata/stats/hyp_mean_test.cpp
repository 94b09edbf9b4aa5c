#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StatsFixture.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrdata/stats/QEVLYRDBHypAnal.h"
#include "vcl/classes/TypInfo.h"

using namespace lyrcore;
using namespace lyrdata;
using Strings = std::vector<std::string>;

namespace {

std::string L(const char* label, const std::string& value) {
  return std::string(label) + '\t' + value;
}

class HypMeanTest : public lyrdata::testing::StatsFixture {
 protected:
  void SetUp() override {
    StatsFixture::SetUp();
    test = new TQEVDBHypMean(&owner);
    test->SetDataSource(source);
    test->SetDataField("X");
  }
  void Run(Extended meanPop, TQEVAltHypType alternative) {
    test->SetMeanPop(meanPop);
    test->SetAltHypType(alternative);
    test->RefreshStats();
  }
  Strings Report() { return Lines(*test->AnalysisDetails()); }
  static double D(Extended x) { return static_cast<double>(x); }

  TQEVDBHypMean* test = nullptr;
};

TEST_F(HypMeanTest, NewComponentHasTheDefaultsAndZeroResults) {
  TQEVDBHypMean fresh(nullptr);
  EXPECT_EQ(fresh.GetAltHypType(), ahtInequality);
  EXPECT_EQ(fresh.GetConfidence(), 95);
  EXPECT_EQ(fresh.GetMeanPop(), 0);
  EXPECT_EQ(fresh.GetDecimalPlaces(), 4);
  EXPECT_FALSE(fresh.Rejected());
  for (Extended r : {fresh.Mean(), fresh.StdDev(), fresh.TestStatistic(), fresh.PValue(),
                     fresh.RejectionValue(), fresh.ConfIntervalLower(), fresh.ConfIntervalUpper()})
    EXPECT_EQ(r, 0);
  EXPECT_EQ(Lines(*fresh.AnalysisDetails()), Strings{rsVectorIsEmpty});
  fresh.SetVersion("2.0");
  EXPECT_EQ(fresh.GetVersion(), "1.5.0");
}

TEST_F(HypMeanTest, OneValueGivesTheCountAndTooFewValues) {
  Fill({4.5});
  test->RefreshStats();
  EXPECT_EQ(test->Mean(), 0);
  EXPECT_EQ(Report(), (Strings{L(rsDSNoOfValues, "1"), rsDSNEStdDev}));
}

TEST_F(HypMeanTest, OneToFiveAgainstTheirMean) {
  FillOneTo(5);
  Run(3, ahtInequality);
  EXPECT_EQ(test->Mean(), 3);
  EXPECT_EQ(test->TestStatistic(), 0);
  EXPECT_EQ(test->PValue(), 1);
  EXPECT_FALSE(test->Rejected());
  EXPECT_EQ(Report(),
            (Strings{L(rsDSNoOfValues, "5"), L(rsDSMean, "3.0000"), L(rsDSStdDev, "1.5811"),
                     L(rsDSConfidence, "95.0000%"), L(rsDSSignificance, "5.0000%"),
                     L(rsDSConfidenceIntervalM, "[1.0368, 4.9632]"),
                     L(rsNullHypothesis, "X = 3.0000"), L(rsAlternateHypothesis, "X <> 3.0000"),
                     L(rsTestStatistic, "0.0000"), L(rsPValue, "1.0000"),
                     L(rsRejectionRegion, "abs (t) > 2.7764"), rsNotRejected, rsNotRejectReason}));

  // One-sided, the mean itself lies on the boundary: p is one half either way.
  for (TQEVAltHypType alternative : {ahtLessThan, ahtGreaterThan}) {
    Run(3, alternative);
    EXPECT_EQ(test->PValue(), 0.5L);
    EXPECT_FALSE(test->Rejected());
  }
}

// 4 degrees of freedom. p-values from scipy.stats.ttest_1samp; critical values
// from the closed form of the quantile for 4 degrees of freedom,
// t = 2 sqrt(q - 1) with q = cos(acos(sqrt(a)) / 3) / sqrt(a), a = 4 p (1 - p).
constexpr Extended kOneSided95 = 2.1318467863266503182L, kTwoSided95 = 2.7764451051977943586L;
const Extended kSqrtHalf = std::sqrt(0.5L);  // standard error of 1..5

void ExpectClose(Extended actual, Extended expected) {
  EXPECT_LE(std::fabs(actual - expected), 1e-17L * std::fabs(expected))
      << static_cast<double>(actual) << " instead of " << static_cast<double>(expected);
}

TEST_F(HypMeanTest, OneToFiveAgainstTenUnderEachAlternative) {
  struct Case {
    TQEVAltHypType alternative;
    double pValue;
    Extended rejectionValue;
    bool rejected;
    const char *relation, *region;
  };
  const Case cases[] = {
      {ahtLessThan, 0.00029220530765140356, -kOneSided95, true, "X < 10.0000", "t < -2.1318"},
      {ahtGreaterThan, 0.9997077946923486, kOneSided95, false, "X > 10.0000", "t > 2.1318"},
      {ahtInequality, 0.0005844106153028071, kTwoSided95, true, "X <> 10.0000", "abs (t) > 2.7764"},
  };
  FillOneTo(5);
  for (const Case& c : cases) {
    Run(10, c.alternative);
    EXPECT_NEAR(D(test->TestStatistic()), -9.899494936611665, 1e-14);
    EXPECT_NEAR(D(test->PValue()), c.pValue, c.pValue * 1e-12);
    ExpectClose(test->RejectionValue(), c.rejectionValue);
    EXPECT_EQ(test->Rejected(), c.rejected);
    const Strings report = Report();
    EXPECT_EQ(report[7], L(rsAlternateHypothesis, c.relation));
    EXPECT_EQ(report[8], L(rsTestStatistic, "-9.8995"));
    EXPECT_EQ(report[10], L(rsRejectionRegion, c.region));
    EXPECT_EQ(report[11], c.rejected ? rsRejected : rsNotRejected);
    EXPECT_EQ(report[12], c.rejected ? rsRejectReason : rsNotRejectReason);
  }
}

TEST_F(HypMeanTest, TwoSidedPValueIgnoresTheSignOfT) {
  FillOneTo(5);
  Run(10, ahtInequality);
  const Extended below = test->PValue();
  Run(-4, ahtInequality);  // t = +9.8995
  EXPECT_GT(test->TestStatistic(), 0);
  EXPECT_EQ(test->PValue(), below);
  Run(3.0001L, ahtInequality);
  EXPECT_LE(test->PValue(), 1);
}

TEST_F(HypMeanTest, IntervalIsTwoSidedAndSymmetricForEveryAlternative) {
  FillOneTo(5);
  for (TQEVAltHypType alternative : {ahtLessThan, ahtGreaterThan, ahtInequality}) {
    Run(10, alternative);
    ExpectClose(test->ConfIntervalLower(), 3 - kTwoSided95 * kSqrtHalf);
    ExpectClose(test->ConfIntervalUpper(), 3 + kTwoSided95 * kSqrtHalf);
    EXPECT_NEAR(D(test->Mean() - test->ConfIntervalLower()),
                D(test->ConfIntervalUpper() - test->Mean()), 1e-17);
  }
}

TEST_F(HypMeanTest, ConfidenceNinetyTakesEffectAtTheNextUpdate) {
  FillOneTo(5);
  Run(10, ahtGreaterThan);
  test->SetConfidence(90);
  ExpectClose(test->RejectionValue(), kOneSided95);  // unchanged so far
  test->UpdateStats();
  EXPECT_NEAR(D(test->RejectionValue()), 1.5332062737131438, 1e-9);
  ExpectClose(test->ConfIntervalLower(), 3 - kOneSided95 * kSqrtHalf);
  const Strings report = Report();
  EXPECT_EQ(report[3], L(rsDSConfidence, "90.0000%"));
  EXPECT_EQ(report[4], L(rsDSSignificance, "10.0000%"));
  EXPECT_EQ(report[5], L(rsDSConfidenceIntervalM, "[1.4926, 4.5074]"));
}

TEST_F(HypMeanTest, ConfidenceAndMeanPopOutsideTheirRangesAreRefused) {
  for (Extended bad : {0.0L, 100.0L, -5.0L, 150.0L, std::numeric_limits<Extended>::quiet_NaN()})
    EXPECT_THROW(test->SetConfidence(bad), vcl::EPropertyError);
  EXPECT_EQ(test->GetConfidence(), 95);
  EXPECT_THROW(test->SetMeanPop(std::numeric_limits<Extended>::infinity()), vcl::EPropertyError);
  EXPECT_THROW(test->SetMeanPop(std::numeric_limits<Extended>::quiet_NaN()), vcl::EPropertyError);
  EXPECT_EQ(test->GetMeanPop(), 0);
  test->SetConfidence(99.9L);
  EXPECT_EQ(test->GetConfidence(), 99.9L);
}

// All values equal: no spread, so t is 0 when the means agree and infinite
// when they do not; nothing is NaN.
TEST_F(HypMeanTest, EqualValuesNeverGiveNaN) {
  Fill({5, 5, 5, 5});
  Run(5, ahtInequality);
  EXPECT_EQ(test->TestStatistic(), 0);
  EXPECT_EQ(test->PValue(), 1);
  EXPECT_FALSE(test->Rejected());
  EXPECT_EQ(test->ConfIntervalLower(), 5);
  EXPECT_EQ(test->ConfIntervalUpper(), 5);

  Run(4, ahtInequality);
  EXPECT_EQ(test->TestStatistic(), std::numeric_limits<Extended>::infinity());
  EXPECT_EQ(test->PValue(), 0);
  EXPECT_TRUE(test->Rejected());
  Run(4, ahtLessThan);
  EXPECT_EQ(test->PValue(), 1);
  EXPECT_FALSE(test->Rejected());
  const Strings report = Report();
  EXPECT_EQ(report[8], L(rsTestStatistic, "INF"));
  for (const std::string& line : report) EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
}

// Ten stored values of 0.1 hold the double nearest 0.1; a MeanPop of 0.1 read
// in extended precision is that value at the values' precision.
TEST_F(HypMeanTest, NoSpreadComparesMeanPopAtTheValuesPrecision) {
  for (int i = 0; i < 10; ++i) Fill({0.1});
  Run(0.1L, ahtInequality);
  EXPECT_EQ(test->TestStatistic(), 0);
  EXPECT_EQ(test->PValue(), 1);
  EXPECT_FALSE(test->Rejected());
  Run(0.1000001L, ahtInequality);
  EXPECT_EQ(test->TestStatistic(), -std::numeric_limits<Extended>::infinity());
  EXPECT_TRUE(test->Rejected());
}

TEST_F(HypMeanTest, AnOrdinalBeyondTheAlternativesDecidesNothing) {
  FillOneTo(5);
  Run(10, static_cast<TQEVAltHypType>(3));
  EXPECT_FALSE(test->Rejected());
  EXPECT_EQ(test->PValue(), 0);
  EXPECT_EQ(test->RejectionValue(), 0);
  const Strings report = Report();
  EXPECT_EQ(report[7], L(rsAlternateHypothesis, "X 10.0000"));
  EXPECT_EQ(report[10], L(rsRejectionRegion, "0.0000"));
}

TEST_F(HypMeanTest, UpdateBlockHoldsResultsUntilAnalysisDetails) {
  FillOneTo(5);
  Run(10, ahtInequality);
  test->BeginUpdate();
  test->SetMeanPop(3);
  test->UpdateStats();
  EXPECT_TRUE(test->Rejected());
  EXPECT_EQ(Report()[8], L(rsTestStatistic, "0.0000"));
  EXPECT_FALSE(test->Rejected());
}

TEST_F(HypMeanTest, FreeingTheDataSourceDropsIt) {
  FillOneTo(5);
  test->RefreshStats();
  delete source;
  EXPECT_EQ(test->GetDataSource(), nullptr);
  EXPECT_THROW(test->RefreshStats(), vcl::EDatabaseError);
  EXPECT_EQ(test->GetNoOfValues(), 5);
  EXPECT_EQ(test->Mean(), 3);
}

// Introduction to the Practice of Statistics: vitamin C content of a corn
// soy blend, H0 mean 40 against a mean below 40. The book gives mean 22.50,
// s = 7.19, t = -6.88 with 7 degrees of freedom, P < 0.0005, t* = 2.365 and
// the 95 % interval 16.49 to 28.51.
TEST_F(HypMeanTest, PublishedExampleVitaminC) {
  Fill({26, 31, 23, 22, 11, 22, 14, 31});
  test->SetDecimalPlaces(2);
  Run(40, ahtLessThan);
  const Strings report = Report();
  EXPECT_EQ(report[0], L(rsDSNoOfValues, "8"));
  EXPECT_EQ(report[1], L(rsDSMean, "22.50"));
  EXPECT_EQ(report[2], L(rsDSStdDev, "7.19"));
  EXPECT_EQ(report[5], L(rsDSConfidenceIntervalM, "[16.49, 28.51]"));
  EXPECT_EQ(report[8], L(rsTestStatistic, "-6.88"));
  EXPECT_LT(test->PValue(), 0.0005L);
  EXPECT_NEAR(D(test->PValue()), 0.00011744660427004068, 1e-15);  // scipy, for the digits
  EXPECT_EQ(Float2EStr(test->ConfIntervalUpper() - test->Mean(), 2), "6.01");
  // t* with 7 degrees of freedom: the half-width in standard errors.
  const Extended standardError = test->StdDev() / std::sqrt(8.0L);
  EXPECT_EQ(Float2EStr((test->ConfIntervalUpper() - test->Mean()) / standardError, 3), "2.365");
  EXPECT_TRUE(test->Rejected());
}

// Student's Sleep Data (the statistics package's documentation of its
// paired-test example): the extra hours of sleep under drug 2 minus drug 1
// for ten patients. Published: t = 4.0621, df = 9, p-value = 0.002833,
// 95 percent interval 0.7001142 to 2.4598858, mean difference 1.58.
TEST_F(HypMeanTest, PublishedExampleSleepData) {
  Fill({1.2, 2.4, 1.3, 1.3, 0.0, 1.0, 1.8, 0.8, 4.6, 1.4});
  Run(0, ahtInequality);
  EXPECT_EQ(Float2EStr(test->TestStatistic(), 4), "4.0621");
  EXPECT_EQ(Float2EStr(test->PValue(), 6), "0.002833");
  EXPECT_EQ(Float2EStr(test->ConfIntervalLower(), 7), "0.7001142");
  EXPECT_EQ(Float2EStr(test->ConfIntervalUpper(), 7), "2.4598858");
  EXPECT_EQ(Float2EStr(test->Mean(), 2), "1.58");
  EXPECT_TRUE(test->Rejected());
}

TEST_F(HypMeanTest, PublishedPropertiesInOrderWithTheirDefaults) {
  const vcl::TPropertyTable& props = TQEVDBHypMean::StaticClass().Properties();
  std::vector<std::string> names;
  for (const vcl::TPropInfo& p : props) names.push_back(p.Name());
  EXPECT_EQ(names, (Strings{"Name", "Tag", "DataField", "DataSource", "DecimalPlaces", "AltHypType",
                            "MeanPop", "Confidence", "SkipNulls", "Version"}));
  EXPECT_TRUE(props.Find("SkipNulls")->IsDefault(*test));
  EXPECT_TRUE(props.Find("AltHypType")->IsDefault(*test));
  EXPECT_EQ(props.Find("AltHypType")->Type().EnumName(ahtLessThan), "ahtLessThan");
  EXPECT_FALSE(props.Find("MeanPop")->IsDefault(*test));  // always stored, even at 0
  EXPECT_FALSE(props.Find("Confidence")->IsDefault(*test));
  EXPECT_FALSE(props.Find("Version")->IsStored(*test));
  props.Find("AltHypType")->SetValue(*test, std::int64_t{ahtGreaterThan});
  props.Find("Confidence")->SetValue(*test, 99.0L);
  EXPECT_EQ(test->GetAltHypType(), ahtGreaterThan);
  EXPECT_EQ(test->GetConfidence(), 99);
  EXPECT_THROW(props.Find("Confidence")->SetValue(*test, 100.0L), vcl::EPropertyError);
}

}  // namespace
