/*
 * Computes descriptive statistics for a list of numbers and writes them as a text report.
 * QEVDescribe fills a record of figures, QEVDescReport turns such a record into lines, and the
 * component keeps its values together with their figures. The figures are recalculated whenever
 * the values or the population setting change, so a report only formats what is already there.
 */
#include "lyrcore/QEVDescStats.h"

#include <cmath>

#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/classes/Strings.h"
#include "vcl/classes/TypInfo.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER(TQEVDescStats);

// Empty input returns the record with its default figures and Count 0, which the report checks
// first.
TQEVDescFigures QEVDescribe(const TQEVFloatVector& values, bool population) {
  TQEVDescFigures f;
  const std::size_t n = values.size();
  f.Count = n;
  if (n == 0) return f;
  // The order-based figures (extremes, median, mode, quartiles) read this sorted copy; the sums
  // run over the values as given.
  TQEVFloatVector sorted = Vector2FloatVector(values);
  QSortVector(sorted);
  f.Minimum = sorted.front();
  f.Maximum = sorted.back();
  f.Sum = SumVector(values);
  f.SumSq = SumSqVector(values);
  // Deviations from a value of the data keep their digits far from zero;
  // equal values have that value as mean exactly.
  const TQEVShiftedMean shifted = GetShiftedMean(values);
  f.Mean = shifted.Value();
  const Extended squaredDeviations = SumSqDiffVector(values, shifted);
  // For 2, 4 and 6 the squared deviations add up to 8, giving 8 / 3 for a population and 8 / 2 = 4
  // for a sample. A sample of one would divide by zero, so its variance is set to 0. StdDev must
  // follow at once, since kurtosis and skew take it as input.
  if (population)
    f.Variance = squaredDeviations / static_cast<Extended>(n);
  else
    f.Variance = n >= 2 ? squaredDeviations / static_cast<Extended>(n - 1) : 0;
  f.StdDev = std::sqrt(f.Variance);
  f.Median = GetMedian(sorted);
  f.HasMode = GetMode(sorted, f.Mode);
  if (n >= 4)
    f.Kurtosis = population ? GetPopulationKurtosis(values, shifted, f.StdDev)
                            : GetSampleKurtosis(values, shifted, f.StdDev);
  if (n >= 3)
    f.Skew = population ? GetPopulationSkew(values, shifted, f.StdDev)
                        : GetSampleSkew(values, shifted, f.StdDev);
  GetQuartiles(sorted, f.Qtr1, f.Qtr3);
  f.IQR = f.Qtr3 - f.Qtr1;
  return f;
}

// A tab separates label and value.
std::string QEVStatsLine(const char* label, const std::string& value) {
  return std::string(label) + '\t' + value;
}

// The record does not say how it was computed, so `population` must be the same flag that was
// given to QEVDescribe.
std::unique_ptr<TStringList> QEVDescReport(const TQEVDescFigures& f, bool population,
                                           int decimals) {
  auto lines = std::make_unique<TStringList>();
  const std::size_t n = f.Count;
  if (n == 0) {
    lines->Add(rsVectorIsEmpty);
    return lines;
  }
  auto number = [decimals](Extended value) { return Float2EStr(value, decimals); };
  lines->Add(QEVStatsLine(rsDSNoOfValues, Int2EStr(static_cast<std::int64_t>(n))));
  lines->Add(QEVStatsLine(rsDSMaximum, number(f.Maximum)));
  lines->Add(QEVStatsLine(rsDSMinimum, number(f.Minimum)));
  lines->Add(QEVStatsLine(rsDSRange, number(f.Maximum - f.Minimum)));
  lines->Add(QEVStatsLine(rsDSSum, number(f.Sum)));
  lines->Add(QEVStatsLine(rsDSSumSQ, number(f.SumSq)));
  lines->Add(QEVStatsLine(rsDSMean, number(f.Mean)));
  lines->Add(f.HasMode ? QEVStatsLine(rsDSMode, number(f.Mode)) : rsDSNoMode);
  lines->Add(QEVStatsLine(rsDSMedian, number(f.Median)));
  // The 0 stored for a one-value sample is only a filler, so text lines replace it; for a
  // population of one the variance really is 0 and is printed.
  if (!population && n == 1) {
    lines->Add(rsDSNEVariance);
    lines->Add(rsDSNEStdDev);
  } else {
    lines->Add(QEVStatsLine(rsDSVariance, number(f.Variance)));
    lines->Add(QEVStatsLine(rsDSStdDev, number(f.StdDev)));
  }
  // The limits 4 and 3 must match those in QEVDescribe, which leaves the figures at their defaults
  // below them.
  lines->Add(n >= 4 ? QEVStatsLine(rsDSKurtosis, number(f.Kurtosis)) : rsDSNEKurtosis);
  lines->Add(n >= 3 ? QEVStatsLine(rsDSSkew, number(f.Skew)) : rsDSNESkew);
  lines->Add(QEVStatsLine(rsDSQtr1, number(f.Qtr1)));
  lines->Add(QEVStatsLine(rsDSQtr3, number(f.Qtr3)));
  lines->Add(QEVStatsLine(rsDSIQR, number(f.IQR)));
  return lines;
}

// ---- TQEVDescStats -----------------------------------------------------------------

void TQEVDescStats::DescribeProperties(TPropertyTable& t) {
  t.Lines("Values", &Self::GetValues, &Self::SetValues);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(std::uint8_t{4});
  t.Bool("Population", &Self::GetPopulation, &Self::SetPopulation).Default(false);
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
}

// Every value is checked before anything is stored, so a throw leaves the old values and figures
// intact. The message counts from 1. A NaN has no place in a sort order and would spread through
// the sums.
void TQEVDescStats::SetVector(const TQEVFloatVector& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!std::isfinite(values[i]))
      throw EConvertError("Value " + std::to_string(i + 1) + " is not a finite number");
  values_ = values;
  figures_ = QEVDescribe(values_, population_);
}

std::vector<std::string> TQEVDescStats::GetValues() const {
  return FloatVector2Texts(values_);
}

// Goes through SetVector, so values set as text get the same check and recalculation.
void TQEVDescStats::SetValues(const std::vector<std::string>& lines) {
  SetVector(Texts2FloatVector(lines));
}

// The variance, deviation, kurtosis and skew depend on this flag, so the kept values are described
// again.
void TQEVDescStats::SetPopulation(bool value) {
  if (value == population_) return;
  population_ = value;
  figures_ = QEVDescribe(values_, population_);
}

// The caller owns the returned list; DecimalPlaces matters only here and never alters the stored
// figures.
std::unique_ptr<TStringList> TQEVDescStats::DescStats() const {
  return QEVDescReport(figures_, population_, decimalPlaces_);
}

}  // namespace lyrcore
