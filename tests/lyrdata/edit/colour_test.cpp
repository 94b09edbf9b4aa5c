// The colour rule and the flat look, read back from the form's raster.
#include <string>
#include <vector>

#include "EditFixture.h"

using namespace vcl;
using lyrdata::testing::EditFixture;

namespace lyrdata {
namespace {

// Checks which background and border colour a data-aware edit shows by comparing its Color() value
// with pixels of the form's bitmap. SetUp gives two edits four distinct colours, so a sampled
// pixel tells which rule won. The tests then change focus, mouse position, read-only, enabled and
// designer state through the simulated user or the setters and sample again. StartUser comes
// before any use of user, and the second edit often takes the focus so that the first can be seen
// at rest.
class ColourTest : public EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    name = AddEdit("NameEdit", "Name", 0);
    code = AddEdit("CodeEdit", "Code", 1);
    for (TQEVLYRDbEdit* edit : {name, code}) {
      edit->SetColorRW(clWhite);
      edit->SetColorFocus(clYellow);
      edit->SetColorBorderFocus(clRed);
      edit->SetColorBorderUnfocus(clBlue);
    }
  }

  // The colour of the ring `ring` pixels inside the edit's outline; clNone
  // when its four sides differ.
  TColor Ring(TQEVLYRDbEdit* edit, int ring) {
    const TBitmap& raster = form->Bitmap();
    // Right and Bottom lie one past the last pixel, hence the extra minus one. With Left 10, Right
    // 131 and ring 2, the sampled columns are 12 and 128.
    TRect r = edit->FormRect();
    const int left = r.Left + ring, top = r.Top + ring;
    const int right = r.Right - 1 - ring, bottom = r.Bottom - 1 - ring;
    const int midX = (r.Left + r.Right) / 2 + 20, midY = (r.Top + r.Bottom) / 2;
    TColor sides[] = {raster.Pixel(left, midY), raster.Pixel(right, midY), raster.Pixel(midX, top),
                      raster.Pixel(midX, bottom)};
    // One differing side turns the result into clNone, so a match with a real colour proves that
    // all four sampled sides agree.
    for (TColor side : sides)
      if (side != sides[0]) return clNone;
    return sides[0];
  }
  // A background pixel of the client area, right of any text.
  TColor Background(TQEVLYRDbEdit* edit) {
    TRect r = edit->FormRect();
    return form->Bitmap().Pixel(r.Right - 6, r.Top + 4);
  }
};

TEST_F(ColourTest, FirstMatchWinsDisabledReadOnlyFocusedReadWrite) {
  StartUser();
  user->Focus(*code);
  EXPECT_EQ(name->Color(), clWhite);
  EXPECT_EQ(Background(name), clWhite);
  user->Focus(*name);
  EXPECT_EQ(name->Color(), clYellow);
  EXPECT_EQ(Background(name), clYellow);
  // The focus stays on the edit here, so this shows read-only winning over clYellow.
  name->SetReadOnly(true);
  EXPECT_EQ(name->Color(), TColor{13417909});  // read-only and focused: ColorRO
  EXPECT_EQ(Background(name), TColor{13417909});
  user->Focus(*code);
  name->SetEnabled(false);
  EXPECT_EQ(name->Color(), clBtnFace);
  // Color() keeps the system colour constant while the bitmap holds a resolved RGB value, so only
  // the pixel side needs ColorToRGB.
  EXPECT_EQ(Background(name), ColorToRGB(clBtnFace));
  name->SetColorDisabled(clGray);  // shows at once while disabled
  EXPECT_EQ(name->Color(), clGray);
  EXPECT_EQ(Background(name), clGray);
  EXPECT_FALSE(name->Enabled());
  name->SetEnabled(true);
  // Read-only is still set from earlier, so enabling falls back to that colour and not to clWhite.
  EXPECT_EQ(name->Color(), TColor{13417909});
}

TEST_F(ColourTest, NewControlsTakeTheirColoursFromTheGlobals) {
  // The globals must change before AddEdit, because the new edit is expected to pick them up
  // without any setter call.
  lyrcore::QEVROColor = clSilver;
  lyrcore::QEVFocusColor = clAqua;
  lyrcore::QEVDisabledColor = clMaroon;
  auto* edit = AddEdit("Third", "Qty", 2);
  EXPECT_EQ(edit->GetColorRO(), clSilver);
  EXPECT_EQ(edit->GetColorFocus(), clAqua);
  EXPECT_EQ(edit->GetColorDisabled(), clMaroon);
  EXPECT_EQ(edit->GetColorRW(), clWindow);
  EXPECT_EQ(edit->GetColorBorderFocus(), clWindowText);
}

TEST_F(ColourTest, UpdateLockHoldsColourChangesUntilEndUpdate) {
  StartUser();
  user->Focus(*code);
  name->BeginUpdate();
  name->SetColorRW(clLime);
  EXPECT_EQ(name->Color(), clWhite);
  name->EndUpdate();
  EXPECT_EQ(name->Color(), clLime);
}

TEST_F(ColourTest, FlatBorderIsTwoRingsInTheBorderColourAndOneInTheBackground) {
  name->SetFlat(true);
  code->SetFlat(true);
  StartUser();
  user->Focus(*code);
  // Hovering also lights the border, so the mouse has to leave before the resting colours can be
  // read.
  user->MoveMouseOff();
  EXPECT_EQ(Ring(name, 0), clBlue);
  EXPECT_EQ(Ring(name, 1), clBlue);
  EXPECT_EQ(Ring(name, 2), clWhite);

  user->Focus(*name);
  EXPECT_EQ(Ring(name, 0), clRed);
  EXPECT_EQ(Ring(name, 1), clRed);
  EXPECT_EQ(Ring(name, 2), clYellow);
  EXPECT_EQ(Ring(code, 0), clBlue);

  std::vector<std::string> events;
  code->OnMouseEnter = [&](TObject*) { events.push_back("enter"); };
  code->OnMouseExit = [&](TObject*) { events.push_back("exit"); };
  // The focus is still on the other edit, so the red border and yellow background can come only
  // from the mouse.
  user->MoveMouseOnto(*code);  // hovering lights the border of an unfocused control
  EXPECT_EQ(Ring(code, 0), clRed);
  EXPECT_EQ(Ring(code, 2), clYellow);
  user->MoveMouseOff();
  EXPECT_EQ(Ring(code, 0), clBlue);
  EXPECT_EQ(Ring(code, 2), clWhite);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(ColourTest, FlatReadOnlyAndDisabledControlsUseTheirBackgrounds) {
  name->SetFlat(true);
  StartUser();
  user->Focus(*code);
  user->MoveMouseOff();
  name->SetReadOnly(true);
  EXPECT_EQ(Ring(name, 0), clBlue);
  EXPECT_EQ(Ring(name, 2), TColor{13417909});
  name->SetReadOnly(false);
  name->SetEnabled(false);
  EXPECT_EQ(Ring(name, 2), ColorToRGB(clBtnFace));
}

TEST_F(ColourTest, FlatControlInTheDesignerAlwaysShowsTheRestingLook) {
  name->SetFlat(true);
  StartUser();
  user->Focus(*code);
  // The mouse really is over the control, as MouseOver confirms, yet designer mode keeps blue and
  // white.
  name->SetDesigning(true);
  user->MoveMouseOnto(*name);
  EXPECT_TRUE(name->MouseOver());
  EXPECT_EQ(Ring(name, 0), clBlue);
  EXPECT_EQ(Ring(name, 2), clWhite);
}

TEST_F(ColourTest, TurningFlatOffBringsTheStandardBorderBack) {
  name->SetFlat(true);
  StartUser();
  user->Focus(*code);
  user->MoveMouseOff();
  EXPECT_EQ(Ring(name, 0), clBlue);
  name->SetFlat(false);
  // Ring returns clNone for uneven sides, so this proves only that the flat blue ring is gone, not
  // which colours replaced it.
  EXPECT_NE(Ring(name, 0), clBlue);
  EXPECT_EQ(Background(name), clWhite);
}

}  // namespace
}  // namespace lyrdata
