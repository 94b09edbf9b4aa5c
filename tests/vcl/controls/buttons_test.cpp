/*
 * Drives buttons, check boxes, labels and page controls with simulated mouse and keyboard input,
 * then checks their state, the focus and the number of events. Most tests add controls to the
 * fixture's form, call Start and act through user. The dialog test skips Start and puts user on a
 * separate main form, since ShowModal itself shows the form under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/Buttons.h"
#include "vcl/controls/ComCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/User.h"

using namespace vcl;
using vcl::testing::TUser;

namespace {

class ButtonsTest : public vcltest::FormFixture {
 protected:
  // The edit is added before a test's own controls, so it has the focus at the start. Several
  // tests count on that.
  ButtonsTest() { edit = Add<TEdit>(); }

  TEdit* edit = nullptr;
};

TEST_F(ButtonsTest, SpeedButtonsClickWithoutTakingTheFocus) {
  auto* speed = Add<TSpeedButton>();
  speed->SetTop(30);
  int clicks = 0;
  speed->OnClick = [&clicks](TObject*) { ++clicks; };
  Start();
  user->Click(*speed);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(user->Focused(), edit);
  speed->Click();  // as if pressed
  EXPECT_EQ(clicks, 2);
  speed->SetEnabled(false);
  user->Click(*speed);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonsTest, GroupedSpeedButtonsStayDownOneAtATime) {
  TSpeedButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    buttons[i] = Add<TSpeedButton>(i * 25, 30, 23, 22);
    // Sharing a group index other than zero links the buttons: pressing one releases the others.
    buttons[i]->SetGroupIndex(1);
  }
  Start();
  user->Click(*buttons[0]);
  user->Click(*buttons[2]);
  EXPECT_FALSE(buttons[0]->Down());
  EXPECT_TRUE(buttons[2]->Down());
  user->Click(*buttons[2]);  // the last one down stays down
  EXPECT_TRUE(buttons[2]->Down());
  buttons[2]->SetAllowAllUp(true);
  user->Click(*buttons[2]);
  EXPECT_FALSE(buttons[2]->Down());
}

TEST_F(ButtonsTest, FlatSpeedButtonShowsItsEdgeOnlyUnderTheMouse) {
  auto* speed = Add<TSpeedButton>(40, 30, 23, 22);
  speed->SetFlat(true);
  Start();
  // The point 40, 30 is the button's top left corner, where a raised edge shows its highlight. The
  // face colour there means no edge is drawn.
  EXPECT_EQ(form->Bitmap().Pixel(40, 30), ColorToRGB(clBtnFace));
  user->MoveMouseOnto(*speed);
  EXPECT_TRUE(speed->MouseInControl());
  EXPECT_EQ(form->Bitmap().Pixel(40, 30), ColorToRGB(clBtnHighlight));
  user->MoveMouseOff();
  EXPECT_EQ(form->Bitmap().Pixel(40, 30), ColorToRGB(clBtnFace));
}

TEST_F(ButtonsTest, BitBtnKindsBringCaptionAndModalResult) {
  auto* ok = Add<TBitBtn>();
  ok->SetKind(bkOK);
  auto* cancel = Add<TBitBtn>();
  cancel->SetKind(bkCancel);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_EQ(ok->ModalResult(), mrOk);
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(cancel->Caption(), "Cancel");
  EXPECT_TRUE(cancel->Cancel());
  form->SetCaption("Dialog");
  TForm main(nullptr);
  user = std::make_unique<TUser>(main);
  // The handler must be set before ShowModal, which does not return until the dialog closes.
  // Escape presses the Cancel button, and Return below presses the default one.
  user->WhenModal([&](TCustomForm&) { user->Press(VK_ESCAPE); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  user->WhenModal([&](TCustomForm&) { user->Press(VK_RETURN); });
  EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(ButtonsTest, CheckBoxTogglesByClickAndSpace) {
  auto* check = Add<TCheckBox>();
  check->SetTop(30);
  check->SetCaption("&Wrap");
  int clicks = 0;
  check->OnClick = [&clicks](TObject*) { ++clicks; };
  Start();
  user->Click(*check);
  EXPECT_TRUE(check->Checked());
  // Space goes to the focused control; the click above gave the check box the focus.
  user->Press(VK_SPACE);
  EXPECT_FALSE(check->Checked());
  check->SetAllowGrayed(true);
  user->Press(VK_SPACE);
  // Once grayed is allowed, an unchecked box goes to grayed first and not straight to checked.
  EXPECT_EQ(check->State(), cbGrayed);
  // One click and two presses of Space: each change of state raises OnClick once.
  EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonsTest, AltAcceleratorsFocusLabelsTargetsAndClickButtons) {
  auto* label = Add<TLabel>();
  label->SetCaption("&Name");
  auto* name = Add<TEdit>();
  name->SetTop(30);
  label->SetFocusControl(name);
  auto* save = Add<TButton>();
  save->SetTop(60);
  save->SetCaption("&Save");
  int saves = 0;
  save->OnClick = [&saves](TObject*) { ++saves; };
  Start();
  // A label cannot take the focus itself, so its accelerator passes it to the linked edit.
  user->Press('N', {ssAlt});
  EXPECT_EQ(user->Focused(), name);
  user->Press('S', {ssAlt});
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(name->Text(), "");  // Alt makes no character
  delete name;
  // Deleting the edit clears the label's link, which would otherwise point to a destroyed control.
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(ButtonsTest, PageControlShowsOnlyTheActivePagesControls) {
  auto* pages = Add<TPageControl>(0, 30, 200, 120);
  auto* first = new TTabSheet(form.get());
  first->SetPageControl(pages);
  first->SetCaption("First");
  auto* second = new TTabSheet(form.get());
  second->SetPageControl(pages);
  second->SetCaption("Second");
  auto* onFirst = new TEdit(form.get());
  onFirst->SetParent(first);
  auto* onSecond = new TEdit(form.get());
  onSecond->SetParent(second);
  int changes = 0;
  pages->OnChange = [&changes](TObject*) { ++changes; };
  Start();
  EXPECT_EQ(pages->ActivePage(), first);
  // The first Tab goes from edit to the page control, the second into the active page.
  user->Tab();
  user->Tab();
  EXPECT_EQ(user->Focused(), onFirst);  // onSecond is hidden: skipped
  user->Press(VK_TAB, {ssCtrl});
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_EQ(user->Focused(), pages);  // the focus left the hidden page
  EXPECT_EQ(changes, 1);
  TRect tab = pages->TabRect(0);
  // Setting allow to false stops the switch before OnChange. The refused click therefore adds
  // nothing, and changes is only 2 after the next one.
  pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
  user->Click(*pages, tab.Left + 3, tab.Top + 3);
  EXPECT_EQ(pages->ActivePage(), second);
  pages->OnChanging = nullptr;
  user->Click(*pages, tab.Left + 3, tab.Top + 3);
  EXPECT_EQ(pages->ActivePage(), first);
  EXPECT_EQ(changes, 2);
  // Deleting the active page removes it from the page control, and the remaining page becomes
  // active.
  delete first;
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_EQ(pages->PageCount(), 1);
}

}  // namespace
