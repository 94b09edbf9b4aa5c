// The month and day-of-week spin edits: fixed ranges that wrap from the
// ends, names, and stored values outside the range.
#include <string>
#include <vector>

#include "../panels/SpinFixture.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeSpinEdit.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/DateUtils.h"

using namespace vcl;
using lyrdata::testing::SpinFixture;

namespace lyrdata {
namespace {

// Steps month and day-of-week spin edits with keys, clicks and typed text over an integer field.
// SetMonthField posts a starting value, the spin edit reloads it, and a key or a button then moves
// it within 1 to 12 or 1 to 7. A changed value reaches the field when Tab leaves the edit, while a
// stored value outside the range stays until the user changes it.
class MonthSpinTest : public SpinFixture {
 protected:
  void SetMonthField(int month) {
    data->Edit();
    FieldOf("Month")->SetAsInteger(month);
    data->Post();
  }
};

TEST_F(MonthSpinTest, StepsStopAtTheEndsAndWrapOnlyFromTheEndItself) {
  struct Case {
    int start, step;
    bool wrap;
    Word key;
    bool ctrl;
    int expected;
  };
  // A step that would overshoot stops at the end: 11 plus 3 gives 12, not 2. Wrapping needs a
  // start on the end itself, and it goes to the other end whatever the step, so 12 plus 3 gives 1.
  // A page moves by 3, taking 5 to 8, and Ctrl with a page key jumps to the end.
  const std::vector<Case> cases = {
      {12, 1, true, VK_UP, false, 1},   {11, 3, true, VK_UP, false, 12},
      {12, 3, true, VK_UP, false, 1},   {12, 1, false, VK_UP, false, 12},
      {1, 1, true, VK_DOWN, false, 12}, {2, 1, true, VK_NEXT, false, 1},
      {1, 1, true, VK_NEXT, false, 12}, {1, 1, false, VK_NEXT, false, 1},
      {5, 1, true, VK_PRIOR, false, 8}, {5, 1, true, VK_PRIOR, true, 12},
      {5, 1, true, VK_NEXT, true, 1},
  };
  auto* spin = AddSpin<TQEVDBMonthSpinEdit>("Month");
  Start(*spin);
  for (const Case& c : cases) {
    // Each row starts from a posted value, so the result of the row before has no influence.
    SetMonthField(c.start);
    spin->SetStep(c.step);
    spin->SetWrap(c.wrap);
    user->Press(c.key, c.ctrl ? TShiftState{ssCtrl} : TShiftState{});
    EXPECT_EQ(spin->GetMonth(), c.expected) << c.start << " key " << c.key << " ctrl " << c.ctrl;
  }
  EXPECT_EQ(spin->InnerEdit()->Text(), "Jan");
  user->Tab();
  EXPECT_EQ(FieldOf("Month")->AsInteger(), 1);
}

TEST_F(MonthSpinTest, AStoredZeroShowsNoNameStaysWhenPassedAndStepsFromOne) {
  data->Next();  // Month 0
  auto* spin = AddSpin<TQEVDBMonthSpinEdit>("Month");
  Start(*spin);
  EXPECT_EQ(spin->InnerEdit()->Text(), "");
  user->Tab();
  EXPECT_EQ(FieldOf("Month")->AsInteger(), 0);
  // The step counts from the lowest month, not from the stored 0, so one click gives 2 and not 1.
  user->Click(*spin->UpButton());
  EXPECT_EQ(spin->InnerEdit()->Text(), "Feb");
  user->Tab();
  EXPECT_EQ(FieldOf("Month")->AsInteger(), 2);
}

TEST_F(MonthSpinTest, ATypedZeroBecomesJanuaryAndANullStaysNull) {
  auto* spin = AddSpin<TQEVDBMonthSpinEdit>("Month");
  Start(*spin);
  user->Press('A', {ssCtrl});
  user->Type("0");
  // A typed value is clamped on exit, unlike the stored 0 that is merely passed.
  user->Tab();
  EXPECT_EQ(spin->InnerEdit()->Text(), "Jan");
  data->Post();
  EXPECT_EQ(FieldOf("Month")->AsInteger(), 1);

  data->Last();
  user->Focus(*spin->InnerEdit());
  user->Tab();
  EXPECT_EQ(spin->GetMonth(), 1);  // where a step would start; nothing written
  EXPECT_TRUE(FieldOf("Month")->IsNull());
  EXPECT_TRUE(spin->IsNull());
}

class DOWSpinTest : public SpinFixture {};

TEST_F(DOWSpinTest, ISODaysStepWithinOneToSevenAndTodayIsTheISONumber) {
  TScopedClock today(EncodeDate(2026, 12, 27));  // a Sunday
  auto* spin = AddSpin<TQEVDBDOWSpinEdit>("Day");
  spin->SetISO8601(true);
  Start(*spin);
  spin->Today();
  EXPECT_EQ(spin->GetDOW(), 7);
  EXPECT_EQ(spin->InnerEdit()->Text(), "Sun");
  // Sunday is the last ISO day, so one step up wraps from 7 to 1.
  user->Press(VK_UP);
  EXPECT_EQ(spin->GetDOW(), 1);
  EXPECT_EQ(spin->InnerEdit()->Text(), "Mon");
  user->Press(VK_PRIOR, {ssCtrl});
  EXPECT_EQ(spin->GetDOW(), 7);
  user->Press(VK_NEXT, {ssCtrl});
  EXPECT_EQ(spin->GetDOW(), 1);
  // The same number 1 that read Mon above is Sunday once ISO numbering is off.
  spin->SetISO8601(false);
  spin->Today();
  EXPECT_EQ(spin->GetDOW(), 1);  // Sunday-based
  EXPECT_EQ(spin->InnerEdit()->Text(), "Sun");
}

}  // namespace
}  // namespace lyrdata
