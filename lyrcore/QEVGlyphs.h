// Button glyphs of the composite edits.
#pragma once

#include "vcl/graphics/Graphics.h"

namespace lyrcore {

// A black arrow, 7 x 4 pixels on a transparent background, pointing up or down.
void LoadUpBtn(vcl::TBitmap& bitmap);
void LoadDownBtn(vcl::TBitmap& bitmap);
// The calculator buttons' glyphs: a calculator, 12 x 14 pixels, and the
// signs + - x =, 12 x 12, black on a transparent background.
void LoadCalc1Btn(vcl::TBitmap& bitmap);
void LoadCalc2Btn(vcl::TBitmap& bitmap);

}  // namespace lyrcore
