/*
 * Maps characters to keys and keys back to characters for a US layout, and looks for a control in
 * a live window tree. KeyChar asks KeyOfChar about punctuation, so the pairing of plain and
 * shifted signs is held in one table for both directions.
 */
#include "vcl/controls/Keyboard.h"

#include <string>

namespace vcl {

// A character that no range or table holds, such as a control code or an accented letter, falls
// through to the default VK_PACKET without Shift.
TKeyOfChar KeyOfChar(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return {static_cast<Word>('A' + (ch - U'a')), false};
  if (ch >= U'A' && ch <= U'Z') return {static_cast<Word>(ch), true};
  if (ch >= U'0' && ch <= U'9') return {static_cast<Word>(ch), false};
  // The position in the string is the digit: '%' is found at 5, which gives key '5' with Shift.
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

char32_t KeyChar(Word key, TShiftState shift) {
  if (shift.Contains(ssAlt)) return 0;
  const bool shifted = shift.Contains(ssShift);
  if (shift.Contains(ssCtrl)) {
    // Shift plays no part here: Ctrl+C and Ctrl+Shift+C both give 'C' - 'A' + 1 = 3.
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
  // Inverts KeyOfChar by trying each printable character: VK_OEM_2 with Shift stops at '?'. The
  // VK_OEM_1 bound keeps lower key codes out of the search.
  for (char32_t ch = 32; ch < 127; ++ch) {
    TKeyOfChar k = KeyOfChar(ch);
    if (k.Key == key && k.Shift == shifted && key >= VK_OEM_1) return ch;
  }
  return 0;
}

// Searches depth first, following only pointers reached from root, so root itself must be alive. A
// null control is not found.
bool IsOnForm(const TWinControl& root, const TControl* control) {
  if (&root == control) return true;
  for (int i = 0; i < root.ControlCount(); ++i) {
    TControl* child = root.Controls(i);
    if (child == control) return true;
    if (auto* win = dynamic_cast<TWinControl*>(child); win && IsOnForm(*win, control)) return true;
  }
  return false;
}

}  // namespace vcl
