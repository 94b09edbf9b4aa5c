// Str2MixedFraction on any text under every fuzz locale: the lenient reading
// never raises and answers a reduced fraction in range; the strict one raises
// only EConvertError and otherwise agrees. A fraction built from the next
// bytes goes through Fraction2Str and back unchanged, and through
// Float2MixedFraction within its digits bound.
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVFraction.h"

using namespace lyrcore;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

bool Reduced(const TQEVMixedFraction& f) {
  return f.Denominator > 0 && f.Numerator >= -kMax &&
         std::gcd(f.Numerator, f.Denominator) == (f.Numerator == 0 ? f.Denominator : 1) &&
         (f.Numerator != 0 || f.Denominator == 1);
}

std::pair<std::int64_t, std::int64_t> Parts(const TQEVMixedFraction& f) {
  return {f.Numerator, f.Denominator};
}

// A fraction from raw bytes, or zero when they make none.
TQEVMixedFraction MakeFrom(std::int64_t numerator, std::int64_t denominator) {
  if (numerator == std::numeric_limits<std::int64_t>::min()) ++numerator;
  if (denominator == 0 || denominator == std::numeric_limits<std::int64_t>::min()) denominator = 1;
  return MakeMixedFraction(numerator, denominator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lyrfuzz::Input input(data, size);
  lyrfuzz::ApplySettings(input.Take<std::uint8_t>());
  const auto numerator = input.Take<std::int64_t>();
  const auto denominator = input.Take<std::int64_t>();
  const int digits = input.Take<std::uint8_t>() % 20;

  const TQEVMixedFraction made = MakeFrom(numerator, denominator);
  lyrfuzz::Check(Reduced(made));
  for (bool raise : {false, true}) {
    QEVRaiseFractionError = raise;
    if (Parts(Str2MixedFraction(Fraction2Str(made))) != Parts(made))
      lyrfuzz::Fail(Fraction2Str(made).c_str());
  }

  // The approximation stays within the bound and is no farther than the
  // fraction rounded to that denominator bound's own scale.
  const Extended value = Fraction2Float(made);
  try {
    const TQEVMixedFraction near = Float2MixedFraction(value, digits);
    lyrfuzz::Check(Reduced(near));
    std::int64_t bound = 1;
    for (int i = 0; i < digits && i < 18; ++i) bound *= 10;
    lyrfuzz::Check(digits == 0 ? near.Denominator == 1 : near.Denominator < bound);
    const Extended error = std::fabs(Fraction2Float(near) - value);
    lyrfuzz::Check(error <= std::fabs(std::round(value) - value) * (1 + 1e-17L));
    // A fraction within the bounds is found again, but for the rounding of value.
    const auto whole = static_cast<unsigned __int128>(std::fabs(value));
    if (made.Denominator < (digits == 0 ? 2 : bound) &&
        (whole + 1) * static_cast<std::uint64_t>(made.Denominator) <= kMax)
      lyrfuzz::Check(error <= std::fabs(value) * 1e-18L);
  } catch (const vcl::EConvertError&) {
    lyrfuzz::Check(std::fabs(value) > 9.2e18L);  // only at the top of the range
  }

  lyrfuzz::CheckLenientThenStrict(
      QEVRaiseFractionError, [&] { return Parts(Str2MixedFraction(input.Rest())); },
      [](std::pair<std::int64_t, std::int64_t> parts) {
        return Reduced({parts.first, parts.second});
      });
  return 0;
}
