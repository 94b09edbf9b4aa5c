// Shared set-up of the lyrcore fuzz targets: the first input bytes choose
// the locale separators and the formatting switches, the rest is the text.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "lyrcore/QEVGlobals.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrfuzz {

// Reads fixed-size values off the front of the fuzz input; zeros once it runs out.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename T>
  T Take() {
    T value{};
    const std::size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
    std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }
  std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

struct LocaleChoice {
  char32_t Decimal;
  char32_t Thousand;
  const char* Currency;
};

// Puts the format settings and lyrcore's globals back to their start, and
// answers the settings.
inline vcl::TFormatSettings& ResetSettings() {
  vcl::ResetFormatSettings();
  lyrcore::ResetQEVGlobals();
  return vcl::FormatSettings();
}

// US, German, Swiss, French (no-break space), Danish ("kr." holds the thousand separator).
inline void ApplySettings(std::uint8_t choice) {
  static const LocaleChoice locales[] = {
      {U'.', U',', "$"},    {U',', U'.', "\xE2\x82\xAC"},
      {U'.', U'\'', "CHF"}, {U',', U'\u00A0', "\xE2\x82\xAC"},
      {U',', U'.', "kr."},
  };
  vcl::TFormatSettings& fs = ResetSettings();
  const LocaleChoice& locale = locales[choice % 5];
  fs.DecimalSeparator = locale.Decimal;
  fs.ThousandSeparator = locale.Thousand;
  fs.CurrencyString = locale.Currency;
  lyrcore::QEVBlankWhenZero = (choice & 0x08) != 0;
  lyrcore::QEVNumPosSign = (choice & 0x10) != 0;
  lyrcore::QEVUseCurrencySymbol = (choice & 0x20) == 0;
}

// Any normal or subnormal Extended, from a 64-bit mantissa and an exponent.
inline long double MakeExtended(std::uint64_t mantissa, std::uint16_t exponent) {
  const int e = static_cast<int>(exponent % 32800) - 16445;
  long double value = std::ldexp(static_cast<long double>(mantissa), e);
  return std::isfinite(value) ? value : 0.0L;
}

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "round trip failed: %s\n", what);
  std::abort();
}

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// Parses with the raise switch off, then on. The lenient parse must not raise
// and its result must pass valid; the strict one may raise EConvertError
// only, and otherwise gives the same result.
template <typename Parse, typename Valid>
void CheckLenientThenStrict(bool& raise, Parse parse, Valid valid) {
  raise = false;
  const auto lenient = parse();
  if (!valid(lenient)) Fail("lenient result invalid");
  raise = true;
  try {
    if (parse() != lenient) Fail("strict and lenient disagree");
  } catch (const vcl::EConvertError&) {
  }
}

}  // namespace lyrfuzz
