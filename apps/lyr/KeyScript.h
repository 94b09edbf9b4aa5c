// Key scripts: what a person does at a form, one action per line.
//
//   # a comment (a line whose first non-blank character is #)
//   focus NAME          click NAME       doubleclick NAME
//   press NAME MS       (hold the mouse button MS ms)
//                       NAME.CHILD: a composite's inner control by the property holding it
//   type TEXT           paste TEXT       (TEXT: the rest of the line after one blank)
//   key KEY             Tab, Shift+Tab, Enter, Esc, Backspace, Delete, Insert,
//                       Up, Down, Left, Right, Home, End, PageUp, PageDown,
//                       Space, F1..F12, a letter or digit; with Ctrl+, Shift+, Alt+
//   set NAME.PROP VALUE a published property, VALUE as a form file writes it
//   first, next, prior, last, edit, insert, append, post, cancel, delete [DATASET]
//
// Verbs and key names are case-insensitive.
#pragma once

#include <string>
#include <vector>

#include "vcl/controls/Controls.h"

namespace lyr {

struct TScriptAction {
  enum class TKind { Focus, Click, DoubleClick, Press, Type, Paste, Key, Set, DataSet };
  int Line = 0;
  TKind Kind = TKind::Type;
  std::string Verb;      // as written, lower case
  std::string Name;      // the component (Focus, clicks, Press, Set; DataSet: optional)
  std::string Text;      // Type and Paste: the text; Set: the value
  std::string Property;  // Set: the property path
  int Ms = 0;            // Press: how long the button is held
  vcl::Word Key = 0;
  vcl::TShiftState Shift;
};

// Parses a whole script before anything runs; raises EUsageError naming the
// line of the first unknown action, key or malformed argument.
std::vector<TScriptAction> ParseKeyScript(const std::string& text, const std::string& fileName);

// "Ctrl+Shift+Tab" as a key and modifiers; false for an unknown name.
bool ParseKeyName(const std::string& name, vcl::Word& key, vcl::TShiftState& shift);

}  // namespace lyr
