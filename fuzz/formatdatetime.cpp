// FormatDateTime with an arbitrary format and value: no crash, no runaway
// output (nested locale formats stop), only EConvertError for invalid values.
// The format's specifiers, as read, cover it exactly and in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "vcl/sysutils/DateUtils.h"
#include "vcl/sysutils/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  const std::string_view format(reinterpret_cast<const char*>(data + 8), size - 8);
  std::size_t pos = 0;
  vcl::TDateFormatToken token;
  for (vcl::TDateFormatReader reader(format); reader.Next(token); pos += token.Count)
    if (token.Pos != pos || token.Count == 0 || token.Text.size() > token.Count) std::abort();
  if (pos != format.size()) std::abort();

  vcl::TFormatSettings settings;
  // Locale formats that name each other must still terminate.
  settings.ShortDateFormat = "ddddd c t";
  settings.LongTimeFormat = "tt c";
  try {
    const std::string text = vcl::FormatDateTime(format, value, settings);
    if (text.size() > 4096 + 64 * format.size()) std::abort();
  } catch (const vcl::EConvertError&) {
    if (vcl::IsValidDateTime(value)) std::abort();
  }
  return 0;
}
