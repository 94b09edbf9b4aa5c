// Hex2LWord on any text; Int2EHex and Int2ZHex read back.
#include <string>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVIPHex.h"

using namespace lyrcore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lyrfuzz::Input input(data, size);
  lyrfuzz::ApplySettings(input.Take<std::uint8_t>());
  // The width byte is not limited: at 0 or 255 digits alike, the text has to read back as the same
  // value.
  const auto digits = input.Take<std::uint8_t>();
  const auto value = input.Take<std::uint32_t>();
  if (Hex2LWord(Int2ZHex(value, digits)) != value) lyrfuzz::Fail(Int2ZHex(value, digits).c_str());
  if (Hex2LWord(Int2EHex(value)) != value) lyrfuzz::Fail(Int2EHex(value).c_str());

  // The text itself need not survive, only the number read from it.
  const std::uint32_t parsed = Hex2LWord(input.Rest());
  if (Hex2LWord(Int2EHex(parsed)) != parsed) lyrfuzz::Fail("reparse");
  return 0;
}
