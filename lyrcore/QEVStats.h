// Statistics on vectors of extended floats: sorting, compensated sums,
// median, mode, quartiles, moments and Student's t distribution.
// lyrcore/README.md ("Statistics") states every formula and rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lyrcore/QEVTypes.h"
#include "vcl/sysutils/Exceptions.h"

namespace lyrcore {

using TQEVFloatVector = std::vector<Extended>;

// Raised for arguments a routine has no answer for (an empty vector, a
// probability outside [0, 1], zero degrees of freedom).
class EQEVStatsError : public vcl::Exception {
 public:
  using vcl::Exception::Exception;
  const char* ClassName() const override { return "EQEVStatsError"; }
};

// An independent copy with the same elements in the same order.
TQEVFloatVector Vector2FloatVector(const TQEVFloatVector& values);
// The elements as form-file number texts that read back exactly ("1.5",
// "-2E-3"), one per element, and back. Reading raises vcl::EConvertError,
// naming the text and its position from 1, for a text that is not a finite
// number.
std::vector<std::string> FloatVector2Texts(const TQEVFloatVector& values);
TQEVFloatVector Texts2FloatVector(const std::vector<std::string>& texts);
// Sorts ascending in place: -NaN first, then -inf ... -0, +0 ... +inf, then NaN.
void QSortVector(TQEVFloatVector& values);

// The mean as a value of the data (Origin) plus the mean of the deviations
// from it (Offset). Far from zero the deviations keep the low digits that the
// mean alone rounds away, so moments and t computed through it keep them.
struct TQEVShiftedMean {
  Extended Origin = 0;
  Extended Offset = 0;
  Extended Value() const { return Origin + Offset; }
  // x minus the mean.
  Extended Deviation(Extended x) const { return (x - Origin) - Offset; }
};
// Origin is the first value (the plain mean, with Offset 0, when a value is
// infinite or NaN). Raises EQEVStatsError for an empty vector.
TQEVShiftedMean GetShiftedMean(const TQEVFloatVector& values);

// Sums with compensated (Neumaier) summation; 0 for an empty vector.
Extended SumVector(const TQEVFloatVector& values);
Extended SumSqVector(const TQEVFloatVector& values);
Extended SumSqDiffVector(const TQEVFloatVector& values, Extended mean);
Extended SumSqDiffVector(const TQEVFloatVector& values, const TQEVShiftedMean& mean);

// On an ascending vector. GetMedian and GetQuartiles raise EQEVStatsError when
// it is empty; quartiles follow Hyndman and Fan's definition 7.
Extended GetMedian(const TQEVFloatVector& sorted);
// The most frequent value, the smallest of those that tie; false (mode
// untouched) when no value occurs twice.
bool GetMode(const TQEVFloatVector& sorted, Extended& mode);
void GetQuartiles(const TQEVFloatVector& sorted, Extended& qtr1, Extended& qtr3);

// Skew and excess kurtosis around the given mean. The sample forms (adjusted
// Fisher-Pearson) expect the sample standard deviation and give 0 below 3 (skew)
// or 4 (kurtosis) values; the population forms expect the population standard
// deviation. A standard deviation of 0 gives 0.
Extended GetSampleSkew(const TQEVFloatVector& values, Extended mean, Extended stdDev);
Extended GetPopulationSkew(const TQEVFloatVector& values, Extended mean, Extended stdDev);
Extended GetSampleKurtosis(const TQEVFloatVector& values, Extended mean, Extended stdDev);
Extended GetPopulationKurtosis(const TQEVFloatVector& values, Extended mean, Extended stdDev);
// The same around a shifted mean.
Extended GetSampleSkew(const TQEVFloatVector& values, const TQEVShiftedMean& mean, Extended stdDev);
Extended GetPopulationSkew(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                           Extended stdDev);
Extended GetSampleKurtosis(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                           Extended stdDev);
Extended GetPopulationKurtosis(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                               Extended stdDev);

// The arithmetic mean and the sample variance (n - 1 divisor; 0 for one
// value), both through the shifted mean. Raises EQEVStatsError for an empty
// vector.
void SampleVarianceAndMean(const TQEVFloatVector& values, Extended& variance, Extended& mean);
void SampleVarianceAndMean(const TQEVFloatVector& values, Extended& variance,
                           TQEVShiftedMean& mean);

// Student's t distribution with df > 0 degrees of freedom.
// P(T < t); t may be infinite.
Extended StudentTLess(Extended t, std::uint32_t df);
// The t with P(T > t) = p, for p in [0, 1]: +inf for 0, -inf for 1.
Extended InvStudentTGreater(Extended p, std::uint32_t df);

}  // namespace lyrcore
