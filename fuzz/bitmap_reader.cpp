// Reads arbitrary bytes as a BMP and as a PNG picture, and writes back what
// was read. EInvalidGraphic is the expected outcome for most inputs; a
// crash, hang or leak is a bug.
#include <cstddef>
#include <cstdint>
#include <span>

#include "vcl/graphics/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  for (bool png : {false, true}) {
    vcl::TBitmap bitmap;
    try {
      if (png)
        bitmap.LoadFromPNGData(bytes);
      else
        bitmap.LoadFromBMP(bytes);
    } catch (const vcl::EInvalidGraphic&) {
      continue;
    }
    // A picture that was read can be written and drawn.
    if (bitmap.Width() * bitmap.Height() <= 4096) {
      vcl::TBitmap copy;
      copy.LoadFromBMP(bitmap.SaveToBMP());
      vcl::TBitmap target(16, 16);
      target.Canvas()->StretchDraw(vcl::Rect(-3, -3, 20, 9), bitmap);
    }
  }
  return 0;
}
