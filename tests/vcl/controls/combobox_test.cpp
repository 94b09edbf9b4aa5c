/*
 * Drives a combo box with simulated keys, typing and clicks, and checks its item index, its text
 * and the order of its events. The fixture's handlers append to one shared list, so a test can
 * tell both which events fired and in what sequence. Keys go to whichever control has the focus,
 * and what a key does depends on the combo's style and on whether its list is open. The later
 * tests also read pixels and owner-draw calls to tie what is drawn to what a click would hit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/Clipbrd.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/testing/FormFixture.h"
#include "vcl/testing/User.h"

using namespace vcl;

namespace {

class ComboBoxTest : public vcltest::FormFixture {
 protected:
  // Tests press keys without focusing anything first, so they rely on the combo, added before the
  // edit, having the focus once Start has run.
  ComboBoxTest() {
    combo = Add<TComboBox>(8, 8, 120, 21);
    combo->Items()->AddStrings(std::vector<std::string>{"Apple", "Banana", "Cherry"});
    combo->OnChange = [this](TObject*) { events.push_back("change " + combo->Text()); };
    combo->OnClick = [this](TObject*) { events.push_back("click"); };
    combo->OnDropDown = [this](TObject*) { events.push_back("dropdown"); };
    next = Add<TEdit>(8, 40, 120, 21);
    Start();
  }

  TComboBox* combo = nullptr;
  TEdit* next = nullptr;
  std::vector<std::string> events;
};

TEST_F(ComboBoxTest, ArrowKeysChooseItemsWithClickAndChange) {
  user->Press(VK_DOWN);
  user->Press(VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), "Banana");
  // The change entry carries the new text, so the text is already updated when OnChange runs, and
  // OnClick comes before it. The first Down moves from no item to item 0, the second to item 1.
  EXPECT_EQ(events, (std::vector<std::string>{"click", "change Apple", "click", "change Banana"}));
  user->Press(VK_DOWN);
  user->Press(VK_DOWN);  // already the last item: nothing
  EXPECT_EQ(combo->ItemIndex(), 2);
  // Three presses that moved, at two events apiece, make 6; the fourth adds none.
  EXPECT_EQ(events.size(), 6u);
}

TEST_F(ComboBoxTest, EnterReachesKeyPressWhenClosedAndClosesAnOpenList) {
  std::u32string pressed;
  combo->OnKeyPress = [&pressed](TObject*, char32_t& key) { pressed += key; };
  user->Press(VK_RETURN);
  EXPECT_EQ(pressed, U"\r");
  user->Press(VK_DOWN, {ssAlt});
  EXPECT_TRUE(combo->DroppedDown());
  // Nothing is selected yet, so this Down lands on item 0, and Enter then keeps "Apple" while
  // closing the list.
  user->Press(VK_DOWN);
  user->Press(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "Apple");
  EXPECT_EQ(user->Focused(), combo);
}

TEST_F(ComboBoxTest, EscapeInAnOpenListGoesBackToTheEarlierItem) {
  combo->SetItemIndex(0);
  user->Press(VK_F4);
  // Down changes the index at once, while the list is still open, so Escape has to put the old
  // index back and not merely close the list.
  user->Press(VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  user->Press(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), "Apple");
}

TEST_F(ComboBoxTest, TypingInTheEditPartDropsTheSelectionUnlessItMatches) {
  combo->SetItemIndex(2);
  combo->SelectAll();
  // The typing replaces the selected "Cherry". "Banan" is only the start of an item and does not
  // count as a match; the last "a" makes it equal to item 1.
  user->Type("Banan");
  EXPECT_EQ(combo->ItemIndex(), -1);
  user->Type("a");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(events.back(), "change Banana");
}

TEST_F(ComboBoxTest, ADropDownListChoosesByFirstLetterAndByMouse) {
  combo->SetStyle(csDropDownList);
  user->Type("c");
  EXPECT_EQ(combo->Text(), "Cherry");
  user->Type("b");
  EXPECT_EQ(combo->ItemIndex(), 1);
  // Drops the events of the two typed letters, so the comparison below covers the mouse choice
  // alone.
  events.clear();
  user->Choose(*combo, 0);
  EXPECT_EQ(combo->Text(), "Apple");
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(events, (std::vector<std::string>{"dropdown", "click", "change Apple"}));
  combo->SetText("banana");  // a list takes a text only when it is an item
  // The match ignores case, so "banana" finds item 1. "Durian" matches nothing and leaves the
  // index where it was.
  EXPECT_EQ(combo->ItemIndex(), 1);
  combo->SetText("Durian");
  EXPECT_EQ(combo->ItemIndex(), 1);
}

// A point on the open list finds the item drawn there (the window backend's
// clicks land through it): the selected item's row is the highlighted one.
TEST_F(ComboBoxTest, TheListItemUnderAPointIsTheOneDrawnThere) {
  form->SetClientHeight(300);
  // Brings the list to 20 items, more than the eight rows measured below, so item 12 is in view
  // only if the list has scrolled.
  for (int i = 3; i < 20; ++i) combo->Items()->Add("Item " + std::to_string(i));
  combo->SetItemIndex(12);
  EXPECT_EQ(combo->ListItemAt(TPoint{20, 40}), -1);  // closed
  // With a width of 120 the click lands at x 116, close to the right edge, where it opens the
  // list.
  user->Click(*combo, combo->Width() - 4, combo->Height() / 2);
  ASSERT_TRUE(combo->DroppedDown());
  const TRect list = combo->ListRect();
  const int rowHeight = combo->ItemHeight();
  // A row's middle is the list's top, 1 pixel of border, the rows above it and half a row. Row 7
  // is the eighth; with item 12 there, the first row shows 12 - 7 = 5.
  const int lastRowMiddle = list.Top + 1 + 7 * rowHeight + rowHeight / 2;
  EXPECT_EQ(combo->ListItemAt(TPoint{list.Left + 10, list.Top + 1 + rowHeight / 2}), 5);
  EXPECT_EQ(combo->ListItemAt(TPoint{list.Left + 10, lastRowMiddle}), 12);
  EXPECT_EQ(form->Bitmap().Pixel(list.Right - 4, lastRowMiddle), ColorToRGB(clHighlight));
  // The open list lies over the controls below the combo box.
  EXPECT_EQ(form->Bitmap().Pixel(list.Right - 4, next->FormRect().Top + 4), ColorToRGB(clWindow));
  // The edit starts at y 40, so this point is y 44. It lies over the edit but belongs to the
  // list's first row, item 5.
  EXPECT_EQ(combo->ListItemAt(TPoint{list.Left + 10, next->FormRect().Top + 4}), 5);
  EXPECT_EQ(combo->ListItemAt(TPoint{list.Right + 1, lastRowMiddle}), -1);
  EXPECT_EQ(combo->ListItemAt(TPoint{list.Left + 10, list.Bottom + 1}), -1);
}

// Owner drawing: records what it was asked to draw.
TEST_F(ComboBoxTest, OwnerDrawnItemsAreDrawnThroughDrawItem) {
  combo->SetStyle(csOwnerDrawFixed);
  combo->SetItemIndex(1);
  std::vector<std::pair<int, bool>> drawn;  // index, closed box
  combo->OnDrawItem = [&](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
    drawn.emplace_back(index, state.Contains(odComboBoxEdit));
    combo->Canvas()->FillRect(rect);
  };
  form->PaintAll();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], std::make_pair(1, true));
  user->Press(VK_DOWN, {ssAlt});
  // Discards anything drawn while the list opened, so the record holds one full paint: the closed
  // box first, then the three rows from top to bottom.
  drawn.clear();
  form->PaintAll();
  EXPECT_EQ(drawn,
            (std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {1, false}, {2, false}}));
}

// The edit part takes the edit's clipboard keys; a list without one ignores them.
TEST_F(ComboBoxTest, TheEditPartCutsCopiesPastesAndUndoesByKey) {
  combo->SetText("Apple pie");
  // From the end, three shifted Lefts select exactly "pie".
  user->Press(VK_END);
  user->Press(VK_LEFT, {ssShift});
  user->Press(VK_LEFT, {ssShift});
  user->Press(VK_LEFT, {ssShift});
  user->Press(VK_DELETE, {ssShift});  // cut
  EXPECT_EQ(combo->Text(), "Apple ");
  EXPECT_EQ(Clipboard().AsText(), "pie");
  Clipboard().SetAsText("tart\r\nsecond line");
  user->Press(VK_INSERT, {ssShift});  // paste, up to the line break
  EXPECT_EQ(combo->Text(), "Apple tart");
  user->Press('Z', {ssCtrl});
  // One undo takes back the whole pasted text, not one character of it.
  EXPECT_EQ(combo->Text(), "Apple ");
  user->Press('V', {ssCtrl});
  EXPECT_EQ(combo->Text(), "Apple tart");
  user->Press('A', {ssCtrl});
  user->Press(VK_INSERT, {ssCtrl});  // copy
  EXPECT_EQ(Clipboard().AsText(), "Apple tart");
  user->Press('X', {ssCtrl});
  EXPECT_EQ(combo->Text(), "");
  EXPECT_EQ(events.back(), "change ");

  combo->SetStyle(csDropDownList);
  combo->SetItemIndex(1);
  // "Cherry" is itself an item, so a paste that got through would change the text, and a cut that
  // got through would change the clipboard.
  Clipboard().SetAsText("Cherry");
  for (Word key : {Word{VK_DELETE}, Word{VK_INSERT}}) user->Press(key, {ssShift});
  user->Press('V', {ssCtrl});
  user->Press('X', {ssCtrl});
  EXPECT_EQ(combo->Text(), "Banana");
  EXPECT_EQ(Clipboard().AsText(), "Cherry");
}

}  // namespace
