// Str2Word on any text: always 0..65535, agreeing with Str2Int64; Int2EStr reads back.
#include <string>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVNumbers.h"

using namespace lyrcore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lyrfuzz::Input input(data, size);
  lyrfuzz::ApplySettings(input.Take<std::uint8_t>());
  const auto value = input.Take<std::uint16_t>();
  if (Str2Word(Int2CEStr(value)) != value) lyrfuzz::Fail(Int2CEStr(value).c_str());

  // The wide reading is the reference: Str2Word has to clamp and not wrap, so -5 gives 0, 70000
  // gives 65535 and 1234 stays as it is. Both calls must see the same text.
  const std::int64_t wide = Str2Int64(input.Rest());
  const std::uint16_t word = Str2Word(input.Rest());
  const std::int64_t expected = wide < 0 ? 0 : (wide > 65535 ? 65535 : wide);
  if (word != expected) lyrfuzz::Fail("word disagrees with Str2Int64");
  return 0;
}
