// The float, percent and scientific edits: scale, FullAccuracy, percent
// scaling, the decimal-separator guard, notation and bounds.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NumericFixture.h"
#include "lyrcore/QEVResStrings.h"

using namespace vcl;
using lyrdata::testing::NumericFixture;

namespace lyrdata {
namespace {

// The tests start from the values the fixture gives the fields, 1234 in Amount and 0.25 in Rate,
// and change them either through the field or through simulated keys. Start() puts the user on an
// edit; leaving it with Tab is what carries typed text into the field.
class FloatEditTest : public NumericFixture {};

// The text is the field's value divided by Scale: 1234 / 1000 is 1.234, shown as 1.23. Typed text
// goes the other way, 2.5 x 1000 = 2500.
TEST_F(FloatEditTest, ScaleShowsFieldUnitsInShownUnits) {
  auto* edit = Add<TQEVDbFloatEdit>("FloatEdit", "Amount");
  edit->SetDecimals(2);
  edit->SetScale(1000);
  EXPECT_EQ(edit->Text(), "1.23");
  Start(*edit);
  Retype("2.5");
  user->Tab();
  EXPECT_EQ(FieldOf("Amount")->AsFloat(), 2500.0);
  EXPECT_EQ(edit->Text(), "2.50");
  EXPECT_EQ(edit->GetScaledFloat(), 2.5L);
  EXPECT_EQ(edit->GetFloatValue(), 2500.0L);

  edit->SetScale(-10);  // the absolute value
  EXPECT_EQ(edit->GetScale(), 10.0L);
  // This differs from the currency edits, where a zero scale is ignored and the former one stays.
  edit->SetScale(0);  // zero becomes 1
  EXPECT_EQ(edit->GetScale(), 1.0L);
}

// Focusing and leaving writes nothing, whatever the display rounds.
TEST_F(FloatEditTest, AnUntouchedExitKeepsTheStoredValue) {
  for (bool fullAccuracy : {true, false}) {
    // The previous pass wrote another value, so the field is set afresh each time.
    data->Edit();
    FieldOf("Amount")->SetAsFloat(1.23456);
    data->Post();
    // Created unbound and bound last, so the value is loaded with the decimals and accuracy
    // already in force.
    auto* edit = Add<TQEVDbFloatEdit>("FloatEdit" + std::to_string(fullAccuracy), "");
    edit->SetDecimals(2);
    edit->SetFullAccuracy(fullAccuracy);
    edit->SetDataField("Amount");
    Start(*edit);
    EXPECT_EQ(edit->Text(), "1.23");
    user->Tab();
    EXPECT_EQ(FieldOf("Amount")->AsFloat(), 1.23456) << fullAccuracy;
    // The dataset did not even enter edit mode, so merely tabbing through a form leaves the record
    // alone.
    EXPECT_EQ(data->State(), dsBrowse) << fullAccuracy;
    edit->SetFloatValue(1.23001L);  // a programmatic write is written, though it shows alike
    user->Focus(*edit);
    user->Tab();
    // With full accuracy the written amount arrives as given; without it the field gets the two
    // places on show.
    EXPECT_EQ(FieldOf("Amount")->AsFloat(), fullAccuracy ? 1.23001 : 1.23) << fullAccuracy;
    data->Post();
    // Removed so that the next pass has only its own edit bound to Amount.
    delete edit;
  }
}

// With full accuracy typed text is stored with all its digits, even beyond the decimals shown: the
// 9 joins 1.23 to give 1.239, not 1.24. The hidden digits of the old value, 1.23456, play no part
// once the text has changed.
TEST_F(FloatEditTest, FullAccuracyStoresAnyEditAndTurningItOffRounds) {
  data->Edit();
  FieldOf("Amount")->SetAsFloat(1.23456);
  auto* edit = Add<TQEVDbFloatEdit>("FloatEdit", "");
  edit->SetDecimals(2);
  edit->SetFullAccuracy(true);
  edit->SetDataField("Amount");
  Start(*edit);
  user->Type("9");
  user->Tab();
  EXPECT_EQ(FieldOf("Amount")->AsFloat(), 1.239);

  FieldOf("Amount")->SetAsFloat(1.23456);
  EXPECT_EQ(edit->GetFloatValue(), Extended{1.23456});  // the double, unrounded
  // The value held by the edit is rounded to what it shows, as with the currency edits.
  edit->SetFullAccuracy(false);
  EXPECT_EQ(static_cast<double>(edit->GetFloatValue()), 1.23);
}

// The percentage is only a way of showing the fraction: 0.123456 reads 12.35, and writing that
// back would give 0.1235. An exit without typing must therefore write nothing, before and after
// the option is switched off.
TEST_F(FloatEditTest, ThePercentEditKeepsAnUntouchedValueWithFullAccuracyToo) {
  data->Edit();
  FieldOf("Rate")->SetAsFloat(0.123456);
  auto* edit = Add<TQEVDbPercentEdit>("PercentEdit", "");
  edit->SetFullAccuracy(true);
  edit->SetDataField("Rate");
  Start(*edit);
  EXPECT_EQ(edit->Text(), "12.35");
  user->Tab();
  EXPECT_EQ(FieldOf("Rate")->AsFloat(), 0.123456);
  edit->SetFullAccuracy(false);  // rounds the value in the edit, not in the field
  user->Focus(*edit);
  user->Tab();
  EXPECT_EQ(FieldOf("Rate")->AsFloat(), 0.123456);
}

TEST_F(FloatEditTest, PercentEditShowsTheFractionAsAPercentage) {
  auto* edit = Add<TQEVDbPercentEdit>("PercentEdit", "Rate");
  EXPECT_EQ(edit->Text(), "25.00");
  edit->SetShowPercent(true);
  EXPECT_EQ(edit->Text(), "25.00%");
  Start(*edit);
  // The fraction and the percentage are both read from the typed text before the edit is left: 50
  // gives 0.5 and 50.
  Retype("50");
  EXPECT_EQ(edit->GetFloatValue(), 0.5L);
  EXPECT_EQ(edit->GetPercentValue(), 50.0L);
  user->Tab();
  EXPECT_EQ(edit->Text(), "50.00%");
  EXPECT_EQ(FieldOf("Rate")->AsFloat(), 0.5);

  // Only the reading of the value changes: the 0.5 already held now counts as half a percent.
  edit->SetScaled(false);  // the field holds the percentage itself
  EXPECT_EQ(edit->Text(), "0.50%");
  edit->SetFloatValue(12.5);
  EXPECT_EQ(edit->Text(), "12.50%");
  edit->SetBlankWhenZero(true);
  edit->SetPercentValue(0);
  EXPECT_EQ(edit->Text(), "");  // blank, without a lone %
}

TEST_F(FloatEditTest, ASecondDecimalSeparatorIsRefusedWithABeep) {
  // The guard has to hold in three different classes; the makers return their common base so that
  // one loop can drive them.
  const std::vector<std::function<TQEVDbBaseNumericEdit*(int)>> makers = {
      [&](int i) { return Add<TQEVDbPosFloatEdit>("E" + std::to_string(i), "Amount"); },
      [&](int i) { return Add<TQEVDbFloatEdit>("E" + std::to_string(i), "Amount"); },
      [&](int i) { return Add<TQEVDbPercentEdit>("E" + std::to_string(i), "Rate"); },
  };
  for (std::size_t i = 0; i < makers.size(); ++i) {
    TQEVDbBaseNumericEdit* edit = makers[i](static_cast<int>(i));
    Start(*edit);
    // Beeps are compared with this starting count, so earlier ones do not matter.
    const int beeps = user->Beeps();
    Retype("1.5");
    user->Type(".");
    EXPECT_EQ(user->Beeps(), beeps + 1) << edit->ClassName();
    EXPECT_EQ(edit->Text(), "1.5") << edit->ClassName();
    user->Press('A', {ssCtrl});
    user->Type(".");  // the selection goes first: one separator again
    EXPECT_EQ(edit->Text(), ".") << edit->ClassName();
    EXPECT_EQ(user->Beeps(), beeps + 1) << edit->ClassName();
    user->Tab();
  }
}

// In the float edit the minus key changes the sign of the whole number, 1234 to -1234, instead of
// replacing or inserting text. The positive edit refuses the key, but still shows a negative value
// that comes from the field.
TEST_F(FloatEditTest, SignKeysWorkOnFloatsAndThePositiveEditRefusesMinus) {
  auto* edit = Add<TQEVDbFloatEdit>("FloatEdit", "Amount");
  Start(*edit);
  user->Type("-");
  EXPECT_EQ(edit->Text(), "-1234.0000");
  user->Tab();
  EXPECT_EQ(FieldOf("Amount")->AsFloat(), -1234.0);

  auto* positive = Add<TQEVDbPosFloatEdit>("PosEdit", "Amount");
  Start(*positive);
  user->Type("-");
  EXPECT_EQ(user->Beeps(), 1);
  EXPECT_EQ(positive->Text(), "-1234.0000");  // loaded, not typed
}

// Here a minus is an ordinary character, since it may belong to the mantissa or the exponent: both
// in -2.5e-3 are accepted without a beep. The text takes the normalised form only on leaving the
// edit.
TEST_F(FloatEditTest, TheScientificEditTypesSignsAndExponents) {
  auto* edit = Add<TQEVDbSciFloatEdit>("SciEdit", "Amount");
  EXPECT_EQ(edit->Text(), "1.2340E+03");
  Start(*edit);
  Retype("-2.5e-3");
  EXPECT_EQ(user->Beeps(), 0);
  EXPECT_EQ(edit->Text(), "-2.5e-3");
  user->Tab();
  EXPECT_EQ(FieldOf("Amount")->AsFloat(), -0.0025);
  EXPECT_EQ(edit->Text(), "-2.5000E-03");
  edit->SetColorFontNeg(clRed);
  EXPECT_EQ(edit->Font()->Color(), clRed);

  // The scale moves the exponent: -0.0025 / 1000 is -2.5E-06.
  edit->SetScale(1000);
  EXPECT_EQ(edit->Text(), "-2.5000E-06");
  edit->SetFloatValue(0);
  edit->SetBlankWhenZero(true);
  EXPECT_EQ(edit->Text(), "");
}

TEST_F(FloatEditTest, BoundsCompareFieldUnits) {
  auto* edit = Add<TQEVDbFloatEdit>("FloatEdit", "Amount");
  edit->SetDecimals(2);
  edit->SetScale(1000);
  edit->SetBoundUpper(5000);
  edit->SetBoundsValidation(true);
  Start(*edit);
  Retype("4.9");
  user->Tab();
  EXPECT_TRUE(messages.Messages().empty());
  user->Focus(*edit);
  Retype("5.1");
  user->Tab();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsUpperBound) + "5000.00"});
  EXPECT_EQ(user->Focused(), edit);
  EXPECT_EQ(FieldOf("Amount")->AsFloat(), 5100.0);

  // Switched off because the field now holds 5100, beyond the bound, and the focus has to leave
  // this edit.
  edit->SetBoundsValidation(false);
  auto* percent = Add<TQEVDbPercentEdit>("PercentEdit", "Rate");  // in shown units
  percent->SetBoundLower(10);
  percent->SetBoundUpper(20);
  percent->SetBoundsValidation(true);
  messages.Clear();
  // The typed 5 is compared with 10 as a percentage, not as the fraction 0.05.
  user->Focus(*percent);
  Retype("5");
  user->Tab();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{std::string(lyrcore::rsLowerBound) + "10.00"});
}

// The amount can be typed but not stored in the field, so the exit fails with an exception that
// names the field, the focus stays and the stored value is untouched.
TEST_F(FloatEditTest, AValueBeyondDoubleIsRefused) {
  auto* edit = Add<TQEVDbSciFloatEdit>("SciEdit", "Amount");
  Start(*edit);
  Retype("1e400");  // an Extended, but no double
  user->Tab();
  ASSERT_EQ(user->Exceptions().size(), 1u);
  EXPECT_NE(user->Exceptions()[0].find("'Amount'"), std::string::npos) << user->Exceptions()[0];
  EXPECT_EQ(user->Focused(), edit);
  EXPECT_EQ(FieldOf("Amount")->AsFloat(), 1234.0);
}

}  // namespace
}  // namespace lyrdata
