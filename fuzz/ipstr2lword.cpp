// IPStr2LWord on any text: never raises while QEVRaiseIPError is off, raises
// only EConvertError while it is on; LWord2IPStr reads back either way.
#include <string>

#include "LyrcoreFuzz.h"
#include "lyrcore/QEVIPHex.h"
#include "vcl/sysutils/Exceptions.h"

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

  QEVRaiseIPError = false;
  const std::uint32_t lenient = IPStr2LWord(input.Rest());  // must not raise
  QEVRaiseIPError = true;
  try {
    // A valid address reads the same either way.
    if (IPStr2LWord(input.Rest()) != lenient) lyrfuzz::Fail("strict and lenient disagree");
  } catch (const vcl::EConvertError&) {
  }
  return 0;
}
