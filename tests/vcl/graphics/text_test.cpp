/*
 * Draws text on a small bitmap and judges the result by its pixels and by the canvas's own
 * measurements. Font, brush and pen position belong to the canvas, so each test sets the state it
 * needs before it draws or measures. Exact glyph shapes are not compared; the checks use bounds,
 * counts and relations between widths, which leaves room for differences in rasterising. The last
 * test swaps the process-wide font folder and puts it back.
 */
#include <gtest/gtest.h>

#include "vcl/graphics/Graphics.h"

namespace vcl {
namespace {

// The smallest rectangle holding every pixel that is not `background`.
TRect InkBounds(const TBitmap& bitmap, TColor background) {
  // Starts inside out, so the first differing pixel sets all four edges. If nothing differs, Left
  // and Top stay at the bitmap's size while Right and Bottom stay 0. Right and Bottom are
  // exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
  TRect ink{bitmap.Width(), bitmap.Height(), 0, 0};
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) != background) {
        ink.Left = std::min(ink.Left, x), ink.Top = std::min(ink.Top, y);
        ink.Right = std::max(ink.Right, x + 1), ink.Bottom = std::max(ink.Bottom, y + 1);
      }
  return ink;
}

// Counts exact matches, so the blended pixels at glyph edges are left out.
int CountPixels(const TBitmap& bitmap, TColor color) {
  int n = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.Pixel(x, y) == color;
  return n;
}

// Gives each test a fresh 120 by 40 bitmap, which the pixel checks expect to start out white, and
// a canvas with a red font.
class TextTest : public ::testing::Test {
 protected:
  TextTest() : bitmap(120, 40) {
    canvas.Font()->SetHeight(-16);
    canvas.Font()->SetColor(clRed);
  }
  TBitmap bitmap;
  // Must stay below bitmap: members are initialised in declaration order, and this reference is
  // taken from the bitmap's canvas.
  TCanvas& canvas = *bitmap.Canvas();
};

TEST_F(TextTest, TextStaysInsideItsExtentInTheFontColour) {
  // With a clear brush only the glyphs leave marks; a solid one would paint the whole cell and
  // make the bounds check meaningless.
  canvas.Brush()->SetStyle(bsClear);
  const std::string text = "Hamburg 42";
  TSize extent = canvas.TextExtent(text);
  EXPECT_EQ(extent.cy, canvas.TextHeight(text));
  EXPECT_GT(extent.cx, 40);
  EXPECT_GE(extent.cy, 16);
  canvas.TextOut(10, 8, text);
  TRect ink = InkBounds(bitmap, clWhite);
  TRect cell = Bounds(10, 8, extent.cx, extent.cy);
  TRect overlap;
  IntersectRect(overlap, ink, cell);
  // The intersection equals the ink exactly when the ink lies wholly within the cell.
  EXPECT_EQ(overlap, ink) << "ink outside the text extent";
  EXPECT_GT(CountPixels(bitmap, clRed), 20);  // fully covered pixels carry the exact colour
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      TColor c = bitmap.Pixel(x, y);
      // Blending red onto white keeps the red byte at 0xFF and lowers green and blue equally, so
      // half coverage is about 0x8080FF. Pure white and pure red pass as well.
      bool redOverWhite = (c & 0xFF) == 0xFF && (c >> 8 & 0xFF) == (c >> 16 & 0xFF);
      ASSERT_TRUE(redOverWhite) << std::hex << c << " at " << std::dec << x << "," << y;
    }
  // TextOut moves the pen to the right end of the text and keeps the top, ready for the next
  // piece.
  EXPECT_EQ(canvas.PenPos(), Point(10 + extent.cx, 8));
}

TEST_F(TextTest, ASolidBrushFillsTheTextCell) {
  canvas.Brush()->SetColor(clYellow);
  TSize extent = canvas.TextExtent("Ab");
  canvas.TextOut(3, 4, "Ab");
  EXPECT_EQ(InkBounds(bitmap, clWhite), Bounds(3, 4, extent.cx, extent.cy));
  EXPECT_EQ(bitmap.Pixel(3, 4), clYellow);
}

TEST_F(TextTest, UnderlineAndStrikeOutSpanTheWholeText) {
  canvas.Brush()->SetStyle(bsClear);
  // Counts the rows that are pure red across the full text width. The blank in "a b" keeps the
  // letters from filling a row, so a full row can come only from a line drawn through the gap too.
  auto fullRows = [&] {
    int width = canvas.TextWidth("a b");
    int rows = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
      bool full = true;
      for (int x = 2; x < 2 + width; ++x) full &= bitmap.Pixel(x, y) == clRed;
      rows += full;
    }
    return rows;
  };
  canvas.TextOut(2, 2, "a b");
  EXPECT_EQ(fullRows(), 0);
  bitmap.Fill(clWhite);
  canvas.Font()->SetStyle({fsUnderline});
  canvas.TextOut(2, 2, "a b");
  EXPECT_GE(fullRows(), 1);
  int underlineOnly = fullRows();
  bitmap.Fill(clWhite);
  canvas.Font()->SetStyle({fsUnderline, fsStrikeOut});
  canvas.TextOut(2, 2, "a b");
  EXPECT_GE(fullRows(), underlineOnly + 1);
}

TEST_F(TextTest, StylesAndFacesChangeTheMetrics) {
  // Kept for the fallback check further down, which needs the same height and style again.
  int regular = canvas.TextWidth("Wide words");
  canvas.Font()->SetStyle({fsBold});
  EXPECT_GT(canvas.TextWidth("Wide words"), regular);
  // Every family has its italic and bold italic faces.
  for (const char* face : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}) {
    canvas.Font()->SetName(face);
    for (TFontStyles style : {TFontStyles{fsItalic}, TFontStyles{fsBold, fsItalic}}) {
      canvas.Font()->SetStyle(style);
      EXPECT_GT(canvas.TextWidth("Wide words"), 0) << face;
      canvas.TextOut(0, 0, "Wide words");
    }
  }
  canvas.Font()->SetName("DejaVu Sans");
  // The loop leaves bold italic set; without this reset the fallback width could not equal the
  // regular one.
  canvas.Font()->SetStyle({});
  canvas.Font()->SetName("DejaVu Sans Mono");
  EXPECT_EQ(canvas.TextWidth("iiii"), canvas.TextWidth("WWWW"));
  canvas.Font()->SetName("No Such Face");
  EXPECT_EQ(canvas.TextWidth("Wide words"), regular);  // falls back to DejaVu Sans
  // The name is still unknown here, so the pitch alone selects a face with equal widths.
  canvas.Font()->SetPitch(fpFixed);
  EXPECT_EQ(canvas.TextWidth("iiii"), canvas.TextWidth("WWWW"));

  // A positive height covers the whole line cell, so TextHeight returns it exactly. The fixture's
  // -16 measures the characters, and the cell may be taller.
  canvas.Font()->SetHeight(20);  // a cell height
  EXPECT_EQ(canvas.TextHeight("x"), 20);
  EXPECT_EQ(canvas.TextWidth(""), 0);
}

TEST_F(TextTest, Utf8TextIsMeasuredByCharacter) {
  int eAcute = canvas.TextWidth("\xC3\xA9");  // one code point in two bytes
  EXPECT_EQ(eAcute, canvas.TextWidth("e"));
  EXPECT_EQ(canvas.TextWidth("\xC3\xA9t\xC3\xA9"), 2 * eAcute + canvas.TextWidth("t"));
  EXPECT_GT(canvas.TextWidth("\xFF"), 0);  // a broken byte shows the replacement glyph
}

TEST_F(TextTest, TextRectAlignsAndClips) {
  canvas.Brush()->SetStyle(bsClear);
  const TRect box = Rect(10, 5, 110, 35);
  int width = canvas.TextWidth("Right");
  // TextRect takes the rectangle by reference and may write to it, so the box itself stays const
  // for the checks.
  TRect r = box;
  canvas.TextRect(r, "Right", {tfRight, tfVerticalCenter, tfSingleLine});
  TRect ink = InkBounds(bitmap, clWhite);
  EXPECT_LE(ink.Right, box.Right);
  EXPECT_GE(ink.Left, box.Right - width - 1);
  int height = canvas.TextHeight("Right");
  // Centring puts the line's cell at 5 + (30 - height) / 2, and the ink can start no higher than
  // that.
  EXPECT_GE(ink.Top, box.Top + (box.Height() - height) / 2);

  bitmap.Fill(clWhite);
  // At 15 by 12 pixels this is too small for the text, so clipping has to cut it.
  TRect narrow = Rect(20, 10, 35, 22);
  canvas.TextRect(narrow, "Clipped text", {tfCenter});
  TRect clipped = InkBounds(bitmap, clWhite);
  TRect inside;
  IntersectRect(inside, clipped, narrow);
  EXPECT_EQ(inside, clipped);

  bitmap.Fill(clWhite);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Brush()->SetColor(clBlue);
  canvas.TextRect(Rect(0, 0, 30, 12), 2, 1, "Overflowing");
  // The solid brush fills the rectangle to its edges, while the text, offset by (2, 1), is cut at
  // the right.
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(0, 0, 30, 12));
}

TEST_F(TextTest, TextRectCalculatesLinesWordBreaksAndPrefixes) {
  int line = canvas.TextHeight("x");
  TRect r = Rect(0, 0, 1000, 0);
  canvas.TextRect(r, "&File", {tfCalcRect});
  // tfCalcRect writes the needed size back into the rectangle. A single "&" marks the next letter
  // and takes no width, and "&&" stands for one visible ampersand.
  EXPECT_EQ(r, Rect(0, 0, canvas.TextWidth("File"), line));
  r = Rect(0, 0, 1000, 0);
  canvas.TextRect(r, "&File", {tfCalcRect, tfNoPrefix});
  EXPECT_EQ(r.Width(), canvas.TextWidth("&File"));
  r = Rect(0, 0, 1000, 0);
  canvas.TextRect(r, "Fish && Chips", {tfCalcRect});
  EXPECT_EQ(r.Width(), canvas.TextWidth("Fish & Chips"));

  r = Rect(0, 0, 1000, 0);
  canvas.TextRect(r, "one\r\ntwo\nthree", {tfCalcRect});
  // "\r\n" counts as one break, not two.
  EXPECT_EQ(r.Height(), 3 * line);
  r = Rect(0, 0, 1000, 0);
  canvas.TextRect(r, "one\ntwo", {tfCalcRect, tfSingleLine});
  EXPECT_EQ(r.Height(), line);

  int wordWidth = canvas.TextWidth("alpha beta");
  r = Rect(0, 0, wordWidth, 0);
  canvas.TextRect(r, "alpha beta alpha beta", {tfCalcRect, tfWordBreak});
  // The rectangle is exactly as wide as "alpha beta", so the four words break after the second.
  EXPECT_EQ(r.Height(), 2 * line);
  EXPECT_LE(r.Width(), wordWidth);

  r = Rect(0, 0, 30, 0);
  canvas.TextRect(r, "a much longer caption", {tfCalcRect, tfEndEllipsis, tfSingleLine});
  EXPECT_LE(r.Width(), 30);
}

TEST_F(TextTest, AnAccelCharIsUnderlined) {
  canvas.Brush()->SetStyle(bsClear);
  TRect r = Rect(0, 0, 120, 40);
  canvas.TextRect(r, "&ab", {});
  TBitmap plain(120, 40);
  TCanvas& other = *plain.Canvas();
  // Both canvases need the same font, or the glyphs themselves would differ.
  other.Font()->Assign(*canvas.Font());
  other.Brush()->SetStyle(bsClear);
  TRect r2 = r;
  other.TextRect(r2, "ab", {});
  // Only the underline under the "a" differs.
  TRect differing{1000, 1000, 0, 0};
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (bitmap.Pixel(x, y) != plain.Pixel(x, y)) {
        differing.Left = std::min(differing.Left, x), differing.Top = std::min(differing.Top, y);
        differing.Right = std::max(differing.Right, x + 1),
        differing.Bottom = std::max(differing.Bottom, y + 1);
      }
  EXPECT_FALSE(differing.IsEmpty());
  EXPECT_LE(differing.Right, canvas.TextWidth("a"));
  // The difference must lie in the lower third of the line, where an underline belongs.
  EXPECT_GE(differing.Top, canvas.TextHeight("a") * 2 / 3);
}

TEST(FontFiles, AMissingFontFileRaisesAClearError) {
  std::string saved = FontDirectory();
  SetFontDirectory("/nonexistent/fonts");
  // Creating the canvas raises nothing; the font file is needed once text is measured.
  TCanvas canvas;
  try {
    canvas.TextWidth("x");
    ADD_FAILURE() << "no error";
  } catch (const EOutOfResources& e) {
    EXPECT_NE(e.Message().find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos)
        << e.Message();
  }
  SetFontDirectory(saved);
  // The same canvas works again after the folder is restored, so a failed load must not stick.
  EXPECT_GT(canvas.TextWidth("x"), 0);
}

}  // namespace
}  // namespace vcl
