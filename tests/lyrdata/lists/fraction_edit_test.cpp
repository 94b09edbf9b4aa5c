// The fraction edit: the three forms, the two displays, DataFieldExpr,
// FullAccuracy, strict exit conversion, bounds and the value writers.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "../DataFormFixture.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "lyrdata/lists/QEVLYRDbFractionEdit.h"

using namespace vcl;

namespace lyrdata {
namespace {

// Drives a fraction edit bound to an in-memory dataset from both sides: Retype and Tab take text
// through the exit conversion into the field, while record moves and field writes bring values
// back into the text. Shown text, held float and stored field are compared separately, because the
// text may only approximate the value. Tests call Add before they use the simulated user, since
// the first Add creates it. This colour marks negative values in each edit that Add makes.
constexpr TColor kRed = 0x0000FF;

// Record 1: Qty 0.75, Ratio "1 1/2", Name "a"; record 2: nulls; record 3:
// Qty 0.333333333, Ratio "x" (no fraction), Name "c".
class FractionEditTest : public testing::DataFormFixture {
 protected:
  // The text edit on Name gives Tab somewhere to go, so that leaving a fraction edit triggers its
  // exit conversion.
  void SetUp() override {
    Prepare(400, 200, {{"Qty", ftFloat}, {"Ratio", ftString, 20}, {"Name", ftString, 20}},
            {{0.75, "1 1/2", "a"}, {nullptr, nullptr, "b"}, {0.333333333, "x", "c"}});
    next = AddEdit<TQEVLYRDbEdit>("NextEdit", "Name", 3);
  }

  // The mode goes in through the setup callback because it decides which field kind is accepted:
  // Ratio binds only with expr true, Qty only with expr false. The counter keeps names and rows
  // distinct, and the text edit is moved behind the new edit in the tab order.
  TQEVDbFractEdit* Add(const std::string& field, bool expr = false) {
    ++count;
    auto* edit = AddEdit<TQEVDbFractEdit>("FractEdit" + std::to_string(count), field, count,
                                          [expr](TQEVDbFractEdit& e) {
                                            e.SetDataFieldExpr(expr);
                                            e.SetColorFontNeg(kRed);
                                          });
    next->SetTabOrder(count);
    if (!user) user = std::make_unique<vcl::testing::TUser>(*form);
    return edit;
  }

  TQEVLYRDbEdit* next = nullptr;
  lyrcore::TQEVMessageRecorder messages;
  int count = 0;
};

TEST_F(FractionEditTest, ANewEditShowsZeroAndAcceptsOnlyFractionKeys) {
  TQEVDbFractEdit edit(form.get());
  EXPECT_EQ(edit.Text(), "0");
  EXPECT_TRUE(edit.GetFullAccuracy());
  EXPECT_EQ(edit.GetDecimalsFract(), 9);
  EXPECT_EQ(edit.GetDecimalPlaces(), 4);
  for (char32_t ok : std::u32string_view(U" +-/0123456789.,"))
    EXPECT_TRUE(edit.AllowedChars().Contains(ok)) << static_cast<int>(ok);
  for (char32_t refused : std::u32string_view(U"aE%*x"))
    EXPECT_FALSE(edit.AllowedChars().Contains(refused));
  auto* edit2 = Add("Qty");
  user->Focus(*edit2);
  user->Type("x");
  EXPECT_EQ(user->Beeps(), 1);
}

TEST_F(FractionEditTest, LoadsAFloatFieldAsItsFraction) {
  auto* edit = Add("Qty");
  EXPECT_EQ(edit->Text(), "3/4");
  EXPECT_EQ(edit->GetFloatValue(), 0.75L);
  // A field can be written only while the dataset is in an edit state.
  data->Edit();
  FieldOf("Qty")->SetAsFloat(-2.25);
  EXPECT_EQ(edit->Text(), "-2 1/4");
  EXPECT_EQ(edit->Font()->Color(), kRed);
  FieldOf("Qty")->SetAsFloat(2);
  EXPECT_EQ(edit->Text(), "2");
  EXPECT_EQ(edit->Font()->Color(), clWindowText);
  // Moving to another record would post a pending edit, so the change is dropped first and record
  // 1 keeps 0.75.
  data->Cancel();

  data->Next();  // null: float 0, empty expression
  EXPECT_TRUE(edit->IsNull());
  EXPECT_EQ(edit->Text(), lyrcore::QEVNullStr);
  EXPECT_EQ(edit->GetFloatValue(), 0);
  EXPECT_EQ(edit->GetExpression(), "");
}

// Typed text with the decimal separator is a decimal number, any other a
// fraction; either way the fraction shows after exit.
TEST_F(FractionEditTest, TypedFractionsAndDecimalsAreStored) {
  auto* edit = Add("Qty");
  struct Case {
    const char* typed;
    double stored;
    const char* shown;
  };
  // Fractions are reduced on exit, so 6/8 is stored as 0.75 and shows as 3/4; 0.125 is read as a
  // decimal and shows as 1/8.
  for (const Case& c :
       {Case{"1 1/2", 1.5, "1 1/2"}, Case{"0.125", 0.125, "1/8"}, Case{"-3 / 4", -0.75, "-3/4"},
        Case{"6/8", 0.75, "3/4"}, Case{"2", 2, "2"}}) {
    Retype(*edit, c.typed);
    user->Tab();
    EXPECT_EQ(FieldOf("Qty")->AsFloat(), c.stored) << c.typed;
    EXPECT_EQ(edit->Text(), c.shown) << c.typed;
  }
  // The last case left 2 in the field; the new display redraws it at once with the four default
  // decimal places.
  edit->SetFractionDisplay(lyrcore::fdDecimal);
  EXPECT_EQ(edit->Text(), "2.0000");
  Retype(*edit, "1/3");
  user->Tab();
  EXPECT_EQ(edit->Text(), "0.3333");
  // The field gets the whole third, rounded only to a double, and not the 0.3333 on show.
  EXPECT_EQ(FieldOf("Qty")->AsFloat(), static_cast<double>(1.0L / 3));
  EXPECT_TRUE(user->Exceptions().empty());
}

// Focusing and leaving, or switching the display, writes nothing, even
// where the fraction or the decimals shown only approximate the value.
TEST_F(FractionEditTest, AnUntouchedEditWritesNothing) {
  data->Last();
  auto* edit = Add("Qty");
  const std::string approx = edit->Text();
  EXPECT_NE(approx, "333333333/1000000000");  // ten digits: beyond the bound
  for (auto display : {lyrcore::fdFraction, lyrcore::fdDecimal}) {
    edit->SetFractionDisplay(display);
    user->Focus(*edit);
    user->Tab();
    EXPECT_EQ(data->State(), dsBrowse) << static_cast<int>(display);
    EXPECT_EQ(edit->GetFloatValue(), 0.333333333);  // FullAccuracy keeps the float
  }
  // Post asks bound controls for their pending changes. If the edit counted as modified after mere
  // focusing, its approximation would replace the stored value here.
  data->Edit();
  FieldOf("Name")->SetAsString("changed");
  data->Post();
  EXPECT_EQ(FieldOf("Qty")->AsFloat(), 0.333333333);
}

TEST_F(FractionEditTest, TypingNeverRaisesAndTheExitRefusesWhatIsNoFraction) {
  auto* edit = Add("Qty");
  // In turn: a missing denominator, a zero denominator, a decimal whole part before a fraction,
  // and a sign inside the denominator.
  for (const char* bad : {"3/", "1 1/0", "1.5 1/2", "1/-2"}) {
    Retype(*edit, bad);
    EXPECT_TRUE(user->Exceptions().empty()) << bad;
    user->Tab();
    ASSERT_EQ(user->Exceptions().size(), 1u) << bad;
    EXPECT_THAT(user->Exceptions()[0], ::testing::HasSubstr("EConvertError")) << bad;
    EXPECT_EQ(user->Focused(), edit) << bad;
    // Post asks the edit for its text too, so the same conversion error stops it and the field
    // stays at 0.75.
    EXPECT_THROW(data->Post(), EConvertError) << bad;  // never reaches the field
    EXPECT_EQ(FieldOf("Qty")->AsFloat(), 0.75) << bad;
    data->Cancel();
    // A new user starts with an empty exception list, which the count of exactly one in the next
    // round relies on.
    user.reset();
    user = std::make_unique<vcl::testing::TUser>(*form);
  }
  // Even with this flag off, leaving the edit reports the zero denominator.
  EXPECT_FALSE(lyrcore::QEVRaiseFractionError);
  Retype(*edit, "1 1/0");
  user->Tab();
  EXPECT_THAT(user->Exceptions().at(0), ::testing::HasSubstr("must not be 0"));
}

TEST_F(FractionEditTest, AStringFieldHoldsTheFractionText) {
  auto* edit = Add("Ratio", true);
  EXPECT_EQ(edit->Text(), "1 1/2");
  EXPECT_EQ(edit->GetFloatValue(), 1.5L);
  // The field receives the normalised text, not the typed one: the spaces go, and 0.5 becomes 1/2.
  Retype(*edit, "3 / 4");
  user->Tab();
  EXPECT_EQ(FieldOf("Ratio")->AsString(), "3/4");
  Retype(*edit, "0.5");
  user->Tab();
  EXPECT_EQ(FieldOf("Ratio")->AsString(), "1/2");

  // The kind follows the mode: the switch is refused for the other kind.
  EXPECT_THROW(edit->SetDataField("Qty"), lyrcore::EInvalidFieldType);
  EXPECT_EQ(edit->GetDataField(), "Ratio");
  // Ratio is still bound at this point, and a string field does not fit the float mode, so both
  // the mode and the binding stay as they were.
  EXPECT_THROW(edit->SetDataFieldExpr(false), lyrcore::EInvalidFieldType);
  EXPECT_TRUE(edit->GetDataFieldExpr());
  try {
    Add("Qty", true);
    ADD_FAILURE() << "a float field was taken";
  } catch (const lyrcore::EInvalidFieldType& e) {
    EXPECT_THAT(e.Message(), ::testing::HasSubstr(lyrcore::rsStringOnly));
  }
}

TEST_F(FractionEditTest, SwitchingDataFieldExprReloadsInTheNewMode) {
  auto* edit = Add("");
  edit->SetDataFieldExpr(true);
  edit->SetDataField("Ratio");
  EXPECT_EQ(edit->Text(), "1 1/2");
  // The field is unbound before the mode changes, because the switch is refused while a field of
  // the other kind is bound.
  edit->SetDataField("");
  edit->SetDataFieldExpr(false);
  edit->SetDataField("Qty");
  EXPECT_EQ(edit->Text(), "3/4");
}

// A stored text that is no fraction shows as it is, is reported once and is
// never written back; the other controls go on working.
TEST_F(FractionEditTest, AStoredTextThatIsNoFractionLeavesTheFormUsable) {
  auto* edit = Add("Ratio", true);
  // Application is shared beyond this test, so only the increase is compared. The error is handled
  // there and does not come out of Last.
  const std::size_t reported = Application.HandledExceptions().size();
  data->Last();
  EXPECT_EQ(Application.HandledExceptions().size(), reported + 1);
  EXPECT_EQ(edit->Text(), "x");
  EXPECT_EQ(next->Text(), "c");
  // A visit without typing must neither raise nor mark the unreadable text as changed.
  user->Focus(*edit);
  user->Tab();
  Retype(*next, "d");
  user->Tab();
  data->Post();
  EXPECT_EQ(FieldOf("Ratio")->AsString(), "x");
  EXPECT_EQ(FieldOf("Name")->AsString(), "d");
}

TEST_F(FractionEditTest, BoundsAndBlankWhenZero) {
  auto* edit = Add("Qty");
  edit->SetBoundsValidation(true);
  edit->SetBoundLower(0);
  edit->SetBoundUpper(1);
  Retype(*edit, "1 1/2");
  user->Tab();
  // Bounds are reported as decimals with four places whatever the display: 1 1/2 is 1.5, above the
  // upper bound 1.
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsUpperBound) + "1.0000"});
  EXPECT_EQ(user->Focused(), edit);
  messages.Clear();
  Retype(*edit, "-1/2");
  user->Tab();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsLowerBound) + "0.0000"});
  messages.Clear();
  // Zero equals the lower bound and passes, so the bounds are inclusive.
  Retype(*edit, "0");
  user->Tab();
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_EQ(edit->Text(), "0");
  edit->SetBlankWhenZero(true);
  EXPECT_EQ(edit->Text(), "");
}

TEST_F(FractionEditTest, ValueWritersAndArithmetic) {
  auto* edit = Add("Qty");
  data->Edit();
  edit->SetFraction({6, 8});  // the same value: nothing
  EXPECT_FALSE(edit->DataLink()->IsModified());
  // From 3/4 the steps are 3/4 + 1/2 = 5/4, then times -2 = -5/2, then inverted = -2/5; each
  // result shows as a mixed fraction where it has a whole part.
  edit->Add(lyrcore::MakeMixedFraction(1, 2));
  EXPECT_EQ(edit->Text(), "1 1/4");
  edit->Multiply(lyrcore::MakeMixedFraction(-2, 1));
  EXPECT_EQ(edit->Text(), "-2 1/2");
  edit->Invert();
  EXPECT_EQ(edit->GetExpression(), "-2/5");
  // A writer that raises leaves the old value in place, here and in the two failing calls below.
  EXPECT_THROW(edit->Divide(lyrcore::MakeMixedFraction(0, 1)), EZeroDivide);
  EXPECT_EQ(edit->Text(), "-2/5");
  edit->SetExpression("2 1/3");
  EXPECT_EQ(edit->GetFraction().Denominator, 3);
  EXPECT_THROW(edit->SetExpression("2 1/"), EConvertError);
  EXPECT_EQ(edit->Text(), "2 1/3");
  edit->SetFloatValue(0.1);
  EXPECT_EQ(edit->Text(), "1/10");
  EXPECT_THROW(edit->SetFloatValue(1e30L), EConvertError);
  EXPECT_EQ(edit->Text(), "1/10");
  data->Post();
  EXPECT_EQ(FieldOf("Qty")->AsFloat(), 0.1);

  data->Next();  // a writer takes a null edit out of the null state
  data->Edit();
  // A null edit already reports the float 0, so comparing floats alone would take this write for
  // no change and leave the field null.
  edit->SetFraction(lyrcore::MakeMixedFraction(0, 1));
  EXPECT_FALSE(edit->IsNull());
  EXPECT_EQ(edit->Text(), "0");
  data->Post();
  EXPECT_EQ(FieldOf("Qty")->AsFloat(), 0);
}

}  // namespace
}  // namespace lyrdata
