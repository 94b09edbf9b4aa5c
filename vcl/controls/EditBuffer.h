// The text model of a single-line edit: UTF-8 text, caret and selection
// counted in code points, and the platform edit's single-level undo.
#pragma once

#include <string>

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
  // Moves the caret; with extend the selection's anchor stays.
  void MoveCaret(int position, bool extend);
  // The start of the word before / after the caret (Ctrl+Left / Ctrl+Right).
  int WordLeft() const;
  int WordRight() const;

  // ---- Editing (each answers whether the text changed) ----
  // Puts text in place of the selection, cut to maxLength code points in
  // all (0: no limit). Consecutive typed characters form one undo step.
  bool ReplaceSelection(const std::string& text, int maxLength, bool typing = false);
  bool DeleteSelection();
  // Backspace: the selection, else the code point before the caret.
  bool DeleteBackward();
  // Delete: the selection, else the code point after the caret.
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
  std::size_t ByteOffset(int position) const;

  std::string text_;
  int length_ = 0;
  int anchor_ = 0;
  int caret_ = 0;
  TState undo_;
  bool canUndo_ = false;
  bool typingRun_ = false;  // the last change was typing and the caret has not moved since
};

}  // namespace vcl
