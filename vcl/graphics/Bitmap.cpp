/*
 * Holds a picture as a buffer of 32-bit pixels, edits and resizes it, and reads and writes it as
 * BMP or PNG. Resizing, loading and assigning prepare the new pixels first and then go through
 * Replace, which swaps size and buffer together and ends in Changed, where OnChange is called.
 * Loading and assigning store the other settings before that call, so a handler sees a finished
 * state.
 */
#include <algorithm>

#include "vcl/graphics/Graphics.h"
#include "vcl/graphics/ImageFiles.h"

namespace vcl {

VCL_REGISTER(TBitmap);

namespace {
constexpr TPixel kNewPixel = 0xFFFFFFFF;  // opaque white
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
  SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  // The product is taken in 64 bits, and the test comes before the allocation, so a refused size
  // leaves the bitmap as it was.
  if (width < 0 || height < 0 || width > imagefiles::kMaxSide || height > imagefiles::kMaxSide ||
      static_cast<long long>(width) * height > imagefiles::kMaxPixels)
    throw EInvalidGraphic("Invalid bitmap size " + std::to_string(width) + " x " +
                          std::to_string(height));
  std::vector<TPixel> pixels(PixelCount(width, height), kNewPixel);
  // The overlap keeps its top-left corner. Rows are copied one by one because the row length
  // changes: going from 2 to 3 pixels wide, row 1 moves from offset 2 to offset 3.
  int keepWidth = std::min(width, width_), keepHeight = std::min(height, height_);
  for (int y = 0; y < keepHeight; ++y)
    std::copy_n(ScanLine(y), keepWidth, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  Replace(width, height, std::move(pixels));
}

void TBitmap::Replace(int width, int height, std::vector<TPixel> pixels) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  Changed();
}

// The canvas is made on first use, belongs to the bitmap and draws on whatever buffer the bitmap
// has at that time.
TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return canvas_.get();
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
  return PixelToColor(ScanLine(y)[x]);
}

void TBitmap::SetPixel(int x, int y, TColor color, std::uint8_t alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ScanLine(y)[x] = ColorToPixel(ColorToRGB(color), alpha);
  Changed();
}

void TBitmap::Fill(TColor color, std::uint8_t alpha) {
  std::fill(pixels_.begin(), pixels_.end(), ColorToPixel(ColorToRGB(color), alpha));
  Changed();
}

// Format and transparency settings do not count here.
bool TBitmap::SamePixels(const TBitmap& other) const {
  return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

void TBitmap::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Changed();
}

// In automatic mode the key is the bottom-left pixel, read anew on each call, so painting that
// corner changes it.
TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed) return transparentColor_;
  return Empty() ? clDefault : Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
  // A matching colour alone is not enough to stop here: in automatic mode the call must still
  // switch to fixed.
  if (transparentMode_ == tmFixed && color == transparentColor_) return;
  transparentColor_ = color;
  transparentMode_ = tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  transparentMode_ = mode;
  // Going back to tmFixed later therefore gives clDefault until a colour is set.
  if (mode == tmAuto) transparentColor_ = clDefault;
  Changed();
}

void TBitmap::Changed() {
  if (OnChange) OnChange(this);
}

// ---- Files ----

void TBitmap::LoadFromBMP(std::span<const std::uint8_t> data) {
  imagefiles::TRaster raster = imagefiles::DecodeBMP(data);
  pixelFormat_ = raster.Format;
  Replace(raster.Width, raster.Height, std::move(raster.Pixels));
}

std::vector<std::uint8_t> TBitmap::SaveToBMP() const {
  return imagefiles::EncodeBMP({width_, height_, pixels_, pixelFormat_});
}

void TBitmap::LoadFromFile(const std::string& path) {
  LoadFromBMP(imagefiles::ReadFile(path));
}

void TBitmap::SaveToFile(const std::string& path) const {
  imagefiles::WriteFile(path, SaveToBMP());
}

void TBitmap::LoadFromPNGData(std::span<const std::uint8_t> data) {
  imagefiles::TRaster raster = imagefiles::DecodePNG(data);
  pixelFormat_ = pf32bit;
  Replace(raster.Width, raster.Height, std::move(raster.Pixels));
}

std::vector<std::uint8_t> TBitmap::SaveToPNGData() const {
  return imagefiles::EncodePNG({width_, height_, pixels_, pf32bit});
}

void TBitmap::LoadFromPNG(const std::string& path) {
  LoadFromPNGData(imagefiles::ReadFile(path));
}

void TBitmap::SaveToPNG(const std::string& path) const {
  imagefiles::WriteFile(path, SaveToPNGData());
}

void TBitmap::Assign(const TPersistent& source) {
  const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
  if (!bitmap) {
    TPersistent::Assign(source);
    return;
  }
  if (bitmap == this) return;
  pixelFormat_ = bitmap->pixelFormat_;
  transparent_ = bitmap->transparent_;
  transparentMode_ = bitmap->transparentMode_;
  transparentColor_ = bitmap->transparentColor_;
  Replace(bitmap->width_, bitmap->height_, bitmap->pixels_);
}

}  // namespace vcl
