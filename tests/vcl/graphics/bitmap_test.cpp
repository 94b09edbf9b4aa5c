/*
 * Checks how TBitmap reads and writes BMP and PNG data, and how it resizes and copies its pixels.
 * MakeBmp assembles files byte by byte, so loading is tested against known input and not just
 * against the output of the class's own writer. Other tests save a bitmap, load it into a second
 * one and compare the two. Malformed input must raise an exception and leave the bitmap's earlier
 * content in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "vcl/graphics/Graphics.h"

namespace vcl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// BMP numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF);
}
// The low half goes first, in line with Put16: 40 becomes 28 00 00 00.
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF), Put16(b, v >> 16);
}

// A BMP file with a 40-byte header, a palette of 0x00RRGGBB values and the
// pixel data as given (rows bottom-up unless height is negative).
Bytes MakeBmp(int width, int height, int bits, std::uint32_t compression,
              const std::vector<std::uint32_t>& palette, const Bytes& pixels) {
  Bytes b = {'B', 'M'};
  // Pixel data starts after both headers and the palette, at four bytes an entry: 16 colours give
  // 14 + 40 + 64 = 118.
  std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size()) * 4;
  Put32(b, offset + static_cast<std::uint32_t>(pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  // The cast keeps the bit pattern of a negative height, so -2 is stored as 0xFFFFFFFE and reads
  // back as -2.
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, static_cast<unsigned>(bits));
  Put32(b, compression);
  Put32(b, static_cast<std::uint32_t>(pixels.size()));
  Put32(b, 2835), Put32(b, 2835);
  Put32(b, static_cast<std::uint32_t>(palette.size()));
  Put32(b, 0);
  for (std::uint32_t rgb : palette) Put32(b, rgb);  // B, G, R, 0 in file order
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// Pixel values in the data are indices into this table: 1 is red, 2 green, 3 blue, 4 white and 5
// yellow, while 0 and the unused rest are black.
const std::vector<std::uint32_t> kPalette16 = {
    0x000000, 0xFF0000, 0x008000, 0x0000FF, 0xFFFFFF, 0xFFFF00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The high half of a byte is the left pixel, so 0x45 0x00 reads as white, yellow, black, and its
// last half byte lies beyond the width of 3.
TEST(TBitmapFiles, LoadsAFourBitBottomUpBitmap) {
  // 3 x 2: top row red, green, blue; bottom row white, yellow, black.
  Bytes pixels = {0x45, 0x00, 0, 0,   // bottom row first, padded to 4 bytes
                  0x12, 0x30, 0, 0};  // top row
  TBitmap bitmap;
  bitmap.LoadFromBMP(MakeBmp(3, 2, 4, 0, kPalette16, pixels));
  ASSERT_EQ(bitmap.Width(), 3);
  ASSERT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
  const TColor expected[2][3] = {{clRed, clGreen, clBlue}, {clWhite, clYellow, clBlack}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap.Pixel(x, y), expected[y][x]) << x << "," << y;
  // As a glyph: the bottom-left pixel is the transparent colour.
  EXPECT_EQ(bitmap.TransparentColor(), clWhite);

  // The same picture top-down.
  Bytes topDown = {0x12, 0x30, 0, 0, 0x45, 0x00, 0, 0};
  TBitmap flipped;
  // The negative height marks the first stored row as the top one, so swapping the rows as well
  // must give the same picture.
  flipped.LoadFromBMP(MakeBmp(3, -2, 4, 0, kPalette16, topDown));
  EXPECT_TRUE(flipped.SamePixels(bitmap));
}

// A pair is a count and an index, unless the count is zero. Then 3 or more announces that many
// literal indices, padded to an even length, 0 ends the row and 1 ends the picture. The literal
// run 2, 1, 2 therefore needs one filler byte before the next pair.
TEST(TBitmapFiles, LoadsRunLengthEncodedBitmaps) {
  // 4 x 2, RLE8: bottom row by an absolute run of 2, 1, 2 and a run of one 1;
  // top row by a run of four 2.
  Bytes rle = {0x00, 0x03, 2, 1, 2, 0x00, 0x01, 1, 0x00, 0x00, 0x04, 2, 0x00, 0x01};
  TBitmap bitmap;
  bitmap.LoadFromBMP(MakeBmp(4, 2, 8, 1, {0x000000, 0xFF0000, 0x0000FF}, rle));
  // Rows are listed top first here, the reverse of their order in the data.
  const TColor expected[2][4] = {{clBlue, clBlue, clBlue, clBlue}, {clBlue, clRed, clBlue, clRed}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.Pixel(x, y), expected[y][x]) << x << "," << y;

  // RLE4: one row of five pixels from a run alternating 1 and 2.
  Bytes rle4 = {0x05, 0x12, 0x00, 0x01};
  // Loading into the same object also shows that the earlier size and format are replaced. The
  // five pixels take the halves of 0x12 in turn: 1, 2, 1, 2, 1.
  bitmap.LoadFromBMP(MakeBmp(5, 1, 4, 2, {0x000000, 0xFF0000, 0x0000FF}, rle4));
  for (int x = 0; x < 5; ++x) EXPECT_EQ(bitmap.Pixel(x, 0), x % 2 ? clBlue : clRed) << x;
}

// A picture using `colours` in a pattern, alpha opaque unless given.
void Paint(TBitmap& bitmap, const std::vector<TColor>& colours) {
  // An odd width brings row padding into play: seven pixels at 24 bits take 21 bytes, padded to
  // 24.
  bitmap.SetSize(7, 5);
  // Stepping by 3 mixes the colours within a row: with seven of them, the top row uses indices 0,
  // 3, 6, 2, 5, 1, 4.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) bitmap.SetPixel(x, y, colours[(x * 3 + y) % colours.size()]);
}

// Each list holds only colours its format can keep exactly. The 15 and 16 bit cases use channels
// of 0 or 255, because values between them could be rounded.
TEST(TBitmapFiles, EveryPixelFormatRoundTrips) {
  struct Case {
    TPixelFormat format;
    std::vector<TColor> colours;
  } cases[] = {
      {pf1bit, {clNavy, clYellow}},
      {pf4bit, {clRed, clLime, clBlue, clTeal, 0x123456, clWhite}},
      {pf8bit, {clRed, clLime, clBlue, clTeal, 0x123456, 0x00CCBDB5, clBlack}},
      {TPixelFormat::pf15bit, {clRed, clLime, clBlue, clWhite, clBlack}},
      {TPixelFormat::pf16bit, {clRed, clLime, clBlue, clWhite, clBlack}},
      {pf24bit, {clRed, 0x123456, 0x00CCBDB5, 0x010203}},
      {pf32bit, {clRed, 0x123456, 0x00CCBDB5, 0x010203}},
  };
  for (const Case& c : cases) {
    TBitmap bitmap;
    Paint(bitmap, c.colours);
    bitmap.SetPixelFormat(c.format);
    TBitmap loaded;
    loaded.LoadFromBMP(bitmap.SaveToBMP());
    EXPECT_EQ(loaded.PixelFormat(), c.format) << static_cast<int>(c.format);
    EXPECT_TRUE(loaded.SamePixels(bitmap)) << static_cast<int>(c.format);
  }
}

TEST(TBitmapFiles, AlphaSurvivesThirtyTwoBitsAndTooManyColoursGoToTheNearest) {
  TBitmap bitmap(2, 1);
  bitmap.SetPixel(0, 0, clRed, 0);
  bitmap.SetPixel(1, 0, clBlue, 128);
  bitmap.SetPixelFormat(pf32bit);
  TBitmap loaded;
  loaded.LoadFromBMP(bitmap.SaveToBMP());
  // Raw pixels are compared because the alpha matters here, and a fully transparent pixel must
  // still keep its red.
  EXPECT_EQ(loaded.RawPixel(0, 0), ColorToPixel(clRed, 0));
  EXPECT_EQ(loaded.RawPixel(1, 0), ColorToPixel(clBlue, 128));

  TBitmap many(20, 1);
  // Twenty different reds, from 0xE0 to 0xF3, are more than the 16 entries of a 4-bit palette, so
  // they cannot all be kept.
  for (int x = 0; x < 20; ++x) many.SetPixel(x, 0, static_cast<TColor>(0xE0 + x));  // reds
  many.SetPixelFormat(pf4bit);
  loaded.LoadFromBMP(many.SaveToBMP());
  for (int x = 0; x < 20; ++x) EXPECT_EQ(loaded.Pixel(x, 0), clRed) << x;
}

TEST(TBitmapFiles, BadDataRaisesAndKeepsTheBitmap) {
  Bytes good = MakeBmp(3, 2, 4, 0, kPalette16, {0x45, 0, 0, 0, 0x12, 0x30, 0, 0});
  // The headers stay intact, but the last row lacks its final three bytes.
  Bytes truncated(good.begin(), good.end() - 3);
  // The header promises 600,000 bytes of pixels, and none follow.
  Bytes huge = MakeBmp(100000, 2, 24, 0, {}, {});
  Bytes zeroWidth = MakeBmp(0, 2, 24, 0, {}, {});
  Bytes oddBits = MakeBmp(3, 2, 3, 0, {}, Bytes(8));
  Bytes jpeg = MakeBmp(3, 2, 24, 4, {}, Bytes(24));
  Bytes topDownRle = MakeBmp(4, -2, 8, 1, {0}, {0, 1});
  Bytes notBmp = {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Bytes minInt = good;
  // Bytes 22 to 25 hold the height, low byte first. INT_MIN has no positive counterpart in an int,
  // so simply negating it to get the row count would overflow.
  minInt[22] = 0, minInt[23] = 0, minInt[24] = 0, minInt[25] = 0x80;  // height INT_MIN

  // A small bitmap with known content shows after each failure that nothing was replaced before
  // the data had been accepted.
  TBitmap bitmap(2, 2);
  bitmap.Fill(clRed);
  for (const Bytes* data :
       {&truncated, &huge, &zeroWidth, &oddBits, &jpeg, &topDownRle, &notBmp, &minInt}) {
    EXPECT_THROW(bitmap.LoadFromBMP(*data), EInvalidGraphic);
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
  }
  EXPECT_THROW(bitmap.LoadFromBMP(Bytes{}), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromFile("/nonexistent/picture.bmp"), EFOpenError);
  EXPECT_THROW(bitmap.SaveToFile("/nonexistent/picture.bmp"), EFCreateError);
  EXPECT_THROW(bitmap.SetSize(-1, 3), EInvalidGraphic);
  // Each side fits an int, but the product is 1.6 billion pixels, which at four bytes each exceeds
  // what 32 bits can count.
  EXPECT_THROW(bitmap.SetSize(40000, 40000), EInvalidGraphic);
}

// Gives the PNG tests an output folder in the build tree. There is no clean-up, so the written
// pictures remain for inspection and the next run overwrites them.
class PngFiles : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::path(LYR_BINARY_DIR) / "test_output" / "graphics";
  void SetUp() override { std::filesystem::create_directories(dir); }
};

TEST_F(PngFiles, APngDecodesBackToTheSamePixels) {
  TBitmap bitmap(17, 9);
  // The factors keep each channel within a byte: at the far corner, x = 16 and y = 8, they give
  // 240, 224 and 216, with alpha 127.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 17; ++x)
      bitmap.SetPixel(x, y, static_cast<TColor>(x * 15 | (y * 28) << 8 | ((x + y) * 9) << 16),
                      static_cast<std::uint8_t>(255 - x * y));
  bitmap.Canvas()->Font()->SetColor(clNavy);
  bitmap.Canvas()->TextOut(1, 0, "Ok");
  std::string path = (dir / "roundtrip.png").string();
  bitmap.SaveToPNG(path);

  TBitmap loaded;
  loaded.LoadFromPNG(path);
  EXPECT_TRUE(loaded.SamePixels(bitmap));
  // Shrinking first ensures that the next comparison cannot pass on pixels left from the previous
  // load.
  loaded.SetSize(1, 1);
  loaded.LoadFromPNGData(bitmap.SaveToPNGData());
  EXPECT_TRUE(loaded.SamePixels(bitmap));

  std::string bmpPath = (dir / "roundtrip.bmp").string();
  // The picture has varying alpha, which the BMP file must carry for the comparison below to hold.
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SaveToFile(bmpPath);
  loaded.LoadFromFile(bmpPath);
  EXPECT_TRUE(loaded.SamePixels(bitmap));
}

TEST_F(PngFiles, BadPngDataRaises) {
  TBitmap bitmap(3, 3);
  Bytes png = bitmap.SaveToPNGData();
  // Half the data still begins with a valid signature, so the error has to come from the missing
  // remainder.
  Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  Bytes garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
  for (const Bytes* data : {&truncated, &garbage})
    EXPECT_THROW(bitmap.LoadFromPNGData(*data), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 3);
  // A bitmap that was never given a size has no picture to encode.
  EXPECT_THROW(TBitmap().SaveToPNGData(), EInvalidGraphic);
  EXPECT_THROW(bitmap.LoadFromPNG((dir / "missing.png").string()), EFOpenError);
}

TEST(TBitmap, ResizingKeepsTheOverlapAndFillsWithWhite) {
  TBitmap bitmap(2, 2);
  bitmap.Fill(clRed);
  // Growing to three columns adds a white one at x = 2, while shrinking to one row drops y = 1,
  // which then reads as clNone.
  bitmap.SetSize(3, 1);
  EXPECT_EQ(bitmap.Pixel(1, 0), clRed);
  EXPECT_EQ(bitmap.Pixel(2, 0), clWhite);
  EXPECT_EQ(bitmap.Pixel(0, 1), clNone);
  // Choosing a colour explicitly also switches the mode, so the bottom-left pixel no longer
  // decides, and Assign carries the choice over.
  bitmap.SetTransparentColor(clLime);
  EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
  TBitmap copy;
  copy.Assign(bitmap);
  EXPECT_TRUE(copy.SamePixels(bitmap));
  EXPECT_EQ(copy.TransparentColor(), clLime);
}

}  // namespace
}  // namespace vcl
