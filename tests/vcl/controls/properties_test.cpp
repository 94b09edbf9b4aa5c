/*
 * Checks that controls can be created, read and written by name, and that a form survives being
 * written as text and read back. Properties depend on each other here: a font of its own cuts a
 * control off from its parent's, and a panel's bevels and spacing set its child's bounds. The
 * round-trip tests write a form, read the text into an empty one and write that again, expecting
 * the same text. The last test adds up the offsets from a control to the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "vcl/classes/TypInfo.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

using namespace vcl;

namespace {

TEST(ControlProperties, EveryControlClassPublishesItsTableWithDefaults) {
  TForm form(nullptr);
  const char* classes[] = {"TEdit",     "TComboBox", "TLabel", "TButton",
                           "TCheckBox", "TPanel",    "TForm"};
  for (const char* name : classes) {
    const TMetaClass& meta = ClassRegistry::Get(name);
    ASSERT_TRUE(meta.CanCreate()) << name;
    // The form is the owner, but the pointer deletes the object at the end of each pass, before
    // the form goes.
    std::unique_ptr<TObject> object(meta.Create(&form));
    const TPropertyTable& props = GetPropList(*object);
    EXPECT_NE(props.Find("Left"), nullptr) << name;
    EXPECT_NE(props.Find("Font"), nullptr) << name;
    EXPECT_TRUE(IsDefaultPropValue(*object, "Visible")) << name;
  }
}

TEST(ControlProperties, EditPropertiesReadAndWriteByName) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  EXPECT_TRUE(IsDefaultPropValue(*edit, "TabStop"));
  // Values use the notation of form files: enum values by name, strings in quotes, and a dotted
  // name to reach into the font.
  SetPropValueText(*edit, "MaxLength", "5");
  SetPropValueText(*edit, "CharCase", "ecUpperCase");
  SetPropValueText(*edit, "Text", "'abc'");
  SetPropValueText(*edit, "Font.Color", "clRed");
  EXPECT_EQ(edit->MaxLength(), 5);
  // The text was set after the character case, so "abc" is stored converted.
  EXPECT_EQ(edit->Text(), "ABC");
  EXPECT_EQ(edit->Font()->Color(), clRed);
  // Writing the colour by name gives the edit a font of its own, as setting it in code does.
  EXPECT_FALSE(edit->ParentFont());
  EXPECT_EQ(GetPropValueText(*edit, "Color"), "clWindow");
}

// A client-aligned child fills the panel inside its bevels and border
// spacing, and follows every change of them; widths below 1 (bevel) and 0
// (spacing) are raised.
TEST(ControlProperties, PanelFramesItsClientAlignedChild) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 100, 60);
  auto* child = new TEdit(&form);
  child->SetParent(panel);
  child->SetAlign(alClient);
  // A change to make and the frame width expected after it. Changes add up, so the order of the
  // steps matters.
  struct Step {
    std::function<void()> change;
    int frame;
  };
  // The frame is the bevel width times the number of bevels drawn, plus the spacing. Two bevels of
  // 3 give 6, and a spacing of 4 makes it 10. Without the outer bevel it is 3 + 4 = 7; a width of
  // -2 becomes 1, giving 1 + 4 = 5; a spacing of -1 becomes 0, leaving 1.
  const Step steps[] = {
      {[] {}, 1},
      {[&] { panel->SetBevelInner(bvLowered); }, 2},
      {[&] { panel->SetBevelWidth(3); }, 6},
      {[&] { panel->SetBorderSpacing(4); }, 10},
      {[&] { panel->SetBevelOuter(bvNone); }, 7},
      {[&] { panel->SetBevelWidth(-2); }, 5},
      {[&] { panel->SetBorderSpacing(-1); }, 1},
  };
  for (const Step& step : steps) {
    step.change();
    // In the 100 by 60 panel a frame of 10 gives the child the corners (10, 10) and (90, 50).
    EXPECT_EQ(child->BoundsRect(), Rect(step.frame, step.frame, 100 - step.frame, 60 - step.frame))
        << "frame " << step.frame;
  }
  EXPECT_EQ(panel->BevelWidth(), 1);
  EXPECT_EQ(panel->BorderSpacing(), 0);
}

TEST(ControlProperties, ParentFontFollowsTheParentUntilTheControlGetsItsOwn) {
  TForm form(nullptr);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* edit = new TEdit(&form);
  edit->SetParent(panel);
  form.Font()->SetHeight(-20);
  EXPECT_EQ(panel->Font()->Height(), -20);
  EXPECT_EQ(edit->Font()->Height(), -20);
  // Setting just the colour detaches the whole font: the height stays at -20 when the form's
  // changes to -12.
  edit->Font()->SetColor(clBlue);
  EXPECT_FALSE(edit->ParentFont());
  form.Font()->SetHeight(-12);
  EXPECT_EQ(edit->Font()->Height(), -20);
  // Turning it back on takes the parent's present font at once, with no further change to the form
  // needed.
  edit->SetParentFont(true);
  EXPECT_EQ(edit->Font()->Height(), -12);
}

}  // namespace

#include "vcl/classes/Streaming.h"

namespace {

TEST(ControlProperties, AFormFileKeepsParentsTabOrderAndValues) {
  vcl::TForm form(nullptr);
  form.SetName("Form1");
  auto* panel = new vcl::TPanel(&form);
  panel->SetName("Panel1");
  panel->SetParent(&form);
  panel->SetBevelOuter(vcl::bvLowered);
  auto* first = new vcl::TEdit(&form);
  first->SetName("First");
  first->SetParent(panel);
  auto* second = new vcl::TEdit(&form);
  second->SetName("Second");
  second->SetParent(panel);
  // Second is created after First but comes before it in the tab order, so the file has to
  // preserve an order that differs from creation.
  second->SetTabOrder(0);
  // The apostrophe is also the quote mark of the file's strings, so it has to be escaped on
  // writing and restored on reading.
  second->SetText("it's");
  auto* combo = new vcl::TComboBox(&form);
  combo->SetName("Combo1");
  combo->SetParent(&form);
  combo->SetStyle(vcl::csDropDownList);
  combo->Items()->Add("x");
  combo->Items()->Add("y");
  std::string text = vcl::WriteComponent(form);

  vcl::TForm copy(nullptr);
  int changes = 0;
  vcl::ReadComponent(text, copy);
  auto* readSecond = dynamic_cast<vcl::TEdit*>(copy.FindComponent("Second"));
  auto* readPanel = dynamic_cast<vcl::TPanel*>(copy.FindComponent("Panel1"));
  auto* readCombo = dynamic_cast<vcl::TComboBox*>(copy.FindComponent("Combo1"));
  ASSERT_NE(readSecond, nullptr);
  ASSERT_NE(readPanel, nullptr);
  ASSERT_NE(readCombo, nullptr);
  // Attached after the read, so it counts changes from here on, including any that writing the
  // copy might cause.
  readSecond->OnChange = [&changes](vcl::TObject*) { ++changes; };
  EXPECT_EQ(readSecond->Parent(), readPanel);
  EXPECT_EQ(readSecond->TabOrder(), 0);
  EXPECT_EQ(readSecond->Text(), "it's");
  EXPECT_EQ(readPanel->BevelOuter(), vcl::bvLowered);
  EXPECT_EQ(readCombo->Style(), vcl::csDropDownList);
  EXPECT_EQ(readCombo->Items()->Count(), 2);
  // Equal text also covers the written properties that have no check of their own above.
  EXPECT_EQ(vcl::WriteComponent(copy), text);
  EXPECT_EQ(changes, 0);
}

// A font colour of the control's own is written as Font.Color and read back
// onto that control only; its sibling still follows the form's font.
TEST(ControlProperties, AFormFileKeepsAControlsOwnFontColor) {
  vcl::TForm form(nullptr);
  form.SetName("Form1");
  auto* red = new vcl::TEdit(&form);
  red->SetName("Red");
  red->SetParent(&form);
  red->Font()->SetColor(vcl::clRed);
  auto* plain = new vcl::TLabel(&form);
  plain->SetName("Plain");
  plain->SetParent(&form);
  plain->SetCaption("Plain");  // sized to it, as reading the file sizes it
  const std::string text = vcl::WriteComponent(form);
  const std::size_t redAt = text.find("object Red: TEdit");
  const std::size_t plainAt = text.find("object Plain: TLabel");
  ASSERT_NE(redAt, std::string::npos);
  ASSERT_NE(plainAt, std::string::npos);
  // The line must lie between the start of Red's block and the start of Plain's, and the second
  // search shows that it occurs once. If it were missing, the position would be npos, the largest
  // value, and the comparison with plainAt would fail.
  const std::size_t colorAt = text.find("Font.Color = clRed\n");
  EXPECT_GT(colorAt, redAt);
  EXPECT_LT(colorAt, plainAt);
  EXPECT_EQ(text.find("Font.Color", colorAt + 1), std::string::npos) << text;

  vcl::TForm copy(nullptr);
  vcl::ReadComponent(text, copy);
  auto* readRed = dynamic_cast<vcl::TEdit*>(copy.FindComponent("Red"));
  auto* readPlain = dynamic_cast<vcl::TLabel*>(copy.FindComponent("Plain"));
  ASSERT_NE(readRed, nullptr);
  ASSERT_NE(readPlain, nullptr);
  EXPECT_EQ(readRed->Font()->Color(), vcl::clRed);
  EXPECT_FALSE(readRed->ParentFont());
  EXPECT_EQ(readPlain->Font()->Color(), vcl::clWindowText);
  EXPECT_TRUE(readPlain->ParentFont());
  EXPECT_EQ(vcl::WriteComponent(copy), text);
  // Shows that the link to the form's font is live after reading: Plain follows the change and Red
  // keeps its own colour.
  copy.Font()->SetColor(vcl::clBlue);
  EXPECT_EQ(readRed->Font()->Color(), vcl::clRed);
  EXPECT_EQ(readPlain->Font()->Color(), vcl::clBlue);

  // A form file written by hand, with no ParentFont line.
  vcl::TForm byHand(nullptr);
  // Reading the colour alone must switch ParentFont off, since no line in this text says so.
  vcl::ReadComponent(
      "object Form1: TForm\n  object Red: TEdit\n    Font.Color = clRed\n  end\nend\n", byHand);
  auto* handRed = dynamic_cast<vcl::TEdit*>(byHand.FindComponent("Red"));
  ASSERT_NE(handRed, nullptr);
  EXPECT_EQ(handRed->Font()->Color(), vcl::clRed);
  EXPECT_FALSE(handRed->ParentFont());
}

}  // namespace

namespace {

TEST(ControlGeometry, ClientToScreenAddsFormPlacementAndBorders) {
  // Sizes chosen to centre on whole numbers: (1000 - 200) / 2 = 400 across and (800 - 100) / 2 =
  // 350 down.
  vcl::Screen.SetWidth(1000);
  vcl::Screen.SetHeight(800);
  vcl::TForm form(nullptr);
  form.SetClientWidth(200);
  form.SetClientHeight(100);
  form.SetPosition(vcl::poScreenCenter);
  auto* panel = new vcl::TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 20, 100, 50);
  auto* edit = new vcl::TEdit(&form);
  edit->SetParent(panel);
  edit->SetBounds(5, 6, 50, 21);
  form.Show();
  EXPECT_EQ(form.Left(), 400);
  EXPECT_EQ(form.Top(), 350);
  vcl::TPoint p = edit->ClientToScreen(vcl::Point(1, 1));
  // The point is the sum of the form's place, the panel's, the edit's, the border and the point
  // itself: 418 across and 379 down.
  EXPECT_EQ(p, vcl::Point(400 + 10 + 5 + 2 + 1, 350 + 20 + 6 + 2 + 1));  // the edit's border is 2
  EXPECT_EQ(edit->ScreenToClient(p), vcl::Point(1, 1));
  // The width of 50 less a border of 2 on both sides.
  EXPECT_EQ(edit->ClientWidth(), 46);
  // Later tests share this global screen, so they get 1024 by 768 and not the sizes set above.
  vcl::Screen.SetWidth(1024);
  vcl::Screen.SetHeight(768);
}

}  // namespace
