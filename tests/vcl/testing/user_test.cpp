/*
 * Exercises the simulated user against real controls, and the application object's message loop,
 * timers, dialogs and exception handling. The fixture puts an edit and a self-repeating button on
 * a form, and the tests then drive them through the user. Time is virtual: timers fire when a test
 * holds, waits or advances the clock, so tick counts are exact. Application settings outlive a
 * test, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/Dialogs.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/controls/Windows.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/User.h"

using namespace vcl;

namespace {

// Logs mouse messages and repeats its click while held, like a spin button.
class TRepeatButton : public TButton {
 public:
  // The button owns the timer, so no delete is needed here. It starts disabled and runs only
  // between MouseDown and MouseUp.
  explicit TRepeatButton(TComponent* owner) : TButton(owner), timer_(new TTimer(this)) {
    timer_->SetEnabled(false);
    timer_->SetInterval(100);
    timer_->OnTimer = [this](TObject*) { Click(); };
  }
  std::vector<std::string> log;

 protected:
  // Logs before the inherited handler runs, so the log keeps the order in which the messages
  // arrived.
  void CMMouseEnter(TMessage& m) override {
    log.push_back("enter");
    TButton::CMMouseEnter(m);
  }
  void CMMouseLeave(TMessage& m) override {
    log.push_back("leave");
    TButton::CMMouseLeave(m);
  }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    timer_->SetEnabled(true);
    TButton::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    timer_->SetEnabled(false);
    TButton::MouseUp(button, shift, x, y);
  }

 private:
  TTimer* timer_;
};

// Adds its controls in the constructor and calls Start last. The form owns both controls, so the
// raw pointers below are valid only while the form lives.
class UserTest : public vcltest::FormFixture {
 protected:
  UserTest() {
    form->SetCaption("Main");
    edit = Add<TEdit>();
    button = Add<TRepeatButton>();
    button->SetTop(40);
    button->OnClick = [this](TObject*) { ++clicks; };
    Start();
  }

  TEdit* edit = nullptr;
  TRepeatButton* button = nullptr;
  int clicks = 0;
};

TEST_F(UserTest, ClickFocusesAndClicksDoubleClickAddsDblClick) {
  int doubles = 0;
  button->OnDblClick = [&doubles](TObject*) { ++doubles; };
  user->Click(*button);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(user->Focused(), button);
  // A double click raises OnClick once more and OnDblClick once: clicks goes from 1 to 2, not to
  // 3.
  user->DoubleClick(*button);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(doubles, 1);
  button->SetEnabled(false);
  // Clicking a disabled button is silently ignored, while clicking a hidden one raises.
  user->Click(*button);
  EXPECT_EQ(clicks, 2);
  button->SetVisible(false);
  EXPECT_THROW(user->Click(*button), EInvalidOperation);
}

TEST_F(UserTest, MouseMovesSendEnterAndLeave) {
  user->MoveMouseOnto(*button);
  user->MoveMouseOnto(*edit);
  user->MoveMouseOnto(*button);
  user->MoveMouseOff();
  EXPECT_EQ(button->log, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

TEST_F(UserTest, HoldingAButtonRunsItsTimerOnTheVirtualClock) {
  const auto start = Application.Clock();
  user->Hold(*button, 350);
  EXPECT_EQ(Application.Clock() - start, 350);
  // With a 100 ms interval, a 350 ms hold fires at 100, 200 and 300.
  EXPECT_EQ(clicks, 3 + 1);  // three repeats, then the click on release
  // MouseUp has stopped the timer, so a further second adds no clicks.
  user->Wait(1000);
  EXPECT_EQ(clicks, 4);
}

TEST_F(UserTest, SpaceClicksAFocusedButton) {
  user->Focus(*button);
  user->Press(VK_SPACE);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UserTest, BeepsAndMessageBoxesAreRecordedAndAnswered) {
  MessageBeep(0);
  EXPECT_EQ(user->Beeps(), 1);
  user->AnswerNextMessageBox(IDNO);
  EXPECT_EQ(MessageBox("Save changes?", "Confirm", MB_YESNO), IDNO);
  // The queued IDNO served only the previous box; this one has no prepared answer and gets mrYes.
  EXPECT_EQ(MessageDlg("Really?", mtConfirmation, {mbYes, mbNo}), mrYes);
  ASSERT_EQ(user->MessageBoxes().size(), 2u);
  EXPECT_EQ(user->MessageBoxes()[0].Caption, "Confirm");
  EXPECT_EQ(user->LastMessage(), "Really?");
}

TEST_F(UserTest, ModalFormsAreAnsweredByTheGivenHandler) {
  // Lives on the stack without an owner; its destructor frees the edit and the button it owns.
  TForm dialog(nullptr);
  dialog.SetCaption("Dialog");
  auto* name = new TEdit(&dialog);
  name->SetParent(&dialog);
  auto* ok = new TButton(&dialog);
  ok->SetParent(&dialog);
  ok->SetTop(30);
  ok->SetModalResult(mrOk);
  // Must be set before ShowModal, which does not return until the form is closed. The click on ok
  // closes it by way of its modal result.
  user->WhenModal([&](TCustomForm& shown) {
    EXPECT_EQ(&shown, &dialog);
    EXPECT_EQ(user->Focused(), name);
    user->Type("Ann");
    user->Click(*ok);
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(name->Text(), "Ann");
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(Screen.ActiveForm(), form.get());
  // Without an answer the modal form raises instead of waiting forever.
  EXPECT_THROW(dialog.ShowModal(), EInvalidOperation);
  // The form is hidden again even when ShowModal leaves by an exception.
  EXPECT_FALSE(dialog.Visible());
}

TEST_F(UserTest, TheDefaultMessageBoxIsAModalFormWithButtons) {
  // Setting a handler returns the previous one, which is kept so that the end of the test can
  // reinstall it.
  TMessageBoxHandler recording = SetMessageBoxHandler(nullptr);  // the real dialog
  user->WhenModal([&](TCustomForm& box) {
    EXPECT_EQ(box.Caption(), "Question");
    user->Press(VK_TAB);
    user->Press(VK_RETURN);  // the second button: Cancel
  });
  EXPECT_EQ(MessageBox("Go on?", "Question", MB_OKCANCEL), IDCANCEL);
  SetMessageBoxHandler(recording);
}

TEST_F(UserTest, EscapingExceptionsAreRecordedOrRethrown) {
  edit->OnChange = [](TObject*) { throw EConvertError("bad"); };
  user->Focus(*edit);
  user->Type("1");
  // The recorded entry is class name and message; the text shown to the user is the message alone
  // with a full stop added.
  EXPECT_EQ(user->Exceptions(), (std::vector<std::string>{"EConvertError: bad"}));
  EXPECT_EQ(user->LastMessage(), "bad.");
  Application.SetRethrowExceptions(true);
  EXPECT_THROW(user->Type("2"), EConvertError);
  Application.SetRethrowExceptions(false);
  std::string seen;
  Application.OnException = [&seen](TObject*, const std::exception& e) { seen = e.what(); };
  user->Type("3");
  // The handler holds a reference to the local string, so it is cleared before that string goes
  // out of scope.
  Application.OnException = nullptr;
  EXPECT_EQ(seen, "bad");
}

TEST_F(UserTest, PostedMessagesAndTimersRunInTheLoop) {
  Application.PostMessage(edit, WM_CHAR, 'q');
  // Posting only queues the message; the edit changes once ProcessMessages delivers it.
  EXPECT_EQ(edit->Text(), "");
  Application.ProcessMessages();
  EXPECT_EQ(edit->Text(), "q");
  std::vector<int> fired;
  int a = Application.SetTimer(30, [&fired] { fired.push_back(30); });
  int b = Application.SetTimer(50, [&fired] { fired.push_back(50); });
  Application.AdvanceClock(100);
  // Both callbacks refer to the local vector, so the timers must be gone before the test returns.
  Application.KillTimer(a);
  Application.KillTimer(b);
  // The 30 ms timer is due at 30, 60 and 90, the 50 ms one at 50 and 100. They fire in order of
  // due time, and a tick due exactly at the new clock value counts.
  EXPECT_EQ(fired, (std::vector<int>{30, 50, 30, 30, 50}));
}

}  // namespace

namespace {

TEST(ApplicationAlone, HandleExceptionNeverRaisesWithoutAUser) {
  // No simulated user: the default message box has no one to answer it.
  const std::size_t before = Application.HandledExceptions().size();
  try {
    throw EConvertError("lost");
  } catch (...) {
    // Called inside the catch block because it is given only a sender and has to take the
    // exception from the one being handled.
    EXPECT_NO_THROW(Application.HandleException(nullptr));
  }
  ASSERT_EQ(Application.HandledExceptions().size(), before + 1);
  EXPECT_EQ(Application.HandledExceptions().back(), "EConvertError: lost");
  EXPECT_EQ(MessageBox("Sure?", "Q", MB_YESNO), IDYES);
}

}  // namespace
