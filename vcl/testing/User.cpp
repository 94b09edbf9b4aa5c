#include "vcl/testing/User.h"

#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl::testing {

namespace {

struct TKeyOf {
  Word Key = VK_PACKET;
  bool Shift = false;
};

// The US keyboard key that types an ASCII character.
TKeyOf KeyOf(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return {static_cast<Word>('A' + (ch - U'a')), false};
  if (ch >= U'A' && ch <= U'Z') return {static_cast<Word>(ch), true};
  if (ch >= U'0' && ch <= U'9') return {static_cast<Word>(ch), false};
  static const std::u32string shiftedDigits = U")!@#$%^&*(";
  if (auto i = shiftedDigits.find(ch); i != std::u32string::npos)
    return {static_cast<Word>('0' + i), true};
  struct TOem {
    char32_t Plain, Shifted;
    Word Key;
  };
  static const TOem oem[] = {
      {U';', U':', VK_OEM_1},     {U'=', U'+', VK_OEM_PLUS},   {U',', U'<', VK_OEM_COMMA},
      {U'-', U'_', VK_OEM_MINUS}, {U'.', U'>', VK_OEM_PERIOD}, {U'/', U'?', VK_OEM_2},
      {U'`', U'~', VK_OEM_3},     {U'[', U'{', VK_OEM_4},      {U'\\', U'|', VK_OEM_5},
      {U']', U'}', VK_OEM_6},     {U'\'', U'"', VK_OEM_7},
  };
  for (const TOem& k : oem) {
    if (ch == k.Plain) return {k.Key, false};
    if (ch == k.Shifted) return {k.Key, true};
  }
  if (ch == U' ') return {VK_SPACE, false};
  return {};
}

// The character a key makes with modifiers, 0 for none.
char32_t CharOf(Word key, TShiftState shift) {
  if (shift.Contains(ssAlt)) return 0;
  const bool shifted = shift.Contains(ssShift);
  if (shift.Contains(ssCtrl)) {
    if (key >= 'A' && key <= 'Z') return static_cast<char32_t>(key - 'A' + 1);
    switch (key) {
      case VK_OEM_4:
        return 27;
      case VK_OEM_5:
        return 28;
      case VK_OEM_6:
        return 29;
      case VK_BACK:
        return 127;
      case VK_RETURN:
        return 10;
      case VK_SPACE:
        return U' ';
      default:
        return 0;
    }
  }
  switch (key) {
    case VK_BACK:
      return 8;
    case VK_TAB:
      return 9;
    case VK_RETURN:
      return 13;
    case VK_ESCAPE:
      return 27;
    case VK_SPACE:
      return U' ';
    case VK_MULTIPLY:
      return U'*';
    case VK_ADD:
      return U'+';
    case VK_SUBTRACT:
      return U'-';
    case VK_DECIMAL:
      return U'.';
    case VK_DIVIDE:
      return U'/';
    default:
      break;
  }
  if (key >= 'A' && key <= 'Z') return shifted ? key : key - 'A' + U'a';
  if (key >= '0' && key <= '9') return shifted ? U")!@#$%^&*("[key - '0'] : key;
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return U'0' + (key - VK_NUMPAD0);
  for (char32_t ch = 32; ch < 127; ++ch) {
    TKeyOf k = KeyOf(ch);
    if (k.Key == key && k.Shift == shifted && key >= VK_OEM_1) return ch;
  }
  return 0;
}

// Whether control still lies on form (no stale pointer is dereferenced).
bool IsOnForm(const TWinControl* root, const TControl* control) {
  if (root == control) return true;
  for (int i = 0; i < root->ControlCount(); ++i) {
    TControl* child = root->Controls(i);
    if (child == control) return true;
    if (auto* win = dynamic_cast<TWinControl*>(child); win && IsOnForm(win, control)) return true;
  }
  return false;
}

int FirstButtonOf(unsigned flags) {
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
    auto handler = std::move(modalHandlers_.front());
    modalHandlers_.pop_front();
    handler(modal);
  });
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
  if (exceptionsAtStart_ >= all.size()) return {};
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(exceptionsAtStart_),
                                  all.end());
}

void TUser::Act(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    Application.HandleException(nullptr);
  }
  Application.ProcessMessages();
}

void TUser::Focus(TWinControl& control) {
  Act([&control] { control.SetFocus(); });
}

void TUser::KeyStroke(Word key, TShiftState shift, char32_t ch) {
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
    TWinControl* target = form.KeyTarget();
    if (!form.KeyboardKeyDown(key, shift)) return;
    if (alt && !ctrl) {
      // Alt with a character key: the form's accelerators.
      if (char32_t accel = CharOf(key, shift - ssAlt)) form.KeyboardSysChar(accel);
      return;
    }
    if (ch == 0) return;
    // The character goes to the window that took the key down.
    if (!IsOnForm(&form, target)) return;
    target->Perform(WM_CHAR, ch, 0);
  });
  Act([&] { form.KeyboardKeyUp(key, shift); });
  auto release = [&](bool on, Word vk, TShiftStateItem item) {
    if (!on) return;
    held -= item;
    Act([&] { form.KeyboardKeyUp(vk, held); });
  };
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
    TKeyOf key = KeyOf(ch);
    TShiftState shift;
    if (key.Shift) shift += ssShift;
    KeyStroke(key.Key, shift, ch);
  }
}

void TUser::Press(Word key, TShiftState shift) {
  KeyStroke(key, shift, CharOf(key, shift));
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
  Act([&] { SendMouse(control, WM_LBUTTONDOWN, x, y, {ssLeft}); });
  Act([&] { SendMouse(control, WM_LBUTTONUP, x, y); });
}

void TUser::DoubleClick(TControl& control) {
  const int x = control.Width() / 2, y = control.Height() / 2;
  Click(control, x, y);
  Act([&] { SendMouse(control, WM_LBUTTONDBLCLK, x, y, {ssLeft, ssDouble}); });
  Act([&] { SendMouse(control, WM_LBUTTONUP, x, y); });
}

void TUser::Hold(TControl& control, int ms) {
  const int x = control.Width() / 2, y = control.Height() / 2;
  MoveMouseOnto(control);
  Act([&] { SendMouse(control, WM_LBUTTONDOWN, x, y, {ssLeft}); });
  Wait(ms);
  Act([&] { SendMouse(control, WM_LBUTTONUP, x, y); });
}

void TUser::Choose(TCustomComboBox& combo, int index) {
  if (!combo.DroppedDown()) Click(combo, combo.Width() - 4, combo.Height() / 2);
  Act([&] { combo.ChooseListItem(index); });
}

void TUser::Wait(int ms) {
  Act([ms] { Application.AdvanceClock(ms); });
}

}  // namespace vcl::testing
