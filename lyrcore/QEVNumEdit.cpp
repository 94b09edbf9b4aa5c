/*
 * Edit controls that keep a number and show it as text: integers, decimals, percentages,
 * scientific notation, IP addresses and hexadecimal. DisplayText writes the value into the field,
 * and Convert2Value reads the field back into the value slot; strict reading raises on malformed
 * text, lenient reading takes what the parsers make of it. The formatting functions depend on
 * global switches, so a control puts its own settings there for the length of a call. The floating
 * controls skip the reading while the text still equals the display of the stored value, because
 * the display may be rounded.
 */
#include "lyrcore/QEVNumEdit.h"

#include <cmath>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVIPHex.h"
#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVBaseNumericEdit);
VCL_REGISTER(TQEVPosEdit);
VCL_REGISTER(TQEVIntEdit);
VCL_REGISTER(TQEVPosFloatEdit);
VCL_REGISTER(TQEVFloatEdit);
VCL_REGISTER(TQEVPercentEdit);
VCL_REGISTER(TQEVSciFloatEdit);
VCL_REGISTER(TQEVIPEdit);
VCL_REGISTER(TQEVHexEdit);

namespace {}  // namespace

// ---- TQEVBaseNumericEdit --------------------------------------------------------------

void TQEVBaseNumericEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Bool("ShowPosSign", &Self::GetShowPosSign, &Self::SetShowPosSign).Default(false);
  t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators, &Self::SetThousandSeparators)
      .Default(false);
}

TQEVBaseNumericEdit::TQEVBaseNumericEdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {}

// Runs format with the control's BlankWhenZero and ShowPosSign in the global switches. Formatting
// done outside this wrapper uses the globals as they stand.
template <typename Format>
std::string TQEVBaseNumericEdit::NumberText(Format format) const {
  TValueGuard<bool> blank(QEVBlankWhenZero, blankWhenZero_);
  TValueGuard<bool> plus(QEVNumPosSign, showPosSign_);
  return format();
}

// The flags name the extras the text may hold: a decimal part, an exponent, a percent sign. The
// exception message carries the offending text.
void TQEVBaseNumericEdit::CheckNumberText(const std::string& text, bool decimals, bool exponent,
                                          bool percent) const {
  if (!IsNumberText(text, decimals, exponent, percent)) throw EConvertError(rsInvalidNumber + text);
}

// ---- TQEVPosEdit, TQEVIntEdit -----------------------------------------------------------

void TQEVPosEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(0);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(0);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVPosEdit::TQEVPosEdit(TComponent* owner) : TQEVValueEdit(owner) {
  SetAllowedChars(NumberChars("+0123456789", false));
  DisplayText();
}

// The base constructor has just set the characters without a minus; this set adds it.
TQEVIntEdit::TQEVIntEdit(TComponent* owner) : TQEVPosEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789", false));
}

// A negative value is turned into 0, not refused, when the control does not accept negatives: -5
// stores 0.
void TQEVPosEdit::SetValue(std::int64_t value) {
  StoreValue(ValueSlot(), AcceptsNegative() || value >= 0 ? value : 0);
}

void TQEVPosEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) {
    CheckNumberText(text, false, false, false);
    // The sign needs its own check because "-5" is well-formed number text. Strict reading raises
    // for it, while lenient reading falls through and stores 0.
    if (!AcceptsNegative() && Str2Int64(text) < 0) throw EConvertError(rsInvalidNumber + text);
  }
  const std::int64_t value = Str2Int64(text);
  ValueSlot() = AcceptsNegative() || value >= 0 ? value : 0;
}

void TQEVPosEdit::DisplayText() {
  ShowText(NumberText([this] {
    return GetShowThousandSeparators() ? Int2CEStr(GetValue()) : Int2EStr(GetValue());
  }));
  ColourBySign(GetValue() < 0);
}

// Code 1 selects the lower bound, any other code the upper. The bound is written without thousand
// separators, whatever the control shows for its value.
std::string TQEVPosEdit::BoundText(std::uint8_t code) const {
  return Int2EStr(code == 1 ? GetBoundLower() : GetBoundUpper());
}

// ---- TQEVPosFloatEdit, TQEVFloatEdit -----------------------------------------------------

void TQEVPosFloatEdit::DescribeProperties(TPropertyTable& t) {
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(Extended{0});
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(Extended{0});
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(4);
  t.Float("Value", &Self::GetValue, &Self::SetValue).Default(Extended{0});
}

TQEVPosFloatEdit::TQEVPosFloatEdit(TComponent* owner) : TQEVValueEdit(owner) {
  SetAllowedChars(NumberChars("+0123456789", true));
  DisplayText();
}

TQEVFloatEdit::TQEVFloatEdit(TComponent* owner) : TQEVPosFloatEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789", true));
}

void TQEVPosFloatEdit::SetValue(Extended value) {
  // NaN compares false with 0, so without this check it would turn silently into 0, or be stored
  // as it is where negatives are accepted.
  if (std::isnan(value)) throw EConvertError(rsInvalidNumber + std::string("NAN"));
  StoreValue(ValueSlot(), AcceptsNegative() || value >= 0 ? value : Extended{0});
}

// An untouched text keeps the value's full precision: only a text that
// differs from the display of the value is read.
void TQEVPosFloatEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) {
    CheckNumberText(text, true, false, false);
    if (!AcceptsNegative() && Str2Float(text) < 0) throw EConvertError(rsInvalidNumber + text);
  }
  // With four decimals, 1.23456 shows as "1.2346". Reading that text back would replace the stored
  // value with 1.2346.
  if (ValueText(GetValue()) == text) return;
  const Extended value = Str2Float(text);
  ValueSlot() = AcceptsNegative() || value >= 0 ? value : Extended{0};
}

std::string TQEVPosFloatEdit::ValueText(Extended value) const {
  return NumberText([&] {
    return GetShowThousandSeparators() ? Float2CEStr(value, decimalPlaces_)
                                       : Float2EStr(value, decimalPlaces_);
  });
}

void TQEVPosFloatEdit::DisplayText() {
  ShowText(ValueText(GetValue()));
  ColourBySign(GetValue() < 0);
}

std::string TQEVPosFloatEdit::BoundText(std::uint8_t code) const {
  return Float2EStr(code == 1 ? GetBoundLower() : GetBoundUpper(), decimalPlaces_);
}

// ---- TQEVPercentEdit -------------------------------------------------------------------

void TQEVPercentEdit::DescribeProperties(TPropertyTable& t) {
  // The default of 2 matches the SetDecimals(2) call in the constructor; change both together.
  t.Redeclare<std::uint8_t>("DecimalPlaces").Default(2);
  t.Bool("Scaled", &Self::GetScaled, &Self::SetScaled).Default(true);
  t.Bool("ShowPercent", &Self::GetShowPercent, &Self::SetShowPercent).Default(false);
}

TQEVPercentEdit::TQEVPercentEdit(TComponent* owner) : TQEVPosFloatEdit(owner) {
  SetAllowedChars(NumberChars("%+-0123456789", true));
  SetDecimals(2);
}

// A scaled control stores the fraction and shows it times 100: 0.125 appears as 12.50 with two
// decimals. The sign is left off an empty text, so a blanked zero stays blank.
std::string TQEVPercentEdit::ValueText(Extended value) const {
  const std::string text = TQEVPosFloatEdit::ValueText(scaled_ ? value * 100 : value);
  return showPercent_ && !text.empty() ? text + "%" : text;
}

// Undoes the scaling of ValueText: a shown 12.5 is stored as 0.125 when scaled. Negative
// percentages are stored as read, without the check the base class makes.
void TQEVPercentEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) CheckNumberText(text, true, false, true);
  if (ValueText(GetValue()) == text) return;
  const Extended shown = Str2Float(text);
  ValueSlot() = scaled_ ? shown / 100 : shown;
}

// ---- TQEVSciFloatEdit ------------------------------------------------------------------

TQEVSciFloatEdit::TQEVSciFloatEdit(TComponent* owner) : TQEVPosFloatEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789Ee", true));
  // While the base constructor ran, virtual calls reached the base versions, so its DisplayText
  // could not use the scientific form. Showing the value again puts that right.
  DisplayText();
}

// Only the blank setting is applied; ShowPosSign and ShowThousandSeparators have no part in this
// form.
std::string TQEVSciFloatEdit::ValueText(Extended value) const {
  TValueGuard<bool> blank(QEVBlankWhenZero, GetBlankWhenZero());
  return SciFloat2EStr(value, GetDecimalPlaces());
}

void TQEVSciFloatEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) CheckNumberText(text, true, true, false);
  if (ValueText(GetValue()) == text) return;
  ValueSlot() = Str2Float(text);
}

// ---- TQEVIPEdit ----------------------------------------------------------------------

void TQEVIPEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(0);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(0);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVIPEdit::TQEVIPEdit(TComponent* owner) : TQEVValueEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of(".0123456789"));
  DisplayText();
}

std::string TQEVIPEdit::GetIPAddress() const {
  // Blanking is switched off so that a zero value still reads as an address and not as empty text.
  TValueGuard<bool> blank(QEVBlankWhenZero, false);
  return LWord2IPStr(GetValue());
}

void TQEVIPEdit::SetIPAddress(const std::string& value) {
  // With raising switched on, a malformed address throws before SetValue is reached, and the
  // stored value stays as it was.
  TValueGuard<bool> raise(QEVRaiseIPError, true);
  SetValue(IPStr2LWord(value));
}

void TQEVIPEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  // BlankWhenZero can show a zero as empty text, so strict reading has to accept a blank field as
  // 0 instead of raising on it.
  if (strict && numtext::TrimBlanks(text).empty()) {
    ValueSlot() = 0;
    return;
  }
  // The same parser serves both modes; the switch decides whether a bad address raises.
  TValueGuard<bool> raise(QEVRaiseIPError, strict);
  ValueSlot() = IPStr2LWord(text);
}

void TQEVIPEdit::DisplayText() {
  TValueGuard<bool> blank(QEVBlankWhenZero, blankWhenZero_);
  ShowText(LWord2IPStr(GetValue()));
}

std::string TQEVIPEdit::BoundText(std::uint8_t code) const {
  return LWord2IPStr(code == 1 ? GetBoundLower() : GetBoundUpper());
}

// ---- TQEVHexEdit ---------------------------------------------------------------------

void TQEVHexEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(0);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(0);
  t.Int("Digits", &Self::GetDigits, &Self::SetDigits).Default(0);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVHexEdit::TQEVHexEdit(TComponent* owner) : TQEVValueEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of("0123456789ABCDEFabcdef"));
  DisplayText();
}

// Strictly: hexadecimal digits only, at most FFFFFFFF.
void TQEVHexEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) {
    const std::string_view digits = numtext::TrimBlanks(text);
    // Leading zeros do not count towards the eight digits that fit in 32 bits: "0000000000FF"
    // passes, "100000000" has nine significant digits and is refused. For empty or all-zero text
    // nothing significant is found, and the npos test keeps the subtraction from running on it.
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    const bool tooLong =
        firstSignificant != std::string_view::npos && digits.size() - firstSignificant > 8;
    if (digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string_view::npos || tooLong)
      throw EConvertError(rsInvalidHex + text);
  }
  ValueSlot() = Hex2LWord(text);
}

void TQEVHexEdit::DisplayText() {
  ShowText(Int2ZHex(GetValue(), digits_));
}

// Bounds are written without regard to the Digits setting, which applies to the displayed value.
std::string TQEVHexEdit::BoundText(std::uint8_t code) const {
  return Int2EHex(code == 1 ? GetBoundLower() : GetBoundUpper());
}

}  // namespace lyrcore
