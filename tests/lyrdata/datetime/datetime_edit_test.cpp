// The date-time edit: the composite control bound through its own link.
#include <string>
#include <vector>

#include "DateTimeFixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using lyrdata::testing::DateTimeFixture;

namespace lyrdata {
namespace {

// Drives the composite date-time edit, which has a date part and a time part but one field link of
// its own. AddStamp builds an edit on the fixture's form and binds it, and most tests then call
// Start before sending keys to the part that has the focus. Leaving a part by Tab is the moment
// its text reaches the field, and a post checks pending text as well. The tests compare the
// composite text, the field value and the dataset state to tell a display change from a write.
class DateTimeEditTest : public DateTimeFixture {
 protected:
  TQEVDbDateTimeEdit* AddStamp(const std::string& field = "Stamp") {
    auto* edit = new TQEVDbDateTimeEdit(form.get());
    // The counter keeps component names distinct when a test adds more than one edit: StampEdit1,
    // then StampEdit2.
    edit->SetName("StampEdit" + std::to_string(++stamps));
    edit->SetParent(form.get());
    edit->SetBounds(10, 200, 220, 24);
    edit->SetDataSource(source);
    // Binding comes last, so a refused field throws out of here with the edit already owned by the
    // form.
    edit->SetDataField(field);
    return edit;
  }
  std::string StampText() const { return FieldOf("Stamp")->AsString(); }
  int stamps = 0;
};

TEST_F(DateTimeEditTest, LoadingShowsBothPartsAndMarksNothing) {
  auto* edit = AddStamp();
  EXPECT_EQ(edit->CompositeText(), "6/1/2024 9:30:00 AM");
  EXPECT_FALSE(edit->DataLink()->IsModified());
  data->Next();
  EXPECT_EQ(edit->CompositeText(), "12/31/2025 11:15:45 PM");
  data->Next();
  EXPECT_TRUE(edit->IsNull());
  // The space that separates date and time remains after the null text, as the time part is empty.
  EXPECT_EQ(edit->CompositeText(), "(null) ");
  EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(DateTimeEditTest, TheFirstKeyEntersEditModeAndIsKept) {
  auto* edit = AddStamp();
  Start(*edit);
  EXPECT_EQ(user->Focused(), edit->DateEdit());
  // Selecting the whole text first makes the typed date replace the old one. The first digit also
  // starts edit mode, and a reload at that moment would lose it.
  user->Press('A', {ssCtrl});
  user->Type("7/4/2024");
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(edit->DateEdit()->Text(), "7/4/2024");
  user->Tab();  // to the time part: the date is written, the time kept
  EXPECT_EQ(user->Focused(), edit->TimeEdit());
  EXPECT_EQ(StampText(), "7/4/2024 9:30:00 AM");
  user->Press('A', {ssCtrl});
  user->Type("18:05");
  user->Tab();
  data->Post();
  EXPECT_EQ(FieldOf("Stamp")->AsDateTime(), EncodeDate(2024, 7, 4) + EncodeTime(18, 5, 0, 0));
  EXPECT_TRUE(user->Exceptions().empty());
}

TEST_F(DateTimeEditTest, AnUntouchedExitOfEitherPartWritesNothing) {
  FieldOf("Stamp")->DataSet()->Edit();
  // The 123 milliseconds do not show in the text, so an exit that parsed the text back into the
  // field would drop them and be caught here.
  FieldOf("Stamp")->SetAsDateTime(EncodeDate(2024, 6, 1) + EncodeTime(9, 30, 0, 123));
  data->Post();
  auto* edit = AddStamp();
  Start(*edit);
  user->Tab();
  user->Tab();
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(FieldOf("Stamp")->AsDateTime(), EncodeDate(2024, 6, 1) + EncodeTime(9, 30, 0, 123));
  // Changing the date keeps the time to the millisecond.
  Start(*edit);
  user->Press('A', {ssCtrl});
  user->Type("6/2/2024");
  user->Tab();
  EXPECT_EQ(FieldOf("Stamp")->AsDateTime(), EncodeDate(2024, 6, 2) + EncodeTime(9, 30, 0, 123));
}

TEST_F(DateTimeEditTest, AnImpossibleDateKeepsTheFocusAndNeverReachesTheField) {
  auto* edit = AddStamp();
  Start(*edit);
  user->Press('A', {ssCtrl});
  user->Type("2/31/2023");
  user->Tab();
  EXPECT_EQ(user->Focused(), edit->DateEdit());
  ASSERT_EQ(user->Exceptions().size(), 1u);
  EXPECT_EQ(StampText(), "6/1/2024 9:30:00 AM");
  EXPECT_THROW(data->Post(), EConvertError);  // a post checks the typed text too
  // The failed post leaves the record in edit mode, so the user can correct the date.
  EXPECT_EQ(data->State(), dsEdit);
  user->Press('A', {ssCtrl});
  user->Type("2/28/2023");
  user->Tab();
  EXPECT_EQ(StampText(), "2/28/2023 9:30:00 AM");
}

TEST_F(DateTimeEditTest, CtrlNClearsAFieldButNeverARequiredOne) {
  auto* edit = AddStamp();
  Start(*edit);
  user->Press('N', {ssCtrl});
  EXPECT_TRUE(edit->IsNull());
  EXPECT_TRUE(FieldOf("Stamp")->IsNull());
  // Cancelling brings the 9:30 stamp back, so the required field has a value to keep.
  data->Cancel();
  FieldOf("Stamp")->SetRequired(true);
  edit->SetNull(true);
  EXPECT_FALSE(edit->IsNull());
  EXPECT_EQ(edit->CompositeText(), "6/1/2024 9:30:00 AM");
  EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(DateTimeEditTest, TypingIntoANullValueStartsFromTodayAtMidnight) {
  // Moving to the null record first means that the edit loads a null when it is bound.
  data->Last();
  auto* edit = AddStamp();
  Start(*edit);
  user->Tab();  // to the time part
  user->Type("7:15");
  EXPECT_FALSE(edit->IsNull());
  // The date part fills in while the time is still being typed, before Tab writes anything.
  EXPECT_EQ(edit->DateEdit()->Text(), "6/24/2026");
  user->Tab();
  EXPECT_EQ(StampText(), "6/24/2026 7:15:00 AM");
}

TEST_F(DateTimeEditTest, ReadOnlyRefusesTypingWithABeep) {
  auto* edit = AddStamp();
  edit->SetReadOnly(true);
  Start(*edit);
  user->Type("1");
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(edit->CompositeText(), "6/1/2024 9:30:00 AM");
}

TEST_F(DateTimeEditTest, OnlyDateTimeFieldsAreAccepted) {
  EXPECT_THROW(AddStamp("Born"), lyrcore::EInvalidFieldType);
  // An unbound edit shows that a refused name leaves the binding as it was, here empty.
  auto* edit = AddStamp("");
  EXPECT_THROW(edit->SetDataField("Opens"), lyrcore::EInvalidFieldType);
  EXPECT_EQ(edit->GetDataField(), "");
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(edit->Perform(CM_GETDATALINK, 0, 0)),
            edit->DataLink());
}

}  // namespace
}  // namespace lyrdata
