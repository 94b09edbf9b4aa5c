// Str2Int64 on any text; Int2EStr and Int2CEStr read back.
#include <string>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVNumbers.h"

using namespace lyrcore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lyrfuzz::Input input(data, size);
  lyrfuzz::ApplySettings(input.Take<std::uint8_t>());
  // Any 64-bit pattern is used, the lowest value included, whose magnitude does not fit a positive
  // int64.
  const auto value = input.Take<std::int64_t>();
  if (Str2Int64(Int2EStr(value)) != value) lyrfuzz::Fail(Int2EStr(value).c_str());
  if (Str2Int64(Int2CEStr(value)) != value) lyrfuzz::Fail(Int2CEStr(value).c_str());

  // Whatever number the reader makes of arbitrary text must survive formatting and a second
  // reading.
  const std::int64_t parsed = Str2Int64(input.Rest());
  if (Str2Int64(Int2CEStr(parsed)) != parsed) lyrfuzz::Fail("reparse");
  return 0;
}
