// The integer and float spin edits driven by a person: buttons, keys,
// focus, and what reaches the field.
#include <cmath>
#include <string>
#include <vector>

#include "SpinFixture.h"
#include "vcl/controls/Windows.h"

using namespace vcl;
using lyrdata::testing::SpinFixture;

namespace lyrdata {
namespace {

// Counts the events of one integer spin edit bound to Qty. The tests rely on the first record
// holding 50 and on a default range of 0 to 100.
class IntSpinTest : public SpinFixture {
 protected:
  // Attaches the handlers before Start, so the counters cover whatever happens from then on. The
  // tests press keys straight after this call and expect them to arrive in the inner edit.
  TQEVDBIntSpinEdit* StartSpin() {
    spin = AddSpin<TQEVDBIntSpinEdit>("Qty");
    spin->OnUpClick = [this](TObject*) { ++upClicks; };
    spin->OnDownClick = [this](TObject*) { ++downClicks; };
    spin->OnChange = [this](TObject* sender) {
      // The change must be reported in the name of the panel, not of the inner edit in which the
      // text changed.
      EXPECT_EQ(sender, spin);
      ++changes;
    };
    Start(*spin);
    return spin;
  }
  // Stores value as if it had been there all along.
  void SetQty(int value) {
    // Posting ends the edit, so the dataset is back in browse state and a later dsEdit can only
    // come from the control under test.
    data->Edit();
    FieldOf("Qty")->SetAsInteger(value);
    data->Post();
  }
  int Qty() { return FieldOf("Qty")->AsInteger(); }

  TQEVDBIntSpinEdit* spin = nullptr;
  int upClicks = 0, downClicks = 0, changes = 0;
};

TEST_F(IntSpinTest, ChildrenAreLaidOutAndFollowTheSize) {
  StartSpin();
  auto rect = [](const TControl* c) {
    return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()};
  };
  EXPECT_EQ(spin->Width(), 87);
  EXPECT_EQ(spin->Height(), 21);
  // The buttons take a fixed 16 pixels on the right, which leaves 87 - 16 = 71 for the edit. An
  // odd height gives its spare pixel to the upper button: 21 becomes 11 and 10.
  EXPECT_EQ(rect(spin->InnerEdit()), (std::vector<int>{0, 0, 71, 21}));
  EXPECT_EQ(rect(spin->UpButton()), (std::vector<int>{71, 0, 16, 11}));
  EXPECT_EQ(rect(spin->DownButton()), (std::vector<int>{71, 11, 16, 10}));
  spin->SetBounds(10, 50, 100, 30);
  EXPECT_EQ(rect(spin->InnerEdit()), (std::vector<int>{0, 0, 84, 30}));
  EXPECT_EQ(rect(spin->UpButton()), (std::vector<int>{84, 0, 16, 15}));
  EXPECT_EQ(rect(spin->DownButton()), (std::vector<int>{84, 15, 16, 15}));
  // The panel itself is no tab stop but its inner edit is, so tabbing through the form stops once
  // at the control and not twice.
  EXPECT_FALSE(spin->TabStop());
  EXPECT_TRUE(spin->InnerEdit()->TabStop());
}

TEST_F(IntSpinTest, ButtonStepsStopAtTheEndsAndWrapOnlyFromTheEndItself) {
  struct Case {
    int start, step;
    bool wrap, up;
    int expected;
  };
  // A step past an end is cut off there even with Wrap on: 98 + 5 would be 103 and gives 100, and
  // 3 - 5 gives 0. Only a start at exactly 100 or 0 goes round to the other end.
  const std::vector<Case> cases = {
      {100, 1, false, true, 100}, {100, 1, true, true, 0},   {0, 1, true, false, 100},
      {0, 1, false, false, 0},    {98, 5, true, true, 100},  {3, 5, true, false, 0},
      {50, 5, false, true, 55},   {50, 5, false, false, 45},
  };
  StartSpin();
  for (const Case& c : cases) {
    // SetQty comes first in each round: it replaces the value left by the previous case and
    // returns the dataset to browse state, which gives the dsEdit check below its meaning.
    SetQty(c.start);
    spin->SetStep(c.step);
    spin->SetWrap(c.wrap);
    const int clicksBefore = upClicks + downClicks;
    user->Click(c.up ? *spin->UpButton() : *spin->DownButton());
    EXPECT_EQ(spin->GetValue(), c.expected) << c.start << (c.up ? " up " : " down ") << c.step;
    // The click event counts presses, not movements, so it fires even where the value stays at the
    // end.
    EXPECT_EQ(upClicks + downClicks, clicksBefore + 1);
    EXPECT_EQ(data->State(), dsEdit);  // a step enters edit mode first
    EXPECT_EQ(user->Focused(), spin->InnerEdit());
  }
  // Leaving the control hands the value to the field. It is the result of the last case, 50 - 5 =
  // 45.
  user->Tab();
  EXPECT_EQ(Qty(), 45);
}

TEST_F(IntSpinTest, AStepThatChangesTheTextFiresOnChangeTwiceAndOneAtTheEndOnce) {
  StartSpin();
  user->Click(*spin->UpButton());
  EXPECT_EQ(changes, 2);  // the new text, then the step's own notification
  SetQty(100);
  // Storing 100 changes the displayed text and may itself count as a change, so the counter is
  // cleared after SetQty and not before.
  changes = 0;
  user->Click(*spin->UpButton());
  // With Wrap off the text stays at 100, so the notification for new text drops out and the step's
  // own one remains.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(upClicks, 2);
}

TEST_F(IntSpinTest, PageKeysStepByPageStepAndCtrlPageKeysJumpToTheEnds) {
  struct Case {
    int start;
    bool wrap;
    Word key;
    bool ctrl;
    int expected;
  };
  // The page step is 10: 95 + 10 is cut to 100, 5 - 10 to 0, and 50 - 10 gives 40. With Ctrl a
  // page key goes straight to its end whether Wrap is on or off, while Ctrl with an arrow key
  // leaves the 50 alone.
  const std::vector<Case> cases = {
      {95, false, VK_PRIOR, false, 100},  {100, true, VK_PRIOR, false, 0},
      {100, false, VK_PRIOR, false, 100}, {5, false, VK_NEXT, false, 0},
      {0, true, VK_NEXT, false, 100},     {50, false, VK_NEXT, false, 40},
      {50, false, VK_PRIOR, true, 100},   {50, true, VK_NEXT, true, 0},
      {50, false, VK_UP, true, 50},       {50, false, VK_DOWN, true, 50},
  };
  StartSpin();
  for (const Case& c : cases) {
    SetQty(c.start);
    spin->SetWrap(c.wrap);
    user->Press(c.key, c.ctrl ? TShiftState{ssCtrl} : TShiftState{});
    EXPECT_EQ(spin->GetValue(), c.expected) << c.start << " key " << c.key << " ctrl " << c.ctrl;
  }
  EXPECT_EQ(upClicks + downClicks, 0);  // page keys fire no click events
  // The last case ends on its starting value, so 50 is also what must reach the field.
  user->Tab();
  EXPECT_EQ(Qty(), 50);
}

TEST_F(IntSpinTest, AStoredValueOutOfRangeStaysUntilTheUserStepsOrValueIsRead) {
  data->Next();  // Qty 150, Max 100
  StartSpin();
  EXPECT_EQ(spin->InnerEdit()->Text(), "150");
  // Entering and leaving the control in both directions without typing must not write a clamped
  // value over the stored 150.
  user->Tab();
  user->Focus(*spin->InnerEdit());
  user->ShiftTab();
  EXPECT_EQ(Qty(), 150);
  EXPECT_EQ(spin->InnerEdit()->Text(), "150");
  user->Click(*spin->UpButton());  // clamped, then stepped at the end
  EXPECT_EQ(spin->InnerEdit()->Text(), "100");
  user->Tab();
  EXPECT_EQ(Qty(), 100);

  // The 100 was in the field but not posted, so Cancel brings the 150 back and the next check
  // starts again from a value out of range.
  data->Cancel();
  EXPECT_EQ(Qty(), 150);
  EXPECT_EQ(spin->GetValue(), 100);  // reading Value clamps
  EXPECT_EQ(data->State(), dsBrowse);
  // Reading the value clamped what the control holds without starting an edit. The held 100 gets
  // into the record only with the next Edit and Post.
  data->Edit();
  data->Post();
  EXPECT_EQ(Qty(), 100);
}

TEST_F(IntSpinTest, ATypedValueOutOfRangeIsClampedOnExit) {
  StartSpin();
  // Ctrl+A selects the 50, so the typed digits replace it instead of being added to it.
  user->Press('A', {ssCtrl});
  user->Type("250");
  user->Tab();
  EXPECT_EQ(spin->InnerEdit()->Text(), "100");
  data->Post();
  EXPECT_EQ(Qty(), 100);
}

TEST_F(IntSpinTest, ANullFieldStaysNullUntilStepped) {
  data->Last();
  StartSpin();
  // The held number behind a null is 0. Raising Min to 5 moves the value that is reported, but the
  // field stays null and the text does not change.
  spin->SetMin(5);
  EXPECT_TRUE(spin->IsNull());
  EXPECT_EQ(spin->InnerEdit()->Text(), "(null)");
  EXPECT_EQ(spin->GetValue(), 5);  // where a step would start
  spin->SetValue(0);               // clamped to 5: a new value
  EXPECT_FALSE(spin->IsNull());
  data->First();  // back to the stored null
  data->Last();
  // With Min back at 0, a 0 passes unclamped and equals the held number, so setting it counts as
  // no change. Under Min 5 the same call did end the null state.
  spin->SetMin(0);
  spin->SetValue(0);  // equal to the held 0: the null state stays
  EXPECT_TRUE(spin->IsNull());
  // A visit without input must neither turn the null into 0 nor put the dataset into edit mode.
  user->Tab();
  user->Focus(*spin->InnerEdit());
  user->Tab();
  EXPECT_TRUE(FieldOf("Qty")->IsNull());
  EXPECT_EQ(data->State(), dsBrowse);
  user->Focus(*spin->InnerEdit());
  // The step starts from the held 0, so the first press gives 1 and ends the null state.
  user->Press(VK_UP);
  EXPECT_EQ(spin->InnerEdit()->Text(), "1");
  EXPECT_FALSE(spin->IsNull());
  user->Tab();
  EXPECT_EQ(Qty(), 1);
}

TEST_F(IntSpinTest, WithTheEditorOffCharactersAreDroppedSilentlyButEditingKeysWork) {
  StartSpin();
  spin->SetEditorEnabled(false);
  // End puts the caret behind the 50, so the backspace below removes the 0 and the pasted 3 lands
  // after the 5. The switch holds back typed characters, not deleting, pasting or stepping.
  user->Press(VK_END);
  user->Type("7");
  EXPECT_EQ(spin->InnerEdit()->Text(), "50");
  EXPECT_EQ(user->Beeps(), 0);
  user->Type("\b");
  EXPECT_EQ(spin->InnerEdit()->Text(), "5");
  user->Paste("3");
  EXPECT_EQ(spin->InnerEdit()->Text(), "53");
  user->Press(VK_UP);
  EXPECT_EQ(spin->InnerEdit()->Text(), "54");
  user->Tab();
  EXPECT_EQ(Qty(), 54);

  data->Last();  // a dropped digit does not make a null field a value
  user->Focus(*spin->InnerEdit());
  user->Type("7");
  user->Tab();
  EXPECT_TRUE(FieldOf("Qty")->IsNull());
  EXPECT_EQ(spin->InnerEdit()->Text(), "(null)");
}

// Goes through the four combinations of the global QEVArrowsAsTab and the control's Arrows. Only
// the global on with Arrows off lets an arrow key move the focus on; the other three step.
TEST_F(IntSpinTest, ArrowKeysStepWhileTheInnerEditHasTheFocus) {
  struct Case {
    bool arrowsAsTab, arrows;
    bool steps;
  };
  StartSpin();
  for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, true},
                 Case{false, true, true}}) {
    lyrcore::QEVArrowsAsTab = c.arrowsAsTab;
    spin->SetArrows(c.arrows);
    // Going to another control first makes the next line a real entry, which is when the control
    // adjusts the global to its Arrows setting.
    user->Focus(*before);
    user->Focus(*spin->InnerEdit());
    // While the inner edit has the focus the global is off if Arrows is on, since the arrow key
    // would otherwise move the focus. With Arrows off it keeps its value.
    EXPECT_EQ(lyrcore::QEVArrowsAsTab, c.arrowsAsTab && !c.arrows);
    const int start = spin->GetValue();
    user->Press(VK_DOWN);
    if (c.steps) {
      EXPECT_EQ(spin->GetValue(), start - 1);
      EXPECT_EQ(user->Focused(), spin->InnerEdit());
      user->Press(VK_UP);
      EXPECT_EQ(spin->GetValue(), start);
    } else {
      EXPECT_EQ(user->Focused(), after);
    }
    user->Focus(*before);
    // Leaving restores the global. A lost value would change how arrow keys act in the other
    // controls.
    EXPECT_EQ(lyrcore::QEVArrowsAsTab, c.arrowsAsTab);
  }
}

TEST_F(IntSpinTest, FocusingThePanelFocusesTheInnerEditAlsoWhenItHasTheFocus) {
  StartSpin();
  // Start has already put the focus inside, so this asks for the panel while its own child is
  // focused. The second round comes in from outside.
  user->Focus(*spin);
  EXPECT_EQ(user->Focused(), spin->InnerEdit());
  user->Focus(*before);
  user->Focus(*spin);
  EXPECT_EQ(user->Focused(), spin->InnerEdit());
  user->Press(VK_UP);
  EXPECT_EQ(spin->GetValue(), 51);
}

TEST_F(IntSpinTest, AnOnKeyDownThatZeroesTheKeySuppressesTheStep) {
  StartSpin();
  int keys = 0;
  // The handler gets the key by reference before the control acts on it, so writing 0 swallows the
  // step. VK_DOWN passes unchanged and still takes 50 to 49.
  spin->OnKeyDown = [&](TObject* sender, Word& key, TShiftState) {
    EXPECT_EQ(sender, spin->InnerEdit());
    ++keys;
    if (key == VK_UP || key == VK_PRIOR) key = 0;
  };
  user->Press(VK_UP);
  user->Press(VK_PRIOR);
  EXPECT_EQ(spin->GetValue(), 50);
  user->Press(VK_DOWN);
  EXPECT_EQ(spin->GetValue(), 49);
  EXPECT_EQ(keys, 3);
}

TEST_F(IntSpinTest, ReadOnlyStopsEveryStepAndTheKeyEvent) {
  StartSpin();
  int keys = 0;
  spin->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++keys; };
  spin->SetReadOnly(true);
  EXPECT_TRUE(spin->InnerEdit()->GetReadOnly());
  user->Click(*spin->UpButton());
  user->Press(VK_DOWN);
  user->Press(VK_PRIOR);
  user->Press(VK_NEXT, {ssCtrl});
  // A button held down would repeat, so this also shows that no step slips through on the timer.
  user->Hold(*spin->DownButton(), 1000);
  EXPECT_EQ(spin->GetValue(), 50);
  EXPECT_EQ(keys, 0);
  EXPECT_EQ(upClicks + downClicks, 0);
  // The buttons are not disabled by ReadOnly. They take the click and do nothing, with no event
  // and no switch to edit mode.
  EXPECT_TRUE(spin->UpButton()->Enabled());
  EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(IntSpinTest, AHeldButtonStepsAtTheInterval) {
  StartSpin();
  user->Hold(*spin->UpButton(), 1000);  // at 0, 400 and 800 ms
  EXPECT_EQ(spin->GetValue(), 53);
  spin->SetInterval(100);
  user->Hold(*spin->DownButton(), 1000);
  // At 100 ms the steps fall at 0, 100 and so on up to and including 1000, which makes 11: 53 - 11
  // = 42.
  EXPECT_EQ(spin->GetValue(), 42);
  EXPECT_EQ(upClicks, 3);
  EXPECT_EQ(downClicks, 11);
}

TEST_F(IntSpinTest, AStepOnAClosedDatasetRaisesAndChangesNothing) {
  StartSpin();
  data->Close();
  user->Click(*spin->UpButton());
  ASSERT_EQ(user->Exceptions().size(), 1u);
  // The click event does not fire when the step fails, so a handler never hears of a step that was
  // not made.
  EXPECT_EQ(upClicks, 0);
  EXPECT_EQ(spin->InnerEdit()->GetIntValue(), 0);

  auto* unbound = AddSpin<TQEVDBIntSpinEdit>("", "Unbound");
  // Without a data source there is no dataset to put into edit mode, so the control counts by
  // itself: two clicks from 0 give 2 and no further exception.
  unbound->SetDataSource(nullptr);
  user->Click(*unbound->UpButton());
  user->Click(*unbound->UpButton());
  EXPECT_EQ(unbound->GetValue(), 2);
  EXPECT_EQ(user->Exceptions().size(), 1u);
}

TEST_F(IntSpinTest, PanelEventsAnswerForTheInnerEdit) {
  StartSpin();
  // Collects the events in order with a check of their sender: OnNull must name the panel, but
  // OnClick the inner edit. A wrong sender shows up as a question mark.
  std::vector<std::string> seen;
  spin->OnNull = [&](TObject* sender) { seen.push_back(sender == spin ? "null" : "?"); };
  spin->OnClick = [&](TObject* sender) {
    seen.push_back(sender == spin->InnerEdit() ? "click" : "?");
  };
  spin->OnKeyPress = [&](TObject*, char32_t& key) { seen.push_back(std::string(1, char(key))); };
  user->Click(*spin->InnerEdit());
  user->Type("9");
  user->Press('N', {ssCtrl});
  // Ctrl+N reaches OnKeyPress as 0: the inner edit used it up.
  EXPECT_EQ(seen, (std::vector<std::string>{"click", "9", "null", std::string(1, '\0')}));
  EXPECT_TRUE(spin->IsNull());
}

TEST_F(IntSpinTest, EnabledIsTheChildrensAndTheButtonsShowTheirArrows) {
  StartSpin();
  const TBitmap& shown = form->Bitmap();
  // Counts black pixels inside a control's rectangle on the form's bitmap. That tests the drawn
  // arrow, four rows of 1, 3, 5 and 7 pixels, without fixing where in the button it lies.
  auto blackIn = [&](const TControl& c) {
    const TRect r = c.FormRect();
    int black = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) black += shown.Pixel(x, y) == clBlack;
    return black;
  };
  EXPECT_EQ(blackIn(*spin->UpButton()), 16);  // 1 + 3 + 5 + 7
  EXPECT_EQ(blackIn(*spin->DownButton()), 16);
  spin->SetEnabled(false);
  EXPECT_FALSE(spin->Enabled());
  EXPECT_FALSE(spin->InnerEdit()->Enabled());
  EXPECT_FALSE(spin->DownButton()->Enabled());
  user->Click(*spin->UpButton());
  EXPECT_EQ(spin->GetValue(), 50);
}

class FloatSpinTest : public SpinFixture {};

// The float edit counts one change per step where the integer edit counts two. Ten additions of
// 0.1 need not give exactly 1, hence the tolerance for the value while the text is compared
// exactly.
TEST_F(FloatSpinTest, TenStepsOfATenthReachOneAndFireOnChangeOncePerStep) {
  auto* spin = AddSpin<TQEVDBFloatSpinEdit>("Rate");
  spin->SetValue(0);
  spin->SetStep(0.1L);
  int changes = 0;
  spin->OnChange = [&](TObject*) { ++changes; };
  Start(*spin);
  for (int i = 0; i < 10; ++i) user->Click(*spin->UpButton());
  EXPECT_NEAR(static_cast<double>(spin->GetValue()), 1.0, 1e-15);
  EXPECT_EQ(spin->InnerEdit()->Text(), "1.0000");
  EXPECT_EQ(changes, 10);
  user->Press(VK_PRIOR);
  EXPECT_EQ(spin->GetValue(), 11.0L);
  spin->SetMax(2.5L);
  spin->SetWrap(true);
  // Lowering Max below the held 11 makes the reading 2.5. The value then sits exactly on the end,
  // which is the condition for the next step to wrap.
  EXPECT_EQ(spin->GetValue(), 2.5L);
  user->Press(VK_UP);  // exactly at Max: wraps
  EXPECT_EQ(spin->GetValue(), 0.0L);
  user->Tab();
  EXPECT_EQ(FieldOf("Rate")->AsFloat(), 0.0);
}

TEST_F(FloatSpinTest, AStepAtTheEndThatLeavesTheTextAloneFiresNoChange) {
  auto* spin = AddSpin<TQEVDBFloatSpinEdit>("Rate");
  spin->SetMax(0.5L);
  int changes = 0;
  spin->OnChange = [&](TObject*) { ++changes; };
  Start(*spin);
  // The default step of 1 would pass the Max of 0.5, so the value is held at the end. The integer
  // edit fires one change in this place, the float edit none.
  user->Click(*spin->UpButton());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(spin->InnerEdit()->Text(), "0.5000");
}

}  // namespace
}  // namespace lyrdata
