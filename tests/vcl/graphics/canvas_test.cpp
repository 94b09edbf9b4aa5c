/*
 * Checks the drawing operations of TCanvas by comparing the resulting bitmap with an expected
 * picture, mostly pixel by pixel. A canvas belongs to a whole bitmap, covers a rectangle within
 * one, or has no target at all. For a rectangle, coordinates count from its top-left corner and
 * drawing is clipped to it, so many expectations convert between canvas and bitmap positions.
 * Brush, pen and clip settings stay in force until changed, which makes the order of calls matter
 * within a test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "vcl/graphics/Graphics.h"

namespace vcl {
namespace {

// The distance of (x, y) from the nearest edge of r: 0 on the outer ring.
int Ring(const TRect& r, int x, int y) {
  // Right and Bottom lie just outside the rectangle, hence the - 1. In a 12 x 9 rectangle at the
  // origin, (1, 4) gives min(1, 4, 10, 4) = 1, the second ring.
  return std::min({x - r.Left, y - r.Top, r.Right - 1 - x, r.Bottom - 1 - y});
}

// The flat border of the edits: two rings in the border colour, then one in
// the background colour, shrinking by one pixel between frames.
void PaintFlatBorder(TCanvas& canvas, TRect r, TColor border, TColor background) {
  // FrameRect paints with the brush and not with the pen, so the brush carries the border colour.
  canvas.Brush()->SetColor(border);
  canvas.FrameRect(r);
  // The rectangle was passed by value, so shrinking it leaves the caller's copy alone.
  InflateRect(r, -1, -1);
  canvas.FrameRect(r);
  InflateRect(r, -1, -1);
  canvas.Brush()->SetColor(background);
  canvas.FrameRect(r);
}

TEST(TCanvas, FrameRectPaintsOnePixelRingsInsideTheRectangle) {
  TBitmap bitmap(12, 9);
  PaintFlatBorder(*bitmap.Canvas(), Rect(0, 0, 12, 9), clWindowText, clWindow);
  // clWindow is white like the fresh bitmap: draw the third ring in blue to see it.
  bitmap.Canvas()->Brush()->SetColor(clBlue);
  bitmap.Canvas()->FrameRect(Rect(2, 2, 10, 7));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) {
      int ring = Ring(Rect(0, 0, 12, 9), x, y);
      // Rings 0 and 1 form the border, ring 2 is the blue one drawn last, and anything deeper was
      // never painted.
      TColor expected = ring < 2 ? clBlack : ring == 2 ? clBlue : clWhite;
      ASSERT_EQ(bitmap.Pixel(x, y), expected) << x << "," << y;
    }
}

TEST(TCanvas, AnAreaCanvasDrawsInItsOwnCoordinatesAndNowhereElse) {
  TBitmap form(30, 20);
  form.Fill(clBtnFace);
  const TRect area = Rect(5, 4, 17, 13);  // a control at (5, 4), 12 x 9
  TCanvas canvas(form, area);
  // The same size as the area but starting at the origin, since this canvas counts from its own
  // corner.
  TRect r = Rect(0, 0, area.Width(), area.Height());
  PaintFlatBorder(canvas, r, clRed, clYellow);
  canvas.Brush()->SetColor(clLime);
  canvas.FillRect(Rect(-100, -100, 100, 100));  // clipped to the area... after the rings
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      // The button face is a system colour, so it is resolved to RGB before being compared with a
      // stored pixel.
      TColor expected = area.Contains({x, y}) ? clLime : ColorToRGB(clBtnFace);
      ASSERT_EQ(form.Pixel(x, y), expected) << x << "," << y;
    }

  // The large fill above covered the rings, so they are drawn again on a fresh background to be
  // checked by themselves.
  form.Fill(clBtnFace);
  PaintFlatBorder(canvas, r, clRed, clYellow);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      TColor expected = ColorToRGB(clBtnFace);
      if (area.Contains({x, y})) {
        int ring = Ring(area, x, y);
        expected = ring < 2 ? clRed : ring == 2 ? clYellow : ColorToRGB(clBtnFace);
      }
      ASSERT_EQ(form.Pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(canvas.Pixels(0, 0), clRed);
  // This point is (4, 4) on the form, a real pixel there, but it lies outside the canvas area and
  // so reads as clNone.
  EXPECT_EQ(canvas.Pixels(-1, 0), clNone);
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 12, 9));
}

TEST(TCanvas, ClipRectLimitsDrawingWithinTheArea) {
  TBitmap bitmap(10, 10);
  TCanvas canvas(bitmap, Rect(2, 2, 8, 8));
  canvas.SetClipRect(Rect(3, -5, 20, 20));
  // The requested clip is cut down to the 6 x 6 area, in canvas coordinates.
  EXPECT_EQ(canvas.ClipRect(), Rect(3, 0, 6, 6));
  canvas.Brush()->SetColor(clRed);
  canvas.FillRect(Rect(0, 0, 10, 10));
  int red = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) red += bitmap.Pixel(x, y) == clRed;
  // On the bitmap the clip covers columns 5 to 7 and rows 2 to 7, which makes 18 pixels.
  EXPECT_EQ(red, 3 * 6);
  EXPECT_EQ(bitmap.Pixel(5, 2), clRed);
  EXPECT_EQ(bitmap.Pixel(4, 2), clWhite);
}

TEST(TCanvas, EmptyRectanglesAndAClearBrushDrawNothing) {
  TBitmap bitmap(6, 6);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Brush()->SetColor(clRed);
  // These have no width, inverted corners and no height, in that order.
  for (TRect r : {Rect(2, 2, 2, 5), Rect(4, 4, 1, 1), Rect(0, 3, 6, 3)}) {
    canvas.FillRect(r);
    canvas.FrameRect(r);
  }
  // The colour is still red, so it is the style alone that must stop the painting.
  canvas.Brush()->SetStyle(bsClear);
  canvas.FillRect(Rect(0, 0, 6, 6));
  canvas.FrameRect(Rect(0, 0, 6, 6));
  TBitmap white(6, 6);
  EXPECT_TRUE(bitmap.SamePixels(white));
}

TEST(TCanvas, LinesLeaveOutTheirEndPoint) {
  TBitmap bitmap(8, 8);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.MoveTo(1, 1);
  canvas.LineTo(6, 1);
  // The first line stops at x = 5. The corner (6, 1) is painted as the start of this one, which
  // itself stops at y = 4.
  canvas.LineTo(6, 5);
  EXPECT_EQ(canvas.PenPos(), Point(6, 5));
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(bitmap.Pixel(x, 1), x >= 1 && x <= 6 ? clBlack : clWhite) << x;
  for (int y = 2; y < 8; ++y) EXPECT_EQ(bitmap.Pixel(6, y), y < 5 ? clBlack : clWhite) << y;

  canvas.Pen()->SetStyle(psClear);
  canvas.MoveTo(0, 7);
  canvas.LineTo(7, 7);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, 7), clWhite);
}

TEST(TCanvas, FarOffCoordinatesAreClippedWithoutOverflow) {
  TBitmap bitmap(8, 8);
  TCanvas canvas(bitmap, Rect(2, 2, 8, 8));
  canvas.Brush()->SetColor(clRed);
  // The width of this rectangle does not fit an int, so it has to be clipped before any size is
  // worked out from it.
  canvas.FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  EXPECT_EQ(bitmap.Pixel(2, 2), clRed);
  EXPECT_EQ(bitmap.Pixel(1, 1), clWhite);
  canvas.MoveTo(INT_MIN, INT_MIN);
  canvas.LineTo(INT_MAX, INT_MIN);  // nowhere near the bitmap: returns at once
  canvas.TextOut(INT_MAX, INT_MAX, "far away");
  canvas.Pen()->SetColor(clBlue);
  canvas.MoveTo(INT_MIN, 3);  // from far away across the area: only the visible part costs
  canvas.LineTo(INT_MAX, 3);
  // Canvas row 3 is bitmap row 5, and columns 0 and 1 lie left of the area.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap.Pixel(x, 5), x >= 2 ? clBlue : clWhite) << x;
  // The side edges run far outside the area, so the blue outline crosses it only along its top row
  // and the checked corner shows the red brush.
  canvas.Polygon({{INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MAX}});
  EXPECT_EQ(bitmap.Pixel(7, 7), clRed);
}

TEST(TCanvas, FocusRectDotsAndDrawingItTwiceRemovesIt) {
  TBitmap bitmap(6, 5);
  bitmap.Fill(clBtnFace);
  TBitmap before(6, 5);
  before.Assign(bitmap);
  bitmap.Canvas()->DrawFocusRect(Rect(0, 0, 6, 5));
  // Dots fall on the border pixels where x + y is even, so the pattern continues around the
  // corners.
  const char* expected[] = {"#.#.#.", ".....#", "#.....", ".....#", "#.#.#."};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      // XOR with 0xFFFFFF inverts all three channels. Doing so twice gives the first value back,
      // which is why a second call erases the rectangle.
      TColor inverted = ColorToRGB(clBtnFace) ^ 0xFFFFFF;
      ASSERT_EQ(bitmap.Pixel(x, y), expected[y][x] == '#' ? inverted : ColorToRGB(clBtnFace))
          << x << "," << y;
    }
  bitmap.Canvas()->DrawFocusRect(Rect(0, 0, 6, 5));
  EXPECT_TRUE(bitmap.SamePixels(before));
}

TEST(TCanvas, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  TBitmap bitmap(7, 6);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetColor(clBlue);
  canvas.Brush()->SetColor(clYellow);
  // The right and bottom edges are exclusive: columns 1 to 5 and rows 1 to 4 are painted.
  canvas.Rectangle(1, 1, 6, 5);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) {
      bool inside = x >= 1 && x < 6 && y >= 1 && y < 5;
      bool edge = inside && (x == 1 || x == 5 || y == 1 || y == 4);
      ASSERT_EQ(bitmap.Pixel(x, y), edge ? clBlue : inside ? clYellow : clWhite) << x << "," << y;
    }
}

TEST(TCanvas, PolygonFillsAnArrowGlyph) {
  TBitmap bitmap(9, 6);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetColor(clBlack);
  canvas.Brush()->SetColor(clBlack);
  // Unlike a rectangle's far edges, the corner points are themselves painted. The rows narrow by
  // one pixel on each side, from 7 to 5, 3 and 1.
  canvas.Polygon({{1, 1}, {7, 1}, {4, 4}});  // a down arrow
  const char* expected[] = {
      ".........", ".#######.", "..#####..", "...###...", "....#....", ".........",
  };
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x)
      ASSERT_EQ(bitmap.Pixel(x, y), expected[y][x] == '#' ? clBlack : clWhite) << x << "," << y;
}

TEST(TCanvas, DrawSkipsTheTransparentColourOfAGlyph) {
  TBitmap glyph(3, 3);
  glyph.Fill(clFuchsia);
  glyph.SetPixel(1, 1, clNavy);
  // A different colour at the top left shows that the transparent colour is not taken from that
  // corner.
  glyph.SetPixel(0, 0, clGreen);
  glyph.SetTransparent(true);
  EXPECT_EQ(glyph.TransparentColor(), clFuchsia);  // the bottom-left pixel

  TBitmap target(5, 5);
  target.Fill(clSilver);
  target.Canvas()->Draw(1, 1, glyph);
  EXPECT_EQ(target.Pixel(2, 2), clNavy);
  EXPECT_EQ(target.Pixel(1, 1), clGreen);
  // This is the glyph's own (2, 2), shifted by one. It is fuchsia and therefore leaves the silver
  // visible.
  EXPECT_EQ(target.Pixel(3, 3), clSilver);
  EXPECT_EQ(target.Pixel(1, 3), clSilver);

  glyph.SetTransparent(false);
  target.Canvas()->Draw(1, 1, glyph);
  EXPECT_EQ(target.Pixel(3, 3), clFuchsia);
}

TEST(TCanvas, CopyRectCopiesBetweenCanvasesAndWithinOne) {
  TBitmap source(4, 4);
  source.Fill(clRed);
  source.SetPixel(3, 3, clBlue);
  TBitmap target(6, 6);
  target.Canvas()->CopyRect(Rect(1, 1, 5, 5), *source.Canvas(), Rect(0, 0, 4, 4));
  EXPECT_EQ(target.Pixel(1, 1), clRed);
  EXPECT_EQ(target.Pixel(4, 4), clBlue);
  EXPECT_EQ(target.Pixel(5, 5), clWhite);

  // Overlapping copy within one bitmap reads the pixels before writing.
  target.Canvas()->CopyRect(Rect(2, 2, 6, 6), *target.Canvas(), Rect(1, 1, 5, 5));
  // If red from (3, 3) were written to (4, 4) before the blue there had been read, this pixel
  // would end up red.
  EXPECT_EQ(target.Pixel(5, 5), clBlue);
  EXPECT_EQ(target.Pixel(2, 2), clRed);
}

TEST(TCanvas, DrawingOnABitmapNotifiesIt) {
  TBitmap bitmap(4, 4);
  int changes = 0;
  // The handler refers to the local counter, which was declared first and outlives the calls
  // below.
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
  bitmap.Canvas()->TextOut(0, 0, "x");
  bitmap.SetSize(5, 5);
  // The fill, the text and the resize each report exactly one change.
  EXPECT_EQ(changes, 3);
}

TEST(TCanvas, WithoutATargetItMeasuresButDrawsNothing) {
  TCanvas canvas;
  EXPECT_FALSE(canvas.HasTarget());
  canvas.FillRect(Rect(0, 0, 10, 10));
  canvas.TextOut(0, 0, "abc");
  EXPECT_EQ(canvas.Pixels(0, 0), clNone);
  // Measuring depends on the font alone, so it works without a bitmap.
  EXPECT_GT(canvas.TextWidth("abc"), 0);
}

}  // namespace
}  // namespace vcl
