/*
 * Runs a modal pocket calculator on a float value. A clicked or typed calculator key becomes a
 * call on the engine, which answers false for a key it refuses; the form then beeps, and it
 * redraws the display either way. The engine keeps its current number as the display text and
 * reads it back for each operation, so it calculates with the digits it shows. DisplayCalc and
 * DisplayCalcPos write the caller's value only after OK, and the component's Execute wraps the
 * centred call.
 */
#include "lyrcore/QEVCalculator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"

namespace lyrcore {

VCL_REGISTER(TQEVCalculatorForm);
VCL_REGISTER(TQEVCalculator);

namespace {

// More decimals than an Extended holds digits for would only show noise.
constexpr std::uint8_t kMostDecimals = 18;
// Digits and separator of a typed number, sign not counted.
constexpr std::size_t kLongestEntry = 19;

// The locale's separator as UTF-8; it can take more than one byte, so callers measure it with
// size() rather than assume one.
std::string SeparatorText() {
  std::string text;
  vcl::Utf8Append(text, vcl::FormatSettings().DecimalSeparator);
  return text;
}

// The value with the decimals it needs (at most decimals), "0" for zero.
std::string NumberText(Extended value, std::uint8_t decimals) {
  // Both display settings are held off while formatting: the engine reads this text back as a
  // number and tests it for "0" and a leading minus.
  TQEVSettingGuard blank(QEVBlankWhenZero, false);
  TQEVSettingGuard plus(QEVNumPosSign, false);
  std::string text = Float2EStr(value, decimals);
  const std::string separator = SeparatorText();
  // Zeros are cut only after a separator, or 100 would become 1. With a point, "2.50" becomes
  // "2.5", and "3.00" becomes "3." and then "3".
  if (decimals > 0 && text.find(separator) != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (text.size() >= separator.size() &&
        text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
      text.erase(text.size() - separator.size());
  }
  // A small negative that rounds away, such as "-0.00", is trimmed to "-0" and shown without its
  // sign.
  return text == "-0" ? "0" : text;
}

// Drops the UTF-8 continuation bytes first and then the lead byte, so a multi-byte separator goes
// as one character.
void PopCodePoint(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

// ---- TQEVCalcEngine ----

TQEVCalcEngine::TQEVCalcEngine(Extended start, std::uint8_t decimals)
    : decimals_(std::min(decimals, kMostDecimals)) {
  Show(std::isfinite(start) ? Rounded(start) : 0);
}

// Rounds to decimals_ places, halves away from zero: with 2 places 2.346 is scaled to 234.6,
// rounded to 235 and returned as 2.35.
Extended TQEVCalcEngine::Rounded(Extended v) const {
  const Extended scale = std::pow(10.0L, static_cast<Extended>(decimals_));
  const Extended scaled = v * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e18L) return v;  // no fraction left to round
  return std::round(scaled) / scale;
}

// Reads the number back from the display. Hidden digits are therefore lost between steps: with 2
// decimals, 1 / 3 * 3 gives 0.99. In the error state the display holds a message, so the value is
// 0.
Extended TQEVCalcEngine::Value() const {
  return error_ ? 0 : Rounded(Str2Float(display_));
}

void TQEVCalcEngine::Show(Extended value) {
  display_ = NumberText(value, decimals_);
  entering_ = false;
}

// The first key after a result or an operator starts a new number from "0"; later keys extend it.
// hasOperand_ tells Operation and Equals that a right-hand number is there.
void TQEVCalcEngine::StartEntry() {
  if (!entering_) display_ = "0";
  entering_ = true;
  hasOperand_ = true;
}

bool TQEVCalcEngine::Digit(int digit) {
  if (error_ || digit < 0 || digit > 9) return false;
  StartEntry();
  const std::string separator = SeparatorText();
  const std::size_t at = display_.find(separator);
  // Refuses a digit beyond the allowed decimals: with 2, "1.25" has 4 - 1 - 1 = 2 digits after the
  // separator and is full.
  if (at != std::string::npos && display_.size() - at - separator.size() >= decimals_) return false;
  const std::size_t length = display_.size() - (display_[0] == '-' ? 1 : 0);
  if (length >= kLongestEntry) return false;
  const char ch = static_cast<char>('0' + digit);
  // The new digit replaces a lone zero, so 0 then 7 reads "7"; "-0", left by a sign change on an
  // empty entry, keeps its minus.
  if (display_ == "0")
    display_ = std::string(1, ch);
  else if (display_ == "-0")
    display_ = std::string("-") + ch;
  else
    display_ += ch;
  return true;
}

bool TQEVCalcEngine::DecimalSeparator() {
  if (error_ || decimals_ == 0) return false;
  StartEntry();
  const std::string separator = SeparatorText();
  if (display_.find(separator) != std::string::npos) return false;
  display_ += separator;
  return true;
}

// Combines left_ with the displayed number and makes the rounded result both the new left_ and the
// display. False means the error state is set and the display shows the reason.
bool TQEVCalcEngine::Apply() {
  const Extended right = Value();
  Extended result = 0;
  switch (pending_) {
    case TOperation::Add:
      result = left_ + right;
      break;
    case TOperation::Subtract:
      result = left_ - right;
      break;
    case TOperation::Multiply:
      result = left_ * right;
      break;
    case TOperation::Divide:
      if (right == 0) {
        // Clear must come first, as it resets the error flag and the display set next.
        Clear();
        error_ = true;
        display_ = rsCalcDivByZero;
        return false;
      }
      result = left_ / right;
      break;
    case TOperation::None:
      result = right;
      break;
  }
  pending_ = TOperation::None;
  // Tested before rounding, because Rounded hands an infinite value back unchanged.
  if (!std::isfinite(result)) {
    Clear();
    error_ = true;
    display_ = rsCalcOverflow;
    return false;
  }
  left_ = Rounded(result);
  Show(left_);
  return true;
}

// Works strictly left to right, without precedence: 2 + 3 * 4 = gives 20, since the * first
// finishes 2 + 3. With no number typed since the last operator, the new one just replaces it, so 2
// + - 3 = gives -1.
bool TQEVCalcEngine::Operation(TOperation operation) {
  if (error_) return false;
  if (pending_ != TOperation::None && hasOperand_) {
    // The key was accepted although the calculation failed; the message on the display reports it,
    // without a beep.
    if (!Apply()) return true;
  } else if (pending_ == TOperation::None) {
    left_ = Value();
  }
  pending_ = operation;
  entering_ = false;
  hasOperand_ = false;
  return true;
}

bool TQEVCalcEngine::Equals() {
  if (error_) return false;
  if (pending_ != TOperation::None && !hasOperand_) pending_ = TOperation::None;  // "2 + =": 2
  const bool done = Apply();
  // The result is no operand yet; an operator pressed next takes it from the display as its left
  // side.
  hasOperand_ = false;
  return done || error_;
}

// After + or - the percentage is taken of the left number: 200 + 10 % shows 20, and = gives 220.
// Otherwise it divides by 100, so 50 * 10 % = gives 5.
bool TQEVCalcEngine::Percent() {
  if (error_) return false;
  Extended x = Value();
  if (pending_ == TOperation::Add || pending_ == TOperation::Subtract)
    x = left_ * x / 100;
  else
    x = x / 100;
  Show(Rounded(x));
  hasOperand_ = true;
  return true;
}

bool TQEVCalcEngine::ChangeSign() {
  if (error_) return false;
  // A number being typed has its text edited so that typing can go on: 5, sign, 2 reads "-52". A
  // finished result is negated as a value.
  if (entering_) {
    if (display_[0] == '-')
      display_.erase(0, 1);
    else
      display_.insert(0, "-");
  } else {
    Show(-Value());
  }
  hasOperand_ = true;
  return true;
}

bool TQEVCalcEngine::Backspace() {
  // Only a typed number can be shortened, not a result. Deleting the last digit leaves "0", also
  // for "-5".
  if (error_ || !entering_) return false;
  PopCodePoint(display_);
  if (display_.empty() || display_ == "-") display_ = "0";
  return true;
}

// Also leaves the error state, in which the other calculator keys here are refused. The memory is
// kept.
void TQEVCalcEngine::Clear() {
  display_ = "0";
  entering_ = false;
  hasOperand_ = false;
  left_ = 0;
  pending_ = TOperation::None;
  error_ = false;
}

bool TQEVCalcEngine::MemoryRecall() {
  if (error_) return false;
  Show(memory_);
  hasOperand_ = true;
  return true;
}

bool TQEVCalcEngine::MemoryStore() {
  if (error_) return false;
  // Stores the displayed number without finishing a pending operation: 2 + 3 MS stores 3.
  memory_ = Value();
  return true;
}

bool TQEVCalcEngine::MemoryAdd() {
  if (error_) return false;
  memory_ = Rounded(memory_ + Value());
  return true;
}

// ---- TQEVCalculatorForm ----

namespace {
constexpr int kMargin = 4;
constexpr int kGap = 3;
constexpr int kButtonWidth = 35;
constexpr int kButtonHeight = 27;
constexpr int kDisplayHeight = 28;
}  // namespace

TQEVCalculatorForm::TQEVCalculatorForm(vcl::TComponent* owner)
    : TQEVCalculatorForm(owner, "Calculator", 0, 2) {}

TQEVCalculatorForm::TQEVCalculatorForm(vcl::TComponent* owner, const std::string& title,
                                       Extended start, std::uint8_t decimals)
    : vcl::TForm(owner), engine_(start, decimals) {
  SetCaption(title);
  SetBorderStyle(vcl::bsDialog);
  SetKeyPreview(true);
  SetClientWidth(2 * kMargin + 4 * kButtonWidth + 3 * kGap);
  // The display and seven button rows: 8 + 28 + 7 * 30 = 246; the last row holds OK and Cancel.
  SetClientHeight(2 * kMargin + kDisplayHeight + 7 * (kGap + kButtonHeight));
  CreateControls();
  Refresh();
}

vcl::TButton* TQEVCalculatorForm::AddButton(const std::string& name, const std::string& caption,
                                            int column, int row,
                                            void (TQEVCalculatorForm::*action)()) {
  auto* button = new vcl::TButton(this);
  button->SetName(name);
  button->SetParent(this);
  button->SetCaption(caption);
  button->SetTabStop(false);
  const int top = kMargin + kDisplayHeight + kGap + row * (kButtonHeight + kGap);
  button->SetBounds(kMargin + column * (kButtonWidth + kGap), top, kButtonWidth, kButtonHeight);
  if (action) button->OnClick = [this, action](vcl::TObject*) { (this->*action)(); };
  return button;
}

void TQEVCalculatorForm::CreateControls() {
  display_ = new vcl::TPanel(this);
  display_->SetName("Display");
  display_->SetParent(this);
  display_->SetBounds(kMargin, kMargin, ClientWidth() - 2 * kMargin, kDisplayHeight);
  display_->SetBevelOuter(vcl::bvLowered);
  display_->SetAlignment(vcl::taRightJustify);
  display_->SetColor(vcl::clWindow);
  memoryMark_ = new vcl::TLabel(this);
  memoryMark_->SetName("MemoryMark");
  memoryMark_->SetParent(display_);
  memoryMark_->SetBounds(3, 6, 12, 16);

  using Op = TQEVCalcEngine::TOperation;
  struct Key {
    const char* name;
    std::string caption;
    std::function<bool(TQEVCalcEngine&)> run;
  };
  // Each entry's run returns false for a refused key; Clear and MemoryClear cannot fail and answer
  // true. The seventh row stays empty, and the loop below stops before it.
  const Key keys[7][4] = {
      {{"MemoryClear", "MC", [](TQEVCalcEngine& e) { return e.MemoryClear(), true; }},
       {"MemoryRecall", "MR", [](TQEVCalcEngine& e) { return e.MemoryRecall(); }},
       {"MemoryStore", "MS", [](TQEVCalcEngine& e) { return e.MemoryStore(); }},
       {"MemoryAdd", "M+", [](TQEVCalcEngine& e) { return e.MemoryAdd(); }}},
      {{"Clear", "C", [](TQEVCalcEngine& e) { return e.Clear(), true; }},
       {"Back", "\u2190", [](TQEVCalcEngine& e) { return e.Backspace(); }},
       {"Percent", "%", [](TQEVCalcEngine& e) { return e.Percent(); }},
       {"Divide", "/", [](TQEVCalcEngine& e) { return e.Operation(Op::Divide); }}},
      {{"Digit7", "7", [](TQEVCalcEngine& e) { return e.Digit(7); }},
       {"Digit8", "8", [](TQEVCalcEngine& e) { return e.Digit(8); }},
       {"Digit9", "9", [](TQEVCalcEngine& e) { return e.Digit(9); }},
       {"Multiply", "*", [](TQEVCalcEngine& e) { return e.Operation(Op::Multiply); }}},
      {{"Digit4", "4", [](TQEVCalcEngine& e) { return e.Digit(4); }},
       {"Digit5", "5", [](TQEVCalcEngine& e) { return e.Digit(5); }},
       {"Digit6", "6", [](TQEVCalcEngine& e) { return e.Digit(6); }},
       {"Subtract", "-", [](TQEVCalcEngine& e) { return e.Operation(Op::Subtract); }}},
      {{"Digit1", "1", [](TQEVCalcEngine& e) { return e.Digit(1); }},
       {"Digit2", "2", [](TQEVCalcEngine& e) { return e.Digit(2); }},
       {"Digit3", "3", [](TQEVCalcEngine& e) { return e.Digit(3); }},
       {"Add", "+", [](TQEVCalcEngine& e) { return e.Operation(Op::Add); }}},
      {{"Sign", "\u00B1", [](TQEVCalcEngine& e) { return e.ChangeSign(); }},
       {"Digit0", "0", [](TQEVCalcEngine& e) { return e.Digit(0); }},
       {"Decimal", SeparatorText(), [](TQEVCalcEngine& e) { return e.DecimalSeparator(); }},
       {"Equals", "=", [](TQEVCalcEngine& e) { return e.Equals(); }}},
      {},
  };
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 4; ++column) {
      const Key& key = keys[row][column];
      vcl::TButton* button = AddButton(key.name, key.caption, column, row, nullptr);
      // Copied into the handler, because the key table is gone once this method returns.
      auto run = key.run;
      button->OnClick = [this, run](vcl::TObject*) { Do(run); };
    }
  vcl::TButton* ok = AddButton("OK", "OK", 0, 6, &TQEVCalculatorForm::Accept);
  ok->SetWidth(2 * kButtonWidth + kGap);
  ok->SetDefault(true);
  vcl::TButton* cancel = AddButton("Cancel", "Cancel", 2, 6, nullptr);
  cancel->SetWidth(2 * kButtonWidth + kGap);
  cancel->SetCancel(true);
  cancel->SetModalResult(vcl::mrCancel);
}

template <typename Op>
void TQEVCalculatorForm::Do(Op op) {
  if (!op(engine_)) vcl::MessageBeep(0);
  Refresh();
}

void TQEVCalculatorForm::Refresh() {
  display_->SetCaption(engine_.DisplayText() + " ");
  memoryMark_->SetCaption(engine_.HasMemory() ? "M" : "");
}

// A pending operation is finished first; an error accepts nothing.
void TQEVCalculatorForm::Accept() {
  // Finishes what is pending, so 2 + 3 and OK yields 5. After 5 / 0 the form stays open with the
  // message.
  engine_.Equals();
  Refresh();
  if (engine_.HasError()) {
    vcl::MessageBeep(0);
    return;
  }
  SetModalResult(vcl::mrOk);
}

// Enter accepts whichever button has the focus, instead of clicking that button.
void TQEVCalculatorForm::CMDialogKey(vcl::TMessage& message) {
  if (message.WParam == vcl::VK_RETURN) {
    Accept();
    message.Result = 1;
    return;
  }
  vcl::TForm::CMDialogKey(message);
}

void TQEVCalculatorForm::KeyDown(vcl::Word& key, vcl::TShiftState shift) {
  vcl::TForm::KeyDown(key, shift);
  if (key == vcl::VK_DELETE && shift.Empty()) {
    Do([](TQEVCalcEngine& e) { return e.Clear(), true; });
    key = 0;
  }
}

void TQEVCalculatorForm::KeyPress(char32_t& key) {
  vcl::TForm::KeyPress(key);
  using Op = TQEVCalcEngine::TOperation;
  const char32_t ch = key;
  // The key counts as consumed unless the last branch puts it back.
  key = 0;
  if (ch >= U'0' && ch <= U'9')
    Do([ch](TQEVCalcEngine& e) { return e.Digit(static_cast<int>(ch - U'0')); });
  else if (ch == vcl::FormatSettings().DecimalSeparator)
    Do([](TQEVCalcEngine& e) { return e.DecimalSeparator(); });
  else if (ch == U'+')
    Do([](TQEVCalcEngine& e) { return e.Operation(Op::Add); });
  else if (ch == U'-')
    Do([](TQEVCalcEngine& e) { return e.Operation(Op::Subtract); });
  else if (ch == U'*')
    Do([](TQEVCalcEngine& e) { return e.Operation(Op::Multiply); });
  else if (ch == U'/')
    Do([](TQEVCalcEngine& e) { return e.Operation(Op::Divide); });
  else if (ch == U'%')
    Do([](TQEVCalcEngine& e) { return e.Percent(); });
  else if (ch == U'=')
    Do([](TQEVCalcEngine& e) { return e.Equals(); });
  else if (ch == 8)
    Do([](TQEVCalcEngine& e) { return e.Backspace(); });
  else
    key = ch;  // Enter and Esc reach the OK and Cancel buttons
}

// ---- The calls ----

namespace {
// The value is written only on OK; after any other close the caller's number is unchanged.
bool RunCalculator(TQEVCalculatorForm& form, Extended& value) {
  if (form.ShowModal() != vcl::mrOk) return false;
  value = form.Engine().Value();
  return true;
}
}  // namespace

bool DisplayCalc(const std::string& title, Extended& value, std::uint8_t decimals) {
  TQEVCalculatorForm form(nullptr, title, value, decimals);
  form.SetPosition(vcl::poScreenCenter);
  return RunCalculator(form, value);
}

bool DisplayCalcPos(const std::string& title, Extended& value, int x, int y,
                    std::uint8_t decimals) {
  TQEVCalculatorForm form(nullptr, title, value, decimals);
  // Keeps the form at the Left and Top set next.
  form.SetPosition(vcl::poDesigned);
  form.SetLeft(x);
  form.SetTop(y);
  return RunCalculator(form, value);
}

// ---- TQEVCalculator ----------------------------------------------------------------

TQEVCalculator::TQEVCalculator(vcl::TComponent* owner) : vcl::TComponent(owner) {}

void TQEVCalculator::DescribeProperties(vcl::TPropertyTable& t) {
  t.String("Caption", &Self::GetCaption, &Self::SetCaption).Default("Calculator");
  t.Float("Value", &Self::GetValue, &Self::SetValue).Default(Extended{0});
  t.Int("Decimals", &Self::GetDecimals, &Self::SetDecimals).Default(std::uint8_t{4});
  t.String("Version", &Self::GetVersion, &Self::SetVersion).Stored(false);
  t.Event("OnCalc", &Self::OnCalc);
}

// Works on a copy, so cancelling leaves value_ alone and fires nothing. The result is stored
// before OnCalc, whose handler can then read it from the component.
bool TQEVCalculator::Execute() {
  Extended value = value_;
  if (!DisplayCalc(caption_, value, decimals_)) return false;
  value_ = value;
  if (OnCalc) OnCalc(this);
  return true;
}

}  // namespace lyrcore
