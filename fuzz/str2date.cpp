// Str2Date and StrFormat2Date on arbitrary text and formats, lenient and
// strict, under US and German settings: only EConvertError may escape, and
// only while raising; a parsed date is a valid whole day. A random day goes
// through Date2Str and back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVGlobals.h"
#include "vcl/sysutils/SysUtils.h"

namespace {

using lyrcore::TDateTime;

using lyrfuzz::Check;

void ApplySettings(std::uint8_t control) {
  vcl::TFormatSettings& fs = lyrfuzz::ResetSettings();
  if (control & 1) {
    fs.DateSeparator = U'.';
    fs.ShortDateFormat = "dd/mm/yyyy";
    fs.LongMonthNames[2] = "M\u00e4rz";
  }
  if (control & 2) fs.ShortDateFormat = "yyyy/mmm/d";
  lyrcore::QEV2DigitYr = static_cast<lyrcore::TQEV2DigitYr>((control >> 2) % 3);
  lyrcore::QEV2DigitCutOff = static_cast<std::uint16_t>(1900 + (control >> 4) * 7);
}

// Parses leniently and strictly: a whole valid day or 0, the same both ways.
template <typename Parse>
void CheckParse(Parse parse) {
  lyrfuzz::CheckLenientThenStrict(lyrcore::QEVRaiseDateError, parse, [](TDateTime day) {
    return day == 0 || (vcl::IsValidDateTime(day) && day == std::trunc(day));
  });
}

void CheckRoundTrip(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  std::uint32_t bits;
  std::memcpy(&bits, data, 4);
  const std::int64_t span = 2958465 + 693593 + 1;
  const TDateTime day = static_cast<double>(static_cast<std::int64_t>(bits % span) - 693593);
  const TDateTime value = vcl::CombineDateTime(day, (bits >> 8) / 16777216.0 * 0.999);
  lyrcore::QEV2DigitYr = lyrcore::tdyNone;
  lyrcore::QEVRaiseDateError = true;
  Check(lyrcore::Str2Date(lyrcore::Date2Str(value)) == day);
  const std::string& longFormat = vcl::FormatSettings().LongDateFormat;
  Check(lyrcore::StrFormat2Date(lyrcore::Date2FormatStr(value, longFormat), longFormat) == day);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool clockFixed = [] {
    vcl::SetClock([] { return vcl::EncodeDate(2026, 12, 22) + 0.75; });
    return true;
  }();
  (void)clockFixed;
  if (size < 2) return 0;
  ApplySettings(data[0]);
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckParse([&] { return lyrcore::Str2Date(rest); });
  // The first half as a format, the second as text.
  const std::string_view format = rest.substr(0, rest.size() / 2);
  const std::string_view text = rest.substr(rest.size() / 2);
  CheckParse([&] { return lyrcore::StrFormat2Date(text, format); });

  CheckRoundTrip(data + 1, size - 1);
  return 0;
}
