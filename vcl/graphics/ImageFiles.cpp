/*
 * Converts between picture file bytes and a TRaster, whose pixels hold red in the low byte and
 * alpha in the top byte. BMP decoding parses the header first, then the palette it locates, and
 * then hands both to either the run-length or the uncompressed reader. BMP encoding picks a depth
 * from the raster's format, building a palette for 8 bits or fewer, and emits rows bottom-up. PNG
 * goes through libpng's simplified API as packed RGBA bytes. Both decoders check the dimensions
 * before sizing the pixel buffer, and bad picture data is reported by throwing EInvalidGraphic.
 * The file helpers only move raw bytes and know nothing of formats.
 */
#include "vcl/graphics/ImageFiles.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace vcl::imagefiles {

namespace {

[[noreturn]] void Invalid(const std::string& why) {
  throw EInvalidGraphic("Invalid bitmap: " + why);
}

// Takes long long so that callers can pass 32-bit values without narrowing them first. The product
// is evaluated only after each side has passed its own limit, since || stops at the first true
// test.
void CheckSize(long long width, long long height) {
  if (width <= 0 || height <= 0) Invalid("empty or negative size");
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    Invalid("picture too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
}

// Packs red lowest, so FromRGB(0x12, 0x34, 0x56) gives 0xFF563412. Alpha defaults to opaque.
constexpr TPixel FromRGB(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
  return r | (g << 8) | (b << 16) | (static_cast<TPixel>(a) << 24);
}

// Little-endian reads with bounds checks.
class TBytes {
 public:
  // Only a view is kept, so the caller's buffer must outlive this object and any pointer returned
  // by At.
  explicit TBytes(std::span<const std::uint8_t> data) : data_(data) {}
  std::size_t Size() const { return data_.size(); }
  std::uint8_t U8(std::size_t at) const {
    Need(at, 1);
    return data_[at];
  }
  std::uint16_t U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
  }
  std::uint32_t U32(std::size_t at) const {
    Need(at, 4);
    std::uint32_t value = 0;
    // Walks from the highest byte down, so the bytes 28 00 00 00 (hex) become 40. Testing i before
    // decrementing it lets the unsigned counter stop at zero without wrapping.
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | data_[at + i];
    return value;
  }
  std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  const std::uint8_t* At(std::size_t at, std::size_t count) const {
    Need(at, count);
    return data_.data() + at;
  }
  bool Has(std::size_t at, std::size_t count) const {
    // Subtracting from the size, rather than adding at and count, keeps a huge offset from
    // wrapping round and passing the test.
    return at <= data_.size() && count <= data_.size() - at;
  }

 private:
  void Need(std::size_t at, std::size_t count) const {
    if (!Has(at, count)) Invalid("the file is truncated");
  }
  std::span<const std::uint8_t> data_;
};

// ---- BMP reading ----

enum : std::uint32_t {
  BI_RGB = 0,
  BI_RLE8 = 1,
  BI_RLE4 = 2,
  BI_BITFIELDS = 3,
  BI_ALPHABITFIELDS = 6
};

struct TBmpHeader {
  int Width = 0;
  int Height = 0;
  bool TopDown = false;
  int BitCount = 0;
  std::uint32_t Compression = BI_RGB;
  std::uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  // True only when the compression field announces masks. An alpha mask picked up alongside BI_RGB
  // leaves it false, so DefaultMasks still supplies the colour masks.
  bool HasMasks = false;
  std::size_t PaletteOffset = 0;
  std::size_t PaletteEntrySize = 4;
  std::uint32_t ColorsUsed = 0;
  std::size_t PixelOffset = 0;
};

// Fills a TBmpHeader or throws. It settles where the palette and pixels start and lets through
// only the depth and compression pairs the two pixel readers handle, so those readers do not check
// them again.
TBmpHeader ReadHeader(const TBytes& in) {
  // 26 bytes cover the 14-byte file header plus the smallest info header, which has 12.
  if (in.Size() < 26 || in.U8(0) != 'B' || in.U8(1) != 'M') Invalid("not a BMP file");
  TBmpHeader h;
  h.PixelOffset = in.U32(10);
  std::uint32_t headerSize = in.U32(14);
  long long height = 0;
  // The 12-byte header stores its sizes as unsigned 16-bit values, so such a picture is never
  // top-down, and its palette entries have three bytes instead of four.
  if (headerSize == 12) {
    h.Width = in.U16(18);
    height = in.U16(20);
    h.BitCount = in.U16(24);
    h.PaletteEntrySize = 3;
  } else if (headerSize >= 40 && headerSize <= 1024) {
    h.Width = in.S32(18);
    height = in.S32(22);
    h.BitCount = in.U16(28);
    h.Compression = in.U32(30);
    h.ColorsUsed = in.U32(46);
    std::size_t maskCount = headerSize >= 56 ? 4 : headerSize >= 52 ? 3 : 0;
    // Masks sit at 54 = 14 + 40 in either layout: inside a header of 52 bytes or more, or directly
    // behind a 40-byte one. Only the second case moves the palette, for example to 14 + 40 + 12 =
    // 66 with three masks.
    std::size_t masksAt = 54;
    std::size_t afterHeader = 14 + headerSize;
    if (maskCount == 0 && (h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS)) {
      maskCount = h.Compression == BI_ALPHABITFIELDS ? 4 : 3;
      afterHeader += 4 * maskCount;  // the masks follow a 40-byte header
    }
    if (h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) {
      for (std::size_t i = 0; i < maskCount; ++i) h.Masks[i] = in.U32(masksAt + 4 * i);
      h.HasMasks = true;
    } else if (maskCount == 4) {
      h.Masks[3] = in.U32(masksAt + 12);  // an alpha mask may come with BI_RGB
    }
    h.PaletteOffset = afterHeader;
  } else {
    Invalid("unsupported header size " + std::to_string(headerSize));
  }
  if (headerSize == 12) h.PaletteOffset = 14 + 12;
  // A negative height marks rows stored top to bottom. It is held as long long because negating
  // the lowest 32-bit value would overflow an int, and it is narrowed only after CheckSize accepts
  // it.
  h.TopDown = height < 0;
  CheckSize(h.Width, height < 0 ? -height : height);
  h.Height = static_cast<int>(height < 0 ? -height : height);

  bool supported = false;
  switch (h.Compression) {
    case BI_RGB:
      supported = h.BitCount == 1 || h.BitCount == 4 || h.BitCount == 8 || h.BitCount == 16 ||
                  h.BitCount == 24 || h.BitCount == 32;
      break;
    case BI_RLE8:
      // Run-length data must be bottom-up because ReadRunLength counts its rows from the bottom.
      supported = h.BitCount == 8 && !h.TopDown;
      break;
    case BI_RLE4:
      supported = h.BitCount == 4 && !h.TopDown;
      break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      supported = h.BitCount == 16 || h.BitCount == 32;
      break;
    default:
      break;
  }
  if (!supported)
    Invalid("unsupported format (" + std::to_string(h.BitCount) + " bits, compression " +
            std::to_string(h.Compression) + ")");
  return h;
}

// Returns one entry for each index the depth can express, or nothing above 8 bits. Entries the
// file does not supply stay black, so an index read from the pixel data cannot fall outside the
// table. A colour count of 0 means a full table, and a larger count than the depth allows is cut
// down.
std::vector<TPixel> ReadPalette(const TBytes& in, const TBmpHeader& h) {
  if (h.BitCount > 8) return {};
  std::size_t count = h.ColorsUsed ? h.ColorsUsed : std::size_t{1} << h.BitCount;
  count = std::min<std::size_t>(count, std::size_t{1} << h.BitCount);
  std::vector<TPixel> palette(std::size_t{1} << h.BitCount, FromRGB(0, 0, 0));
  for (std::size_t i = 0; i < count; ++i) {
    // Entries are stored blue, green, red. Only three bytes are read, so the fourth byte of a long
    // entry is ignored.
    const std::uint8_t* e = in.At(h.PaletteOffset + i * h.PaletteEntrySize, 3);
    palette[i] = FromRGB(e[2], e[1], e[0]);
  }
  return palette;
}

// A channel under a bit mask, scaled to 0..255.
unsigned Channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  std::uint32_t max = mask >> shift;
  std::uint32_t v = (value & mask) >> shift;
  return static_cast<unsigned>((static_cast<std::uint64_t>(v) * 255 + max / 2) / max);
}

// Supplies 5-5-5 for 16 bits and 8-8-8 for 32 bits when the file gave no masks. An alpha mask
// already read from the header is kept; otherwise 32-bit pixels take the top byte as alpha.
void DefaultMasks(TBmpHeader& h) {
  if (h.HasMasks) return;
  if (h.BitCount == 16) {
    h.Masks[0] = 0x7C00, h.Masks[1] = 0x03E0, h.Masks[2] = 0x001F;
  } else if (h.BitCount == 32) {
    h.Masks[0] = 0xFF0000, h.Masks[1] = 0xFF00, h.Masks[2] = 0xFF;
    if (!h.Masks[3]) h.Masks[3] = 0xFF000000;
  }
}

void ReadUncompressed(const TBytes& in, TBmpHeader& h, const std::vector<TPixel>& palette,
                      TRaster& out) {
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits need 120 bits, and (120 + 31) /
  // 32 * 4 gives 16 bytes.
  std::size_t stride = (PixelCount(h.Width, h.BitCount) + 31) / 32 * 4;
  // This one check covers the whole pixel block, which is why the loops below can read through raw
  // pointers.
  const std::uint8_t* data = in.At(h.PixelOffset, stride * static_cast<std::size_t>(h.Height));
  DefaultMasks(h);
  bool anyAlpha = false;
  for (int row = 0; row < h.Height; ++row) {
    const std::uint8_t* src = data + stride * static_cast<std::size_t>(row);
    // In a bottom-up file of height 3, stored row 0 lands in raster row 2.
    TPixel* dst = out.Pixels.data() + PixelOffset(0, h.TopDown ? row : h.Height - 1 - row, h.Width);
    for (int x = 0; x < h.Width; ++x) {
      switch (h.BitCount) {
        case 1:
          // The leftmost pixel is in the highest bit, so x = 0 shifts by 7 and x = 7 by 0. The
          // 4-bit case likewise takes the high half first.
          dst[x] = palette[(src[x / 8] >> (7 - x % 8)) & 1];
          break;
        case 4:
          dst[x] = palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
          break;
        case 8:
          dst[x] = palette[src[x]];
          break;
        case 24:
          dst[x] = FromRGB(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
          break;
        default: {
          std::uint32_t v = h.BitCount == 16
                                ? static_cast<std::uint32_t>(src[2 * x] | (src[2 * x + 1] << 8))
                                : static_cast<std::uint32_t>(src[4 * x] | (src[4 * x + 1] << 8) |
                                                             (src[4 * x + 2] << 16)) |
                                      (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
          // Without an alpha mask the pixel is opaque. With one, anyAlpha records whether some
          // pixel has a nonzero alpha, which decides the pass after the loop.
          unsigned a = h.Masks[3] ? Channel(v, h.Masks[3]) : 255;
          anyAlpha |= a != 0;
          dst[x] =
              FromRGB(Channel(v, h.Masks[0]), Channel(v, h.Masks[1]), Channel(v, h.Masks[2]), a);
        }
      }
    }
  }
  // Many writers leave the alpha byte 0: a picture without any alpha is opaque.
  if (h.Masks[3] && !anyAlpha)
    for (TPixel& p : out.Pixels) p |= 0xFF000000;
}

// Interprets byte pairs as runs or escapes while moving a cursor (x, y) over the raster. It needs
// out.Pixels already sized and a palette that is not empty, which the depths ReadHeader allows for
// these compressions ensure. Data that stops between commands ends the picture quietly, while a
// literal block cut short throws.
void ReadRunLength(const TBytes& in, const TBmpHeader& h, const std::vector<TPixel>& palette,
                   TRaster& out) {
  // Pixels the data skips (by a delta or an early end) keep palette entry 0.
  std::fill(out.Pixels.begin(), out.Pixels.end(), palette[0]);
  bool four = h.Compression == BI_RLE4;
  long long x = 0, y = 0;  // y counts rows from the bottom
  // Pixels outside the picture are dropped, but x still advances. Runs and deltas may therefore
  // overshoot the row without writing out of bounds; x returns to 0 only at an end-of-line escape.
  auto put = [&](unsigned index) {
    if (x < h.Width && y < h.Height)
      out.Pixels[PixelOffset(static_cast<int>(x), static_cast<int>(h.Height - 1 - y), h.Width)] =
          palette[index];
    ++x;
  };
  std::size_t pos = h.PixelOffset;
  while (y < h.Height && in.Has(pos, 2)) {
    unsigned count = in.U8(pos), value = in.U8(pos + 1);
    pos += 2;
    if (count > 0) {
      // In 4-bit data a run alternates the two halves of its value: count 5 with 0x12 gives
      // indices 1, 2, 1, 2, 1.
      for (unsigned i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0xF : value >> 4) : value);
    } else if (value == 0) {
      // After a zero count the second byte is an escape: 0 ends the line, 1 ends the picture, 2
      // moves the cursor right and up, and 3 or more announces that many literal pixels.
      x = 0, ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (!in.Has(pos, 2)) break;
      x += in.U8(pos), y += in.U8(pos + 1);
      pos += 2;
    } else {
      std::size_t bytes = four ? (value + 1) / 2 : value;
      if (!in.Has(pos, bytes)) Invalid("the file is truncated");
      for (unsigned i = 0; i < value; ++i) {
        unsigned byte = in.U8(pos + (four ? i / 2 : i));
        put(four ? (i % 2 ? byte & 0xF : byte >> 4) : byte);
      }
      // Literal blocks are padded to an even length. Five 4-bit pixels take 3 bytes, so the
      // position moves by 4.
      pos += bytes + (bytes % 2);
    }
  }
}

TPixelFormat FormatOf(int bitCount, bool rgb555) {
  switch (bitCount) {
    case 1:
      return pf1bit;
    case 4:
      return pf4bit;
    case 8:
      return pf8bit;
    case 16:
      return rgb555 ? TPixelFormat::pf15bit : TPixelFormat::pf16bit;
    case 32:
      return pf32bit;
    default:
      return pf24bit;
  }
}

// ---- BMP writing ----

class TByteWriter {
 public:
  void U8(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v)); }
  void U16(unsigned v) { U8(v & 0xFF), U8((v >> 8) & 0xFF); }
  void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
  std::vector<std::uint8_t>& Bytes() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// For 8 bits this gives a 6 x 6 x 6 colour cube in steps of 51 (216 entries) plus 40 greys from 0
// to 255, which fills exactly 256 places.
std::vector<TColor> FixedPalette(int bits) {
  if (bits == 1) return {clBlack, clWhite};
  if (bits == 4)
    return {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
            clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
  std::vector<TColor> palette;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.push_back(static_cast<TColor>(r * 51 | (g * 51) << 8 | (b * 51) << 16));
  for (int i = 0; i < 40; ++i) {
    unsigned v = static_cast<unsigned>(i * 255 / 39);
    palette.push_back(v | v << 8 | v << 16);
  }
  return palette;
}

// Linear search for the smallest squared distance over the three colour channels. The strict
// comparison lets the lowest index win a tie, and -1 marks that no entry has been measured yet.
int Nearest(const std::vector<TColor>& palette, TColor c) {
  int best = 0;
  long best_distance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    long d = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      long delta =
          static_cast<long>((c >> shift) & 0xFF) - static_cast<long>((palette[i] >> shift) & 0xFF);
      d += delta * delta;
    }
    if (best_distance < 0 || d < best_distance) best = static_cast<int>(i), best_distance = d;
  }
  return best;
}

// The picture's own colours when they fit, else the fixed palette; and the
// index of every pixel.
std::vector<TColor> MakePalette(const TRaster& raster, int bits,
                                std::vector<std::uint8_t>& indices) {
  std::size_t capacity = std::size_t{1} << bits;
  std::vector<TColor> palette;
  std::unordered_map<TColor, int> index;
  for (TPixel p : raster.Pixels) {
    TColor c = PixelToColor(p);
    if (index.contains(c)) continue;
    // One colour beyond the capacity abandons the exact palette. Emptying it is the signal for the
    // fallback below, which a raster with no pixels would also reach.
    if (palette.size() == capacity) {
      palette.clear();
      break;
    }
    index.emplace(c, static_cast<int>(palette.size()));
    palette.push_back(c);
  }
  if (palette.empty()) {
    palette = FixedPalette(bits);
    // The map still holds positions in the abandoned palette, so it must be emptied. From here it
    // serves as a cache, and Nearest runs once per distinct colour instead of once per pixel.
    index.clear();
  }
  indices.resize(raster.Pixels.size());
  for (std::size_t i = 0; i < raster.Pixels.size(); ++i) {
    TColor c = PixelToColor(raster.Pixels[i]);
    auto found = index.find(c);
    if (found == index.end()) found = index.emplace(c, Nearest(palette, c)).first;
    indices[i] = static_cast<std::uint8_t>(found->second);
  }
  return palette;
}

}  // namespace

// The header must come first because it gives the palette's place and the raster's size. Pixels is
// sized before either reader runs, since both write into it by position.
TRaster DecodeBMP(std::span<const std::uint8_t> data) {
  TBytes in(data);
  TBmpHeader header = ReadHeader(in);
  std::vector<TPixel> palette = ReadPalette(in, header);
  TRaster raster;
  raster.Width = header.Width;
  raster.Height = header.Height;
  // Green mask 0x03E0 identifies 5-5-5. Files without masks count as such too, matching what
  // DefaultMasks supplies; the flag matters only at 16 bits.
  raster.Format = FormatOf(header.BitCount, !header.HasMasks || header.Masks[1] == 0x03E0);
  raster.Pixels.assign(PixelCount(header.Width, header.Height), FromRGB(0, 0, 0));
  if (header.Compression == BI_RLE4 || header.Compression == BI_RLE8)
    ReadRunLength(in, header, palette, raster);
  else
    ReadUncompressed(in, header, palette, raster);
  return raster;
}

// Expects raster.Pixels to hold Width * Height entries, as rows are read by offset without a
// further check. Formats not named in the switch are written as 24 bits.
std::vector<std::uint8_t> EncodeBMP(const TRaster& raster) {
  CheckSize(raster.Width, raster.Height);
  int bits = 24;
  switch (raster.Format) {
    case pf1bit:
      bits = 1;
      break;
    case pf4bit:
      bits = 4;
      break;
    case pf8bit:
      bits = 8;
      break;
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit:
      bits = 16;
      break;
    case pf32bit:
      bits = 32;
      break;
    default:
      break;
  }
  bool rgb565 = raster.Format == TPixelFormat::pf16bit;
  std::vector<std::uint8_t> indices;
  std::vector<TColor> palette;
  if (bits <= 8) palette = MakePalette(raster, bits, indices);

  // 32 bits get a version 4 header with an alpha mask; 5-6-5 gets its masks
  // after the basic header.
  std::uint32_t headerSize = bits == 32 ? 108 : 40;
  std::uint32_t masksSize = rgb565 ? 12 : 0;
  std::uint32_t paletteSize = static_cast<std::uint32_t>(palette.size() * 4);
  std::uint32_t stride = static_cast<std::uint32_t>((PixelCount(raster.Width, bits) + 31) / 32 * 4);
  std::uint32_t imageSize = stride * static_cast<std::uint32_t>(raster.Height);
  // The 14 is the file header. A two-colour 1-bit picture starts its pixels at 14 + 40 + 8 = 62, a
  // 5-6-5 one at 14 + 40 + 12 = 66. The writes below must add up to this value, because readers
  // use it to find the pixels.
  std::uint32_t pixelOffset = 14 + headerSize + masksSize + paletteSize;

  TByteWriter w;
  w.U8('B'), w.U8('M');
  w.U32(pixelOffset + imageSize);
  w.U32(0);
  w.U32(pixelOffset);
  w.U32(headerSize);
  w.U32(static_cast<std::uint32_t>(raster.Width));
  w.U32(static_cast<std::uint32_t>(raster.Height));  // positive: bottom-up
  w.U16(1);
  w.U16(static_cast<unsigned>(bits));
  w.U32(bits == 32 || rgb565 ? BI_BITFIELDS : BI_RGB);
  w.U32(imageSize);
  w.U32(3780), w.U32(3780);  // 96 pixels per inch
  w.U32(static_cast<std::uint32_t>(palette.size()));
  w.U32(0);
  if (bits == 32) {
    w.U32(0x00FF0000), w.U32(0x0000FF00), w.U32(0x000000FF), w.U32(0xFF000000);
    w.U32(0x73524742);  // 'sRGB'
    // The 40 basic bytes, 16 of masks, 4 of colour space and these 48 make up the announced 108.
    w.Zeros(36 + 12);   // endpoints and gamma, unused for sRGB
  }
  if (rgb565) w.U32(0xF800), w.U32(0x07E0), w.U32(0x001F);
  // Palette entries are stored blue first, the reverse of TColor's byte order, with a zero fourth
  // byte.
  for (TColor c : palette) w.U8((c >> 16) & 0xFF), w.U8((c >> 8) & 0xFF), w.U8(c & 0xFF), w.U8(0);

  std::vector<std::uint8_t> row(stride);
  const auto width = static_cast<std::size_t>(raster.Width);
  for (int y = raster.Height - 1; y >= 0; --y) {
    // The 1-bit and 4-bit cases merge pixels with |=, so bits left from the previous row would
    // corrupt them. Clearing also keeps the padding bytes zero.
    std::fill(row.begin(), row.end(), 0);
    const std::size_t first = PixelOffset(0, y, raster.Width);
    const TPixel* src = raster.Pixels.data() + first;
    for (std::size_t x = 0; x < width; ++x) {
      TPixel p = src[x];
      unsigned r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
      switch (bits) {
        case 1:
          row[x / 8] |= static_cast<std::uint8_t>(indices[first + x] << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= static_cast<std::uint8_t>(indices[first + x] << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = indices[first + x];
          break;
        case 16: {
          // Each channel is rounded to its field width: red 200 gives (200 * 31 + 127) / 255 = 24.
          // 5-6-5 differs in its 6-bit green and in red starting at bit 11 instead of 10.
          unsigned v = rgb565 ? ((r * 31 + 127) / 255) << 11 | ((g * 63 + 127) / 255) << 5 |
                                    (b * 31 + 127) / 255
                              : ((r * 31 + 127) / 255) << 10 | ((g * 31 + 127) / 255) << 5 |
                                    (b * 31 + 127) / 255;
          row[2 * x] = static_cast<std::uint8_t>(v),
                  row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        case 24:
          row[3 * x] = static_cast<std::uint8_t>(b), row[3 * x + 1] = static_cast<std::uint8_t>(g);
          row[3 * x + 2] = static_cast<std::uint8_t>(r);
          break;
        default:
          row[4 * x] = static_cast<std::uint8_t>(b), row[4 * x + 1] = static_cast<std::uint8_t>(g);
          row[4 * x + 2] = static_cast<std::uint8_t>(r),
                      row[4 * x + 3] = static_cast<std::uint8_t>(a);
      }
    }
    w.Bytes().insert(w.Bytes().end(), row.begin(), row.end());
  }
  // Bytes() returns a reference, so without the move the whole buffer would be copied.
  return std::move(w.Bytes());
}

// ---- PNG ----

namespace {
// Owns libpng's control structure, which must be zeroed and given its version before use. The
// destructor releases what libpng attached to it even when an exception leaves the function.
// Copying is disabled because two owners would free the same state.
struct TPngImage {
  png_image Image;
  TPngImage() {
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
  }
  ~TPngImage() { png_image_free(&Image); }
  TPngImage(const TPngImage&) = delete;
  TPngImage& operator=(const TPngImage&) = delete;
  std::string Message() const { return Image.message[0] ? Image.message : "unknown error"; }
};
}  // namespace

// libpng reads in two stages: the first call only fills in the dimensions, so CheckSize can reject
// a huge picture before the buffer is allocated. Setting the format in between asks for conversion
// to 8-bit RGBA whatever the file stores.
TRaster DecodePNG(std::span<const std::uint8_t> data) {
  TPngImage png;
  if (!png_image_begin_read_from_memory(&png.Image, data.data(), data.size()))
    throw EInvalidGraphic("Invalid PNG image: " + png.Message());
  CheckSize(png.Image.width, png.Image.height);
  png.Image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png.Image));
  // The null background and colour map are not needed for this format, and a row stride of 0 means
  // tightly packed rows, which the index 4 * i below depends on.
  if (!png_image_finish_read(&png.Image, nullptr, bytes.data(), 0, nullptr))
    throw EInvalidGraphic("Invalid PNG image: " + png.Message());
  TRaster raster;
  raster.Width = static_cast<int>(png.Image.width);
  raster.Height = static_cast<int>(png.Image.height);
  raster.Format = pf32bit;
  raster.Pixels.resize(PixelCount(raster.Width, raster.Height));
  for (std::size_t i = 0; i < raster.Pixels.size(); ++i)
    raster.Pixels[i] = FromRGB(bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]);
  return raster;
}

// Needs Pixels to match Width and Height, since libpng derives how much of the buffer to read from
// those two numbers.
std::vector<std::uint8_t> EncodePNG(const TRaster& raster) {
  CheckSize(raster.Width, raster.Height);
  std::vector<std::uint8_t> bytes(raster.Pixels.size() * 4);
  for (std::size_t i = 0; i < raster.Pixels.size(); ++i) {
    TPixel p = raster.Pixels[i];
    for (std::size_t channel = 0; channel < 4; ++channel)
      bytes[4 * i + channel] = static_cast<std::uint8_t>(p >> (8 * channel));
  }
  TPngImage png;
  png.Image.width = static_cast<png_uint_32>(raster.Width);
  png.Image.height = static_cast<png_uint_32>(raster.Height);
  png.Image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the required size. The second call does the writing and
  // updates size to the bytes produced, to which the vector is then trimmed.
  if (!png_image_write_to_memory(&png.Image, nullptr, &size, 0, bytes.data(), 0, nullptr))
    throw EInvalidGraphic("Cannot encode PNG image: " + png.Message());
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.Image, out.data(), &size, 0, bytes.data(), 0, nullptr))
    throw EInvalidGraphic("Cannot encode PNG image: " + png.Message());
  out.resize(size);
  return out;
}

// ---- Files ----

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + path + "\"");
  // Stream buffer iterators copy each byte as it is, whitespace included. The extra parentheses
  // keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  if (in.bad()) throw EFOpenError("Cannot read file \"" + path + "\"");
  return data;
}

// Opening truncates an existing file at once, so a failure during writing does not leave the old
// content in place.
void WriteFile(const std::string& path, std::span<const std::uint8_t> data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError("Cannot create file \"" + path + "\"");
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Flushing here brings a failed write of buffered data to light while it can still be thrown;
  // the destructor would swallow it.
  out.flush();
  if (!out) throw EFCreateError("Cannot write file \"" + path + "\"");
}

}  // namespace vcl::imagefiles
