/*
 * Plays keyboard and mouse input into forms and keeps what came back. The constructor hooks the
 * message box handler and the modal driver, and the destructor puts the earlier ones back, so
 * users whose lifetimes overlap must end in reverse order. Input runs in steps through Act, which
 * passes exceptions to Application and then processes pending messages, so each step sees the
 * effects of the one before. Keys go to the form that is active when the stroke starts, mouse
 * messages straight to the given control.
 */
#include "vcl/testing/User.h"

#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Keyboard.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl::testing {

namespace {

int FirstButtonOf(unsigned flags) {
  // The mask keeps the button set and drops the icon and default-button flags, so a box whose
  // default is its second button still gets the first one's answer.
  switch (flags & 0x0F) {
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    default:
      return IDOK;
  }
}

}  // namespace

// The beep count and the exception list are running totals, so their values at the start are kept
// and later subtracted or skipped.
TUser::TUser(TCustomForm& form)
    : form_(form),
      beepsAtStart_(BeepCount()),
      exceptionsAtStart_(Application.HandledExceptions().size()) {
  previousBoxHandler_ = SetMessageBoxHandler(
      [this](const TMessageBoxRequest& request) { return AnswerFor(request); });
  previousDriver_ = Application.ModalDriver();
  Application.SetModalDriver([this](TCustomForm& modal) {
    if (modalHandlers_.empty())
      throw EInvalidOperation("The simulated user has no answer for the modal form \"" +
                              modal.Caption() + "\" (see WhenModal)");
    // The handler leaves the queue before it runs, so a second modal form opened from inside it
    // takes the next handler, not the same one.
    auto handler = std::move(modalHandlers_.front());
    modalHandlers_.pop_front();
    handler(modal);
  });
  // Show comes after the hooks are in place, so a message box or modal form raised while showing
  // is already answered.
  Act([this] { form_.Show(); });
}

TUser::~TUser() {
  SetMessageBoxHandler(std::move(previousBoxHandler_));
  Application.SetModalDriver(std::move(previousDriver_));
  Application.SetMouseControl(nullptr);
}

int TUser::AnswerFor(const TMessageBoxRequest& request) {
  boxes_.push_back(request);
  if (answers_.empty()) return FirstButtonOf(request.Flags);
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void TUser::WhenModal(std::function<void(TCustomForm& form)> handler) {
  modalHandlers_.push_back(std::move(handler));
}

TCustomForm& TUser::Form() const {
  // While a modal form is active this returns it, so typing inside a WhenModal handler reaches
  // that form.
  TCustomForm* active = Screen.ActiveForm();
  return active ? *active : form_;
}

TWinControl* TUser::Focused() const {
  return Form().FocusedControl();
}

int TUser::Beeps() const {
  return BeepCount() - beepsAtStart_;
}

std::vector<std::string> TUser::Exceptions() const {
  const auto& all = Application.HandledExceptions();
  // The list may have become shorter than it was at the start; without this test the range would
  // begin past its end.
  if (exceptionsAtStart_ >= all.size()) return {};
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(exceptionsAtStart_),
                                  all.end());
}

void TUser::Act(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    // The call has to stay inside the catch block, where the current exception can still be
    // examined or rethrown.
    Application.HandleException(nullptr);
  }
  Application.ProcessMessages();
}

void TUser::Focus(TWinControl& control) {
  Act([&control] { control.SetFocus(); });
}

void TUser::KeyStroke(Word key, TShiftState shift, char32_t ch) {
  // The form is looked up once, so the key up and the modifier releases go to the form that got
  // the key down, even if the key activates another one.
  TCustomForm& form = Form();
  const bool shifted = shift.Contains(ssShift), ctrl = shift.Contains(ssCtrl),
             alt = shift.Contains(ssAlt);
  // Modifiers go down one by one, each adding to the shift state.
  TShiftState held;
  auto modifier = [&](bool on, Word vk, TShiftStateItem item) {
    if (!on) return;
    held += item;
    Act([&] { form.KeyboardKeyDown(vk, held); });
  };
  modifier(ctrl, VK_CONTROL, ssCtrl);
  modifier(alt, VK_MENU, ssAlt);
  modifier(shifted, VK_SHIFT, ssShift);
  Act([&] {
    // The target is read before the key down, whose handlers may move the focus.
    TWinControl* target = form.KeyTarget();
    // A false result drops the character as well, but the key up below is still sent.
    if (!form.KeyboardKeyDown(key, shift)) return;
    // Ctrl+Alt does not count as an accelerator and goes on to the character step.
    if (alt && !ctrl) {
      // Alt with a character key: the form's accelerators.
      if (char32_t accel = KeyChar(key, shift - ssAlt)) form.KeyboardSysChar(accel);
      return;
    }
    if (ch == 0) return;
    // The character goes to the window that took the key down.
    if (!IsOnForm(form, target)) return;
    target->Perform(WM_CHAR, ch, 0);
  });
  Act([&] { form.KeyboardKeyUp(key, shift); });
  auto release = [&](bool on, Word vk, TShiftStateItem item) {
    if (!on) return;
    held -= item;
    Act([&] { form.KeyboardKeyUp(vk, held); });
  };
  // Release order mirrors the press order: Ctrl+Shift+key goes Ctrl, Shift, key, then Shift up,
  // Ctrl up. Each modifier has already left held when its own key up is sent.
  release(shifted, VK_SHIFT, ssShift);
  release(alt, VK_MENU, ssAlt);
  release(ctrl, VK_CONTROL, ssCtrl);
}

void TUser::Type(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t ch = Utf8Next(text, pos);
    switch (ch) {
      case U'\n':
      case U'\r':
        // Both line-break characters press Enter, so "\r\n" presses it twice.
        Press(VK_RETURN);
        continue;
      case U'\t':
        Press(VK_TAB);
        continue;
      case U'\b':
        Press(VK_BACK);
        continue;
      default:
        break;
    }
    TKeyOfChar key = KeyOfChar(ch);
    TShiftState shift;
    if (key.Shift) shift += ssShift;
    // The decoded character is passed on directly, not derived from the key as Press does, so one
    // without a key of its own still arrives intact.
    KeyStroke(key.Key, shift, ch);
  }
}

void TUser::Press(Word key, TShiftState shift) {
  KeyStroke(key, shift, KeyChar(key, shift));
}

void TUser::Paste(std::string_view text) {
  Clipboard().SetAsText(std::string(text));
  Press('V', {ssCtrl});
}

void TUser::CheckShowing(const TControl& control) const {
  if (!control.IsShowing())
    throw EInvalidOperation("The simulated user cannot reach the hidden control " + control.Name());
}

void TUser::SendMouse(TControl& control, unsigned msg, int x, int y, TShiftState shift) {
  // A disabled control (or one on a disabled parent) gets no mouse input.
  for (const TControl* c = &control; c; c = c->Parent())
    if (!c->Enabled()) return;
  control.Perform(msg, static_cast<WPARAM>(shift.Bits()), MakePointLParam(x, y));
}

void TUser::MoveMouseOnto(TControl& control) {
  // This check runs outside Act, so its exception goes straight to the caller and not to
  // Application.HandleException.
  CheckShowing(control);
  Act([&control] {
    Application.SetMouseControl(&control);
    control.Perform(WM_MOUSEMOVE, 0, MakePointLParam(control.Width() / 2, control.Height() / 2));
  });
}

void TUser::MoveMouseOff() {
  Act([] { Application.SetMouseControl(nullptr); });
}

void TUser::Click(TControl& control) {
  Click(control, control.Width() / 2, control.Height() / 2);
}

void TUser::Click(TControl& control, int x, int y) {
  MoveMouseOnto(control);
  // Down and up are separate steps, so pending messages run between them; the control must still
  // exist for the second.
  Act([&] { SendMouse(control, WM_LBUTTONDOWN, x, y, {ssLeft}); });
  Act([&] { SendMouse(control, WM_LBUTTONUP, x, y); });
}

void TUser::DoubleClick(TControl& control) {
  const int x = control.Width() / 2, y = control.Height() / 2;
  Click(control, x, y);
  // The double-click message takes the place of a second button down: the control sees down, up,
  // double-click, up.
  Act([&] { SendMouse(control, WM_LBUTTONDBLCLK, x, y, {ssLeft, ssDouble}); });
  Act([&] { SendMouse(control, WM_LBUTTONUP, x, y); });
}

void TUser::Hold(TControl& control, int ms) {
  const int x = control.Width() / 2, y = control.Height() / 2;
  MoveMouseOnto(control);
  Act([&] { SendMouse(control, WM_LBUTTONDOWN, x, y, {ssLeft}); });
  // The clock advances between down and up, so timers started by the press fire while the button
  // is held.
  Wait(ms);
  Act([&] { SendMouse(control, WM_LBUTTONUP, x, y); });
}

void TUser::ClickTab(TTabSheet& sheet) {
  TPageControl* pages = sheet.PageControl();
  // A sheet without a page control gets an empty rectangle, so the test below throws before pages
  // is dereferenced.
  const TRect tab = pages ? pages->TabRect(sheet.PageIndex()) : TRect{};
  if (tab.IsEmpty()) throw EInvalidOperation("Tab sheet " + sheet.Name() + " has no visible tab");
  Click(*pages, (tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
}

void TUser::Choose(TCustomComboBox& combo, int index) {
  // An open list is not clicked again. The click lands 4 pixels inside the right edge, and the
  // item is then picked by index, without mouse coordinates.
  if (!combo.DroppedDown()) Click(combo, combo.Width() - 4, combo.Height() / 2);
  Act([&] { combo.ChooseListItem(index); });
}

void TUser::Wait(int ms) {
  Act([ms] { Application.AdvanceClock(ms); });
}

}  // namespace vcl::testing
