// Aligned children and auto-sized labels, as a form lays them out.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

#include "vcl/classes/Streaming.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

using namespace vcl;

namespace vcl {
// GoogleTest looks for PrintTo in the namespace of the printed type, so it has to stand in vcl.
// Failures then show the four edges as numbers.
void PrintTo(const TRect& r, std::ostream* out) {
  *out << '{' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << '}';
}
}  // namespace vcl

namespace {

TRect BoundsOf(const TControl& c) {
  // Right and Bottom lie one past the last pixel, so width is Right - Left.
  return TRect{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
}

std::unique_ptr<TForm> FormOfSize(int width, int height) {
  auto form = std::make_unique<TForm>(nullptr);
  // Sets the client area and not the outer size, because children are aligned within the client
  // area.
  form->SetClientWidth(width);
  form->SetClientHeight(height);
  return form;
}

TPanel* AddPanel(TForm& form, int width, int height) {
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  // The offset of 5, 5 matches none of the expected positions, so a child that was never aligned
  // is noticed.
  panel->SetBounds(5, 5, width, height);
  return panel;
}

TEST(Align, EachAlignmentFillsItsSideAndFollowsAResize) {
  struct Case {
    TAlign align;
    TRect placed;   // in a 200 x 100 client area, for a 30 x 20 child
    TRect resized;  // after the area grows to 300 x 150
  };
  // A side keeps the child's own thickness and stretches the other way. For alBottom the top edge
  // is 100 - 20 = 80, then 150 - 20 = 130 after the resize.
  const Case cases[] = {
      {alTop, {0, 0, 200, 20}, {0, 0, 300, 20}},
      {alBottom, {0, 80, 200, 100}, {0, 130, 300, 150}},
      {alLeft, {0, 0, 30, 100}, {0, 0, 30, 150}},
      {alRight, {170, 0, 200, 100}, {270, 0, 300, 150}},
      {alClient, {0, 0, 200, 100}, {0, 0, 300, 150}},
  };
  for (const Case& c : cases) {
    // A new form for each case, so no earlier child takes part of the area.
    auto form = FormOfSize(200, 100);
    TPanel* child = AddPanel(*form, 30, 20);
    child->SetAlign(c.align);
    EXPECT_EQ(BoundsOf(*child), c.placed) << int(c.align);
    form->SetClientWidth(300);
    form->SetClientHeight(150);
    EXPECT_EQ(BoundsOf(*child), c.resized) << int(c.align);
  }
}

TEST(Align, SidesShareTheAreaInTheirOrder) {
  auto form = FormOfSize(200, 100);
  TPanel* client = AddPanel(*form, 10, 10);
  TPanel* left = AddPanel(*form, 30, 10);
  TPanel* top = AddPanel(*form, 10, 20);
  // The client panel is created and aligned first, yet it gets only what the sides leave. Top
  // takes the full width down to 20, left takes 30 of the height below it, and client fills the
  // rest from 30, 20.
  client->SetAlign(alClient);
  left->SetAlign(alLeft);
  top->SetAlign(alTop);
  EXPECT_EQ(BoundsOf(*top), (TRect{0, 0, 200, 20}));
  EXPECT_EQ(BoundsOf(*left), (TRect{0, 20, 30, 100}));
  EXPECT_EQ(BoundsOf(*client), (TRect{30, 20, 200, 100}));
}

TEST(Align, ARaisingOnResizeLeavesAlignmentWorking) {
  auto form = FormOfSize(200, 100);
  TPanel* bottom = AddPanel(*form, 30, 20);
  bottom->SetAlign(alBottom);
  TPanel* raising = AddPanel(*form, 30, 20);
  raising->OnResize = [](TObject*) { throw std::runtime_error("resize refused"); };
  // The exception leaves SetAlign in the middle of laying out. The alignment itself is kept, as
  // the last check shows.
  EXPECT_THROW(raising->SetAlign(alTop), std::runtime_error);
  raising->OnResize = nullptr;

  // Both panels must follow the new width. They would stay at 200 if the exception had left the
  // form's alignment blocked.
  form->SetClientWidth(260);
  EXPECT_EQ(BoundsOf(*bottom), (TRect{0, 80, 260, 100}));
  EXPECT_EQ(BoundsOf(*raising), (TRect{0, 0, 260, 20}));
}

TEST(Align, APanelsClientChildStaysInsideItsBevel) {
  auto form = FormOfSize(200, 100);
  TPanel* outer = AddPanel(*form, 100, 60);
  // The form owns the inner panel while outer is its parent, and it is the parent's area that it
  // fills.
  auto* inner = new TPanel(form.get());
  inner->SetParent(outer);
  inner->SetAlign(alClient);
  // A bevel of 1 on each side of a 100 x 60 panel leaves 1 to 99 across and 1 to 59 down. With a
  // bevel of 3 this becomes 3 to 97 and 3 to 57.
  EXPECT_EQ(BoundsOf(*inner), (TRect{1, 1, 99, 59}));
  outer->SetBevelWidth(3);
  EXPECT_EQ(BoundsOf(*inner), (TRect{3, 3, 97, 57}));
  outer->SetWidth(120);
  EXPECT_EQ(BoundsOf(*inner), (TRect{3, 3, 117, 57}));
}

TEST(LabelAutoSize, ALabelFromAFormFileTakesItsCaptionsSize) {
  // Text size depends on the font, so a label built in code supplies the expected size in place of
  // fixed numbers.
  TForm built(nullptr);
  auto* sized = new TLabel(&built);
  sized->SetParent(&built);
  sized->SetCaption("A caption wider than eighty pixels");

  TForm read(nullptr);
  // In both labels the size is read before the caption. The auto-sized label has to replace its
  // stored 80 x 16, while AutoSize = False keeps it.
  ReadComponent(
      "object F: TForm\n"
      "  object Wide: TLabel\n    Left = 10\n    Top = 14\n    Width = 80\n    Height = 16\n"
      "    Caption = 'A caption wider than eighty pixels'\n  end\n"
      "  object Fixed: TLabel\n    Width = 80\n    Height = 16\n    AutoSize = False\n"
      "    Caption = 'A caption wider than eighty pixels'\n  end\n"
      "end\n",
      read);
  auto* wide = dynamic_cast<TLabel*>(read.FindComponent("Wide"));
  auto* fixed = dynamic_cast<TLabel*>(read.FindComponent("Fixed"));
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(fixed, nullptr);
  // Makes sure that the caption really is wider than the stored width; otherwise the next check
  // could prove nothing.
  EXPECT_GT(sized->Width(), 80);
  EXPECT_EQ(BoundsOf(*wide), (TRect{10, 14, 10 + sized->Width(), 14 + sized->Height()}));
  EXPECT_EQ(fixed->Width(), 80);
  EXPECT_EQ(fixed->Height(), 16);
}

}  // namespace
