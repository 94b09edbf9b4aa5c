// Str2Float on any text; Float2EStr, Float2CEStr and SciFloat2EStr read back.
#include <cmath>
#include <string>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVNumbers.h"

using namespace lyrcore;

namespace {

// Digits in a number text: beyond 18 an Extended cannot hold them all.
std::size_t CountDigits(const std::string& text) {
  std::size_t n = 0;
  bool significant = false;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    significant = significant || c != '0';
    n += significant;
  }
  return n;
}

void CheckFixed(Extended value, int decimals, bool grouped) {
  // 19 whole digits or more cannot read back exactly; formatting them (up to
  // 4933 digits) would cost most of the run.
  if (!(std::fabs(value) < 1e18L)) return;
  const std::string text = grouped ? Float2CEStr(value, decimals) : Float2EStr(value, decimals);
  if (CountDigits(text) > 18) return;
  const Extended back = Str2Float(text);
  if ((grouped ? Float2CEStr(back, decimals) : Float2EStr(back, decimals)) != text)
    lyrfuzz::Fail(text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lyrfuzz::Input input(data, size);
  lyrfuzz::ApplySettings(input.Take<std::uint8_t>());
  const auto decimals = input.Take<std::uint8_t>() % 24;
  const Extended value =
      lyrfuzz::MakeExtended(input.Take<std::uint64_t>(), input.Take<std::uint16_t>());

  // Full precision: 21 significant digits identify every Extended.
  const std::string exact = SciFloat2EStr(value, 20);
  if (Str2Float(exact) != value && !(value == 0 && exact.empty())) lyrfuzz::Fail(exact.c_str());
  CheckFixed(value, decimals, false);
  CheckFixed(value, decimals, true);

  const Extended parsed = Str2Float(input.Rest());
  if (!std::isnan(parsed) && std::isfinite(parsed)) {
    const std::string again = SciFloat2EStr(parsed, 20);
    if (Str2Float(again) != parsed && !(parsed == 0 && again.empty())) lyrfuzz::Fail(again.c_str());
  }
  return 0;
}
