/*
 * Checks an edit control by typing and pressing keys as a user would, then reading back its text,
 * selection, caret, clipboard and a count of change events. The fixture makes two edits, starts
 * the form and focuses the first, so keys go there until a test moves the focus. Small subclasses
 * log the clipboard messages or alter the window style. The clipboard is shared, so tests that
 * check its contents first put known text there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/User.h"

using namespace vcl;
using vcl::testing::TUser;

namespace {

class EditTest : public vcltest::FormFixture {
 protected:
  EditTest() {
    edit = Add<TEdit>(8, 8, 121, 21);
    edit->OnChange = [this](TObject*) { ++changes; };
    other = Add<TEdit>(8, 40, 121, 21);
    Start();
    user->Focus(*edit);
  }

  TEdit* edit = nullptr;
  TEdit* other = nullptr;
  int changes = 0;
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndCountsCodePoints) {
  user->Type("ab");
  user->Press(VK_LEFT);
  user->Type("ö€");
  EXPECT_EQ(edit->Text(), "aö€b");
  // Three code points stand before the caret, "a", "ö" and "€", although they take 1 + 2 + 3 = 6
  // bytes in UTF-8.
  EXPECT_EQ(edit->CaretPos(), 3);
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(changes, 4);  // once per character
}

TEST_F(EditTest, TypingReplacesTheSelection) {
  edit->SetText("hello world");
  edit->SetSelStart(6);
  edit->SetSelLength(5);
  user->Type("there");
  EXPECT_EQ(edit->Text(), "hello there");
  user->Press(VK_HOME, {ssShift});  // selects back from the caret at the end
  EXPECT_EQ(edit->SelLength(), 11);
  user->Type("x");
  EXPECT_EQ(edit->Text(), "x");
}

TEST_F(EditTest, BackspaceAndDeleteRemoveOneCodePointOrTheSelection) {
  // "ñ" takes two bytes in UTF-8, so a Backspace that removed one byte would leave a broken
  // character behind.
  user->Type("añb");
  user->Press(VK_BACK);
  EXPECT_EQ(edit->Text(), "añ");
  user->Press(VK_BACK);
  EXPECT_EQ(edit->Text(), "a");
  user->Press(VK_HOME);
  user->Press(VK_DELETE);
  EXPECT_EQ(edit->Text(), "");
  user->Press(VK_BACK);  // nothing left: no change
  // Three typed characters, two Backspaces and one Delete make 6; the last Backspace finds an
  // empty text and adds none.
  EXPECT_EQ(changes, 6);
}

TEST_F(EditTest, UndoTakesBackTheTypingRunAndASecondUndoRedoesIt) {
  edit->SetText("12");
  // With "12" selected, the typing also deletes text, so one undo has to remove three typed
  // characters and bring the replaced selection back.
  edit->SelectAll();
  user->Type("345");
  user->Press('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "12");
  user->Press('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "345");
  // Setting the text drops the undo.
  edit->SetText("new");
  EXPECT_FALSE(edit->CanUndo());
}

TEST_F(EditTest, PasteCutAndCopyGoThroughTheClipboard) {
  user->Paste("one\ntwo");  // a single-line edit stops at the line break
  EXPECT_EQ(edit->Text(), "one");
  edit->SelectAll();
  user->Press('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(Clipboard().AsText(), "one");
  // The clipboard still holds "one" from the cut, and the caret ends up behind each pasted text,
  // so two pastes give "oneone".
  user->Press(VK_INSERT, {ssShift});
  user->Press(VK_INSERT, {ssShift});
  EXPECT_EQ(edit->Text(), "oneone");
  edit->SetSelStart(0);
  edit->SetSelLength(3);
  user->Press(VK_DELETE, {ssShift});
  EXPECT_EQ(edit->Text(), "one");
}

// Records which clipboard messages reach the control's handlers.
class TLoggingEdit : public TEdit {
 public:
  using TEdit::TEdit;
  // Handlers append their word before calling the base, so a message is recorded even when the
  // base has nothing to copy or undo.
  std::string log;

 protected:
  void WMPaste(TMessage& m) override {
    log += "paste ";
    TEdit::WMPaste(m);
  }
  void WMCut(TMessage& m) override {
    log += "cut ";
    TEdit::WMCut(m);
  }
  void WMCopy(TMessage& m) override {
    log += "copy ";
    TEdit::WMCopy(m);
  }
  void WMUndo(TMessage& m) override {
    log += "undo ";
    TEdit::WMUndo(m);
  }
};

TEST_F(EditTest, ClipboardShortcutsReachTheMessageHandlers) {
  auto* logging = Add<TLoggingEdit>();
  // The fixture has focused its own edit, so without this the keys would miss the logging one.
  user->Focus(*logging);
  // The expected log follows the order of this table: four Ctrl+letter keys, then the three Insert
  // and Delete forms. A new row needs its word at the same place in the log.
  const struct {
    Word key;
    TShiftState shift;
  } shortcuts[] = {{'C', {ssCtrl}},       {'V', {ssCtrl}},       {'X', {ssCtrl}},
                   {'Z', {ssCtrl}},       {VK_INSERT, {ssCtrl}}, {VK_INSERT, {ssShift}},
                   {VK_DELETE, {ssShift}}};
  for (const auto& s : shortcuts) user->Press(s.key, s.shift);
  EXPECT_EQ(logging->log, "copy paste cut undo copy paste cut ");
}

TEST_F(EditTest, WindowReadOnlyRefusesChangesButNotTheCaret) {
  edit->SetText("abc");
  edit->SetReadOnly(true);
  // The SetText above already fired OnChange; counting from zero here makes the final 0 speak for
  // the refused keys alone.
  changes = 0;
  Clipboard().SetAsText("zz");
  user->Press(VK_END);
  user->Type("d");
  user->Press(VK_BACK);
  user->Press('V', {ssCtrl});
  // Selects all three characters, so the cut that follows has something to take and is refused
  // because of the read-only state, not for lack of a selection.
  user->Press(VK_HOME, {ssShift});
  user->Press('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(edit->SelLength(), 3);  // the caret moved and selected
  user->Press('C', {ssCtrl});
  // Copying still works when read-only: "zz" is replaced by the selected text.
  EXPECT_EQ(Clipboard().AsText(), "abc");
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(edit->Modified());
}

TEST_F(EditTest, RecreatingTheWindowKeepsTextSelectionAndReadOnlyStyle) {
  user->Type("keep");
  edit->SetSelStart(1);
  edit->SetSelLength(2);
  edit->SetReadOnly(true);
  // Confirms that the bit is set before the window is recreated, so the check after it shows the
  // bit surviving.
  ASSERT_TRUE(edit->Handle()->Style & ES_READONLY);
  edit->RecreateWnd();
  EXPECT_TRUE(edit->Handle()->Style & ES_READONLY);
  EXPECT_TRUE(edit->WindowReadOnly());
  EXPECT_EQ(edit->Text(), "keep");
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_EQ(edit->SelLength(), 2);
  edit->SetReadOnly(false);
  user->Type("x");
  // The kept selection covers "ee" of "keep", so typing over it leaves "k" + "x" + "p". This shows
  // that the selection works in the new window and isn't just reported.
  EXPECT_EQ(edit->Text(), "kxp");
}

TEST_F(EditTest, ChangeFiresOncePerTextChange) {
  edit->SetText("a");
  edit->SetText("a");  // same text: nothing
  edit->SetText("b");
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(edit->Modified());
  edit->Clear();
  edit->Clear();
  // The first Clear empties "b" and counts; the second finds the text already empty.
  EXPECT_EQ(changes, 3);
  user->Press(VK_LEFT);  // caret moves change nothing
  EXPECT_EQ(changes, 3);
}

TEST_F(EditTest, MaxLengthLimitsWhatTheUserEntersNotWhatTheProgramSets) {
  edit->SetMaxLength(3);
  user->Type("12345");
  EXPECT_EQ(edit->Text(), "123");
  // The edit is full at three characters, but the paste replaces the selection, which makes room
  // for three new ones: "abcdef" is cut to "abc".
  edit->SelectAll();
  user->Paste("abcdef");
  EXPECT_EQ(edit->Text(), "abc");
  edit->SetText("long text");
  EXPECT_EQ(edit->Text(), "long text");
}

TEST_F(EditTest, CharCaseConvertsTypedAndExistingText) {
  edit->SetText("Straße");
  edit->SetCharCase(ecUpperCase);
  // Upper case can be longer than the original: "ß" becomes "SS", so six code points turn into
  // seven. A conversion that maps one character to one would fail here.
  EXPECT_EQ(edit->Text(), "STRASSE");
  edit->Clear();
  user->Type("äb");
  EXPECT_EQ(edit->Text(), "ÄB");
}

TEST_F(EditTest, PasswordCharBlocksCopyAndCut) {
  edit->SetPasswordChar(U'*');
  user->Type("secret");
  // A known text in the clipboard shows that neither key wrote to it, and the selection below
  // ensures there was something to copy.
  Clipboard().SetAsText("before");
  edit->SelectAll();
  user->Press('C', {ssCtrl});
  user->Press('X', {ssCtrl});
  EXPECT_EQ(Clipboard().AsText(), "before");
  EXPECT_EQ(edit->Text(), "secret");
}

TEST_F(EditTest, AutoSelectSelectsAllOnKeyboardEntryOnly) {
  other->SetText("value");
  user->Tab();
  ASSERT_EQ(user->Focused(), other);
  EXPECT_EQ(other->SelLength(), 5);
  user->Focus(*edit);
  other->SetSelStart(0);
  user->Click(*other, 100, 10);  // a click places the caret instead
  EXPECT_EQ(other->SelLength(), 0);
  // The click at x 100 is past the end of the five characters, so the caret goes behind the last
  // one.
  EXPECT_EQ(other->CaretPos(), 5);
}

TEST_F(EditTest, KeyHandlersCanSwallowKeys) {
  // The key is passed by reference: 0 drops the character and another value replaces it. "axa"
  // therefore becomes "b", nothing, "b".
  edit->OnKeyPress = [](TObject*, char32_t& key) {
    if (key == U'x') key = 0;
    if (key == U'a') key = U'b';
  };
  Word downSeen = 0;
  edit->OnKeyDown = [&downSeen](TObject*, Word& key, TShiftState) {
    downSeen = key;
    if (key == VK_DELETE) key = 0;
  };
  user->Type("axa");
  EXPECT_EQ(edit->Text(), "bb");
  // Moves the caret in front of "bb", where a Delete that was not swallowed would remove a
  // character.
  user->Press(VK_HOME);
  user->Press(VK_DELETE);
  EXPECT_EQ(downSeen, VK_DELETE);
  EXPECT_EQ(edit->Text(), "bb");
  // A key zeroed in OnKeyDown still makes its character, as on the platform.
  edit->OnKeyDown = [](TObject*, Word& key, TShiftState) { key = 0; };
  edit->OnKeyPress = nullptr;
  user->Type("c");
  EXPECT_EQ(edit->Text(), "cbb");
}

TEST_F(EditTest, ControlCharactersReachKeyPressAsTheKeyboardSendsThem) {
  std::u32string seen;
  // Zeroing the key after recording it keeps the edit from acting on the character.
  edit->OnKeyPress = [&seen](TObject*, char32_t& key) {
    seen += key;
    key = 0;
  };
  user->Press(VK_BACK);
  user->Press(VK_RETURN);
  user->Press('N', {ssCtrl});
  user->Press('V', {ssCtrl});
  user->Press('X', {ssCtrl});
  user->Press(VK_ESCAPE);
  // Ctrl with a letter sends the letter's place in the alphabet: N is 14, V is 22, X is 24.
  // Backspace, Enter and Escape send 8, 13 and 27.
  EXPECT_EQ(seen, (std::u32string{8, 13, 14, 22, 24, 27}));
}

}  // namespace

namespace {

// Right alignment as a numeric edit asks for it.
class TRightEdit : public TEdit {
 public:
  using TEdit::TEdit;

 protected:
  // The base fills in the parameters first and the bits are added to its result. With them the
  // edit keeps Enter for itself, where a plain edit leaves it to the form's default button.
  void CreateParams(TCreateParams& params) override {
    TEdit::CreateParams(params);
    params.Style |= ES_RIGHT | ES_MULTILINE;
  }
};

TEST(RightAlignedEdit, TakesEnterItselfAndDrawsItsTextOnTheRight) {
  TForm form(nullptr);
  auto* edit = new TRightEdit(&form);
  edit->SetParent(&form);
  edit->SetText("1");
  // Fixed colours let the pixel count below treat whatever is not white as ink.
  edit->SetColor(clWhite);
  edit->Font()->SetColor(clBlack);
  auto* ok = new TButton(&form);
  ok->SetParent(&form);
  ok->SetTop(40);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&clicks](TObject*) { ++clicks; };
  char32_t seen = 0;
  edit->OnKeyPress = [&seen](TObject*, char32_t& key) { seen = key; };
  TUser user(form);
  user.Press(VK_RETURN);
  EXPECT_EQ(seen, 13U);
  EXPECT_EQ(clicks, 0);
  user.Tab();  // Tab still leaves it
  EXPECT_EQ(user.Focused(), ok);
  const TBitmap& raster = form.Bitmap();
  int leftInk = 0, rightInk = 0;
  // Stays 2 pixels inside the edit, so its border is not counted as ink. The split at x 60 is
  // about the middle of the edit, and a lone "1" aligned right must leave the left half blank.
  for (int y = 2; y < 19; ++y)
    for (int x = 2; x < 119; ++x)
      if (raster.Pixel(x, y) != clWhite) (x < 60 ? leftInk : rightInk)++;
  EXPECT_EQ(leftInk, 0);
  EXPECT_GT(rightInk, 0);
}

}  // namespace
