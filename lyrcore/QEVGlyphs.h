// Button glyphs of the composite edits.
#pragma once

#include "vcl/graphics/Graphics.h"

namespace lyrcore {

// A black arrow, 7 x 4 pixels on a transparent background, pointing up or down.
void LoadUpBtn(vcl::TBitmap& bitmap);
void LoadDownBtn(vcl::TBitmap& bitmap);

}  // namespace lyrcore
