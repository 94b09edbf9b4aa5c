// The palette: the package's pages with their classes, and one palette image
// per class (a 24 x 24 BMP file, 4 bits per pixel, bottom-up), generated at
// build time from palette/palette.txt.
#pragma once

#include <cstddef>
#include <string_view>

namespace lyrdesign {

struct TPaletteBitmap {
  const char* Name;  // the class name in upper case: "TQEVPOSEDIT"
  const unsigned char* Data;
  std::size_t Size;
};

// The image named name (case-insensitive); null when there is none.
const TPaletteBitmap* FindPaletteBitmap(std::string_view name);

struct TPaletteTablePage {
  const char* Name;
  const char* const* Classes;
  std::size_t Count;
};

namespace detail {
extern const TPaletteBitmap kPaletteBitmaps[];
extern const std::size_t kPaletteBitmapCount;
extern const TPaletteTablePage kPaletteTable[];
extern const std::size_t kPaletteTablePageCount;
}  // namespace detail

}  // namespace lyrdesign

// For a designer host that loaded the package: the image of a class name
// (any case). False when the package has none.
extern "C" bool LyrDesignFindPaletteBitmap(const char* name, const unsigned char** data,
                                           std::size_t* size);
