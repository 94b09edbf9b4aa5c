// A simulated user: drives forms through the same message paths a keyboard
// and a mouse take, and records what a person would see (beeps, message
// boxes, errors).
//
//   TUser user(*form);
//   user.Focus(*edit1);
//   user.Type("12.5");
//   user.Press(VK_TAB);
//   EXPECT_EQ(user.Beeps(), 0);
//
// An exception that escapes a handler during an action goes to
// Application.HandleException, as in the message loop; with
// Application.SetRethrowExceptions(true) it reaches the test instead. The
// user records message boxes (answering each with the next queued answer,
// else its first button) and answers modal forms with the handlers given to
// WhenModal. Everything is restored when the user goes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/controls/ComCtrls.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

namespace vcl::testing {

class TUser {
 public:
  // Shows and activates the form.
  explicit TUser(TCustomForm& form);
  ~TUser();
  TUser(const TUser&) = delete;
  TUser& operator=(const TUser&) = delete;

  // ---- Keyboard ----
  // Focuses a control (as SetFocus does).
  void Focus(TWinControl& control);
  // Types text: per code point the key down, the character and the key up
  // (Shift around shifted characters; "\n" presses Enter, "\t" Tab, "\b"
  // Backspace). Characters without a key of their own come as VK_PACKET.
  void Type(std::string_view text);
  // Presses and releases a key with modifiers: the modifiers go down first
  // and up last, and the key makes the character a keyboard makes (Ctrl+V
  // is 22, Ctrl+N 14, Enter 13, Esc 27 ...; none with Alt).
  void Press(Word key, TShiftState shift = {});
  void Tab() { Press(VK_TAB); }
  void ShiftTab() { Press(VK_TAB, {ssShift}); }
  // Puts text on the clipboard and presses Ctrl+V.
  void Paste(std::string_view text);

  // ---- Mouse ----
  // Moves the mouse onto the control, presses and releases the left button
  // at (x, y) in its coordinates (its centre by default). Clicking a
  // disabled control does nothing; an invisible one raises EInvalidOperation.
  void Click(TControl& control);
  void Click(TControl& control, int x, int y);
  void DoubleClick(TControl& control);
  // Holds the left button down on the control for ms of virtual time.
  void Hold(TControl& control, int ms);
  void MoveMouseOnto(TControl& control);
  void MoveMouseOff();
  // Clicks the tab of a page control's sheet (raises EInvalidOperation for a
  // sheet without a visible tab).
  void ClickTab(TTabSheet& sheet);
  // Opens a combo box's list and clicks its item.
  void Choose(TCustomComboBox& combo, int index);

  // Lets ms of virtual time pass (timers fire).
  void Wait(int ms);

  // ---- What the user saw ----
  int Beeps() const;
  const std::vector<TMessageBoxRequest>& MessageBoxes() const { return boxes_; }
  // The text of the last message box, "" when none came.
  std::string LastMessage() const { return boxes_.empty() ? std::string() : boxes_.back().Text; }
  // The answer to the next message box (IDOK, IDCANCEL, IDYES ...).
  void AnswerNextMessageBox(int answer) { answers_.push_back(answer); }
  // "ClassName: message" of each exception handled during this user's actions.
  std::vector<std::string> Exceptions() const;
  // The next modal form shown is handed to handler, which must close it
  // (set ModalResult, click a button).
  void WhenModal(std::function<void(TCustomForm& form)> handler);

  // The active form, and the control that has the focus there.
  TCustomForm& Form() const;
  TWinControl* Focused() const;

 private:
  // Runs an action as the message loop would: exceptions to the handler,
  // then pending messages and painting.
  void Act(const std::function<void()>& action);
  void KeyStroke(Word key, TShiftState shift, char32_t ch);
  void SendMouse(TControl& control, unsigned msg, int x, int y, TShiftState shift = {});
  int AnswerFor(const TMessageBoxRequest& request);
  void CheckShowing(const TControl& control) const;

  TCustomForm& form_;
  int beepsAtStart_;
  std::size_t exceptionsAtStart_;
  std::vector<TMessageBoxRequest> boxes_;
  std::deque<int> answers_;
  std::deque<std::function<void(TCustomForm&)>> modalHandlers_;
  TMessageBoxHandler previousBoxHandler_;
  TApplication::TModalDriver previousDriver_;
};

}  // namespace vcl::testing
