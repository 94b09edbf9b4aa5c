// Str2Time on arbitrary text, lenient and strict, with varied separators and
// designators: only EConvertError may escape, and only while raising; a
// parsed time lies in [0, 1). A random time goes through Time2FormatStr and
// back at the format's precision.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVGlobals.h"
#include "vcl/sysutils/SysUtils.h"

namespace {

using lyrcore::TDateTime;

using lyrfuzz::Check;

// Starts from reset settings, so nothing carries over from the previous input. Bit 1 replaces only
// the designators: a control of 3 keeps the '.' and ',' of bit 0 with the second pair of
// designators.
void ApplySettings(std::uint8_t control) {
  vcl::TFormatSettings& fs = lyrfuzz::ResetSettings();
  if (control & 1) {
    fs.TimeSeparator = U'.';
    fs.DecimalSeparator = U',';
    fs.TimeAMString = "vorm.";
    fs.TimePMString = "nachm.";
  }
  if (control & 2) {
    fs.TimeAMString = "\u5348\u524d";
    fs.TimePMString = "\u5348\u5f8c";
  }
}

// CheckRoundTrip looks for the letters 's' and 'z' in these texts to learn their precision, so a
// new format must use them for seconds and milliseconds only.
const char* const kFormats[] = {"h:nn ampm",   "hh:nn:ss",     "hh:nn:ss.zzz",
                                "h:n:s.z a/p", "ampm h:nn:ss", "hh:nn:ss AM/PM"};

void CheckRoundTrip(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  std::uint32_t bits;
  std::memcpy(&bits, data, 4);
  const std::int64_t ms = bits % vcl::kMSecsPerDay;
  const int hour = static_cast<int>(ms / 3600000);
  const int minute = static_cast<int>(ms / 60000 % 60);
  const int second = static_cast<int>(ms / 1000 % 60);
  const int milli = static_cast<int>(ms % 1000);
  // The top five bits choose the format, and the remainder keeps the index inside the table: 31
  // picks entry 1.
  const char* format = kFormats[(bits >> 27) % std::size(kFormats)];
  const std::string_view f(format);
  const bool withSeconds = f.find('s') != std::string_view::npos;
  const bool withMillis = f.find('z') != std::string_view::npos;
  // Fields the format does not print are expected as zero, cut off and not rounded: 13:45:30 under
  // "h:nn ampm" must come back as 13:45:00.
  const TDateTime expected =
      vcl::EncodeTime(hour, minute, withSeconds ? second : 0, withMillis ? milli : 0);
  // Strict reading makes unreadable text raise instead of passing on as some fallback time.
  lyrcore::QEVRaiseDateError = true;
  const TDateTime value = static_cast<double>(ms) / vcl::kMSecsPerDay;
  Check(lyrcore::Str2Time(lyrcore::Time2FormatStr(value, format)) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  ApplySettings(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  lyrfuzz::CheckLenientThenStrict(
      lyrcore::QEVRaiseDateError, [&] { return lyrcore::Str2Time(text); },
      [](TDateTime time) { return time >= 0 && time < 1; });

  // The same bytes serve again as a raw number; with fewer than four of them this step does
  // nothing.
  CheckRoundTrip(data + 1, size - 1);
  return 0;
}
