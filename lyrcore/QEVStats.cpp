#include "lyrcore/QEVStats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>

#include <boost/math/distributions/students_t.hpp>

#include "lyrcore/QEVResStrings.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/classes/ValueText.h"
#include "vcl/sysutils/HugePages.h"

namespace lyrcore {

namespace {

void RequireValues(const TQEVFloatVector& values) {
  if (values.empty()) throw EQEVStatsError(rsVectorIsEmpty);
}

// ---- Sorting ---------------------------------------------------------------

// Sorting is a least-significant-digit radix sort on unsigned keys whose
// order is the numeric order (positive numbers get the sign bit set, negative
// numbers have every bit inverted). Values that are all doubles, as values
// read from fields are, sort as 64-bit keys, which moves half the memory;
// others as the full 80-bit pattern.

// An 80-bit float as an 80-bit key hi:lo.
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
  if (signAndExponent & 0x8000) return {~mantissa, static_cast<std::uint16_t>(~signAndExponent)};
  return {mantissa, static_cast<std::uint16_t>(signAndExponent | 0x8000)};
}

bool KeyLess(Extended a, Extended b) {
  const TSortKey ka = SortKeyOf(a), kb = SortKeyOf(b);
  return ka.hi != kb.hi ? ka.hi < kb.hi : ka.lo < kb.lo;
}

constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;

std::uint64_t DoubleKeyOf(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return bits & kDoubleSignBit ? ~bits : bits | kDoubleSignBit;
}

double DoubleOfKey(std::uint64_t key) {
  return std::bit_cast<double>(key & kDoubleSignBit ? key ^ kDoubleSignBit : ~key);
}

// Sorts items by a key of KeyBits bits, DigitBits a pass; digitOf(item, pass)
// gives the pass-th digit from the bottom. A pass on a digit that every item
// shares is skipped. Needs fewer than 2^32 items.
template <int KeyBits, int DigitBits, typename Item, typename DigitOf>
void LsdRadixSort(std::vector<Item>& items, DigitOf digitOf) {
  constexpr std::size_t kBuckets = std::size_t{1} << DigitBits;
  constexpr std::size_t kPasses = (KeyBits + DigitBits - 1) / DigitBits;
  const std::size_t n = items.size();
  std::vector<std::array<std::uint32_t, kBuckets>> counts(kPasses);
  for (auto& c : counts) c.fill(0);
  for (const Item& item : items)
    for (std::size_t pass = 0; pass < kPasses; ++pass) ++counts[pass][digitOf(item, pass)];

  std::vector<Item> buffer(n);
  Item* from = items.data();
  Item* to = buffer.data();
  for (std::size_t pass = 0; pass < kPasses; ++pass) {
    auto& next = counts[pass];
    if (next[digitOf(from[0], pass)] == n) continue;
    std::exclusive_scan(next.begin(), next.end(), next.begin(), std::uint32_t{0});
    for (std::size_t i = 0; i < n; ++i) {
      const Item item = from[i];
      to[next[digitOf(item, pass)]++] = item;
    }
    std::swap(from, to);
  }
  if (from != items.data()) std::copy(from, from + n, items.data());
}

// 64-bit keys in raw memory (read and written bytewise, so any storage will
// do): the values' own storage holds twice as many keys as values.
class TKeyArea {
 public:
  explicit TKeyArea(unsigned char* bytes) : bytes_(bytes) {}
  std::uint64_t Get(std::size_t i) const {
    std::uint64_t key;
    std::memcpy(&key, bytes_ + i * sizeof key, sizeof key);
    return key;
  }
  void Set(std::size_t i, std::uint64_t key) {
    std::memcpy(bytes_ + i * sizeof key, &key, sizeof key);
  }
  unsigned char* Bytes() const { return bytes_; }

 private:
  unsigned char* bytes_;
};

// The LSD radix sort of n keys, its passes alternating between `keys` and
// `spare`; the sorted keys end in `keys`.
void SortKeys(TKeyArea keys, TKeyArea spare, std::size_t n) {
  constexpr unsigned kDigitBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
  constexpr std::size_t kPasses = (64 + kDigitBits - 1) / kDigitBits;
  auto digitOf = [](std::uint64_t key, std::size_t pass) {
    return static_cast<std::size_t>(key >> (pass * kDigitBits)) & (kBuckets - 1);
  };
  std::vector<std::array<std::uint32_t, kBuckets>> counts(kPasses);
  for (auto& c : counts) c.fill(0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t pass = 0; pass < kPasses; ++pass) ++counts[pass][digitOf(keys.Get(i), pass)];
  TKeyArea from = keys, to = spare;
  for (std::size_t pass = 0; pass < kPasses; ++pass) {
    auto& next = counts[pass];
    if (next[digitOf(from.Get(0), pass)] == n) continue;  // every key shares the digit
    std::exclusive_scan(next.begin(), next.end(), next.begin(), std::uint32_t{0});
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t key = from.Get(i);
      to.Set(next[digitOf(key, pass)]++, key);
    }
    std::swap(from, to);
  }
  if (from.Bytes() != keys.Bytes())
    std::memmove(keys.Bytes(), from.Bytes(), n * sizeof(std::uint64_t));
}

// False, with values untouched, when some value is not a double. The keys
// and the sort's second buffer take the values' own storage, so sorting
// needs no memory beyond it: key i overwrites only values before it, which
// are read by then, and the values are written back from the last.
bool SortAsDoubles(TQEVFloatVector& values) {
  for (const Extended x : values)
    if (static_cast<Extended>(static_cast<double>(x)) != x) return false;  // also NaN
  static_assert(sizeof(Extended) >= 2 * sizeof(std::uint64_t));
  const std::size_t n = values.size();
  auto* bytes = reinterpret_cast<unsigned char*>(values.data());
  TKeyArea keys(bytes), spare(bytes + n * sizeof(std::uint64_t));
  for (std::size_t i = 0; i < n; ++i) keys.Set(i, DoubleKeyOf(static_cast<double>(values[i])));
  SortKeys(keys, spare, n);
  for (std::size_t i = n; i-- > 0;) values[i] = DoubleOfKey(keys.Get(i));
  return true;
}

void SortAsExtended(TQEVFloatVector& values) {
  constexpr int kDigitBits = 10;
  LsdRadixSort<80, kDigitBits>(values, [](Extended x, std::size_t pass) {
    const TSortKey key = SortKeyOf(x);
    const unsigned __int128 full = (static_cast<unsigned __int128>(key.hi) << 64) | key.lo;
    return static_cast<unsigned>(full >> (pass * kDigitBits)) & ((1u << kDigitBits) - 1);
  });
}

// Below this many values a comparison sort is faster than the radix passes.
constexpr std::size_t kRadixThreshold = 256;
constexpr std::size_t kRadixLimit = std::numeric_limits<std::uint32_t>::max();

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

// Sum of the k-th powers (k = 3 or 4) of the standardised values, as the
// sum of the powers of the deviations over stdDev^k: one division in all
// rather than one per value (the range of Extended holds the k-th power of
// any deviation of doubles).
template <int K>
Extended SumStandardisedPower(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                              Extended stdDev) {
  const Extended powers = SumOf(values, [&mean](Extended x) {
    const Extended d = mean.Deviation(x);
    const Extended d2 = d * d;
    if constexpr (K == 3)
      return d2 * d;
    else
      return d2 * d2;
  });
  const Extended sd2 = stdDev * stdDev;
  if constexpr (K == 3)
    return powers / (sd2 * stdDev);
  else
    return powers / (sd2 * sd2);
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

TQEVFloatVector Vector2FloatVector(const TQEVFloatVector& values) {
  TQEVFloatVector copy;
  vcl::ReserveLarge(copy, values.size());
  copy.assign(values.begin(), values.end());
  return copy;
}

std::vector<std::string> FloatVector2Texts(const TQEVFloatVector& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (Extended value : values)
    texts.push_back(vcl::formtext::FormatFloat(value, vcl::TFloatType::ftExtended));
  return texts;
}

TQEVFloatVector Texts2FloatVector(const std::vector<std::string>& texts) {
  TQEVFloatVector values;
  values.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Extended value = 0;
    try {
      value = std::get<long double>(vcl::formtext::ConvertValue(
          vcl::TypeInfo<Extended>(), vcl::formtext::ParseValueText(texts[i])));
    } catch (const vcl::Exception&) {
      value = std::numeric_limits<Extended>::quiet_NaN();
    }
    if (!std::isfinite(value))
      throw vcl::EConvertError("Value " + std::to_string(i + 1) + " '" + texts[i] +
                               "' is not a finite number");
    values.push_back(value);
  }
  return values;
}

void QSortVector(TQEVFloatVector& values) {
  if (values.size() < kRadixThreshold || values.size() > kRadixLimit)
    std::sort(values.begin(), values.end(), KeyLess);
  else if (!SortAsDoubles(values))
    SortAsExtended(values);
  assert(std::is_sorted(values.begin(), values.end(), KeyLess));
}

Extended SumVector(const TQEVFloatVector& values) {
  return SumOf(values, [](Extended x) { return x; });
}

Extended SumSqVector(const TQEVFloatVector& values) {
  return SumOf(values, [](Extended x) { return x * x; });
}

Extended SumSqDiffVector(const TQEVFloatVector& values, Extended mean) {
  return SumSqDiffVector(values, TQEVShiftedMean{mean, 0});
}

Extended SumSqDiffVector(const TQEVFloatVector& values, const TQEVShiftedMean& mean) {
  return SumOf(values, [&mean](Extended x) {
    const Extended d = mean.Deviation(x);
    return d * d;
  });
}

TQEVShiftedMean GetShiftedMean(const TQEVFloatVector& values) {
  RequireValues(values);
  const auto n = static_cast<Extended>(values.size());
  const Extended origin = values[0];
  const Extended offset = SumOf(values, [origin](Extended x) { return x - origin; }) / n;
  // inf - inf is NaN: with a value that is not finite the plain mean says it as IEEE does.
  if (!std::isfinite(offset)) return TQEVShiftedMean{SumVector(values) / n, 0};
  return TQEVShiftedMean{origin, offset};
}

Extended GetMedian(const TQEVFloatVector& sorted) {
  RequireValues(sorted);
  assert(std::is_sorted(sorted.begin(), sorted.end()));
  const std::size_t half = sorted.size() / 2;
  if (sorted.size() % 2 == 1) return sorted[half];
  return std::midpoint(sorted[half - 1], sorted[half]);
}

bool GetMode(const TQEVFloatVector& sorted, Extended& mode) {
  assert(std::is_sorted(sorted.begin(), sorted.end()));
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
  assert(std::is_sorted(sorted.begin(), sorted.end()));
  qtr1 = QuarterPoint(sorted, 1);
  qtr3 = QuarterPoint(sorted, 3);
}

Extended GetSampleSkew(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  return GetSampleSkew(values, TQEVShiftedMean{mean, 0}, stdDev);
}

Extended GetPopulationSkew(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  return GetPopulationSkew(values, TQEVShiftedMean{mean, 0}, stdDev);
}

Extended GetSampleKurtosis(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  return GetSampleKurtosis(values, TQEVShiftedMean{mean, 0}, stdDev);
}

Extended GetPopulationKurtosis(const TQEVFloatVector& values, Extended mean, Extended stdDev) {
  return GetPopulationKurtosis(values, TQEVShiftedMean{mean, 0}, stdDev);
}

Extended GetSampleSkew(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                       Extended stdDev) {
  const Extended n = static_cast<Extended>(values.size());
  if (values.size() < 3 || stdDev == 0) return 0;
  return n / ((n - 1) * (n - 2)) * SumStandardisedPower<3>(values, mean, stdDev);
}

Extended GetPopulationSkew(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                           Extended stdDev) {
  if (values.empty() || stdDev == 0) return 0;
  return SumStandardisedPower<3>(values, mean, stdDev) / static_cast<Extended>(values.size());
}

Extended GetSampleKurtosis(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                           Extended stdDev) {
  const Extended n = static_cast<Extended>(values.size());
  if (values.size() < 4 || stdDev == 0) return 0;
  const Extended fourth = SumStandardisedPower<4>(values, mean, stdDev);
  return n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * fourth -
         3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
}

Extended GetPopulationKurtosis(const TQEVFloatVector& values, const TQEVShiftedMean& mean,
                               Extended stdDev) {
  if (values.empty() || stdDev == 0) return 0;
  return SumStandardisedPower<4>(values, mean, stdDev) / static_cast<Extended>(values.size()) - 3;
}

void SampleVarianceAndMean(const TQEVFloatVector& values, Extended& variance, Extended& mean) {
  TQEVShiftedMean shifted;
  SampleVarianceAndMean(values, variance, shifted);
  mean = shifted.Value();
}

void SampleVarianceAndMean(const TQEVFloatVector& values, Extended& variance,
                           TQEVShiftedMean& mean) {
  // Equal values have no deviations: the mean is that value exactly.
  mean = GetShiftedMean(values);
  const std::size_t n = values.size();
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
