// The data-aware combo box: loading, writing back, keys, read-only and
// focus, driven through the simulated user.
#include <string>
#include <vector>

#include "ComboFixture.h"
#include "lyrcore/QEVGlobals.h"

using namespace vcl;
using lyrdata::testing::ComboFixture;

namespace lyrdata {
namespace {

// Binds one combo box listing Apple, Banana and Cherry to the Fruit field, whose first record
// holds "banana", and checks how selection, field and dataset state follow one another. Most tests
// act through the simulated user or move the dataset, then read the item index, the field and
// whether the dataset went from browse to edit. The OnChange handler logs into a shared list,
// which separates real choices from mere reloads. Tests without the fixture cover a new, unbound
// control, and a counting subclass covers how often the items are loaded.
class DbComboBoxTest : public ComboFixture {
 protected:
  void SetUp() override {
    ComboFixture::SetUp();
    // The handler reads the member combo, which is still null while AddFruitCombo runs, so this
    // set-up relies on no change event firing while the combo box is created and bound.
    combo = AddFruitCombo([this](TQEVDBComboBox& c) {
      c.OnChange = [this](TObject*) { events.push_back("change " + combo->Text()); };
    });
  }
  TField* Fruit() const { return FieldOf("Fruit"); }

  TQEVDBComboBox* combo = nullptr;
  std::vector<std::string> events;
};

TEST(ComboBoxDefaults, NewComboBoxIsNarrowOwnerDrawnAndTakesTheGlobalColours) {
  lyrcore::ResetQEVGlobals();
  // Set before the combo box is created, because the constructor is what takes over the global
  // colour. The reset at the end keeps yellow from reaching later tests.
  lyrcore::QEVCBListColor = clYellow;
  TForm form(nullptr);
  auto* combo = new TQEVDBComboBox(&form);
  EXPECT_EQ(combo->Width(), 81);
  EXPECT_EQ(combo->Style(), csOwnerDrawVariable);
  EXPECT_EQ(combo->ItemHeight(), 15);
  EXPECT_FALSE(combo->GetReadOnly());
  EXPECT_FALSE(combo->GetFlat());
  EXPECT_FALSE(combo->GetItemIndexChange());
  EXPECT_EQ(combo->GetColorList(), clYellow);
  EXPECT_EQ(combo->GetColorHighlight(), TColor{255});
  EXPECT_EQ(combo->GetColorFontHighlight(), clHighlightText);
  EXPECT_EQ(combo->GetColorRO(), TColor{13417909});
  EXPECT_EQ(combo->GetVersion(), "1.5.0");
  lyrcore::ResetQEVGlobals();
}

TEST_F(DbComboBoxTest, LoadsByCaseInsensitiveLookupAndWritesOnlyWhatTheUserChose) {
  EXPECT_EQ(combo->ItemIndex(), 1);  // "banana" finds Banana
  EXPECT_EQ(data->State(), dsBrowse);
  StartUser();
  user->Focus(*combo);
  user->Tab();  // untouched: the stored spelling stays
  // Posting an edited record is the moment at which a careless control would write its shown item,
  // Banana, over the stored "banana".
  data->Edit();
  data->Post();
  EXPECT_EQ(Fruit()->AsString(), "banana");

  user->Focus(*combo);
  user->Press(VK_DOWN);
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(combo->Text(), "Cherry");
  user->Tab();
  EXPECT_EQ(Fruit()->AsString(), "Cherry");
  // Exactly one event: neither loading the record nor passing through the combo box with Tab
  // counted as a change.
  EXPECT_EQ(events, std::vector<std::string>{"change Cherry"});
}

TEST_F(DbComboBoxTest, AValueThatIsNoItemShowsAsItIsIsReportedOnceAndStays) {
  StartUser();
  data->Next();  // "Kiwi"
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "Kiwi");
  EXPECT_EQ(Reports(), 1);
  user->Focus(*combo);
  user->Click(*combo);  // opens the list; nothing chosen
  user->Press(VK_ESCAPE);
  user->Tab();
  user->Focus(*combo);
  user->Tab();
  EXPECT_EQ(Reports(), 1);
  // Opening the list may or may not have put the dataset into edit state. Both are accepted, and
  // Post is called only where there is an edit to post.
  if (data->State() == dsEdit) data->Post();
  EXPECT_EQ(Fruit()->AsString(), "Kiwi");
  EXPECT_EQ(data->State(), dsBrowse);

  data->Last();  // null: no selection, nothing to report
  EXPECT_EQ(combo->Text(), "");
  EXPECT_EQ(Reports(), 1);
  data->Prior();  // the same value on another visit is reported again
  EXPECT_EQ(Reports(), 2);
  user->Focus(*combo);
  // With no item selected, Home still picks the first one, and this real choice is what finally
  // replaces "Kiwi".
  user->Press(VK_HOME);
  user->Tab();
  EXPECT_EQ(Fruit()->AsString(), "Apple");
}

TEST_F(DbComboBoxTest, EscapeReloadsTheFieldAndEnterMovesOn) {
  StartUser();
  user->Focus(*combo);
  user->Press(VK_END);
  EXPECT_EQ(combo->Text(), "Cherry");
  user->Press(VK_ESCAPE);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(user->Focused(), combo);
  // After Escape the combo box shows Banana again, but leaving it must not write that spelling:
  // the field keeps its lower-case "banana".
  user->Tab();
  EXPECT_EQ(Fruit()->AsString(), "banana");

  lyrcore::QEVEnterAsTab = true;
  user->Focus(*combo);
  user->Press(VK_RETURN);
  EXPECT_EQ(user->Focused(), next);
}

TEST_F(DbComboBoxTest, ARecordThatCannotBeEditedKeepsItsValue) {
  Fruit()->SetReadOnly(true);
  StartUser();
  user->Focus(*combo);
  // Starting from index 1, the middle of three items, a move in either direction would show. 'C'
  // would jump to Cherry by its first letter.
  for (int key : {VK_DOWN, VK_UP, VK_END, VK_HOME, VK_NEXT, VK_PRIOR, int('C')}) {
    user->Press(static_cast<Word>(key));
    EXPECT_EQ(combo->ItemIndex(), 1) << key;
  }
  user->Tab();
  EXPECT_EQ(user->Focused(), next);
  EXPECT_EQ(user->Exceptions(), std::vector<std::string>{});
  EXPECT_EQ(Fruit()->AsString(), "banana");
}

TEST_F(DbComboBoxTest, ReadOnlySnapsBackLeavesTheTabOrderAndColoursOnExit) {
  combo->SetColorRO(clSilver);
  combo->SetReadOnly(true);
  EXPECT_FALSE(combo->TabStop());
  EXPECT_EQ(combo->Color(), clSilver);
  StartUser();
  // Picks Cherry at index 2. The selection has to return to index 1 without the dataset entering
  // edit state.
  user->Choose(*combo, 2);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(data->State(), dsBrowse);
  user->Focus(*next);
  EXPECT_EQ(combo->Color(), clSilver);
  combo->SetReadOnly(false);
  EXPECT_TRUE(combo->TabStop());
  user->Focus(*combo);
  user->Focus(*next);
  EXPECT_EQ(combo->Color(), combo->GetColorList());  // not ColorRW
}

TEST_F(DbComboBoxTest, ItemIndexChangeMakesProgrammaticSelectionsUserChoices) {
  combo->SetItemIndex(0);  // without the switch: shown only
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_TRUE(events.empty());
  combo->SetItemIndexChange(true);
  // Moving away and back reloads the field and so sets the selection from inside. Even with the
  // switch on, that must not pass for a choice.
  data->Next();
  data->First();  // reloading runs no Change
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_TRUE(events.empty());
  combo->SetItemIndex(1);  // the same index: nothing
  EXPECT_TRUE(events.empty());
  combo->SetItemIndex(2);
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(events, std::vector<std::string>{"change Cherry"});
  data->Post();
  EXPECT_EQ(Fruit()->AsString(), "Cherry");
}

// Text set from code acts as a choice when it matches an item: "cherry" finds index 2 regardless
// of case and starts an edit, although ItemIndexChange is still off. "Durian" matches nothing, so
// Banana at index 1 stays selected and the dataset stays in browse state.
TEST_F(DbComboBoxTest, TextFromCodeSelectsOnlyAnItem) {
  combo->SetText("Durian");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(data->State(), dsBrowse);
  combo->SetText("cherry");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(data->State(), dsEdit);
}

TEST_F(DbComboBoxTest, TextTransformsTrimAndLeaveTheTextAlone) {
  // The default style is owner-drawn without an edit part; free text can be typed only after
  // switching to csDropDown.
  combo->SetStyle(csDropDown);
  StartUser();
  user->Focus(*combo);
  user->Press('A', {ssCtrl});
  user->Type("  new york  ");
  EXPECT_EQ(combo->TrimmedText(), "new york");
  EXPECT_EQ(combo->UpperText(), "NEW YORK");
  EXPECT_EQ(combo->LowerText(), "new york");
  EXPECT_EQ(combo->ProperText(), "New York");
  EXPECT_EQ(combo->Text(), "  new york  ");
}

TEST_F(DbComboBoxTest, TypingAnItemInTheEditPartWritesIt) {
  combo->SetStyle(csDropDown);
  StartUser();
  data->Next();  // "Kiwi": an edit part holds any text, nothing to report
  EXPECT_EQ(combo->Text(), "Kiwi");
  EXPECT_EQ(Reports(), 0);
  user->Focus(*combo);
  // Selects the old text first, so that typing replaces "Kiwi" instead of adding to it.
  user->Press('A', {ssCtrl});
  user->Type("Apple");
  EXPECT_EQ(data->State(), dsEdit);
  user->Tab();
  EXPECT_EQ(Fruit()->AsString(), "Apple");
}

TEST(ComboBoxUnbound, ShowsItsNameInTheDesignerAndNothingAtRunTime) {
  TForm form(nullptr);
  auto* combo = new TQEVDBComboBox(&form);
  combo->SetName("Picker");
  combo->SetParent(&form);
  // Called directly because no data source is bound that would trigger it. The same call gives an
  // empty text at run time and the component's name once the designing flag is set.
  combo->DataChange(combo);
  EXPECT_EQ(combo->Text(), "");
  combo->SetDesigning(true);
  combo->DataChange(combo);
  EXPECT_EQ(combo->Text(), "Picker");
}

}  // namespace
}  // namespace lyrdata

namespace lyrdata {
namespace {

// Counts calls of the virtual LoadItems and passes them on, so the control behaves as usual while
// a test sees how often its list is filled.
class CountingComboBox : public TQEVDBComboBox {
 public:
  using TQEVDBComboBox::TQEVDBComboBox;
  void LoadItems() override {
    ++loads;
    TQEVDBComboBox::LoadItems();
  }
  int loads = 0;
};

TEST_F(DbComboBoxTest, ItemsLoadOnceAndTheDisabledColourShowsOnlyWhenDisabled) {
  auto* counting = new CountingComboBox(form.get());
  counting->SetParent(form.get());
  // Taking the parent away and giving it back must not load the items again; a second load would
  // make the count 2.
  counting->SetParent(nullptr);
  counting->SetParent(form.get());
  EXPECT_EQ(counting->loads, 1);

  combo->SetColorRW(clWhite);
  combo->SetColorDisabled(clGray);
  EXPECT_EQ(combo->Color(), clWhite);
  combo->SetEnabled(false);
  EXPECT_EQ(combo->Color(), clGray);
  // Changing the disabled colour while the control is disabled takes effect at once, whereas the
  // earlier change to grey left the enabled control white.
  combo->SetColorDisabled(clMaroon);
  EXPECT_EQ(combo->Color(), clMaroon);
  EXPECT_FALSE(combo->Enabled());
}

TEST_F(DbComboBoxTest, ForgetsAFreedDataSourceAndAnswersWithItsLink) {
  // The message answers with a pointer packed into an integer. The link is converted to TDataLink*
  // first, since a cast to a base class may shift the address and the comparison is on the raw
  // value.
  EXPECT_EQ(combo->Perform(CM_GETDATALINK),
            reinterpret_cast<LRESULT>(static_cast<TDataLink*>(combo->DataLink())));
  // Frees the source while the combo box still refers to it. Clearing the fixture's pointer keeps
  // it from dangling afterwards.
  delete source;
  source = nullptr;
  EXPECT_EQ(combo->GetDataSource(), nullptr);
  EXPECT_EQ(combo->Field(), nullptr);
}

}  // namespace
}  // namespace lyrdata
