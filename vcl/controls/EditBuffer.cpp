/*
 * Edits a line of UTF-8 text whose caret, anchor and length count code points, while the string
 * itself is cut by byte offsets converted on demand. Insertions and deletions both end in
 * ReplaceSelection, which saves the old state for a single undo step before it touches the text.
 * Single-character deletions first stretch the selection over a whole grapheme cluster and then
 * delete that. Moving the caret or selecting ends a typing run, so the next typed character starts
 * a new undo step.
 */
#include "vcl/controls/EditBuffer.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>

#include "vcl/controls/Messages.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl {

namespace {
int CodePoints(const std::string& text) {
  return static_cast<int>(Utf8Length(text));
}

// Only space and tab separate words; punctuation belongs to the word it touches.
bool IsWordChar(char32_t c) {
  return c != U' ' && c != U'\t';
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

// Positions below zero count as zero. In "éa" position 1 is byte 2, because the first letter takes
// two bytes.
std::size_t TEditBuffer::ByteOffset(int position) const {
  const auto wanted = static_cast<std::size_t>(std::max(position, 0));
  // In a text of one-byte code points a position is its byte offset, so
  // typing into a long text costs nothing per character for this.
  if (AllAscii()) return std::min(wanted, text_.size());
  return Utf8ByteOffset(text_, wanted);
}

int TEditBuffer::PositionOf(std::size_t byteOffset) const {
  byteOffset = std::min(byteOffset, text_.size());
  if (AllAscii()) return static_cast<int>(byteOffset);
  return CodePoints(text_.substr(0, byteOffset));
}

namespace {
// The grapheme boundary before (forward: after) a byte offset of UTF-8 text.
std::size_t ClusterBoundary(const std::string& text, std::size_t offset, bool forward) {
  UErrorCode status = U_ZERO_ERROR;
  // Opened on the first call and kept, then pointed at the text of each call. If opening fails it
  // stays null and the code point fallback below serves instead.
  static UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
  // A UText over UTF-8 makes the iterator take and give byte offsets, so no UTF-16 copy or index
  // mapping is needed.
  UText* utext =
      utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status);
  std::int32_t found = UBRK_DONE;
  if (iterator && U_SUCCESS(status)) {
    ubrk_setUText(iterator, utext, &status);
    auto at = static_cast<std::int32_t>(offset);
    if (U_SUCCESS(status))
      found = forward ? ubrk_following(iterator, at) : ubrk_preceding(iterator, at);
  }
  utext_close(utext);
  if (found != UBRK_DONE) return static_cast<std::size_t>(found);
  // Without the break rules: the neighbouring code point.
  if (forward) {
    if (offset < text.size()) Utf8Next(text, offset);
    return offset;
  }
  // Steps back over continuation bytes (10xxxxxx) to the lead byte; the work is all in the
  // condition. In "aé" offset 3 passes byte 2 and stops at 1.
  while (offset > 0 && (static_cast<unsigned char>(text[--offset]) & 0xC0) == 0x80) {
  }
  return offset;
}
}  // namespace

// With "e" followed by a combining accent, position 2 gives 0, as both code points form one
// cluster.
int TEditBuffer::ClusterBefore(int position) const {
  position = std::clamp(position, 0, length_);
  if (position == 0) return 0;
  // An ASCII character before an ASCII character is a cluster of its own
  // (a carriage return before a line feed is not, but a line holds neither).
  if (AllAscii()) return position - 1;
  return PositionOf(ClusterBoundary(text_, ByteOffset(position), false));
}

int TEditBuffer::ClusterAfter(int position) const {
  position = std::clamp(position, 0, length_);
  if (position == length_) return length_;
  if (AllAscii()) return position + 1;
  return PositionOf(ClusterBoundary(text_, ByteOffset(position), true));
}

// Replacing the whole text also drops the undo state, so Undo cannot bring back the earlier text.
void TEditBuffer::SetText(const std::string& text) {
  text_ = text;
  length_ = CodePoints(text_);
  anchor_ = caret_ = 0;
  ClearUndo();
}

std::string TEditBuffer::SelText() const {
  std::size_t from = ByteOffset(SelStart());
  std::size_t to = ByteOffset(SelStart() + SelLength());
  return text_.substr(from, to - from);
}

// A negative length selects to the end, and the end is cut to the text: start 3 with length 10 in
// a text of 5 selects 3 to 5. The caret lands at the end of the selection.
void TEditBuffer::Select(int start, int length) {
  start = std::clamp(start, 0, length_);
  int end = std::clamp(length < 0 ? length_ : start + length, start, length_);
  anchor_ = start;
  caret_ = end;
  typingRun_ = false;
}

void TEditBuffer::MoveCaret(int position, bool extend) {
  caret_ = std::clamp(position, 0, length_);
  if (!extend) anchor_ = caret_;
  typingRun_ = false;
}

// Skips blanks first and then the word, so it stops at a word's start: in "ab cd " the caret goes
// from 6 to 3.
int TEditBuffer::WordLeft() const {
  int i = caret_;
  while (i > 0 && !IsWordChar(Utf8At(text_, static_cast<std::size_t>(i - 1)))) --i;
  while (i > 0 && IsWordChar(Utf8At(text_, static_cast<std::size_t>(i - 1)))) --i;
  return i;
}

// Takes the opposite order, word and then blanks, to reach the next word's start: in "ab cd" from
// 0 to 3.
int TEditBuffer::WordRight() const {
  int i = caret_;
  while (i < length_ && IsWordChar(Utf8At(text_, static_cast<std::size_t>(i)))) ++i;
  while (i < length_ && !IsWordChar(Utf8At(text_, static_cast<std::size_t>(i)))) ++i;
  return i;
}

// Must run before the text changes. Within a typing run the first snapshot stays, so one Undo
// removes all of "abc" typed in a row.
void TEditBuffer::BeginChange(bool typing) {
  if (!(typing && typingRun_)) {
    undo_ = Snapshot();
    canUndo_ = true;
  }
}

// A maxLength of 0 or less means no limit. The selection counts as free room: limit 5, length 5
// and 2 selected leave room for 2. With no room, selected text is still deleted; with nothing to
// insert or delete, the undo state stays untouched.
bool TEditBuffer::ReplaceSelection(const std::string& text, int maxLength, bool typing) {
  std::string inserted = text;
  int insertedLength = CodePoints(inserted);
  if (maxLength > 0) {
    int room = std::max(maxLength - (length_ - SelLength()), 0);
    if (insertedLength > room) {
      inserted = Utf8Substr(inserted, 0, static_cast<std::size_t>(room));
      insertedLength = room;
    }
  }
  if (inserted.empty() && SelLength() == 0) return false;
  // Typing over a selection starts a new undo step, which the characters typed after it then join.
  BeginChange(typing && SelLength() == 0);
  std::size_t from = ByteOffset(SelStart());
  std::size_t to = ByteOffset(SelStart() + SelLength());
  text_.replace(from, to - from, inserted);
  int caret = SelStart() + insertedLength;
  // Other text may join its neighbours into different code points; ASCII
  // never does.
  length_ = IsAscii(inserted) ? length_ - SelLength() + insertedLength : CodePoints(text_);
  // Comes after the length update, which still needs the old selection's length.
  anchor_ = caret_ = caret;
  typingRun_ = typing;
  return true;
}

bool TEditBuffer::DeleteSelection() {
  if (SelLength() == 0) return false;
  return ReplaceSelection(std::string(), 0);
}

// The anchor moves before the snapshot is taken, so Undo brings the removed cluster back selected.
bool TEditBuffer::DeleteBackward() {
  if (SelLength() > 0) return DeleteSelection();
  if (caret_ == 0) return false;
  anchor_ = ClusterBefore(caret_);
  return DeleteSelection();
}

bool TEditBuffer::DeleteForward() {
  if (SelLength() > 0) return DeleteSelection();
  if (caret_ >= length_) return false;
  anchor_ = ClusterAfter(caret_);
  return DeleteSelection();
}

void TEditBuffer::Restore(const TState& state) {
  text_ = state.Text;
  length_ = state.Length;
  anchor_ = state.Anchor;
  caret_ = state.Caret;
}

// Swaps the current and saved states, so a second Undo redoes the change. The result tells whether
// the text differs, not whether the caret moved.
bool TEditBuffer::Undo() {
  if (!canUndo_) return false;
  TState current = Snapshot();
  bool changed = current.Text != undo_.Text;
  Restore(undo_);
  undo_ = current;
  typingRun_ = false;
  return changed;
}

void TEditBuffer::ClearUndo() {
  undo_ = TState{};
  canUndo_ = false;
  typingRun_ = false;
}

// Ctrl with a letter produces the letter's place in the alphabet, so C gives 3 and V gives 22. 0
// means the character is no clipboard or undo command.
unsigned ClipboardCharMessage(char32_t ch) {
  switch (ch) {
    case 3:
      return WM_COPY;
    case 22:
      return WM_PASTE;
    case 24:
      return WM_CUT;
    case 26:
      return WM_UNDO;
    default:
      return 0;
  }
}

// Shift wins over Ctrl for Insert. Delete without Shift answers 0 and is left to the caller.
unsigned ClipboardKeyMessage(int key, bool shift, bool ctrl) {
  if (key == VK_DELETE) return shift ? WM_CUT : 0;
  if (key == VK_INSERT) return shift ? WM_PASTE : ctrl ? WM_COPY : 0;
  return 0;
}

// Without a line break the whole text is kept; a break at the very start gives an empty line.
std::string FirstLine(std::string_view text) {
  return Utf8Encode(Utf8Decode(text.substr(0, text.find_first_of("\r\n"))));
}

}  // namespace vcl
