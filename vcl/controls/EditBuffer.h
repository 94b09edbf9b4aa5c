// The text model of a single-line edit: UTF-8 text, caret and selection
// counted in code points, the caret stepping by grapheme cluster, and the
// platform edit's single-level undo; and the clipboard shortcuts every edit
// part shares.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

class TEditBuffer {
 public:
  const std::string& Text() const { return text_; }
  int Length() const { return length_; }
  // Replaces the text; the caret goes to the start and the undo is dropped.
  void SetText(const std::string& text);

  // ---- Caret and selection ----
  int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int SelLength() const { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
  int Caret() const { return caret_; }
  std::string SelText() const;
  // Selects [start, start + length), clamped to the text; the caret ends at
  // the far end.
  void Select(int start, int length);
  // SelStart := value with nothing selected; SelLength := value (a negative
  // one selects nothing) from SelStart.
  void SetSelStart(int value) { Select(value, 0); }
  void SetSelLength(int value) { Select(SelStart(), value < 0 ? 0 : value); }
  void SelectAll() { Select(0, length_); }
  // Moves the caret; with extend the selection's anchor stays.
  void MoveCaret(int position, bool extend);
  // The start of the word before / after the caret (Ctrl+Left / Ctrl+Right).
  int WordLeft() const;
  int WordRight() const;
  // The grapheme cluster boundary before / after a position (a base
  // character with its combining marks, a surrogate pair or an emoji
  // sequence is one step).
  int ClusterBefore(int position) const;
  int ClusterAfter(int position) const;
  // Byte offset of a position in Text() and the position of a byte offset.
  std::size_t ByteOffset(int position) const;
  int PositionOf(std::size_t byteOffset) const;

  // ---- Editing (each answers whether the text changed) ----
  // Puts text in place of the selection, cut to maxLength code points in
  // all (0: no limit). Consecutive typed characters form one undo step.
  bool ReplaceSelection(const std::string& text, int maxLength, bool typing = false);
  bool DeleteSelection();
  // Backspace: the selection, else the cluster before the caret.
  bool DeleteBackward();
  // Delete: the selection, else the cluster after the caret.
  bool DeleteForward();
  // Swaps the text with the state before the last change, so a second
  // Undo redoes it.
  bool Undo();
  bool CanUndo() const { return canUndo_; }
  void ClearUndo();

 private:
  struct TState {
    std::string Text;
    int Length = 0;
    int Anchor = 0;
    int Caret = 0;
  };
  TState Snapshot() const { return TState{text_, length_, anchor_, caret_}; }
  void Restore(const TState& state);
  // Records the undo state before a change (kept within a typing run).
  void BeginChange(bool typing);
  bool AllAscii() const { return text_.size() == static_cast<std::size_t>(length_); }

  std::string text_;
  int length_ = 0;
  int anchor_ = 0;
  int caret_ = 0;
  TState undo_;
  bool canUndo_ = false;
  bool typingRun_ = false;  // the last change was typing and the caret has not moved since
};

// The message (WM_COPY, WM_PASTE, WM_CUT, WM_UNDO) an edit sends itself for
// a shortcut, or 0: the characters 3, 22, 24 and 26 (Ctrl+C, V, X, Z), and
// the keys Shift+Delete (cut), Shift+Insert (paste) and Ctrl+Insert (copy).
unsigned ClipboardCharMessage(char32_t ch);
unsigned ClipboardKeyMessage(int key, bool shift, bool ctrl);

// Clipboard text as a single-line edit takes it: up to its first line break,
// each invalid UTF-8 sequence replaced by U+FFFD as typing replaces it.
std::string FirstLine(std::string_view text);

}  // namespace vcl
