/*
 * Checks what controls paint by reading single pixels from the form's bitmap. The fixture nests a
 * yellow edit in a panel on a 160 by 80 form, so a pixel's place is the sum of the panel's and the
 * edit's offsets. The edit draws its own border through a window device context each time it gets
 * the non-client paint message, which shows that such drawing lands in the same bitmap and is
 * clipped by the parent. The last tests cover saving to PNG and the system metrics.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/controls/Windows.h"
#include "vcl/testing/User.h"

using namespace vcl;

namespace {

// An edit that paints a flat border over its window in WM_NCPAINT, as a
// flat data-aware edit does: two rings in the border colour and a third in
// the background colour.
class TFlatEdit : public TEdit {
 public:
  using TEdit::TEdit;
  TColor Border = clRed;

  // GetWindowRect gives screen coordinates, while a window device context starts at the window's
  // own corner, so the rectangle is moved to 0,0 first. Shrinking it by 1 on all sides between
  // calls puts the three one-pixel rings side by side.
  void Flatten() {
    HDC dc = GetWindowDC(Handle());
    HBRUSH border = CreateSolidBrush(ColorToRGB(Border));
    HBRUSH back = CreateSolidBrush(ColorToRGB(Color()));
    TRect r;
    GetWindowRect(Handle(), &r);
    OffsetRect(&r, -r.Left, -r.Top);
    FrameRect(dc, &r, border);
    InflateRect(&r, -1, -1);
    FrameRect(dc, &r, border);
    InflateRect(&r, -1, -1);
    FrameRect(dc, &r, back);
    ReleaseDC(Handle(), dc);
    DeleteObject(border);
    DeleteObject(back);
  }

 protected:
  // The base paints first; in the other order its own border would cover the rings.
  void WMNCPaint(TMessage& m) override {
    TEdit::WMNCPaint(m);
    Flatten();
  }
};

class PaintingTest : public ::testing::Test {
 protected:
  PaintingTest() {
    form = std::make_unique<TForm>(nullptr);
    form->SetClientWidth(160);
    form->SetClientHeight(80);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 140, 60);
    edit = new TFlatEdit(form.get());
    edit->SetParent(panel);
    edit->SetBounds(20, 15, 100, 21);
    edit->SetColor(clYellow);
    form->Show();
  }

  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TFlatEdit* edit = nullptr;
};

TEST_F(PaintingTest, FrameRectRingsLandOnTheFormRasterAtTheWindowsPlace) {
  const TBitmap& raster = form->Bitmap();
  // The edit's window starts at (10 + 20, 10 + 15) on the form.
  const int left = 30, top = 25, right = 30 + 100, bottom = 25 + 21;
  for (int ring = 0; ring < 3; ++ring) {
    const TColor want = ring < 2 ? clRed : clYellow;
    // The right and bottom edges are exclusive, so the outer ring's last column is 130 - 1 = 129
    // and its last row 46 - 1 = 45. Each further ring lies one pixel further in.
    const int l = left + ring, t = top + ring, r = right - 1 - ring, b = bottom - 1 - ring;
    EXPECT_EQ(raster.Pixel(l, t + 5), want) << "ring " << ring;
    EXPECT_EQ(raster.Pixel(r, t + 5), want) << "ring " << ring;
    EXPECT_EQ(raster.Pixel(l + 50, t), want) << "ring " << ring;
    EXPECT_EQ(raster.Pixel(l + 50, b), want) << "ring " << ring;
  }
  // Outside the window the panel face shows.
  EXPECT_EQ(raster.Pixel(left - 1, top + 5), ColorToRGB(clBtnFace));
  // Painting again after a change goes through WM_NCPAINT again.
  edit->Border = clBlue;
  // Border is a plain field, so changing it repaints nothing by itself.
  edit->Invalidate();
  EXPECT_EQ(form->Bitmap().Pixel(left, top + 5), clBlue);
}

TEST_F(PaintingTest, AWindowDCIsClippedToTheParentsClientArea) {
  // The panel ends at x 150 on the form and the edit now starts at 10 + 120 = 130, so 20 of its
  // 100 columns can show. The pixel at x 152 lies within the edit's bounds but beyond the panel.
  edit->SetLeft(120);  // sticks out of the 140-wide panel
  const TBitmap& raster = form->Bitmap();
  EXPECT_EQ(raster.Pixel(10 + 120, 30), clRed);
  EXPECT_EQ(raster.Pixel(10 + 140 + 2, 30), ColorToRGB(clBtnFace));  // form, not edit
}

TEST_F(PaintingTest, ControlsPaintTheirColourAndText) {
  auto* label = new TLabel(form.get());
  label->SetParent(form.get());
  // Given no size, the label has to size itself to its caption. Its top at 72 is just below the
  // panel, which ends at 70, and the form ends at 80, so the loop below also stops at the bitmap's
  // height.
  label->SetBounds(2, 72, 0, 0);
  label->SetCaption("Hi");
  label->Font()->SetColor(clBlue);
  edit->SetText("WWW");
  const TBitmap& raster = form->Bitmap();
  // 90 pixels into the edit, beyond the end of the short text.
  EXPECT_EQ(raster.Pixel(30 + 90, 25 + 10), clYellow);  // edit background
  int blue = 0, dark = 0;
  for (int y = 72; y < 72 + label->Height() && y < raster.Height(); ++y)
    for (int x = 2; x < 2 + label->Width(); ++x) blue += raster.Pixel(x, y) == clBlue;
  // Counts black pixels near the left end of the edit; the rings and the background are red and
  // yellow, so black can come only from the text.
  for (int y = 27; y < 44; ++y)
    for (int x = 33; x < 60; ++x) dark += raster.Pixel(x, y) == clBlack;
  EXPECT_GT(blue, 0);
  EXPECT_GT(dark, 0);
  EXPECT_GT(label->Width(), 0);
}

TEST_F(PaintingTest, APngOfTheFormDecodesToTheSamePixels) {
  edit->SetText("png");
  std::string path = std::string(LYR_BINARY_DIR) + "/painting_test_form.png";
  form->SaveToPNG(path);
  TBitmap decoded;
  decoded.LoadFromPNG(path);
  EXPECT_TRUE(decoded.SamePixels(form->Bitmap()));
  EXPECT_EQ(decoded.Width(), 160);
  EXPECT_EQ(decoded.Height(), 80);
  std::remove(path.c_str());
}

TEST(SystemMetrics, ScrollBarWidthAndScreen) {
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  Screen.SetWidth(800);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  // The screen object is global, so its width is set again for the tests that run after this one.
  Screen.SetWidth(1024);
}

}  // namespace
