// The data-aware custom edit driven by a person: loading, null handling,
// keys, the exit chain, binding and read-only behaviour.
#include <string>
#include <vector>

#include "EditFixture.h"
#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Windows.h"

using namespace vcl;
using lyrdata::testing::EditFixture;

namespace lyrdata {
namespace {

// Drives bound edits through simulated keys, focus moves and pastes, then compares three places:
// the control's text, the dataset's state and the field's value. Typed text stays pending in the
// control until an exit or a post writes it to the field, so the tests look at the field both
// before and after that step. StartWithTwoEdits supplies the bound name and code edits on the
// first record, where they read Alice and A1. Tests that need other bindings add their own edits
// and, when they use keys, call StartUser afterwards. Handlers that throw stand in for a dataset
// that refuses a change.
class CustomEditTest : public EditFixture {};

TEST_F(CustomEditTest, FollowsTheRecordAndShowsNullAsTheNullText) {
  StartWithTwoEdits();
  EXPECT_EQ(name->Text(), "Alice");
  data->Next();
  EXPECT_TRUE(name->IsNull());
  EXPECT_EQ(name->Text(), "(null)");
  // The current record is null, so the new null text must appear at once, without a reload by the
  // test.
  name->SetNullStr("<none>");
  EXPECT_EQ(name->Text(), "<none>");
  name->SetBlankWhenNull(true);
  EXPECT_EQ(name->Text(), "");
  data->Next();
  EXPECT_FALSE(name->IsNull());
  EXPECT_EQ(name->Text(), "Carol");
  EXPECT_TRUE(code->IsNull());
  EXPECT_EQ(code->Text(), "(null)");  // BlankWhenNull is per control
}

TEST_F(CustomEditTest, TypingEntersEditModeAndTabWritesTheTextBack) {
  name = AddEdit("NameEdit", "Name", 0);
  code = AddEdit("CodeEdit", "Code", 1);
  std::vector<std::string> events;
  name->OnEnter = [&](TObject*) { events.push_back("enter"); };
  name->OnExit = [&](TObject*) { events.push_back("exit"); };
  StartUser();
  user->Focus(*name);
  EXPECT_TRUE(name->FocusState());
  EXPECT_EQ(data->State(), dsBrowse);
  // The caret goes behind the loaded text first, so that typing appends: Alice plus ne gives
  // Alicene.
  user->Press(VK_END);
  user->Type("ne");
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(name->Text(), "Alicene");
  EXPECT_EQ(NameField()->AsString(), "Alice");  // not written before the exit
  user->Tab();
  EXPECT_EQ(user->Focused(), code);
  EXPECT_FALSE(name->FocusState());
  EXPECT_EQ(NameField()->AsString(), "Alicene");
  data->Post();
  EXPECT_EQ(NameField()->AsString(), "Alicene");
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(user->Beeps(), 0);
}

TEST_F(CustomEditTest, FocusedControlLoadsTheEditTextOthersTheDisplayText) {
  auto* qtyField = dynamic_cast<TIntegerField*>(data->FieldByName("Qty"));
  ASSERT_NE(qtyField, nullptr);
  qtyField->SetDisplayFormat("0 pcs");
  auto* qty = AddEdit("QtyEdit", "Qty", 0);
  code = AddEdit("CodeEdit", "Code", 1);
  EXPECT_EQ(qty->Text(), "3 pcs");
  StartUser();
  user->Focus(*qty);
  // The focused edit shows the bare 7 on the last record; without the focus the format would give
  // 7 pcs.
  data->Last();
  EXPECT_EQ(qty->Text(), "7");
  // Selecting everything first makes 12 replace the 7 instead of being inserted beside it.
  user->Press('A', {ssCtrl});
  user->Type("12");
  user->Tab();
  EXPECT_EQ(qtyField->AsInteger(), 12);
  data->Post();
  // The focus has moved on by now, so returning to the first record brings the formatted text
  // back.
  data->First();
  EXPECT_EQ(qty->Text(), "3 pcs");
}

TEST_F(CustomEditTest, BrowsingWindowRefusesKeysThatDoNotEnterEditMode) {
  StartWithTwoEdits();
  user->Focus(*name);
  EXPECT_TRUE(name->WindowReadOnly());
  user->Press(VK_LEFT);  // caret keys work and change nothing
  EXPECT_EQ(data->State(), dsBrowse);
  user->Press(VK_DELETE);  // Delete enters edit mode first, then deletes
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_FALSE(name->WindowReadOnly());
  // Cancelling drops the deletion, reloads the field and makes the window refuse changes again.
  data->Cancel();
  EXPECT_TRUE(name->WindowReadOnly());
  EXPECT_EQ(name->Text(), "Alice");
}

TEST_F(CustomEditTest, TypingOverNullReplacesTheWholeNullText) {
  StartWithTwoEdits();
  data->Next();
  user->Focus(*name);
  user->Press(VK_END);  // caret after the null text: the typed key still replaces it all
  user->Type("Zoe");
  EXPECT_FALSE(name->IsNull());
  EXPECT_EQ(name->Text(), "Zoe");
  user->Tab();
  EXPECT_EQ(NameField()->AsString(), "Zoe");
}

TEST_F(CustomEditTest, CtrlNOnAnOptionalFieldClearsItAndTheNullTextIsNeverSaved) {
  StartWithTwoEdits();
  int nulls = 0;
  name->OnNull = [&](TObject*) { ++nulls; };
  user->Focus(*name);
  user->Press('N', {ssCtrl});
  EXPECT_EQ(nulls, 1);
  EXPECT_TRUE(name->IsNull());
  EXPECT_TRUE(name->Modified());
  EXPECT_EQ(name->Text(), "(null)");
  EXPECT_EQ(data->State(), dsEdit);
  // Unlike typed text, null reaches the field at the key press and does not wait for the exit.
  EXPECT_TRUE(NameField()->IsNull());
  // Leaving the control is the risky step: the visible (null) must not be written to the field as
  // ordinary text.
  user->Tab();
  data->Post();
  EXPECT_TRUE(NameField()->IsNull()) << NameField()->AsString();
}

TEST_F(CustomEditTest, CtrlNOnARequiredFieldKeepsTheValueButStillFiresOnNull) {
  StartWithTwoEdits();
  CodeField()->SetRequired(true);
  int nulls = 0;
  code->OnNull = [&](TObject*) { ++nulls; };
  user->Focus(*code);
  user->Press('N', {ssCtrl});
  EXPECT_EQ(nulls, 1);
  // The required field refuses null, so both the state and the value stay, although the handler
  // was called.
  EXPECT_FALSE(code->IsNull());
  EXPECT_EQ(CodeField()->AsString(), "A1");
  EXPECT_EQ(code->Text(), "A1");

  // A required field that holds null: the control leaves the null state.
  data->Last();
  EXPECT_TRUE(code->IsNull());
  // With the field already null, the same key clears the control's null state, and the handler
  // count rises from 1 to 2.
  user->Press('N', {ssCtrl});
  EXPECT_EQ(nulls, 2);
  EXPECT_FALSE(code->IsNull());
}

TEST_F(CustomEditTest, CtrlNWithoutAllowKbdNullPassesTheKeyOn) {
  StartWithTwoEdits();
  name->SetAllowKbdNull(false);
  std::u32string pressed;
  name->OnKeyPress = [&](TObject*, char32_t& key) { pressed += key; };
  user->Focus(*name);
  user->Press('N', {ssCtrl});
  // Ctrl+N arrives as character 14, hexadecimal 0e, because N is the fourteenth letter.
  EXPECT_EQ(pressed, U"\x0e");
  EXPECT_FALSE(name->IsNull());
  EXPECT_EQ(name->Text(), "Alice");
  EXPECT_EQ(user->Beeps(), 0);
}

TEST_F(CustomEditTest, NullThatCannotBeWrittenIsNotShownAndCostsABeep) {
  StartWithTwoEdits();
  // Throwing here stops the dataset from entering edit mode, so the null has nowhere to go.
  data->BeforeEdit = [](TDataSet*) { throw EDatabaseError("Record locked by another user"); };
  int nulls = 0;
  name->OnNull = [&](TObject*) { ++nulls; };
  user->Focus(*name);
  user->Press('N', {ssCtrl});
  EXPECT_FALSE(name->IsNull());
  EXPECT_EQ(name->Text(), "Alice");
  EXPECT_EQ(NameField()->AsString(), "Alice");
  EXPECT_EQ(user->Beeps(), 1);
  // OnNull fires even though the null was refused, so a handler cannot take the call as proof that
  // the field is now null.
  EXPECT_EQ(nulls, 1);
  // The control turns the exception into the beep; it does not travel on to the application.
  EXPECT_TRUE(user->Exceptions().empty());
}

// Without a field the null state is the control's own; the window stays
// read-only, as nothing could take a typed value.
TEST_F(CustomEditTest, SetNullWithoutAFieldShowsTheNullText) {
  auto* loose = new TQEVLYRDbEdit(form.get());
  loose->SetParent(form.get());
  StartUser();
  loose->SetNull(true);
  EXPECT_TRUE(loose->IsNull());
  EXPECT_EQ(loose->Text(), "(null)");
  user->Focus(*loose);
  user->Type("x");
  // The key ends the null state although the window takes no character, so the null text stays
  // visible while IsNull is already false.
  EXPECT_FALSE(loose->IsNull());
  EXPECT_EQ(loose->Text(), "(null)");
  // Clearing the state first makes the later SetNull(true) a real change from not null to null.
  loose->SetNull(false);
  loose->SetDataField("Missing");  // a name that does not resolve: still no field
  loose->SetDataSource(source);
  EXPECT_EQ(loose->Field(), nullptr);
  EXPECT_NO_THROW(loose->SetNull(true));
  EXPECT_EQ(loose->Text(), "(null)");
}

TEST_F(CustomEditTest, EscUndoesTheLastEditOrReloadsTheField) {
  StartWithTwoEdits();
  std::u32string pressed;
  name->OnKeyPress = [&](TObject*, char32_t& key) { pressed += key; };
  user->Focus(*name);
  user->Press(VK_END);
  user->Type("x");
  // With undo switched on, Esc takes back the x, and the key handler receives character 0 in place
  // of Esc.
  user->Press(VK_ESCAPE);
  EXPECT_EQ(name->Text(), "Alice");
  // The zero is added as a separate character because a string built from a literal pointer would
  // stop at it.
  EXPECT_EQ(pressed, std::u32string(U"x") + char32_t{0});

  // With the switch off, Esc reloads the field instead: Alice returns with its 5 characters
  // selected, and the dataset stays in edit mode.
  lyrcore::QEVESCAsUndo = false;
  pressed.clear();
  user->Type("yz");
  user->Press(VK_ESCAPE);
  EXPECT_EQ(name->Text(), "Alice");
  EXPECT_EQ(name->SelLength(), 5);
  EXPECT_EQ(pressed, U"yz\x1b");  // the handler saw Esc; the window did not
  EXPECT_EQ(data->State(), dsEdit);
}

TEST_F(CustomEditTest, EnterAndArrowsMoveTheFocusWhenTheSwitchesAreOn) {
  StartWithTwoEdits();
  std::u32string pressed;
  name->OnKeyPress = [&](TObject*, char32_t& key) { pressed += key; };
  user->Focus(*name);
  user->Press(VK_RETURN);
  EXPECT_EQ(user->Focused(), code);
  // The handler sees a single zero character, which shows that Enter was used up by the focus
  // move.
  EXPECT_EQ(pressed, std::u32string(1, char32_t{0}));
  user->Press(VK_UP);
  EXPECT_EQ(user->Focused(), name);
  user->Press(VK_DOWN, {ssShift});  // a modifier keeps the focus
  EXPECT_EQ(user->Focused(), name);
  user->Press(VK_DOWN);
  EXPECT_EQ(user->Focused(), code);

  // Both switches are turned off with the controls already running, so they must take effect at
  // the next key press.
  lyrcore::QEVArrowsAsTab = false;
  lyrcore::QEVEnterAsTab = false;
  user->Press(VK_UP);
  EXPECT_EQ(user->Focused(), code);
  user->Focus(*name);
  pressed.clear();
  user->Press(VK_RETURN);
  EXPECT_EQ(user->Focused(), name);
  EXPECT_EQ(pressed, U"\r");
}

TEST_F(CustomEditTest, PasteOverNullReplacesTheNullText) {
  StartWithTwoEdits();
  data->Next();
  user->Focus(*name);
  // The caret stands before the null text here, so a plain insertion would give Pat(null).
  user->Press(VK_HOME);
  user->Paste("Pat");
  EXPECT_FALSE(name->IsNull());
  EXPECT_EQ(name->Text(), "Pat");
  EXPECT_EQ(data->State(), dsEdit);
  user->Tab();
  EXPECT_EQ(NameField()->AsString(), "Pat");
}

TEST_F(CustomEditTest, ReadOnlyControlDropsPasteAndCutButUndoStillEntersEditMode) {
  StartWithTwoEdits();
  name->SetReadOnly(true);
  user->Focus(*name);
  user->Paste("Pat");
  user->Press('X', {ssCtrl});
  user->Type("q");
  EXPECT_EQ(name->Text(), "Alice");
  EXPECT_EQ(data->State(), dsBrowse);  // a read-only link never enters edit mode
  EXPECT_FALSE(name->DataLink()->IsModified());
  name->SetReadOnly(false);
  // Edit followed by Cancel leaves the dataset browsing, so the edit mode seen after Ctrl+Z can
  // come only from that key.
  data->Edit();
  data->Cancel();
  user->Press('Z', {ssCtrl});
  EXPECT_EQ(data->State(), dsEdit);
}

// ---- The exit chain --------------------------------------------------------------

TEST_F(CustomEditTest, WriteBackThatFailsOnceIsRetriedAndSucceeds) {
  StartWithTwoEdits();
  int failures = 1;
  NameField()->OnValidate = [&](TField*) {
    // The counter is tested before it drops: the first call sees 1 and throws, the retry sees 0
    // and passes.
    if (failures-- > 0) throw EDatabaseError("Busy");
  };
  int exits = 0;
  name->OnExit = [&](TObject*) { ++exits; };
  user->Focus(*name);
  user->Press(VK_END);
  user->Type("!");
  user->Tab();
  EXPECT_EQ(NameField()->AsString(), "Alice!");
  // One Tab covers both attempts, and OnExit fires once, after the write has succeeded.
  EXPECT_EQ(user->Focused(), code);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(user->Exceptions().empty());
}

TEST_F(CustomEditTest, WriteBackThatFailsTwiceKeepsTheFocusAndReachesTheApplication) {
  StartWithTwoEdits();
  NameField()->OnValidate = [](TField* field) {
    // The rule looks at the value, so the retry with the same text fails as well and the exit is
    // given up.
    if (field->AsString().find('!') != std::string::npos) throw EDatabaseError("No shouting");
  };
  int exits = 0;
  name->OnExit = [&](TObject*) { ++exits; };
  user->Focus(*name);
  user->Press(VK_END);
  user->Type("!");
  user->Tab();
  EXPECT_EQ(user->Focused(), name);
  EXPECT_TRUE(name->FocusState());
  EXPECT_EQ(exits, 0);
  // All 6 characters of Alice! are selected, which is why typing Alicia below replaces the text
  // without any deletion.
  EXPECT_EQ(name->SelLength(), 6);
  ASSERT_EQ(user->Exceptions().size(), 1u);
  EXPECT_NE(user->Exceptions()[0].find("No shouting"), std::string::npos);
  // The refused value is rolled back in the field, while the control keeps the focus for another
  // try.
  EXPECT_EQ(NameField()->AsString(), "Alice");

  user->Type("Alicia");  // the user mends the text: the next exit goes through
  user->Tab();
  EXPECT_EQ(user->Focused(), code);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(NameField()->AsString(), "Alicia");
}

TEST_F(CustomEditTest, PostRejectedByBeforePostKeepsTheTypedValue) {
  StartWithTwoEdits();
  bool reject = true;
  data->BeforePost = [&](TDataSet*) {
    if (reject) throw EDatabaseError("Not today");
  };
  user->Focus(*name);
  user->Press(VK_END);
  user->Type("x");
  EXPECT_THROW(data->Post(), EDatabaseError);  // posting writes the pending text first
  EXPECT_EQ(data->State(), dsEdit);
  // The text was written to the field before BeforePost threw, so the rejection stops the post but
  // not the write.
  EXPECT_EQ(NameField()->AsString(), "Alicex");
  EXPECT_EQ(name->Text(), "Alicex");
  // The failed post must leave the caret at the end; otherwise y would not land behind Alicex.
  user->Type("y");
  user->Tab();
  reject = false;
  data->Post();
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(NameField()->AsString(), "Alicexy");
}

// ---- Binding ---------------------------------------------------------------------

TEST_F(CustomEditTest, MaxLengthThatRepeatsTheFieldSizeIsDropped) {
  // The edit starts without a field name, so the first limit has no field size to be compared
  // with.
  name = AddEdit("NameEdit", "", 0);
  name->SetMaxLength(20);
  name->SetDataField("Name");
  EXPECT_EQ(name->MaxLength(), 20);  // tested against the field named before
  // The limit of 20 equals the size of Name, the field being left, so it counts as a repeat and
  // becomes 0.
  name->SetDataField("Code");
  EXPECT_EQ(name->MaxLength(), 0);  // the Name field had size 20

  name->SetMaxLength(10);
  data->Close();
  data->Open();
  EXPECT_EQ(name->MaxLength(), 0);  // opening: Code has size 10
  // A limit of 5 differs from the size of Code, so it survives closing and opening.
  name->SetMaxLength(5);
  data->Close();
  data->Open();
  EXPECT_EQ(name->MaxLength(), 5);
}

TEST_F(CustomEditTest, FreeingTheDataSourceUnbindsTheControl) {
  StartWithTwoEdits();
  delete source;
  // The form's edits must let go of the source by themselves; the pointer is cleared so that
  // nothing uses the deleted object through it.
  source = nullptr;
  EXPECT_EQ(name->GetDataSource(), nullptr);
  EXPECT_EQ(name->Field(), nullptr);
  EXPECT_EQ(name->Text(), "");
}

TEST_F(CustomEditTest, ContainersFindTheLinkThroughCmGetDataLink) {
  StartWithTwoEdits();
  // The message result is a plain integer that carries the link's address, hence the cast back to
  // a pointer.
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(name->Perform(CM_GETDATALINK)), name->DataLink());
  EXPECT_EQ(name->DataLink()->Control(), name);
}

TEST_F(CustomEditTest, DataSetActionsReachTheDatasetThroughTheLink) {
  StartWithTwoEdits();
  auto* post = new TDataSetPost(form.get());
  user->Focus(*name);
  user->Press(VK_END);
  user->Type("z");
  // The update comes first and enables the action from the dataset's state; the execution then
  // posts.
  EXPECT_TRUE(name->UpdateAction(post));
  EXPECT_TRUE(post->Enabled());
  EXPECT_TRUE(name->ExecuteAction(post));  // posting writes the pending text first
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(NameField()->AsString(), "Alicez");
}

TEST_F(CustomEditTest, ReadOnlyLeavesTheTabOrderWhenTheSwitchIsOn) {
  StartWithTwoEdits();
  name->SetReadOnly(true);
  EXPECT_TRUE(name->TabStop());
  // The switch is turned on while the control is writable, so the next SetReadOnly(true) is the
  // call that removes the tab stop.
  name->SetReadOnly(false);
  lyrcore::QEVNoTabStopOnReadOnly = true;
  name->SetReadOnly(true);
  EXPECT_FALSE(name->TabStop());
  EXPECT_TRUE(name->DataLink()->ReadOnly());
  name->SetReadOnly(false);
  // Making the control writable again must give back the tab stop that read-only took away.
  EXPECT_TRUE(name->TabStop());
}

TEST_F(CustomEditTest, AlignmentGoesIntoTheWindowStyle) {
  StartWithTwoEdits();
  EXPECT_EQ(name->Handle()->Style & (ES_RIGHT | ES_CENTER | ES_MULTILINE), 0u);
  name->SetAlignment(taRightJustify);
  // Right alignment brings the multiline style with it, which the left-aligned edit above did not
  // have.
  EXPECT_EQ(name->Handle()->Style & (ES_RIGHT | ES_MULTILINE), ES_RIGHT | ES_MULTILINE);
  name->SetAlignment(taCenter);
  EXPECT_EQ(name->Handle()->Style & (ES_RIGHT | ES_CENTER), ES_CENTER);
  name->SetReadOnly(true);
  name->SetAlignment(taLeftJustify);
  // Changing the alignment must not lose the read-only style set just before.
  EXPECT_NE(name->Handle()->Style & ES_READONLY, 0u);
}

TEST_F(CustomEditTest, InTheDesignerAControlWithoutFieldShowsItsName) {
  name = AddEdit("NameEdit", "", 0);
  name->SetDesigning(true);
  // The direct call makes the control work out its text again after the designer flag has changed.
  name->DataChange(nullptr);
  EXPECT_EQ(name->Text(), "NameEdit");
  name->SetDesigning(false);
  name->DataChange(nullptr);
  EXPECT_EQ(name->Text(), "");
}

TEST_F(CustomEditTest, VersionIsFixed) {
  StartWithTwoEdits();
  name->SetVersion("9.9");
  // The setter accepts the call without an error, but the value does not change.
  EXPECT_EQ(name->GetVersion(), "1.5.0");
}

}  // namespace
}  // namespace lyrdata
