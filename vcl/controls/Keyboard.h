// The US keyboard both input paths share (the simulated user and a real
// keyboard): which key types a character, which character a key makes.
#pragma once

#include "vcl/controls/Controls.h"

namespace vcl {

struct TKeyOfChar {
  Word Key = VK_PACKET;  // VK_PACKET: no key of its own
  bool Shift = false;
};

// The key (and whether Shift) that types an ASCII character on a US keyboard.
TKeyOfChar KeyOfChar(char32_t ch);

// The character a key makes with modifiers (Ctrl+V is 22, Enter 13, Esc 27
// ...), 0 for none; Alt makes none.
char32_t KeyChar(Word key, TShiftState shift);

// Whether control still lies on root's tree; the pointer is compared only,
// never followed, so a control destroyed meanwhile is safely "not there".
bool IsOnForm(const TWinControl& root, const TControl* control);

}  // namespace vcl
