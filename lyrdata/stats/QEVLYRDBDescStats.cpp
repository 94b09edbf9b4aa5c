#include "lyrdata/stats/QEVLYRDBDescStats.h"

#include <cmath>

#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/classes/Strings.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/db/DB.h"

namespace lyrdata {

using namespace lyrcore;

VCL_REGISTER(TQEVDBDescStats);

TQEVDBDescStats::TQEVDBDescStats(vcl::TComponent* owner) : vcl::TComponent(owner), source_(*this) {
  UpdateStats();
}

TQEVDBDescStats::~TQEVDBDescStats() = default;

void TQEVDBDescStats::DescribeProperties(vcl::TPropertyTable& t) {
  DescribeSourceProperties<Self>(t);
  t.Bool("Population", &Self::GetPopulation, &Self::SetPopulation).Default(false);
  DescribeSkipNullsProperty<Self>(t);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

void TQEVDBDescStats::RefreshStats() {
  ConvertItems();
  UpdateStats();
}

void TQEVDBDescStats::ConvertItems() {
  values_ = source_.ReadValues();
}

void TQEVDBDescStats::UpdateStats() {
  if (updateLock_) return;
  if (values_.empty())
    ClearResults();
  else
    ComputeResults();
}

void TQEVDBDescStats::ClearResults() {
  maximum_ = mean_ = median_ = minimum_ = mode_ = 0;
  stdDev_ = sum_ = sumSq_ = variance_ = skew_ = kurtosis_ = 0;
  qtr1_ = qtr3_ = iqr_ = 0;
  hasMode_ = false;
  sortedValues_.clear();
}

void TQEVDBDescStats::ComputeResults() {
  const std::size_t n = values_.size();
  sortedValues_ = Vector2FloatVector(values_);
  QSortVector(sortedValues_);
  minimum_ = sortedValues_.front();
  maximum_ = sortedValues_.back();

  sum_ = SumVector(values_);
  sumSq_ = SumSqVector(values_);
  // Deviations from a value of the data keep their digits far from zero;
  // equal values have that value as mean exactly.
  const TQEVShiftedMean shifted = GetShiftedMean(values_);
  mean_ = shifted.Value();
  const Extended squaredDeviations = SumSqDiffVector(values_, shifted);
  if (population_)
    variance_ = squaredDeviations / static_cast<Extended>(n);
  else
    variance_ = n >= 2 ? squaredDeviations / static_cast<Extended>(n - 1) : 0;
  stdDev_ = std::sqrt(variance_);

  median_ = GetMedian(sortedValues_);
  hasMode_ = GetMode(sortedValues_, mode_);
  if (n >= 4)
    kurtosis_ = population_ ? GetPopulationKurtosis(values_, shifted, stdDev_)
                            : GetSampleKurtosis(values_, shifted, stdDev_);
  else
    kurtosis_ = 0;
  if (n >= 3)
    skew_ = population_ ? GetPopulationSkew(values_, shifted, stdDev_)
                        : GetSampleSkew(values_, shifted, stdDev_);
  else
    skew_ = 0;
  GetQuartiles(sortedValues_, qtr1_, qtr3_);
  iqr_ = qtr3_ - qtr1_;
}

void TQEVDBDescStats::EndUpdate() {
  updateLock_ = false;
  UpdateStats();
}

std::unique_ptr<vcl::TStringList> TQEVDBDescStats::DescStats() {
  if (updateLock_) EndUpdate();
  auto lines = std::make_unique<vcl::TStringList>();
  const std::size_t n = values_.size();
  if (n == 0) {
    lines->Add(rsVectorIsEmpty);
    return lines;
  }
  auto number = [this](Extended value) { return Float2EStr(value, decimalPlaces_); };
  lines->Add(StatsLine(rsDSNoOfValues, Int2EStr(static_cast<std::int64_t>(n))));
  lines->Add(StatsLine(rsDSMaximum, number(maximum_)));
  lines->Add(StatsLine(rsDSMinimum, number(minimum_)));
  lines->Add(StatsLine(rsDSRange, number(maximum_ - minimum_)));
  lines->Add(StatsLine(rsDSSum, number(sum_)));
  lines->Add(StatsLine(rsDSSumSQ, number(sumSq_)));
  lines->Add(StatsLine(rsDSMean, number(mean_)));
  lines->Add(hasMode_ ? StatsLine(rsDSMode, number(mode_)) : rsDSNoMode);
  lines->Add(StatsLine(rsDSMedian, number(median_)));
  if (!population_ && n == 1) {
    lines->Add(rsDSNEVariance);
    lines->Add(rsDSNEStdDev);
  } else {
    lines->Add(StatsLine(rsDSVariance, number(variance_)));
    lines->Add(StatsLine(rsDSStdDev, number(stdDev_)));
  }
  lines->Add(n >= 4 ? StatsLine(rsDSKurtosis, number(kurtosis_)) : rsDSNEKurtosis);
  lines->Add(n >= 3 ? StatsLine(rsDSSkew, number(skew_)) : rsDSNESkew);
  lines->Add(StatsLine(rsDSQtr1, number(qtr1_)));
  lines->Add(StatsLine(rsDSQtr3, number(qtr3_)));
  lines->Add(StatsLine(rsDSIQR, number(iqr_)));
  return lines;
}

void TQEVDBDescStats::SetPopulation(bool value) {
  if (value == population_) return;
  population_ = value;
  UpdateStats();
}

std::string TQEVDBDescStats::GetVersion() const {
  return kStatsVersion;
}

void TQEVDBDescStats::Loaded() {
  vcl::TComponent::Loaded();
}

void TQEVDBDescStats::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TComponent::Notification(component, operation);
  source_.Notification(component, operation);
}

}  // namespace lyrdata
