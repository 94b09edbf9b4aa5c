/*
 * Finds a class's palette image by a linear, case-insensitive scan of the generated table, and
 * offers the same lookup through a C entry.
 */
#include "lyrdesign/QEVLYRPalette.h"

#include "vcl/sysutils/SysUtils.h"

namespace lyrdesign {

const TPaletteBitmap* FindPaletteBitmap(std::string_view name) {
  for (std::size_t i = 0; i < detail::kPaletteBitmapCount; ++i)
    if (vcl::SameText(name, detail::kPaletteBitmaps[i].Name)) return &detail::kPaletteBitmaps[i];
  return nullptr;
}

}  // namespace lyrdesign

extern "C" bool LyrDesignFindPaletteBitmap(const char* name, const unsigned char** data,
                                           std::size_t* size) {
  // A null name must not reach the string_view conversion, so it counts as not found. On false,
  // data and size stay unwritten.
  const lyrdesign::TPaletteBitmap* bitmap = name ? lyrdesign::FindPaletteBitmap(name) : nullptr;
  if (!bitmap) return false;
  *data = bitmap->Data;
  *size = bitmap->Size;
  return true;
}
