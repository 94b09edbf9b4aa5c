/*
 * Runs a one-sample t test over the values read from a dataset field and words the outcome as a
 * report. The values go through a shifted mean and variance to a test statistic, a confidence
 * interval and, by the chosen alternative, a critical value, a p-value and a verdict. Results are
 * stored in members that the report only formats, so a changed parameter shows in them only after
 * UpdateStats, or after an update block is ended.
 */
#include "lyrdata/stats/QEVLYRDBHypAnal.h"

#include <cmath>
#include <limits>

#include "lyrcore/QEVDescStats.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/classes/Strings.h"
#include "vcl/db/DB.h"

namespace lyrdata {

using namespace lyrcore;

namespace {

// Whether other rounds to value in the precision value has: a double (as
// fields hold values) when it is one, else extended.
bool SameAtPrecisionOf(Extended value, Extended other) {
  // The round trip through double tells which precision value carries. A field's 0.1 survives it,
  // so it is compared with other after rounding other to double as well; an extended 0.1 would
  // otherwise differ from it in the low digits.
  const auto asDouble = static_cast<double>(value);
  if (static_cast<Extended>(asDouble) != value) return other == value;
  // The range is checked before the cast because converting a value beyond the range of double is
  // undefined behaviour. A NaN fails the check too.
  return std::fabs(other) <= std::numeric_limits<double>::max() &&
         static_cast<double>(other) == asDouble;
}

// (Mean - MeanPop) / standard error, the difference taken from the shifted
// mean so that its low digits survive far from zero. Equal values have no
// spread: the statistic is then 0 when MeanPop is their value at their
// precision and infinite otherwise.
Extended TStatistic(const TQEVShiftedMean& mean, Extended meanPop, Extended standardError) {
  // The two large numbers are subtracted first. With Origin 1e9, Offset 0.25 and MeanPop 1e9 this
  // gives exactly 0.25, where adding the offset to the origin first could round part of it away.
  const Extended difference = (mean.Origin - meanPop) + mean.Offset;
  if (standardError != 0) return difference / standardError;
  if (difference == 0 || SameAtPrecisionOf(mean.Value(), meanPop)) return 0;
  // The sign keeps the direction for the one-sided tests: values all equal to 3 against a MeanPop
  // of 5 give minus infinity, which can reject for ahtLessThan but not for ahtGreaterThan.
  return std::copysign(std::numeric_limits<Extended>::infinity(), difference);
}

const char* Relation(TQEVAltHypType type) {
  switch (type) {
    case ahtLessThan:
      return "< ";
    case ahtGreaterThan:
      return "> ";
    case ahtInequality:
      return "<> ";
  }
  return "";
}

const char* RejectionRegion(TQEVAltHypType type) {
  switch (type) {
    case ahtLessThan:
      return "t < ";
    case ahtGreaterThan:
      return "t > ";
    case ahtInequality:
      return "abs (t) > ";
  }
  return "";
}

}  // namespace

VCL_REGISTER(TQEVDBHypMean);

TQEVDBHypMean::TQEVDBHypMean(vcl::TComponent* owner) : vcl::TComponent(owner), source_(*this) {
  UpdateStats();
}

TQEVDBHypMean::~TQEVDBHypMean() = default;

void TQEVDBHypMean::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeSourceProperties<Self>(t);
  t.Enum("AltHypType", &Self::GetAltHypType, &Self::SetAltHypType).Default(ahtInequality);
  t.Float("MeanPop", &Self::GetMeanPop, &Self::SetMeanPop).NoDefault();
  t.Float("Confidence", &Self::GetConfidence, &Self::SetConfidence).NoDefault();
  DescribeSkipNullsProperty<Self>(t);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

void TQEVDBHypMean::RefreshStats() {
  ConvertItems();
  UpdateStats();
}

void TQEVDBHypMean::ConvertItems() {
  values_ = source_.ReadValues();
}

void TQEVDBHypMean::UpdateStats() {
  if (updateLock_) return;
  // A sample variance needs at least two values, since it has n - 1 degrees of freedom. With
  // fewer, every result is zeroed so that none survives from an earlier reading.
  if (values_.size() <= 1)
    ClearResults();
  else
    ComputeResults();
}

void TQEVDBHypMean::ClearResults() {
  mean_ = stdDev_ = testStatistic_ = pValue_ = rejectionValue_ = 0;
  confIntervalLower_ = confIntervalUpper_ = 0;
  rejected_ = false;
}

void TQEVDBHypMean::ComputeResults() {
  const std::size_t n = values_.size();
  Extended variance;
  TQEVShiftedMean shifted;
  SampleVarianceAndMean(values_, variance, shifted);
  mean_ = shifted.Value();
  stdDev_ = std::sqrt(variance);

  // A confidence of 95 gives alpha 0.05. The one-sided critical value leaves all of it in one
  // tail, the two-sided one 0.025 in each.
  const Extended alpha = 1 - confidence_ / 100;
  // At least 1 here, because UpdateStats calls this method only for two or more values.
  const auto df = static_cast<std::uint32_t>(n - 1);
  const Extended oneSided = InvStudentTGreater(alpha, df);
  const Extended twoSided = InvStudentTGreater(alpha / 2, df);

  const Extended standardError = stdDev_ / std::sqrt(static_cast<Extended>(n));
  // Takes the shifted mean rather than mean_, which has already been rounded to a single number.
  testStatistic_ = TStatistic(shifted, meanPop_, standardError);
  // The interval is the two-sided one whatever the alternative.
  const Extended halfWidth = standardError == 0 ? 0 : twoSided * standardError;
  // For equal values the half width is 0 and both bounds fall on the mean.
  confIntervalLower_ = mean_ - halfWidth;
  confIntervalUpper_ = mean_ + halfWidth;
  DecideByAlternative(oneSided, twoSided, df);
}

// Each p-value is the tail probability computed from the tail itself
// (P(T > t) as P(T < -t)), so small p-values keep their digits and a
// two-sided p-value never exceeds 1.
void TQEVDBHypMean::DecideByAlternative(Extended oneSided, Extended twoSided, std::uint32_t df) {
  const Extended t = testStatistic_;
  // Each case compares against its own critical value. At 95 percent and 9 degrees of freedom
  // these are about 1.833 one-sided and 2.262 two-sided, so t = 2 rejects for ahtGreaterThan but
  // not for ahtInequality.
  switch (altHypType_) {
    case ahtLessThan:
      rejected_ = t < -oneSided;
      pValue_ = StudentTLess(t, df);
      rejectionValue_ = -oneSided;
      return;
    case ahtGreaterThan:
      rejected_ = t > oneSided;
      pValue_ = StudentTLess(-t, df);
      rejectionValue_ = oneSided;
      return;
    case ahtInequality:
      rejected_ = std::fabs(t) > twoSided;
      pValue_ = 2 * StudentTLess(-std::fabs(t), df);
      rejectionValue_ = twoSided;
      return;
  }
  // Reached only when altHypType_ holds none of the three enumerators; the decision is then reset
  // instead of keeping the previous one.
  rejected_ = false;
  pValue_ = 0;
  rejectionValue_ = 0;
}

void TQEVDBHypMean::EndUpdate() {
  updateLock_ = false;
  UpdateStats();
}

std::unique_ptr<vcl::TStringList> TQEVDBHypMean::AnalysisDetails() {
  // Ending the block recomputes with the parameters set inside it. Outside a block nothing is
  // recomputed here, so a caller that has changed a parameter calls UpdateStats first.
  if (updateLock_) EndUpdate();
  auto lines = std::make_unique<vcl::TStringList>();
  const std::size_t n = values_.size();
  if (n == 0) {
    lines->Add(rsVectorIsEmpty);
    return lines;
  }
  lines->Add(QEVStatsLine(rsDSNoOfValues, Int2EStr(static_cast<std::int64_t>(n))));
  // ClearResults has zeroed the figures for a single value, so the report stops before printing
  // them.
  if (n == 1) {
    lines->Add(rsDSNEStdDev);
    return lines;
  }
  auto number = [this](Extended value) { return Float2EStr(value, decimalPlaces_); };
  lines->Add(QEVStatsLine(rsDSMean, number(mean_)));
  lines->Add(QEVStatsLine(rsDSStdDev, number(stdDev_)));
  lines->Add(QEVStatsLine(rsDSConfidence, number(confidence_) + "%"));
  // The complement of the confidence, in percent: 95 is reported as a significance of 5.
  lines->Add(QEVStatsLine(rsDSSignificance, number(100 - confidence_) + "%"));
  lines->Add(QEVStatsLine(rsDSConfidenceIntervalM, "[" + number(confIntervalLower_) + ", " +
                                                       number(confIntervalUpper_) + "]"));
  lines->Add(QEVStatsLine(rsNullHypothesis, "X = " + number(meanPop_)));
  lines->Add(QEVStatsLine(rsAlternateHypothesis,
                          "X " + std::string(Relation(altHypType_)) + number(meanPop_)));
  lines->Add(QEVStatsLine(rsTestStatistic, number(testStatistic_)));
  lines->Add(QEVStatsLine(rsPValue, number(pValue_)));
  lines->Add(
      QEVStatsLine(rsRejectionRegion, RejectionRegion(altHypType_) + number(rejectionValue_)));
  lines->Add(rejected_ ? rsRejected : rsNotRejected);
  lines->Add(rejected_ ? rsRejectReason : rsNotRejectReason);
  return lines;
}

void TQEVDBHypMean::SetMeanPop(Extended value) {
  if (!std::isfinite(value)) throw vcl::EPropertyError(rsStatsMeanPopNotFinite);
  meanPop_ = value;
}

void TQEVDBHypMean::SetConfidence(Extended value) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. The
  // limits keep alpha inside 0 to 1.
  if (!(value > 0 && value < 100)) throw vcl::EPropertyError(rsStatsConfidenceRange);
  confidence_ = value;
}

std::string TQEVDBHypMean::GetVersion() const {
  return kStatsVersion;
}

void TQEVDBHypMean::Loaded() {
  vcl::TComponent::Loaded();
}

void TQEVDBHypMean::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TComponent::Notification(component, operation);
  source_.Notification(component, operation);
}

}  // namespace lyrdata
