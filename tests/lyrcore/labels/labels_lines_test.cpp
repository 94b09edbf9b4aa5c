// The 3-D label styles and the etched lines, read back from the form's raster.
#include <gtest/gtest.h>

#include "lyrcore/QEVLabels.h"
#include "lyrcore/QEVLines.h"
#include "vcl/controls/Forms.h"
#include "vcl/graphics/Graphics.h"
#include "vcl/testing/FormFixture.h"

namespace {

using namespace vcl;
using namespace lyrcore;

class PaintTest : public vcltest::FormFixture {
 protected:
  TColor Pixel(int x, int y) { return form->Bitmap().Pixel(x, y); }
  static TColor Rgb(TColor color) { return ColorToRGB(color); }
};

// What a label draws around the top of its first glyph: the colour just
// above and just below the glyph's solid core.
struct GlyphEdges {
  TColor Above = clNone;
  TColor Below = clNone;
};

class LabelStyleTest : public PaintTest {
 protected:
  GlyphEdges Edges(TQEVLabelStyle style) {
    auto* label = Add<TQEVLYRLabel>(10, 10, 60, 40);
    label->SetAutoSize(false);
    label->SetCaption("H");
    label->Font()->SetHeight(-28);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetColor(clBlack);
    label->SetLabelStyle(style);
    // The topmost and bottommost rows with two solid black pixels side by side.
    GlyphEdges edges;
    int top = -1, bottom = -1, x = -1;
    for (int y = 10; y < 50; ++y)
      for (int i = 10; i < 69; ++i)
        if (Pixel(i, y) == Rgb(clBlack) && Pixel(i + 1, y) == Rgb(clBlack)) {
          if (top < 0) top = y, x = i;
          bottom = y;
        }
    EXPECT_GE(top, 0) << "no solid glyph pixels";
    if (top < 0) return edges;
    edges.Above = Pixel(x + 1, top - 1);
    for (int i = 10; i < 69; ++i)
      if (Pixel(i, bottom) == Rgb(clBlack) && Pixel(i + 1, bottom) == Rgb(clBlack)) x = i;
    edges.Below = Pixel(x, bottom + 1);
    delete label;
    return edges;
  }
};

TEST_F(LabelStyleTest, RaisedIsLitFromAboveSunkenFromBelowNormalNeither) {
  const GlyphEdges raised = Edges(lsRaised);
  const GlyphEdges sunken = Edges(lsSunken);
  const GlyphEdges normal = Edges(lsNormal);
  EXPECT_EQ(raised.Above, Rgb(clBtnHighlight));
  EXPECT_EQ(sunken.Above, Rgb(clBtnShadow));
  EXPECT_EQ(normal.Above, Rgb(clBtnFace));
  // Below, the glyph's soft edge blends with what lies under it: a shadow
  // darker, a highlight lighter than the plain face.
  auto red = [](TColor c) { return c & 0xFF; };
  EXPECT_LT(red(raised.Below), red(normal.Below));
  EXPECT_GT(red(sunken.Below), red(normal.Below));
}

TEST_F(LabelStyleTest, ADisabledLabelDrawsNoEffect) {
  auto* label = Add<TQEVLYRLabel>(10, 10, 60, 40);
  label->SetCaption("H");
  label->SetLabelStyle(lsRaised);
  label->SetEnabled(false);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_NE(Pixel(x, y), Rgb(clBtnHighlight)) << x << "," << y;
}

TEST_F(PaintTest, LinesAreEtchedWhereTheyShouldBe) {
  Add<TQEVHLine>(10, 10, 100, 4);  // rows 11 (shadow) and 12 (highlight)
  Add<TQEVVLine>(150, 10, 6, 50);  // columns 152 and 153
  auto* down = Add<TQEVDLine>(200, 10, 20, 20);
  auto* up = Add<TQEVDLine>(240, 10, 20, 20);
  up->SetDirection(ldUp);
  const TColor shadow = Rgb(clBtnShadow), light = Rgb(clBtnHighlight), face = Rgb(clBtnFace);
  struct Case {
    int x, y;
    TColor color;
  };
  for (Case c :
       {Case{10, 11, shadow}, Case{109, 11, shadow}, Case{60, 12, light}, Case{60, 10, face},
        Case{60, 13, face}, Case{110, 11, face}, Case{152, 10, shadow}, Case{152, 59, shadow},
        Case{153, 30, light}, Case{151, 30, face}, Case{154, 30, face}, Case{200, 10, shadow},
        Case{219, 29, shadow}, Case{201, 10, light}, Case{219, 10, face}, Case{240, 29, shadow},
        Case{259, 10, shadow}, Case{241, 29, light}, Case{240, 10, face}})
    EXPECT_EQ(Pixel(c.x, c.y), c.color) << c.x << "," << c.y;

  down->SetShadowColor(clRed);
  down->SetHighlightColor(clBlue);
  EXPECT_EQ(Pixel(210, 20), Rgb(clRed));
  EXPECT_EQ(Pixel(211, 20), Rgb(clBlue));
}

}  // namespace
