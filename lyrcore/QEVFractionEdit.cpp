/*
 * Implements three edits that hold a value beside their text: a reduced fraction, a floating-point
 * number shown as a fraction or a decimal, and a complex number. Convert2Value takes text to
 * value, leniently while the user types and strictly when the focus leaves; DisplayText takes
 * value to text. Text written through ShowText is not converted back, so a rounded display does
 * not overwrite a more exact value. A strict reading that fails raises before the value is
 * assigned.
 */
#include "lyrcore/QEVFractionEdit.h"

#include <cmath>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER(TQEVFractionEdit);
VCL_REGISTER(TQEVFractEdit);
VCL_REGISTER(TQEVComplexEdit);

namespace {

bool HasDecimalSeparator(const std::string& text) {
  // Encoded first because the separator may take several bytes in UTF-8, so the search is for a
  // string and not for one char.
  return text.find(Utf8Encode(FormatSettings().DecimalSeparator)) != std::string::npos;
}

// A fraction text read strictly (raising) or leniently; an empty text is 0.
TQEVMixedFraction ReadFraction(const std::string& text, bool strict) {
  // Returns before the parser runs, so blank text is accepted even in a strict reading.
  if (numtext::TrimBlanks(text).empty()) return {};
  // Str2MixedFraction takes its mode from this global. The guard sets it in both modes, so a
  // lenient reading stays lenient when the application has switched raising on, and the old
  // setting returns even after an exception.
  TValueGuard<bool> raise(QEVRaiseFractionError, strict);
  return Str2MixedFraction(text);
}

}  // namespace

// ---- TQEVFractionEdit ------------------------------------------------------------------

void TQEVFractionEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  // The numerator first: reading the denominator reduces the pair.
  t.Int("Numerator", &Self::GetNumerator, &Self::SetNumerator).Default(0);
  t.Int("Denominator", &Self::GetDenominator, &Self::SetDenominator).Default(1);
}

TQEVFractionEdit::TQEVFractionEdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {
  SetAllowedChars(NumberChars("+-/ 0123456789", false));
  // The base constructor writes no text, so the starting zero is shown from here.
  DisplayText();
}

void TQEVFractionEdit::SetValue(const TQEVMixedFraction& value) {
  // Reducing comes before the assignment: a zero denominator raises here and leaves the old value
  // and text in place.
  value_ = FractionReduce(value);
  DisplayText();
}

void TQEVFractionEdit::SetNumerator(std::int64_t value) {
  // The new numerator joins the denominator already reduced: with 3/2 held, setting 4 makes 4/2,
  // which is stored as 2/1.
  SetValue(MakeMixedFraction(value, value_.Denominator));
}

void TQEVFractionEdit::SetDenominator(std::int64_t value) {
  SetValue(MakeMixedFraction(value_.Numerator, value));
}

void TQEVFractionEdit::Convert2Value(bool strict) {
  value_ = ReadFraction(Text(), strict);
}

void TQEVFractionEdit::DisplayText() {
  // The blank shown for zero reads back as zero, because ReadFraction takes empty text as 0.
  ShowText(blankWhenZero_ && ZeroFraction(value_) ? std::string() : Fraction2Str(value_));
  ColourBySign(NegativeFraction(value_));
}

// ---- TQEVFractEdit ---------------------------------------------------------------------

void TQEVFractEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(Extended{0});
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(Extended{0});
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(4);
  t.Int("DecimalsFract", &Self::GetDecimalsFract, &Self::SetDecimalsFract).Default(3);
  t.Enum("FractionDisplay", &Self::GetFractionDisplay, &Self::SetFractionDisplay)
      .Default(fdFraction);
  t.Float("Value", &Self::GetValue, &Self::SetValue).Default(Extended{0});
}

TQEVFractEdit::TQEVFractEdit(TComponent* owner) : TQEVValueEdit(owner) {
  SetAllowedChars(NumberChars("+-/ 0123456789", true));
  DisplayText();
}

// The converted fraction is dropped; the call is there for its exception. It runs in decimal
// display too, and what is stored is the value itself, not its nearest fraction.
void TQEVFractEdit::SetValue(Extended value) {
  Float2MixedFraction(value, decimalsFract_);  // refuses what no fraction holds
  StoreValue(ValueSlot(), value);
}

// Display, bound messages and the untouched-text test in Convert2Value all use this one formatter.
// That test works only while it builds exactly the text that DisplayText shows.
std::string TQEVFractEdit::ValueText(Extended value) const {
  if (blankWhenZero_ && value == 0) return std::string();
  if (display_ == fdDecimal) return Float2EStr(value, decimalPlaces_);
  return Fraction2Str(Float2MixedFraction(value, decimalsFract_));
}

// A text with the decimal separator is a decimal, any other a fraction. An
// untouched text keeps the value's full precision.
void TQEVFractEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  // For example, 0.3333333 with three denominator digits shows as 1/3; without this test, just
  // passing through the edit would replace it with the rounded third.
  if (ValueText(GetValue()) == text) return;
  if (!HasDecimalSeparator(text)) {
    ValueSlot() = Fraction2Float(ReadFraction(text, strict));
    return;
  }
  if (strict && !IsNumberText(text, true, false, false))
    throw EConvertError(rsInvalidFraction + ("'" + text + "'"));
  const Extended value = Str2Float(text);
  // The same range check as in SetValue, made before the slot is written. It is left out while
  // typing, where nothing may raise.
  if (strict) Float2MixedFraction(value, decimalsFract_);
  ValueSlot() = value;
}

void TQEVFractEdit::DisplayText() {
  ShowText(ValueText(GetValue()));
  ColourBySign(GetValue() < 0);
}

std::string TQEVFractEdit::BoundText(std::uint8_t code) const {
  // Code 1 is the lower bound and any other code the upper one; CheckBounds does not ask for a
  // text when the code is 0.
  return ValueText(code == 1 ? GetBoundLower() : GetBoundUpper());
}

// ---- TQEVComplexEdit -------------------------------------------------------------------

void TQEVComplexEdit::DescribeProperties(TPropertyTable& t) {
  t.Enum("ComplexDisplay", &Self::GetComplexDisplay, &Self::SetComplexDisplay)
      .Default(cxtRectangular);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(2);
  t.Float("Real", &Self::GetReal, &Self::SetReal).Default(Extended{0});
  t.Float("Imaginary", &Self::GetImaginary, &Self::SetImaginary).Default(Extended{0});
}

TQEVComplexEdit::TQEVComplexEdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {
  TQEVCharSet chars = NumberChars("+-() eEiI0123456789", true);
  // The separator may be longer than one byte, so each byte is added. The cast keeps bytes above
  // 127 from turning negative where char is signed.
  for (char ch : ComplexPairSeparator()) chars.Include(static_cast<unsigned char>(ch));
  SetAllowedChars(chars);
  DisplayText();
}

void TQEVComplexEdit::SetValue(const TQEVComplex& value) {
  value_ = value;
  DisplayText();
}

std::string TQEVComplexEdit::ValueText() const {
  return display_ == cxtPolar ? Complex2PolarStr(value_, decimalPlaces_)
                              : Complex2XYStr(value_, decimalPlaces_);
}

// While typing a text that is no complex number yet keeps the value.
void TQEVComplexEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  // Keeps digits that the display rounds away: a real part of 1.234 shown with two decimals is not
  // cut to 1.23 on exit.
  if (ValueText() == text) return;
  try {
    value_ = Str2Complex(text, display_ == cxtPolar);
  } catch (const EConvertError&) {
    // ValidateOnExit catches this and recalls the value saved on entry. Exceptions of other types
    // pass through in both modes.
    if (strict) throw;
  }
}

void TQEVComplexEdit::DisplayText() {
  ShowText(ValueText());
}

}  // namespace lyrcore
