/*
 * Draws the button glyphs pixel by pixel into a bitmap supplied by the caller. Arrows are
 * computed, the calculator glyphs are copied from rows of text. Both ways size the bitmap, fill it
 * with the background colour, draw in black and then declare that colour transparent.
 */
#include "lyrcore/QEVGlyphs.h"

#include <cstring>
#include <initializer_list>

namespace lyrcore {

namespace {

constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 4;
// A colour no glyph draws in: the transparent background.
constexpr vcl::TColor kBackground = vcl::clFuchsia;

// Row r from the tip is 2r + 1 pixels wide, centred.
void LoadArrow(vcl::TBitmap& bitmap, bool pointsUp) {
  bitmap.SetSize(kArrowWidth, kArrowHeight);
  bitmap.Fill(kBackground);
  const int centre = kArrowWidth / 2;
  // With the centre at 3, r = 0 sets only x = 3 and r = 3 sets x = 0 to 6. The width must stay 2 *
  // height - 1 for the last row to fit exactly.
  for (int r = 0; r < kArrowHeight; ++r) {
    const int y = pointsUp ? r : kArrowHeight - 1 - r;
    for (int x = centre - r; x <= centre + r; ++x) bitmap.SetPixel(x, y, vcl::clBlack);
  }
  bitmap.SetTransparentColor(kBackground);
  bitmap.SetTransparent(true);
}

}  // namespace

void LoadUpBtn(vcl::TBitmap& bitmap) {
  LoadArrow(bitmap, true);
}

void LoadDownBtn(vcl::TBitmap& bitmap) {
  LoadArrow(bitmap, false);
}

namespace {

// A glyph drawn from rows of '#' (black) and '.' (the transparent ground).
void LoadPattern(vcl::TBitmap& bitmap, std::initializer_list<const char*> rows) {
  const int height = static_cast<int>(rows.size());
  // The first row sets the width for all, so the list must not be empty and no row may be shorter,
  // or the loop below reads past its end.
  const int width = static_cast<int>(std::strlen(*rows.begin()));
  bitmap.SetSize(width, height);
  bitmap.Fill(kBackground);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; x < width; ++x)
      if (row[x] == '#') bitmap.SetPixel(x, y, vcl::clBlack);
    ++y;
  }
  bitmap.SetTransparentColor(kBackground);
  bitmap.SetTransparent(true);
}

}  // namespace

void LoadCalc1Btn(vcl::TBitmap& bitmap) {
  LoadPattern(bitmap,
              {"############", "#..........#", "#.########.#", "#.########.#", "#..........#",
               "#.##.##.##.#", "#.##.##.##.#", "#..........#", "#.##.##.##.#", "#.##.##.##.#",
               "#..........#", "#.##.##.##.#", "#.##.##.##.#", "############"});
}

void LoadCalc2Btn(vcl::TBitmap& bitmap) {
  // Plus and minus fill the upper half, x and = the lower.
  LoadPattern(bitmap, {"..#.........", "..#.........", "#####.#####.", "..#.........",
                       "..#.........", "............", "............", "#...#.#####.",
                       ".#.#........", "..#...#####.", ".#.#........", "#...#......."});
}

}  // namespace lyrcore
