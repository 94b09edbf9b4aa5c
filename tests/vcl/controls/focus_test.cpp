/*
 * Checks how focus moves between edits on a form and inside a panel, and which enter and exit
 * messages are sent on the way. Probe controls write their messages to one shared log, and a hook
 * lets a test throw or move the focus in the middle of an exit. The fixture clears the log after
 * the form has started, so a test sees just the messages it causes. Focus is then moved by Tab, by
 * a direct call or by a dialog message, and the log and the focused control are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/User.h"

using namespace vcl;

namespace {

// A control that logs its enter and exit messages into a shared log.
template <typename Control>
class TProbe : public Control {
 public:
  TProbe(TComponent* owner, std::vector<std::string>& log) : Control(owner), log_(log) {}
  std::function<void()> DuringExit;

 protected:
  void CMEnter(TMessage& m) override {
    log_.push_back("enter " + this->Name());
    Control::CMEnter(m);
  }
  // The hook runs after the exit is logged and before the base handles it, so an exception thrown
  // there still leaves a log entry but skips the base.
  void CMExit(TMessage& m) override {
    log_.push_back("exit " + this->Name());
    if (DuringExit) DuringExit();
    Control::CMExit(m);
  }

 private:
  // A reference, not a copy: probes of both kinds write to the same list, which is what makes
  // their relative order visible.
  std::vector<std::string>& log_;
};
using TProbeEdit = TProbe<TEdit>;
using TProbePanel = TProbe<TPanel>;

// Edit1, Edit2, then Panel1 holding Inner1 and Inner2, then Edit3.
class FocusTest : public vcltest::FormFixture {
 protected:
  // Creation order gives the tab order the tests expect, so the panel has to be made between Edit2
  // and Edit3.
  FocusTest() {
    edit1 = AddEdit(form.get(), "Edit1", 8);
    edit2 = AddEdit(form.get(), "Edit2", 36);
    panel = new TProbePanel(form.get(), log);
    panel->SetName("Panel1");
    panel->SetParent(form.get());
    panel->SetBounds(8, 64, 200, 70);
    inner1 = AddEdit(panel, "Inner1", 8);
    inner2 = AddEdit(panel, "Inner2", 36);
    edit3 = AddEdit(form.get(), "Edit3", 140);
    Start();
    // Starting the form focuses Edit1 and so enters it; that entry must not show up in the tests'
    // logs.
    log.clear();
  }

  // The form owns the edits even when the panel is their parent. The top is relative to the
  // parent, which is why 8 and 36 serve both the form and the panel.
  TProbeEdit* AddEdit(TWinControl* parent, const std::string& name, int top) {
    auto* e = new TProbeEdit(form.get(), log);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(8, top, 100, 21);
    return e;
  }

  std::vector<std::string> log;
  TProbeEdit *edit1, *edit2, *edit3, *inner1, *inner2;
  TProbePanel* panel;
};

TEST_F(FocusTest, ShowingFocusesTheFirstTabStop) {
  EXPECT_EQ(user->Focused(), edit1);
  EXPECT_TRUE(edit1->Focused());
  EXPECT_EQ(form->ActiveControl(), edit1);
}

TEST_F(FocusTest, TabWalksTheTabOrderThroughThePanel) {
  std::vector<std::string> order;
  // Five Tabs visit the other four edits and wrap round to Edit1. The panel is walked through but
  // never takes the focus itself.
  for (int i = 0; i < 5; ++i) {
    user->Tab();
    order.push_back(user->Focused()->Name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Edit2", "Inner1", "Inner2", "Edit3", "Edit1"}));
  user->ShiftTab();
  EXPECT_EQ(user->Focused(), edit3);
}

TEST_F(FocusTest, ExitComesBeforeEnterAndContainersAreEnteredAndLeft) {
  user->Focus(*inner1);
  user->Focus(*inner2);
  user->Focus(*edit2);
  // Going from Inner1 to Inner2 stays inside the panel, so the panel gets no message then. It is
  // entered before its child and left after it.
  EXPECT_EQ(
      log, (std::vector<std::string>{"exit Edit1", "enter Panel1", "enter Inner1", "exit Inner1",
                                     "enter Inner2", "exit Inner2", "exit Panel1", "enter Edit2"}));
}

TEST_F(FocusTest, TabOrderFollowsSetTabOrder) {
  edit2->SetTabOrder(0);
  // Moving Edit2 to place 0 pushes Edit1 down to 1.
  EXPECT_EQ(edit1->TabOrder(), 1);
  user->Focus(*edit2);
  user->Tab();
  EXPECT_EQ(user->Focused(), edit1);
}

TEST_F(FocusTest, DisabledHiddenAndNonTabStopControlsAreSkipped) {
  // Three different reasons to be skipped, one per control. With neither inner edit available, Tab
  // passes the whole panel.
  edit2->SetEnabled(false);
  inner1->SetVisible(false);
  inner2->SetTabStop(false);
  user->Tab();
  EXPECT_EQ(user->Focused(), edit3);
}

TEST_F(FocusTest, AnExitHandlerThatRaisesKeepsTheFocusAndTheErrorReachesTheApplication) {
  edit1->DuringExit = [] { throw EConvertError("'x' is not a valid number"); };
  user->Tab();
  EXPECT_EQ(user->Focused(), edit1);
  // No enter follows the failed exit, so the move is given up before the next control hears of it.
  EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1"}));
  EXPECT_EQ(user->Exceptions(),
            (std::vector<std::string>{"EConvertError: 'x' is not a valid number"}));
  // The message shown to the user gains a full stop; the recorded exception keeps its raw text.
  EXPECT_EQ(user->LastMessage(), "'x' is not a valid number.");
  // The next try sends CM_EXIT again.
  edit1->DuringExit = nullptr;
  user->Tab();
  EXPECT_EQ(user->Focused(), edit2);
}

TEST_F(FocusTest, RaisingExitPropagatesToSetFocusCallers) {
  edit1->DuringExit = [] { throw EInvalidOperation("no"); };
  // A direct call hands the exception to its caller, unlike the Tab above, where it ends up with
  // the application.
  EXPECT_THROW(edit2->SetFocus(), EInvalidOperation);
  EXPECT_EQ(form->FocusedControl(), edit1);
}

TEST_F(FocusTest, AControlThatRefocusesItselfDuringItsExitKeepsTheFocus) {
  edit1->DuringExit = [this] { edit1->SetFocus(); };
  user->Tab();
  EXPECT_EQ(user->Focused(), edit1);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1"}));  // no second enter
  // It still counts as entered: leaving later sends CM_EXIT again.
  edit1->DuringExit = nullptr;
  user->Focus(*edit3);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1", "exit Edit1", "enter Edit3"}));
}

TEST_F(FocusTest, AnExitHandlerMayRedirectTheFocus) {
  edit1->DuringExit = [this] { edit3->SetFocus(); };
  user->Focus(*inner1);
  EXPECT_EQ(user->Focused(), edit3);
  // The handler's choice replaces the original target, so neither Panel1 nor Inner1 is entered.
  EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1", "enter Edit3"}));
}

TEST_F(FocusTest, APanelPassingTheFocusOnInItsEnterIsFollowed) {
  // The panel is entered before the child that was asked for, so moving the focus here means
  // Inner1 is never entered.
  panel->OnEnter = [this](TObject*) { inner2->SetFocus(); };
  user->Focus(*inner1);
  EXPECT_EQ(user->Focused(), inner2);
  EXPECT_EQ(log, (std::vector<std::string>{"exit Edit1", "enter Panel1", "enter Inner2"}));
}

TEST_F(FocusTest, NextDlgCtlMovesForwardAndBack) {
  // With a last argument of 0 the first one gives the direction, 0 for next and 1 for previous.
  // With a last argument of 1 the first is the handle of the control to focus.
  form->Perform(WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(user->Focused(), edit2);
  form->Perform(WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(user->Focused(), edit1);
  SendMessage(form->Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit3->Handle()), 1);
  EXPECT_EQ(user->Focused(), edit3);
}

TEST_F(FocusTest, HidingOrDestroyingTheFocusedControlDropsItsFocusSilently) {
  user->Focus(*inner1);
  log.clear();
  panel->SetVisible(false);
  EXPECT_EQ(form->FocusedControl(), nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_THROW(inner2->SetFocus(), EInvalidOperation);
  panel->SetVisible(true);
  user->Focus(*inner2);
  // The form has to forget a deleted control, or it would keep a pointer to freed memory. With
  // nothing focused, Tab starts again at the first tab stop.
  delete inner2;
  EXPECT_EQ(form->FocusedControl(), nullptr);
  user->Tab();  // still works
  EXPECT_EQ(user->Focused(), edit1);
}

TEST_F(FocusTest, EnterWithADefaultButtonClicksIt) {
  auto* ok = new TButton(form.get());
  ok->SetParent(form.get());
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  int clicks = 0;
  ok->OnClick = [&clicks](TObject*) { ++clicks; };
  char32_t seen = 0;
  edit1->OnKeyPress = [&seen](TObject*, char32_t& key) { seen = key; };
  user->Press(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seen, 0U);  // the form took the key: no character
  EXPECT_EQ(form->ModalResult(), mrOk);
}

}  // namespace
