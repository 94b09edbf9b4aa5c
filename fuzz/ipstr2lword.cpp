// IPStr2LWord on any text: never raises while QEVRaiseIPError is off, raises
// only EConvertError while it is on; LWord2IPStr reads back either way.
#include <string>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVIPHex.h"

using namespace lyrcore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lyrfuzz::Input input(data, size);
  lyrfuzz::ApplySettings(input.Take<std::uint8_t>());
  const auto value = input.Take<std::uint32_t>();
  QEVBlankWhenZero = false;
  for (bool raise : {false, true}) {
    QEVRaiseIPError = raise;
    if (IPStr2LWord(LWord2IPStr(value)) != value) lyrfuzz::Fail(LWord2IPStr(value).c_str());
  }

  // A valid address reads the same either way.
  lyrfuzz::CheckLenientThenStrict(
      QEVRaiseIPError, [&] { return IPStr2LWord(input.Rest()); },
      [](std::uint32_t) { return true; });
  return 0;
}
