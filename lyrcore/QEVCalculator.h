// The calculator: the arithmetic of a four-function pocket calculator with a
// memory (TQEVCalcEngine), its modal form (TQEVCalculatorForm) and the two
// calls the calculator edits and the designer's float editor make.
#pragma once

#include <cstdint>
#include <string>

#include "lyrcore/QEVTypes.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

namespace lyrcore {

// Works to a fixed number of decimals: every result, and the value it starts
// from, is rounded half away from zero to that many; typing refuses digits
// beyond them. Operations chain from left to right (2 + 3 * 4 = gives 20).
// Dividing by zero shows the error text and nothing is accepted until
// Clear.
class TQEVCalcEngine {
 public:
  enum class TOperation : std::uint8_t { None, Add, Subtract, Multiply, Divide };

  TQEVCalcEngine(Extended start, std::uint8_t decimals);

  // False when the key does nothing (a digit beyond the decimals, a second
  // separator, anything after an error but Clear).
  bool Digit(int digit);
  bool DecimalSeparator();
  bool Operation(TOperation operation);
  // Finishes a pending operation.
  bool Equals();
  // x% of the left operand for + and -, x/100 for * and / and alone.
  bool Percent();
  bool ChangeSign();
  bool Backspace();
  void Clear();
  void MemoryClear() { memory_ = 0; }
  bool MemoryRecall();
  bool MemoryStore();
  bool MemoryAdd();

  // The number shown, rounded to the decimals.
  Extended Value() const;
  const std::string& DisplayText() const { return display_; }
  bool HasError() const { return error_; }
  bool HasMemory() const { return memory_ != 0; }
  std::uint8_t Decimals() const { return decimals_; }
  // v rounded half away from zero to the decimals.
  Extended Rounded(Extended v) const;

 private:
  void Show(Extended value);
  bool Apply();
  void StartEntry();

  std::uint8_t decimals_;
  std::string display_;
  bool entering_ = false;    // the display is a number being typed
  bool hasOperand_ = false;  // the display is the right operand of the pending operation
  Extended left_ = 0;
  TOperation pending_ = TOperation::None;
  Extended memory_ = 0;
  bool error_ = false;
};

// The calculator window, 159 x 270 pixels at most: a display, the digit,
// separator, operation, equals, percent, sign, clear, backspace and memory
// buttons, OK and Cancel. Keys: digits, the locale's decimal separator,
// + - * / % =, Backspace, Delete (clear), Enter (finish and accept), Esc
// (cancel). Its controls have fixed names (Display, Digit0..Digit9,
// Decimal, Add, Subtract, Multiply, Divide, Equals, Percent, Sign, Clear,
// Back, MemoryClear, MemoryRecall, MemoryStore, MemoryAdd, OK, Cancel).
class TQEVCalculatorForm : public vcl::TForm {
  VCL_CLASS(TQEVCalculatorForm, vcl::TForm)

 public:
  explicit TQEVCalculatorForm(vcl::TComponent* owner);
  TQEVCalculatorForm(vcl::TComponent* owner, const std::string& title, Extended start,
                     std::uint8_t decimals);

  const TQEVCalcEngine& Engine() const { return engine_; }
  vcl::TPanel* Display() const { return display_; }

  static constexpr int kWidth = 159;
  static constexpr int kHeight = 270;

 protected:
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  // Enter accepts whichever button has the focus (a clicked one keeps it).
  void CMDialogKey(vcl::TMessage& message) override;

 private:
  void CreateControls();
  vcl::TButton* AddButton(const std::string& name, const std::string& caption, int column, int row,
                          void (TQEVCalculatorForm::*action)());
  template <typename Op>
  void Do(Op op);
  void Refresh();
  void Accept();

  TQEVCalcEngine engine_;
  vcl::TPanel* display_ = nullptr;
  vcl::TLabel* memoryMark_ = nullptr;
};

// Shows the calculator modally, captioned title, starting from value, working
// to decimals decimals; true and the result in value when the user accepts
// it. DisplayCalc centres it on the screen, DisplayCalcPos puts its
// top-left corner at screen point (x, y).
bool DisplayCalc(const std::string& title, Extended& value, std::uint8_t decimals);
bool DisplayCalcPos(const std::string& title, Extended& value, int x, int y, std::uint8_t decimals);

// The calculator as a non-visual component: Execute shows it with Caption,
// starting from Value and working to Decimals decimals, and keeps the result
// in Value when the user accepts it.
class TQEVCalculator : public vcl::TComponent {
  VCL_CLASS(TQEVCalculator, vcl::TComponent)

 public:
  explicit TQEVCalculator(vcl::TComponent* owner);
  // Caption ("Calculator"), Value (0), Decimals (4) and Version.
  static void DescribeProperties(vcl::TPropertyTable& t);

  // True when the user accepted (Value holds the result, OnCalc has run);
  // false leaves Value alone.
  bool Execute();

  std::string GetCaption() const { return caption_; }
  void SetCaption(const std::string& value) { caption_ = value; }
  Extended GetValue() const { return value_; }
  void SetValue(Extended value) { value_ = value; }
  std::uint8_t GetDecimals() const { return decimals_; }
  void SetDecimals(std::uint8_t value) { decimals_ = value; }
  std::string GetVersion() const { return "1.5.0"; }
  void SetVersion(const std::string&) {}

  // After an accepted calculation.
  vcl::TNotifyEvent OnCalc;

 private:
  std::string caption_ = "Calculator";
  Extended value_ = 0;
  std::uint8_t decimals_ = 4;
};

}  // namespace lyrcore
