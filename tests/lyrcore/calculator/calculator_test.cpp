// The calculator: its arithmetic by keys, and its window driven by a person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/testing/User.h"

namespace {

using lyrcore::Extended;
using lyrcore::TQEVCalcEngine;
using lyrcore::TQEVCalculatorForm;

// Runs keys on an engine: digits, '.', + - * / % = as themselves, 'b'
// backspace, 'c' clear, 's' sign, 'R' recall, 'S' store, 'A' memory add.
std::string Press(TQEVCalcEngine& e, const std::string& keys) {
  using Op = TQEVCalcEngine::TOperation;
  // A character that matches no branch is skipped, so cases can use spaces to set steps apart, as
  // in "8S c2*R=". The answer of Digit is dropped, so a refused digit does not stop the run.
  for (char k : keys) {
    if (k >= '0' && k <= '9')
      e.Digit(k - '0');
    else if (k == '.')
      e.DecimalSeparator();
    else if (k == '+')
      e.Operation(Op::Add);
    else if (k == '-')
      e.Operation(Op::Subtract);
    else if (k == '*')
      e.Operation(Op::Multiply);
    else if (k == '/')
      e.Operation(Op::Divide);
    else if (k == '%')
      e.Percent();
    else if (k == '=')
      e.Equals();
    else if (k == 'b')
      e.Backspace();
    else if (k == 'c')
      e.Clear();
    else if (k == 's')
      e.ChangeSign();
    else if (k == 'R')
      e.MemoryRecall();
    else if (k == 'S')
      e.MemoryStore();
    else if (k == 'A')
      e.MemoryAdd();
  }
  return e.DisplayText();
}

TEST(CalcEngineTest, KeysGiveTheDisplayAPocketCalculatorWould) {
  struct Case {
    Extended start;
    int decimals;
    std::string keys, shown;
  };
  // Percent depends on the pending operation: after 200+ it turns 10 into 20, a tenth of the left
  // operand, and = then gives 220; after 50* it gives 0.1, so the product is 5; with nothing
  // pending, 25 becomes 0.25. A second operator replaces the first, so "5+*2=" is 5 * 2. A start
  // value is rounded to the decimals (12.345 shows 12.35), while a typed digit beyond them is
  // refused (1.239 stays 1.23). Clearing keeps the memory but ends an error.
  const std::vector<Case> cases = {
      {0, 4, "2+3*4=", "20"},  // left to right
      {0, 4, "12.5+7.25=", "19.75"},
      {0, 2, "1/3=", "0.33"},
      {0, 2, "2/3=", "0.67"},
      {0, 0, "5/2=", "3"},  // half away from zero
      {0, 0, "5s/2=", "-3"},
      {0, 4, "200+10%", "20"},
      {0, 4, "200+10%=", "220"},
      {0, 4, "50*10%=", "5"},
      {0, 4, "25%", "0.25"},
      {0, 4, "7s", "-7"},
      {0, 4, "7=s", "-7"},
      {0, 4, "123bb", "1"},
      {0, 4, "12.345b", "12.34"},
      {0, 2, "1.239", "1.23"},  // no third decimal
      {0, 4, "1..5", "1.5"},
      {0, 4, "8S c2*R=", "16"},
      {0, 4, "3SA c R", "6"},
      {0, 4, "5+=", "5"},
      {0, 4, "5+*2=", "10"},
      {12.345L, 2, "", "12.35"},
      {1.5L, 4, "+1=", "2.5"},
      {1.5L, 4, "3", "3"},
      {0, 4, "9/0=", lyrcore::rsCalcDivByZero},
      {0, 4, "9/0=5+", lyrcore::rsCalcDivByZero},
      {0, 4, "9/0=c4", "4"},
  };
  for (const Case& c : cases) {
    // A new engine for each row, so that memory, a pending operation or an error cannot carry over
    // into the next.
    TQEVCalcEngine engine(c.start, static_cast<std::uint8_t>(c.decimals));
    EXPECT_EQ(Press(engine, c.keys), c.shown) << c.keys << " from " << double(c.start);
  }
  // In the error state the value reads as 0 and digits are refused.
  TQEVCalcEngine broken(0, 4);
  Press(broken, "1/0=");
  EXPECT_TRUE(broken.HasError());
  EXPECT_EQ(broken.Value(), 0);
  EXPECT_FALSE(broken.Digit(1));
}

class CalculatorFormTest : public ::testing::Test {
 protected:
  // Resetting before each test as well keeps separators left by earlier code from changing
  // expected texts such as "4.5 ".
  void SetUp() override {
    vcl::ResetFormatSettings();
    lyrcore::ResetQEVGlobals();
  }
  void TearDown() override { vcl::ResetFormatSettings(); }
};

TEST_F(CalculatorFormTest, AKeyboardRunAcceptsWithEnterAndCancelsWithEsc) {
  TQEVCalculatorForm form(nullptr, "Price", 10, 2);
  EXPECT_LE(form.Width(), TQEVCalculatorForm::kWidth);
  EXPECT_LE(form.Height(), TQEVCalculatorForm::kHeight);
  EXPECT_EQ(form.Caption(), "Price");
  vcl::testing::TUser user(form);
  // The operator applies to the start value 10, so the + below completes 10 * 3. The expected
  // captions end in a space.
  user.Type("*3");
  EXPECT_EQ(form.Display()->Caption(), "3 ");
  user.Type("+");    // 30
  user.Type("15%");  // 15 % of 30
  EXPECT_EQ(form.Display()->Caption(), "4.5 ");
  // Delete drops the pending 30 + too: had it stayed, 7 / 2 would end at 18.5, working left to
  // right, instead of 3.5.
  user.Press(vcl::VK_DELETE);
  EXPECT_EQ(form.Display()->Caption(), "0 ");
  user.Type("7/");
  user.Click(*dynamic_cast<vcl::TControl*>(form.FindComponent("Digit2")));
  user.Press(vcl::VK_RETURN);  // finishes 7 / 2 and accepts, whichever button has the focus
  EXPECT_EQ(form.ModalResult(), vcl::mrOk);
  EXPECT_EQ(form.Engine().Value(), 3.5L);
}

TEST_F(CalculatorFormTest, DisplayCalcAnswersTheResultOrCancelAndDivisionByZeroAcceptsNothing) {
  vcl::TForm owner(nullptr);
  vcl::testing::TUser user(owner);
  Extended value = 2;
  // Set before the call that opens the calculator, because that call returns only after the
  // handler has closed the window.
  user.WhenModal([&](vcl::TCustomForm& calc) {
    EXPECT_EQ(calc.Left(), 30);
    EXPECT_EQ(calc.Top(), 40);
    vcl::testing::TUser inner(calc);
    inner.Click(*dynamic_cast<vcl::TControl*>(calc.FindComponent("Multiply")));
    inner.Click(*dynamic_cast<vcl::TControl*>(calc.FindComponent("Digit4")));
    inner.Click(*dynamic_cast<vcl::TControl*>(calc.FindComponent("OK")));
  });
  // OK completes the pending 2 * 4 without an =, and the result replaces value.
  EXPECT_TRUE(lyrcore::DisplayCalcPos("Calculator", value, 30, 40, 4));
  EXPECT_EQ(value, 8);

  // This run starts from the 8 left by the first; Esc must leave it untouched.
  user.WhenModal([&](vcl::TCustomForm& calc) {
    vcl::testing::TUser inner(calc);
    inner.Type("1/0");
    inner.Press(vcl::VK_RETURN);  // an error: nothing accepted, still open
    EXPECT_EQ(calc.ModalResult(), vcl::mrNone);
    EXPECT_EQ(inner.Beeps(), 1);
    inner.Press(vcl::VK_ESCAPE);
  });
  EXPECT_FALSE(lyrcore::DisplayCalc("Calculator", value, 4));
  EXPECT_EQ(value, 8);
}

TEST_F(CalculatorFormTest, TheOpenCalculatorIsDrawn) {
  TQEVCalculatorForm form(nullptr, "Calculator", 12.5L, 2);
  vcl::testing::TUser user(form);
  const std::string png = std::string(LYR_BINARY_DIR) + "/calculator.png";
  // The checks below read the saved file back, so they cover writing and loading as well as
  // drawing.
  form.SaveToPNG(png);
  vcl::TBitmap picture;
  picture.LoadFromPNG(png);
  EXPECT_EQ(picture.Width(), form.ClientWidth());
  int dark = 0;
  // Only pixels of exactly clBlack count, each comparison adding 0 or 1.
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) dark += picture.Pixel(x, y) == vcl::clBlack;
  EXPECT_GT(dark, 100);  // captions and digits
}

}  // namespace
