// The calculator edits driven by a person: the button, Alt+Down, where the
// calculator opens, and what an accepted or cancelled result leaves.
#include <stdexcept>
#include <string>
#include <vector>

#include "../DataFormFixture.h"
#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVGlyphs.h"
#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "lyrdata/panels/QEVLYRDBCalcEdit.h"
#include "lyrdata/panels/QEVLYRDbCurrCalcEdit.h"
#include "vcl/controls/Windows.h"

using namespace vcl;
using lyrcore::TQEVCalculatorForm;

namespace lyrdata {
namespace {

// Record 1: Rate 2.5, Cents 1250 (12.50), Price 19.99. Record 2: all null.
class CalcEditTest : public testing::DataFormFixture {
 protected:
  // The text edit gives the focus somewhere to go, and the fixed screen size makes the place where
  // the calculator opens predictable.
  void SetUp() override {
    Prepare(
        400, 300,
        {{"Rate", ftFloat}, {"Cents", ftInteger}, {"Price", ftCurrency}, {"Name", ftString, 20}},
        {{2.5, 1250, 19.99, "one"}, {nullptr, nullptr, nullptr, nullptr}});
    before = PlaceEdit<TQEVLYRDbEdit>("Before", "Name", 10);
    Screen.SetWidth(1024);
    Screen.SetHeight(768);
  }
  // Screen is shared by all tests, and one of them shrinks it to 300 by 400, so the size is put
  // back before the next test runs.
  void TearDown() override {
    Screen.SetWidth(1024);
    Screen.SetHeight(768);
    DataFormFixture::TearDown();
  }

  // The name is built from the field, so a test that adds two edits must give them different
  // fields.
  template <typename C>
  C* AddCalc(const std::string& field, int left = 10, int top = 50) {
    auto* calc = new C(form.get());
    calc->SetName("Calc" + field);
    calc->SetParent(form.get());
    calc->SetLeft(left);
    calc->SetTop(top);
    calc->SetDataSource(source);
    calc->SetDataField(field);
    // Attached after the field is bound, so loading the first value is not counted as a change.
    calc->OnChange = [this](TObject*) { ++changes; };
    return calc;
  }
  void Start() {
    if (!user) user = std::make_unique<vcl::testing::TUser>(*form);
  }
  // The next calculator types keys and presses Enter (or Esc when cancel);
  // it records where it opened and how.
  void AnswerCalculator(const std::string& keys, bool cancel = false) {
    // Must be set up before the click that opens the calculator, since that call does not return
    // until the form is closed. The keys are captured by value because the lambda runs after this
    // function has ended.
    user->WhenModal([this, keys, cancel](TCustomForm& shown) {
      auto& calc = dynamic_cast<TQEVCalculatorForm&>(shown);
      // Recorded before any key is typed, so the value is the one the calculator started with.
      opened.push_back({calc.Left(), calc.Top(), calc.Position() == poScreenCenter,
                        calc.Engine().Decimals(), calc.Engine().Value()});
      // The calculator is a form of its own and needs its own simulated person; the test's user
      // belongs to the form underneath.
      vcl::testing::TUser person(calc);
      person.Type(keys);
      person.Press(cancel ? VK_ESCAPE : VK_RETURN);
    });
  }

  struct Opened {
    int left, top;
    bool centred;
    int decimals;
    lyrcore::Extended start;
  };
  TQEVLYRDbEdit* before = nullptr;
  std::vector<Opened> opened;
  int changes = 0;
};

TEST_F(CalcEditTest, TheButtonOpensTheCalculatorBelowAndWritesTheAcceptedResult) {
  auto* calc = AddCalc<TQEVDBCalcEdit>("Rate");
  calc->SetDecimalPlaces(2);
  EXPECT_EQ(calc->Width(), 92);
  // The button takes the last 21 of the 92 pixels: 71 + 21 = 92.
  EXPECT_EQ(calc->CalcButton()->Left(), 71);
  Start();
  // Continues from the field's value: 2.5 * 4 = 10, shown with two decimals as "10.00".
  AnswerCalculator("*4");
  user->Click(*calc->CalcButton());
  ASSERT_EQ(opened.size(), 1u);
  // The edit's lower left corner: left 10, and top 50 plus a height of 21.
  const TPoint below = form->ClientToScreen(TPoint{10, 71});
  EXPECT_EQ(opened[0].left, below.X);
  EXPECT_EQ(opened[0].top, below.Y);
  EXPECT_EQ(opened[0].decimals, 2);
  EXPECT_EQ(opened[0].start, 2.5L);
  EXPECT_EQ(calc->InnerEdit()->Text(), "10.00");
  EXPECT_EQ(user->Focused(), calc->InnerEdit());
  EXPECT_TRUE(calc->CalcButton()->Enabled());
  // The accepted result is so far only checked in the edit; leaving it brings the value into the
  // field.
  user->Tab();
  EXPECT_EQ(FieldOf("Rate")->AsFloat(), 10.0);
}

TEST_F(CalcEditTest, NearTheScreensEdgesItOpensAboveOrFlushRightAndCentredWhenAsked) {
  struct Case {
    int screenWidth, screenHeight;
    bool centre;
    bool above, flushRight;
  };
  auto* calc = AddCalc<TQEVDBCalcEdit>("Rate", 200, 150);
  Start();
  const TPoint corner = form->ClientToScreen(TPoint{200, 150});
  // A height of 400 leaves too little room below the edit, so the calculator opens above it. A
  // width of 300 leaves too little to the right of 200, so it is moved left until it ends at the
  // screen's edge. The last row lacks both, yet centring overrides them.
  for (Case c : {Case{1024, 768, false, false, false}, Case{1024, 400, false, true, false},
                 Case{300, 768, false, false, true}, Case{300, 400, false, true, true},
                 Case{300, 400, true, false, false}}) {
    Screen.SetWidth(c.screenWidth);
    Screen.SetHeight(c.screenHeight);
    calc->SetCalcCenter(c.centre);
    // Keeps the records of earlier rows out, so that entry 0 belongs to this row.
    opened.clear();
    AnswerCalculator("", true);
    user->Click(*calc->CalcButton());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].centred, c.centre);
    // A centred calculator is checked by its position setting alone, not by coordinates.
    if (c.centre) continue;
    EXPECT_EQ(opened[0].top, c.above ? corner.Y - TQEVCalculatorForm::kHeight : corner.Y + 21);
    EXPECT_EQ(opened[0].left, c.flushRight ? c.screenWidth - TQEVCalculatorForm::kWidth : corner.X);
  }
}

TEST_F(CalcEditTest, CancellingWritesNothingButKeepsEditModeAndFiresOnChange) {
  auto* calc = AddCalc<TQEVDBCalcEdit>("Rate");
  Start();
  // Types 99 and then Esc. The value stays 2.5, but opening the calculator has already put the
  // dataset into edit mode.
  AnswerCalculator("99", true);
  user->Click(*calc->CalcButton());
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(calc->GetValue(), 2.5L);
  EXPECT_TRUE(calc->CalcButton()->Enabled());
}

TEST_F(CalcEditTest, OnPopupCalcReplacesTheCalculatorAndANullFieldStartsFromZero) {
  // Moves to the second record, where Rate is null.
  data->Last();
  auto* calc = AddCalc<TQEVDBCalcEdit>("Rate");
  std::vector<lyrcore::Extended> seen;
  // The handler receives the value by reference and may change it. With a handler assigned no
  // calculator opens, so no answer is prepared here.
  calc->OnPopupCalc = [&](TObject* sender, lyrcore::Extended& value) {
    EXPECT_EQ(sender, calc->CalcButton());
    seen.push_back(value);
  };
  Start();
  user->Click(*calc->CalcButton());
  EXPECT_EQ(seen, (std::vector<lyrcore::Extended>{0}));
  EXPECT_FALSE(calc->IsNull());  // the unchanged 0 is written
  user->Tab();
  EXPECT_EQ(FieldOf("Rate")->AsFloat(), 0.0);
  // A handler that throws is reported once and must not leave the button disabled.
  calc->OnPopupCalc = [](TObject*, lyrcore::Extended&) { throw std::runtime_error("no"); };
  user->Click(*calc->CalcButton());
  EXPECT_EQ(user->Exceptions().size(), 1u);
  EXPECT_TRUE(calc->CalcButton()->Enabled());
}

TEST_F(CalcEditTest, AltDownOpensTheCalculatorAndUpDownStillMoveTheFocus) {
  auto* calc = AddCalc<TQEVDBCalcEdit>("Rate");
  int requests = 0;
  calc->OnPopupCalc = [&](TObject* sender, lyrcore::Extended&) {
    // Opened from the keyboard, the sender is the inner edit; after a click it is the button.
    EXPECT_EQ(sender, calc->InnerEdit());
    ++requests;
  };
  Start();
  user->Focus(*calc);
  EXPECT_EQ(user->Focused(), calc->InnerEdit());
  user->Press(VK_DOWN, {ssAlt});
  // Ctrl held as well does not stop Alt+Down from opening it.
  user->Press(VK_DOWN, {ssCtrl, ssAlt});
  EXPECT_EQ(requests, 2);
  user->Press(VK_UP);  // arrows as tab: the calculator edit keeps the setting
  EXPECT_EQ(user->Focused(), before);
  EXPECT_EQ(requests, 2);
}

TEST_F(CalcEditTest, ReadOnlyDisablesTheButtonAndIgnoresAltDown) {
  auto* calc = AddCalc<TQEVDBCalcEdit>("Rate");
  int keys = 0, requests = 0;
  // Counted too, because a read-only edit drops Alt+Down before OnKeyDown sees it.
  calc->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++keys; };
  calc->OnCalcClick = [&](TObject*) { ++requests; };
  calc->SetReadOnly(true);
  Start();
  EXPECT_FALSE(calc->CalcButton()->Enabled());
  user->Focus(*calc->InnerEdit());
  user->Press(VK_DOWN, {ssAlt});
  // Called directly, since a disabled button takes no mouse click; even so no request may come
  // through.
  calc->CalcButton()->Click();
  EXPECT_EQ(keys + requests, 0);
  calc->SetReadOnly(false);
  EXPECT_TRUE(calc->CalcButton()->Enabled());
}

TEST_F(CalcEditTest, TheGlyphTypeChoosesTheButtonsGlyph) {
  auto* calc = AddCalc<TQEVDBCalcEdit>("Rate");
  TBitmap first, second;
  lyrcore::LoadCalc1Btn(first);
  lyrcore::LoadCalc2Btn(second);
  EXPECT_TRUE(calc->CalcButton()->Glyph()->SamePixels(first));
  calc->SetCalcGlyphType(lyrcore::cgtCalculator2);
  EXPECT_TRUE(calc->CalcButton()->Glyph()->SamePixels(second));
  calc->SetCalcGlyphType(lyrcore::cgtCalculator1);
  EXPECT_TRUE(calc->CalcButton()->Glyph()->SamePixels(first));
}

TEST_F(CalcEditTest, OnACloseDatasetTheCurrencyEditFiresOnCalcClickFirstTheCurrencyOneNever) {
  auto* cents = AddCalc<TQEVDbCurrCalcEdit>("Cents");
  auto* price = AddCalc<TQEVDbCurrencyCalcEdit>("Price", 10, 90);
  std::vector<std::string> clicks;
  cents->OnCalcClick = [&](TObject*) { clicks.push_back("cents"); };
  price->OnCalcClick = [&](TObject*) { clicks.push_back("price"); };
  Start();
  data->Close();
  user->Click(*cents->CalcButton());
  user->Click(*price->CalcButton());
  // Both clicks raise an exception on the closed dataset, but only the first edit calls its
  // handler before that.
  EXPECT_EQ(clicks, (std::vector<std::string>{"cents"}));
  EXPECT_EQ(user->Exceptions().size(), 2u);
  EXPECT_TRUE(opened.empty());
}

TEST_F(CalcEditTest, CurrencyCalculatorsWorkOnTheFloatValueAndTheCurrencyOneTakesTheFocusBack) {
  auto* cents = AddCalc<TQEVDbCurrCalcEdit>("Cents");
  auto* price = AddCalc<TQEVDbCurrencyCalcEdit>("Price", 10, 90);
  EXPECT_EQ(cents->GetDecimalPlaces(), 2);
  Start();
  AnswerCalculator("12.345");  // the calculator works to the 2 decimals
  user->Click(*cents->CalcButton());
  EXPECT_EQ(cents->GetValue(), 12.34L);
  // This value does not pass through the calculator and its two decimals, so 12.345 reaches the
  // edit whole and rounds up to 12.35, where the calculator gave 12.34.
  cents->OnPopupCalc = [](TObject*, lyrcore::Extended& value) { value = 12.345L; };
  user->Click(*cents->CalcButton());
  EXPECT_EQ(cents->GetCurrency().Value, 1235);  // as the currency edit rounds it
  price->OnPopupCalc = [&](TObject*, lyrcore::Extended& value) {
    before->SetFocus();  // moved away by the handler
    value = 5;
  };
  user->Click(*price->CalcButton());
  EXPECT_EQ(user->Focused(), price->InnerEdit());
  // This edit counts in ten-thousandths, so 5 is 50000; the other one counts in hundredths, where
  // 12.35 is 1235.
  EXPECT_EQ(price->GetCurrency().Value, 50000);
}

}  // namespace
}  // namespace lyrdata
