// Item drawing and the flat look of the combo box, read back from the form's raster.
#include "ComboFixture.h"

using namespace vcl;
using lyrdata::testing::ComboFixture;

namespace lyrdata {
namespace {

class ComboPaintingTest : public ComboFixture {
 protected:
  void SetUp() override {
    ComboFixture::SetUp();
    combo = AddFruitCombo([](TQEVDBComboBox& c) {
      c.SetColorList(clAqua);
      c.SetColorFontList(clNavy);
      c.SetColorHighlight(clRed);
      c.SetColorFontHighlight(clYellow);
      c.SetColorRW(clWhite);
      c.SetColorFocus(clLime);
      c.SetColorBorderFocus(clMaroon);
      c.SetColorBorderUnfocus(clBlue);
    });
    StartUser();
  }
  TColor Pixel(int x, int y) const { return form->Bitmap().Pixel(x, y); }
  // Whether any pixel of row y between x0 and x1 has the colour.
  bool RowHas(int y, int x0, int x1, TColor color) const {
    for (int x = x0; x < x1; ++x)
      if (Pixel(x, y) == color) return true;
    return false;
  }
  // The background right of the text of list row `row`, and whether its text shows in `font`.
  TColor RowBackground(int row) const {
    TRect list = combo->ListRect();
    return Pixel(list.Right - 4, list.Top + 1 + row * combo->ItemHeight() + 7);
  }
  bool RowText(int row, TColor font) const {
    TRect list = combo->ListRect();
    const int top = list.Top + 1 + row * combo->ItemHeight();
    for (int y = top; y < top + combo->ItemHeight(); ++y)
      if (RowHas(y, list.Left + 2, list.Left + 40, font)) return true;
    return false;
  }
  void ShowList() {
    combo->SetDroppedDown(true);
    Application.ProcessMessages();
  }

  TQEVDBComboBox* combo = nullptr;
};

TEST_F(ComboPaintingTest, ListItemsInListColoursAndTheSelectedOneHighlighted) {
  ShowList();
  EXPECT_EQ(RowBackground(0), clAqua);
  EXPECT_EQ(RowBackground(1), clRed);  // Banana, the field's value
  EXPECT_EQ(RowBackground(2), clAqua);
  EXPECT_TRUE(RowText(0, clNavy));
  EXPECT_TRUE(RowText(1, clYellow));
}

TEST_F(ComboPaintingTest, AReadOnlyListKeepsThePlatformColours) {
  combo->SetReadOnly(true);
  ShowList();
  EXPECT_EQ(RowBackground(0), combo->Color());
  EXPECT_EQ(RowBackground(1), clRed);
}

TEST_F(ComboPaintingTest, FlatBorderAndButtonFrameFollowTheFocus) {
  combo->SetFlat(true);
  user->Focus(*next);
  const TRect r = combo->FormRect();
  const int midY = (r.Top + r.Bottom) / 2;
  auto expectLook = [&](TColor border, TColor inner) {
    EXPECT_EQ(Pixel(r.Left, midY), border);
    EXPECT_EQ(Pixel(r.Left + 1, midY), border);
    EXPECT_EQ(Pixel(r.Left + 2, midY), inner);
    EXPECT_EQ(Pixel(r.Left + 20, r.Top), border);
    EXPECT_EQ(Pixel(r.Left + 20, r.Bottom - 1), border);
    EXPECT_EQ(Pixel(r.Right - 1, midY), border);
    EXPECT_EQ(Pixel(r.Right - 20, midY), border);  // the line left of the button
    for (int ring = 3; ring <= 5; ++ring)
      EXPECT_EQ(Pixel(r.Right - ring, midY), ColorToRGB(clBtnFace)) << ring;
  };
  expectLook(clBlue, clWhite);
  user->Focus(*combo);
  expectLook(clMaroon, clLime);
}

}  // namespace
}  // namespace lyrdata
