#include "lyrcore/QEVStats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>

#include <boost/math/distributions/students_t.hpp>

#include "lyrcore/QEVResStrings.h"

namespace lyrcore {

namespace {

void RequireValues(const TQEVFloatVector& values) {
  if (values.empty()) throw EQEVStatsError(rsVectorIsEmpty);
}

// ---- Sorting ---------------------------------------------------------------

// An 80-bit float as an unsigned 80-bit key (hi:lo) whose order is the
// numeric order: positive numbers get the sign bit set, negative numbers
// have every bit inverted.
struct TSortKey {
  std::uint64_t lo;
  std::uint16_t hi;
};

TSortKey SortKeyOf(Extended x) {
  static_assert(std::numeric_limits<Extended>::digits == 64, "x87 80-bit long double expected");
  std::uint64_t mantissa;
  std::uint16_t signAndExponent;
  std::memcpy(&mantissa, &x, sizeof mantissa);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + sizeof mantissa,
              sizeof signAndExponent);
  if (signAndExponent & 0x8000)
    return {~mantissa, static_cast<std::uint16_t>(~signAndExponent)};
  return {mantissa, static_cast<std::uint16_t>(signAndExponent | 0x8000)};
}

bool KeyLess(Extended a, Extended b) {
  const TSortKey ka = SortKeyOf(a), kb = SortKeyOf(b);
  return ka.hi != kb.hi ? ka.hi < kb.hi : ka.lo < kb.lo;
}

// Least-significant-digit radix sort over the 80-bit keys, 10 bits a pass.
// Passes on a digit that every element shares are skipped (values read from
// doubles have 11 zero bits at the bottom of the mantissa).
constexpr int kDigitBits = 10;
constexpr int kBuckets = 1 << kDigitBits;
constexpr int kPasses = (80 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kRadixThreshold = 256;  // below it a comparison sort is faster

unsigned DigitOf(const TSortKey& key, int pass) {
  const unsigned __int128 full = (static_cast<unsigned __int128>(key.hi) << 64) | key.lo;
  return static_cast<unsigned>(full >> (pass * kDigitBits)) & (kBuckets - 1);
}

void RadixSort(TQEVFloatVector& values) {
  const std::size_t n = values.size();
  std::vector<std::array<std::size_t, kBuckets>> counts(kPasses);
  for (auto& c : counts) c.fill(0);
  for (Extended x : values) {
    const TSortKey key = SortKeyOf(x);
    for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][DigitOf(key, pass)];
  }
  TQEVFloatVector buffer(n);
  Extended* from = values.data();
  Extended* to = buffer.data();
  for (int pass = 0; pass < kPasses; ++pass) {
    auto& next = counts[pass];
    if (next[DigitOf(SortKeyOf(from[0]), pass)] == n) continue;
    std::exclusive_scan(next.begin(), next.end(), next.begin(), std::size_t{0});
    for (std::size_t i = 0; i < n; ++i) {
      const Extended x = from[i];
      to[next[DigitOf(SortKeyOf(x), pass)]++] = x;
    }
    std::swap(from, to);
  }
  if (from != values.data()) std::copy(from, from + n, values.data());
}

// ---- Sums -----------------------------------------------------------------

// Knuth's TwoSum accumulator: the running sum and the rounding errors lost
// from it. Branch-free, so mixed signs cost no mispredictions.
class TCompensatedSum {
 public:
  void Add(Extended x) {
    const Extended total = sum_ + x;
    const Extended xPart = total - sum_;
    error_ += (sum_ - (total - xPart)) + (x - xPart);
    sum_ = total;
  }
  void Add(const TCompensatedSum& other) {
    Add(other.sum_);
    error_ += other.error_;
  }
  // An infinite or NaN sum leaves NaN in the error term; the plain sum is right then.
  Extended Total() const { return std::isfinite(sum_) ? sum_ + error_ : sum_; }

 private:
  Extended sum_ = 0;
  Extended error_ = 0;
};

// The compensated sum of term(x) over the values, in two interleaved
// accumulators so consecutive additions do not wait on each other.
template <typename Term>
Extended SumOf(const TQEVFloatVector& values, Term term) {
  TCompensatedSum even, odd;
  const std::size_t n = values.size();
  std::size_t i = 0;
  for (; i + 1 < n; i += 2) {
    even.Add(term(values[i]));
    odd.Add(term(values[i + 1]));
  }
  if (i < n) even.Add(term(values[i]));
  even.Add(odd);
  return even.Total();
}

// Sum of the k-th powers (k = 3 or 4) of the standardised values.
template <int K>
Extended SumStandardisedPower(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  return SumOf(values, [mean, stdDev](Extended x) {
    const Extended z = (x - mean) / stdDev;
    const Extended z2 = z * z;
    if constexpr (K == 3)
      return z2 * z;
    else
      return z2 * z2;
  });
}

bool AllEqual(const TQEVFloatVector& values) {
  return std::all_of(values.begin(), values.end(), [&](Extended x) { return x == values[0]; });
}

// Quantile by Hyndman and Fan's definition 7 at p = k/4: linear interpolation
// between the order statistics around position (n - 1) k / 4.
Extended QuarterPoint(const TQEVFloatVector& sorted, std::size_t k) {
  const std::size_t scaled = (sorted.size() - 1) * k;
  const std::size_t below = scaled / 4;
  const std::size_t remainder = scaled % 4;
  if (remainder == 0) return sorted[below];
  return std::lerp(sorted[below], sorted[below + 1], static_cast<Extended>(remainder) / 4);
}

void RequireDegreesOfFreedom(std::uint32_t df) {
  if (df == 0) throw EQEVStatsError(rsStatsNoDegreesOfFreedom);
}

boost::math::students_t_distribution<Extended> StudentT(std::uint32_t df) {
  return boost::math::students_t_distribution<Extended>(static_cast<Extended>(df));
}

std::string ProbabilityText(Extended p) {
  char text[64];
  std::snprintf(text, sizeof text, "%Lg", p);
  return text;
}

}  // namespace

TQEVFloatVector Vector2FloatVector(const TQEVFloatVector& values) { return values; }

void QSortVector(TQEVFloatVector& values) {
  if (values.size() < kRadixThreshold)
    std::sort(values.begin(), values.end(), KeyLess);
  else
    RadixSort(values);
}

Extended SumVector(const TQEVFloatVector& values) {
  return SumOf(values, [](Extended x) { return x; });
}

Extended SumSqVector(const TQEVFloatVector& values) {
  return SumOf(values, [](Extended x) { return x * x; });
}

Extended SumSqDiffVector(const TQEVFloatVector& values, Extended mean) {
  return SumOf(values, [mean](Extended x) {
    const Extended d = x - mean;
    return d * d;
  });
}

Extended GetMedian(const TQEVFloatVector& sorted) {
  RequireValues(sorted);
  const std::size_t half = sorted.size() / 2;
  if (sorted.size() % 2 == 1) return sorted[half];
  return std::midpoint(sorted[half - 1], sorted[half]);
}

bool GetMode(const TQEVFloatVector& sorted, Extended& mode) {
  std::size_t bestCount = 1;
  std::size_t bestStart = 0;
  for (std::size_t start = 0, end; start < sorted.size(); start = end) {
    end = start + 1;
    while (end < sorted.size() && sorted[end] == sorted[start]) ++end;
    if (end - start > bestCount) {
      bestCount = end - start;
      bestStart = start;
    }
  }
  if (bestCount < 2) return false;
  mode = sorted[bestStart];
  return true;
}

void GetQuartiles(const TQEVFloatVector& sorted, Extended& qtr1, Extended& qtr3) {
  RequireValues(sorted);
  qtr1 = QuarterPoint(sorted, 1);
  qtr3 = QuarterPoint(sorted, 3);
}

Extended GetSampleSkew(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  const Extended n = static_cast<Extended>(values.size());
  if (values.size() < 3 || stdDev == 0) return 0;
  return n / ((n - 1) * (n - 2)) * SumStandardisedPower<3>(values, mean, stdDev);
}

Extended GetPopulationSkew(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  if (values.empty() || stdDev == 0) return 0;
  return SumStandardisedPower<3>(values, mean, stdDev) / static_cast<Extended>(values.size());
}

Extended GetSampleKurtosis(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  const Extended n = static_cast<Extended>(values.size());
  if (values.size() < 4 || stdDev == 0) return 0;
  const Extended fourth = SumStandardisedPower<4>(values, mean, stdDev);
  return n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * fourth -
         3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
}

Extended GetPopulationKurtosis(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  if (values.empty() || stdDev == 0) return 0;
  return SumStandardisedPower<4>(values, mean, stdDev) / static_cast<Extended>(values.size()) - 3;
}

void SampleVarianceAndMean(const TQEVFloatVector& values, Extended& variance, Extended& mean) {
  RequireValues(values);
  const std::size_t n = values.size();
  // Equal values have that value as mean exactly, not Sum / n rounded twice.
  mean = AllEqual(values) ? values[0] : SumVector(values) / static_cast<Extended>(n);
  variance = n > 1 ? SumSqDiffVector(values, mean) / static_cast<Extended>(n - 1) : 0;
}

Extended StudentTLess(Extended t, std::uint32_t df) {
  RequireDegreesOfFreedom(df);
  if (std::isnan(t)) return t;
  return boost::math::cdf(StudentT(df), t);
}

Extended InvStudentTGreater(Extended p, std::uint32_t df) {
  RequireDegreesOfFreedom(df);
  if (!(p >= 0 && p <= 1)) {
    throw EQEVStatsError(rsStatsProbabilityRange + ProbabilityText(p));
  }
  if (p == 0) return std::numeric_limits<Extended>::infinity();
  if (p == 1) return -std::numeric_limits<Extended>::infinity();
  return boost::math::quantile(boost::math::complement(StudentT(df), p));
}

}  // namespace lyrcore
