// Encoding and decoding of BMP and PNG data to and from RGBA rasters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vcl/graphics/Graphics.h"

namespace vcl::imagefiles {

// The largest picture accepted: each side, and the pixel count (64 MiB of
// pixels, twice a 4K screen), which also bounds what a small run-length or
// PNG file can make the reader allocate.
constexpr int kMaxSide = 32767;
constexpr long long kMaxPixels = 1LL << 24;

struct TRaster {
  int Width = 0;
  int Height = 0;
  std::vector<TPixel> Pixels;  // top row first
  TPixelFormat Format = pf24bit;
};

// Raise EInvalidGraphic with the reason when the data cannot be read.
TRaster DecodeBMP(std::span<const std::uint8_t> data);
// Format selects the bits per pixel (see TBitmap); written bottom-up.
std::vector<std::uint8_t> EncodeBMP(const TRaster& raster);

TRaster DecodePNG(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> EncodePNG(const TRaster& raster);

// Whole files; EFOpenError / EFCreateError when they cannot be read or written.
std::vector<std::uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::span<const std::uint8_t> data);

}  // namespace vcl::imagefiles
