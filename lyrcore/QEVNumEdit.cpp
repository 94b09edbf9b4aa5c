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

namespace {

template <typename T>
std::uint8_t RangeCode(T value, T lower, T upper) {
  return value < lower ? 1 : value > upper ? 2 : 0;
}

}  // namespace

// ---- TQEVBaseNumericEdit --------------------------------------------------------------

void TQEVBaseNumericEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Bool("ShowPosSign", &Self::GetShowPosSign, &Self::SetShowPosSign).Default(false);
  t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators, &Self::SetThousandSeparators)
      .Default(false);
}

TQEVBaseNumericEdit::TQEVBaseNumericEdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {}

template <typename Format>
std::string TQEVBaseNumericEdit::NumberText(Format format) const {
  TValueGuard<bool> blank(QEVBlankWhenZero, blankWhenZero_);
  TValueGuard<bool> plus(QEVNumPosSign, showPosSign_);
  return format();
}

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

TQEVPosEdit::TQEVPosEdit(TComponent* owner) : TQEVBaseNumericEdit(owner) {
  SetAllowedChars(NumberChars("+0123456789", false));
  DisplayText();
}

TQEVIntEdit::TQEVIntEdit(TComponent* owner) : TQEVPosEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789", false));
}

void TQEVPosEdit::SetValue(std::int64_t value) {
  StoreValue(value_, AcceptsNegative() || value >= 0 ? value : 0);
}

void TQEVPosEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) {
    CheckNumberText(text, false, false, false);
    if (!AcceptsNegative() && Str2Int64(text) < 0) throw EConvertError(rsInvalidNumber + text);
  }
  const std::int64_t value = Str2Int64(text);
  value_ = AcceptsNegative() || value >= 0 ? value : 0;
}

void TQEVPosEdit::DisplayText() {
  ShowText(NumberText(
      [this] { return GetShowThousandSeparators() ? Int2CEStr(value_) : Int2EStr(value_); }));
  ColourBySign(value_ < 0);
}

std::uint8_t TQEVPosEdit::BoundsCode() const {
  return RangeCode(value_, boundLower_, boundUpper_);
}

std::string TQEVPosEdit::BoundText(std::uint8_t code) const {
  return Int2EStr(code == 1 ? boundLower_ : boundUpper_);
}

// ---- TQEVPosFloatEdit, TQEVFloatEdit -----------------------------------------------------

void TQEVPosFloatEdit::DescribeProperties(TPropertyTable& t) {
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(Extended{0});
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(Extended{0});
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(4);
  t.Float("Value", &Self::GetValue, &Self::SetValue).Default(Extended{0});
}

TQEVPosFloatEdit::TQEVPosFloatEdit(TComponent* owner) : TQEVBaseNumericEdit(owner) {
  SetAllowedChars(NumberChars("+0123456789", true));
  DisplayText();
}

TQEVFloatEdit::TQEVFloatEdit(TComponent* owner) : TQEVPosFloatEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789", true));
}

void TQEVPosFloatEdit::SetValue(Extended value) {
  if (std::isnan(value)) throw EConvertError(rsInvalidNumber + std::string("NAN"));
  StoreValue(value_, AcceptsNegative() || value >= 0 ? value : Extended{0});
}

// An untouched text keeps the value's full precision: only a text that
// differs from the display of the value is read.
void TQEVPosFloatEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) {
    CheckNumberText(text, true, false, false);
    if (!AcceptsNegative() && Str2Float(text) < 0) throw EConvertError(rsInvalidNumber + text);
  }
  if (ValueText(value_) == text) return;
  const Extended value = Str2Float(text);
  value_ = AcceptsNegative() || value >= 0 ? value : Extended{0};
}

std::string TQEVPosFloatEdit::ValueText(Extended value) const {
  return NumberText([&] {
    return GetShowThousandSeparators() ? Float2CEStr(value, decimalPlaces_)
                                       : Float2EStr(value, decimalPlaces_);
  });
}

void TQEVPosFloatEdit::DisplayText() {
  ShowText(ValueText(value_));
  ColourBySign(value_ < 0);
}

std::uint8_t TQEVPosFloatEdit::BoundsCode() const {
  return RangeCode(value_, boundLower_, boundUpper_);
}

std::string TQEVPosFloatEdit::BoundText(std::uint8_t code) const {
  return Float2EStr(code == 1 ? boundLower_ : boundUpper_, decimalPlaces_);
}

// ---- TQEVPercentEdit -------------------------------------------------------------------

void TQEVPercentEdit::DescribeProperties(TPropertyTable& t) {
  t.Redeclare<std::uint8_t>("DecimalPlaces").Default(2);
  t.Bool("Scaled", &Self::GetScaled, &Self::SetScaled).Default(true);
  t.Bool("ShowPercent", &Self::GetShowPercent, &Self::SetShowPercent).Default(false);
}

TQEVPercentEdit::TQEVPercentEdit(TComponent* owner) : TQEVPosFloatEdit(owner) {
  SetAllowedChars(NumberChars("%+-0123456789", true));
  SetDecimals(2);
}

std::string TQEVPercentEdit::ValueText(Extended value) const {
  const std::string text = TQEVPosFloatEdit::ValueText(scaled_ ? value * 100 : value);
  return showPercent_ && !text.empty() ? text + "%" : text;
}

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
  DisplayText();
}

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

TQEVIPEdit::TQEVIPEdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of(".0123456789"));
  DisplayText();
}

void TQEVIPEdit::SetValue(std::uint32_t value) {
  StoreValue(value_, value);
}

std::string TQEVIPEdit::GetIPAddress() const {
  TValueGuard<bool> blank(QEVBlankWhenZero, false);
  return LWord2IPStr(value_);
}

void TQEVIPEdit::SetIPAddress(const std::string& value) {
  TValueGuard<bool> raise(QEVRaiseIPError, true);
  SetValue(IPStr2LWord(value));
}

void TQEVIPEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict && numtext::TrimBlanks(text).empty()) {
    value_ = 0;
    return;
  }
  TValueGuard<bool> raise(QEVRaiseIPError, strict);
  value_ = IPStr2LWord(text);
}

void TQEVIPEdit::DisplayText() {
  TValueGuard<bool> blank(QEVBlankWhenZero, blankWhenZero_);
  ShowText(LWord2IPStr(value_));
}

std::uint8_t TQEVIPEdit::BoundsCode() const {
  return RangeCode(value_, boundLower_, boundUpper_);
}

std::string TQEVIPEdit::BoundText(std::uint8_t code) const {
  return LWord2IPStr(code == 1 ? boundLower_ : boundUpper_);
}

// ---- TQEVHexEdit ---------------------------------------------------------------------

void TQEVHexEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(0);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(0);
  t.Int("Digits", &Self::GetDigits, &Self::SetDigits).Default(0);
  t.Int("Value", &Self::GetValue, &Self::SetValue).Default(0);
}

TQEVHexEdit::TQEVHexEdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of("0123456789ABCDEFabcdef"));
  DisplayText();
}

void TQEVHexEdit::SetValue(std::uint32_t value) {
  StoreValue(value_, value);
}

// Strictly: hexadecimal digits only, at most FFFFFFFF.
void TQEVHexEdit::Convert2Value(bool strict) {
  const std::string text = Text();
  if (strict) {
    const std::string_view digits = numtext::TrimBlanks(text);
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    const bool tooLong =
        firstSignificant != std::string_view::npos && digits.size() - firstSignificant > 8;
    if (digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string_view::npos || tooLong)
      throw EConvertError(rsInvalidHex + text);
  }
  value_ = Hex2LWord(text);
}

void TQEVHexEdit::DisplayText() {
  ShowText(Int2ZHex(value_, digits_));
}

std::uint8_t TQEVHexEdit::BoundsCode() const {
  return RangeCode(value_, boundLower_, boundUpper_);
}

std::string TQEVHexEdit::BoundText(std::uint8_t code) const {
  return Int2EHex(code == 1 ? boundLower_ : boundUpper_);
}

}  // namespace lyrcore
