// The complex edit: its children and layout, the two part edits over two
// fields, the value, the polar display and the forwarded settings and events.
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "../DataFormFixture.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "lyrdata/lists/QEVLYRDbComplexEdit.h"

using namespace vcl;

namespace lyrdata {
namespace {

// Record 1: Re 1.5, Im -2, Name "a"; record 2: Re 3, Im 4, Name "b".
class ComplexEditTest : public testing::DataFormFixture {
 protected:
  // Leaves the complex edit unbound, so that tests can look at its bare state or change settings
  // before calling Bind. The extra edit over Name gives the focus somewhere to go when it leaves
  // the second part.
  void SetUp() override {
    Prepare(400, 200, {{"Re", ftFloat}, {"Im", ftFloat}, {"Name", ftString, 20}},
            {{1.5, -2.0, "a"}, {3.0, 4.0, "b"}});
    edit = new TQEVDbComplexEdit(form.get());
    edit->SetName("Cx");
    edit->SetParent(form.get());
    edit->SetLeft(10);
    edit->SetTop(10);
    next = AddEdit<TQEVLYRDbEdit>("NextEdit", "Name", 2);
    user = std::make_unique<vcl::testing::TUser>(*form);
  }
  // Both parts share one data source but have a field each, so they always show the same record.
  void Bind() {
    edit->SetDataSource(source);
    edit->SetRealDataField("Re");
    edit->SetImaginaryDataField("Im");
  }
  // Returns both stored parts as a pair, so a single comparison covers them. It reads the dataset,
  // not the control, and so shows what was really written.
  std::pair<double, double> Fields() const {
    return {FieldOf("Re")->AsFloat(), FieldOf("Im")->AsFloat()};
  }

  TQEVDbComplexEdit* edit = nullptr;
  TQEVLYRDbEdit* next = nullptr;
};

TEST_F(ComplexEditTest, ANewEditShowsZeroBetweenBracketsAndComma) {
  EXPECT_EQ(edit->Width(), 121);
  EXPECT_EQ(edit->Height(), 21);
  EXPECT_EQ(edit->OpenBracket()->Caption(), "(");
  EXPECT_EQ(edit->Comma()->Caption(), ",");
  EXPECT_EQ(edit->CloseBracket()->Caption(), ")");
  EXPECT_EQ(edit->ShownText(), "(0.0000,0.0000)");
  // The container itself is no tab stop; its two part edits are, in the order real, imaginary.
  // Focusing the container therefore lands on the real part.
  EXPECT_FALSE(edit->TabStop());
  EXPECT_EQ(edit->RealEdit()->TabOrder(), 0);
  EXPECT_EQ(edit->ImaginaryEdit()->TabOrder(), 1);
  user->Focus(*edit);
  EXPECT_EQ(user->Focused(), edit->RealEdit());
}

TEST_F(ComplexEditTest, TheEditsShareTheWidthLeftByCommaAndBrackets) {
  // The brackets take 7 pixels each and the comma 5. Laid out from the left: bracket 0 to 7, real
  // part 7 to 47, comma 47 to 52, imaginary part 52 to 92, closing bracket 92 to 99. The 81 pixels
  // left for the edits are odd, so one pixel remains at the right.
  edit->SetBounds(10, 10, 100, 21);
  EXPECT_EQ(edit->RealEdit()->Width(), 40);  // (100 - 5 - 7 - 7) div 2
  EXPECT_EQ(edit->RealEdit()->Left(), 7);
  EXPECT_EQ(edit->Comma()->Left(), 47);
  EXPECT_EQ(edit->ImaginaryEdit()->Left(), 52);
  EXPECT_EQ(edit->CloseBracket()->Left(), 92);
  edit->SetShowBrackets(false);
  EXPECT_FALSE(edit->OpenBracket()->Visible());
  EXPECT_EQ(edit->RealEdit()->Left(), 0);
  EXPECT_EQ(edit->RealEdit()->Width(), 47);  // (100 - 5) div 2
  EXPECT_EQ(edit->ShownText(), "0.0000,0.0000");
}

TEST_F(ComplexEditTest, FollowsTheRecordAndStoresWhatIsTyped) {
  edit->SetDecimalPlaces(2);
  Bind();
  EXPECT_EQ(edit->ShownText(), "(1.50,-2.00)");
  EXPECT_EQ(edit->GetRealPortion(), 1.5L);
  EXPECT_EQ(edit->GetImaginaryPortion(), -2.0L);
  std::vector<int> changed;
  // The element tells which part changed, 0 being the real one. The sender is the complex edit,
  // not the inner edit in which the user typed.
  edit->OnChange = [&](TObject* sender, int element) {
    EXPECT_EQ(sender, edit);
    changed.push_back(element);
  };
  Retype(*edit->RealEdit(), "3");
  EXPECT_EQ(changed, std::vector<int>{0});
  user->Tab();
  EXPECT_EQ(edit->GetRealPortion(), 3.0L);
  // The Tab has moved the focus to the imaginary part. The expected value 5 means that the typed
  // digit replaced the old -2.00.
  user->Type("5");
  user->Tab();
  EXPECT_EQ(edit->GetImaginaryPortion(), 5.0L);
  data->Post();
  EXPECT_EQ(Fields(), std::make_pair(3.0, 5.0));
  data->Next();
  // The second record is 3 + 4i, so the absolute value is the root of 9 + 16, which is 5.
  EXPECT_EQ(edit->GetAbsValue(), 5.0L);
  EXPECT_EQ(edit->PairStr(), "(3.00,4.00)");
}

TEST_F(ComplexEditTest, WritersAndArithmeticReachTheFields) {
  Bind();
  data->Edit();
  edit->SetComplex({1, 2});
  // Turns 1 + 2i into 1 - 2i; only the sign of the imaginary part changes.
  edit->Conjugate();
  EXPECT_EQ(edit->RealEdit()->Text(), "1.0000");
  EXPECT_EQ(edit->ImaginaryEdit()->Text(), "-2.0000");
  edit->Multiply({0, 1});  // (1 - 2i) i = 2 + i
  EXPECT_EQ(edit->XYStr(), "2.0000 + 1.0000i");
  data->Post();
  EXPECT_EQ(Fields(), std::make_pair(2.0, 1.0));

  data->Edit();
  // One call nulls both fields, as a value with only one part would be no complex number.
  edit->SetNull(true);
  EXPECT_TRUE(FieldOf("Re")->IsNull());
  EXPECT_TRUE(FieldOf("Im")->IsNull());
  edit->SetComplex({2, 1});  // the stored value, but null: written again
  EXPECT_FALSE(edit->IsNull());
  data->Post();
  EXPECT_EQ(Fields(), std::make_pair(2.0, 1.0));
}

// The polar display shows the absolute value and the amplitude read-only;
// neither they nor the switch reach the fields.
TEST_F(ComplexEditTest, ThePolarDisplayWritesNothing) {
  edit->SetDecimalPlaces(2);
  Bind();
  data->Next();  // 3 + 4i
  edit->SetComplexDisplay(lyrcore::cxtPolar);
  // The absolute value of 3 + 4i is 5, and its angle is atan2(4, 3) = 0.927 radians, shown as
  // 0.93.
  EXPECT_EQ(edit->ShownText(), "(5.00,0.93)");
  EXPECT_TRUE(edit->RealEdit()->GetReadOnly());
  user->Focus(*edit->RealEdit());
  user->Type("9");
  // Two Tabs leave the real and then the imaginary part, so each gets its chance to write. The
  // value must still be 3, not the displayed 5 or the typed 9.
  user->Tab();
  user->Tab();
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(edit->GetRealPortion(), 3.0L);
  data->Prior();  // the polar form follows the record
  // For 1.5 - 2i the absolute value is the root of 2.25 + 4, which is 2.5, and the angle is
  // atan2(-2, 1.5) = -0.927 radians.
  EXPECT_EQ(edit->ShownText(), "(2.50,-0.93)");
  edit->SetComplexDisplay(lyrcore::cxtRectangular);
  EXPECT_EQ(edit->ShownText(), "(1.50,-2.00)");
  EXPECT_FALSE(edit->RealEdit()->GetReadOnly());
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(Fields(), std::make_pair(1.5, -2.0));
}

// The settings are made on the container and read mostly from the imaginary edit, which would miss
// them if only the first part were served. Disabling also has to reach the comma.
TEST_F(ComplexEditTest, SettingsReachBothEdits) {
  edit->SetColorDisabled(clRed);
  EXPECT_EQ(edit->ImaginaryEdit()->GetColorDisabled(), clRed);
  EXPECT_EQ(edit->GetColorRO(), 13417909);
  EXPECT_EQ(edit->ImaginaryEdit()->GetColorRO(), 13417909);
  edit->SetReadOnly(true);
  EXPECT_TRUE(edit->ImaginaryEdit()->GetReadOnly());
  edit->SetFullAccuracy(true);
  EXPECT_TRUE(edit->ImaginaryEdit()->GetFullAccuracy());
  edit->SetEnabledProp(false);
  EXPECT_FALSE(edit->Comma()->Enabled());
  EXPECT_FALSE(edit->ImaginaryEdit()->Enabled());
  EXPECT_FALSE(edit->Enabled());
}

TEST_F(ComplexEditTest, MouseEventsComeFromEveryChild) {
  std::vector<TObject*> ups;
  int downs = 0;
  // Unlike OnChange, the mouse events name the child that was clicked as their sender, so a
  // handler can tell the parts apart.
  edit->OnMouseUp = [&](TObject* sender, TMouseButton, TShiftState, int, int) {
    ups.push_back(sender);
  };
  edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  for (TControl* child : std::vector<TControl*>{edit->RealEdit(), edit->ImaginaryEdit(),
                                                edit->OpenBracket(), edit->Comma()})
    user->Click(*child);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // several macro arguments.
  EXPECT_EQ(ups, (std::vector<TObject*>{edit->RealEdit(), edit->ImaginaryEdit(),
                                        edit->OpenBracket(), edit->Comma()}));
  EXPECT_EQ(downs, 4);
}

}  // namespace
}  // namespace lyrdata
