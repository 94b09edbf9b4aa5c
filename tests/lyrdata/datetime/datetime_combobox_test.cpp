// The month and day-of-week combo boxes on an integer field.
#include <string>
#include <vector>

#include "../lists/ComboFixture.h"
#include "lyrcore/QEVDateTime.h"
#include "lyrcore/QEVMessages.h"
#include "lyrdata/datetime/QEVLYRDbDateTimeComboBox.h"

using namespace vcl;
using lyrdata::testing::ComboFixture;

namespace lyrdata {
namespace {

// Checks two combo boxes that keep a number in an integer field and show it as a name or a
// numeral. The fixtures extend the combo fixture's SetUp and bind a box to Qty. The tests then act
// through the box's setters or through a simulated user, whose pick is expected in the field once
// Tab leaves the box. ItemsOf copies the list into a vector, so one comparison covers both content
// and order.
std::vector<std::string> ItemsOf(const TCustomComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.Items()->Count(); ++i) items.push_back(combo.Items()->Strings(i));
  return items;
}

TEST(MonthComboBox, ANewOneListsTheLongNamesAndSelectsThisMonth) {
  lyrcore::ResetQEVGlobals();
  TForm form(nullptr);
  auto* month = new TQEVDBMonthComboBox(&form);
  EXPECT_EQ(month->Items()->Count(), 0);  // filled once it has a parent
  month->SetParent(&form);
  ASSERT_EQ(month->Items()->Count(), 12);
  EXPECT_EQ(month->Items()->Strings(0), "January");
  EXPECT_EQ(month->GetMonth(), lyrcore::ThisMonth());
  // Months count from 1 and items from 0, so June is month 6 at index 5.
  EXPECT_EQ(month->ItemIndex(), lyrcore::ThisMonth() - 1);
  // Changing the format rebuilds the item texts, and the chosen month has to survive that.
  month->SetMonthFormat(lyrcore::mfmNumber);
  EXPECT_EQ(month->Items()->Strings(11), "12");
  EXPECT_EQ(month->GetMonth(), lyrcore::ThisMonth());
  // An unknown name clears the selection instead of leaving the earlier month in place.
  month->SetMonthLong("Smarch");
  EXPECT_EQ(month->ItemIndex(), -1);
  EXPECT_EQ(month->Text(), "");
  EXPECT_EQ(month->GetMonthLong(), "");
  // Names are matched apart from the list, which shows numerals at this point.
  month->SetMonthShort("Feb");
  EXPECT_EQ(month->GetMonth(), 2);
  EXPECT_EQ(month->GetMonthLong(), "February");
}

class MonthComboTest : public ComboFixture {
 protected:
  void SetUp() override {
    ComboFixture::SetUp();
    month = AddEdit<TQEVDBMonthComboBox>("MonthCombo", "Qty", 0);
  }
  TField* Qty() const { return FieldOf("Qty"); }
  TQEVDBMonthComboBox* month = nullptr;
};

TEST_F(MonthComboTest, LoadsTheNumberAndWritesTheChosenMonth) {
  EXPECT_EQ(month->Text(), "March");
  EXPECT_EQ(month->GetMonth(), 3);
  StartUser();
  // Passing through without a pick must not put the dataset into edit mode.
  user->Focus(*month);
  user->Tab();
  EXPECT_EQ(data->State(), dsBrowse);
  user->Focus(*month);
  user->Press(VK_DOWN);
  user->Tab();
  EXPECT_EQ(Qty()->AsInteger(), 4);
  data->Last();  // null: nothing selected
  EXPECT_EQ(month->ItemIndex(), -1);
  EXPECT_EQ(month->GetMonth(), 0);
  EXPECT_EQ(Reports(), 0);
}

TEST_F(MonthComboTest, ACancelledPickShowsTheFieldAgain) {
  StartUser();
  user->Focus(*month);
  user->Press(VK_END);
  EXPECT_EQ(month->Text(), "December");
  // The box still has the focus here, so the unsaved December is dropped by the reload from the
  // field and not by leaving the box.
  data->Cancel();
  EXPECT_EQ(month->Text(), "March");
  EXPECT_EQ(month->GetMonth(), 3);
}

TEST_F(MonthComboTest, ANumberOutOfRangeShowsAsItIsAndIsWrittenOnlyWhenChosen) {
  StartUser();
  data->Next();  // 13
  EXPECT_EQ(month->ItemIndex(), -1);
  EXPECT_EQ(month->Text(), "13");  // not the previous record's March
  EXPECT_EQ(Reports(), 1);
  user->Focus(*month);
  user->Tab();
  // Posting with nothing selected must not replace the 13 with an empty choice such as 0.
  data->Edit();
  data->Post();
  EXPECT_EQ(Qty()->AsInteger(), 13);
  EXPECT_EQ(Reports(), 1);
  user->Focus(*month);
  user->Press(VK_HOME);
  user->Tab();
  EXPECT_EQ(Qty()->AsInteger(), 1);
}

TEST_F(MonthComboTest, OnlyIntegerFieldsCanBeBound) {
  EXPECT_THROW(month->SetDataField("Fruit"), lyrcore::EInvalidFieldType);
  EXPECT_EQ(month->GetDataField(), "Qty");
  // The field kind is checked again when the dataset is created: the box is still bound to Qty,
  // which is now a string.
  data->Close();
  data->FieldDefs().Clear();
  data->FieldDefs().Add("Qty", ftString, 5);
  EXPECT_THROW(data->CreateDataSet(), lyrcore::EInvalidFieldType);
}

class DOWComboTest : public ComboFixture {
 protected:
  void SetUp() override {
    // The dataset exists once the base SetUp has run. Storing 1 before the box is bound suits both
    // numberings: it is Sunday in one and Monday in ISO.
    ComboFixture::SetUp();
    data->Edit();
    FieldOf("Qty")->SetAsInteger(1);
    data->Post();
    day = AddEdit<TQEVDBDOWComboBox>("DayCombo", "Qty", 0);
  }
  TQEVDBDOWComboBox* day = nullptr;
};

TEST_F(DOWComboTest, SundayFirstOrISOOrderWithSundayLast) {
  EXPECT_EQ(day->Items()->Strings(0), "Sunday");
  EXPECT_EQ(day->Text(), "Sunday");
  day->SetISO8601(true);
  // The reload makes the box read the unchanged 1 under the new numbering.
  day->DataLink()->Reset();
  EXPECT_EQ(ItemsOf(*day), (std::vector<std::string>{"Monday", "Tuesday", "Wednesday", "Thursday",
                                                     "Friday", "Saturday", "Sunday"}));
  EXPECT_EQ(day->Text(), "Monday");
  EXPECT_EQ(day->GetDOWLong(), "Monday");
  StartUser();
  user->Focus(*day);
  user->Press(VK_END);
  user->Tab();
  EXPECT_EQ(FieldOf("Qty")->AsInteger(), 7);
  EXPECT_EQ(day->GetDOWShort(), "Sun");
  day->SetDOWFormat(lyrcore::wfmNumber);
  EXPECT_EQ(ItemsOf(*day), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(day->Text(), "7");
  day->SetDOWLong("Tuesday");
  EXPECT_EQ(day->GetDOW(), 2);
  day->Today();
  EXPECT_EQ(day->GetDOW(), lyrcore::ThisISODOW());
}

}  // namespace
}  // namespace lyrdata
