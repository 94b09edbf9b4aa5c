/*
 * Keeps one value as a float, a mixed fraction and a text, and moves it between a field, the
 * display and the callers. ReadValue fills the forms from the field and WriteValue hands back the
 * text or the float, as dataFieldExpr_ says. Typed text enters through Convert2Value, which picks
 * the decimal or the fraction reading; the property writers compute the forms, pass one of them to
 * StoreValue and then redisplay. Strictness and zero blanking are global settings of lyrcore, so
 * they are switched through TQEVSettingGuard for the length of one scope.
 */
#include "lyrdata/lists/QEVLYRDbFractionEdit.h"

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"

namespace lyrdata {

using namespace vcl;
using lyrcore::TQEVSettingGuard;

VCL_REGISTER(TQEVDbFractEdit);

namespace {

// A separator is one code point, but in UTF-8 it can take several bytes: a no-break space, U+00A0,
// becomes C2 A0. Callers therefore search for a string and advance by its size, not by one.
std::string Utf8Of(char32_t ch) {
  std::string text;
  Utf8Append(text, ch);
  return text;
}

// A decimal number and nothing else: a sign, digits with thousand separators
// between them, the decimal separator, digits; blanks around.
bool IsDecimalNumber(std::string_view text) {
  const std::string point = Utf8Of(FormatSettings().DecimalSeparator);
  const std::string thousand = Utf8Of(FormatSettings().ThousandSeparator);
  std::size_t pos = text.find_first_not_of(" \t");
  // For a blank text find_last_not_of gives npos and the + 1 wraps to 0; the next line returns
  // before end is used.
  const std::size_t end = text.find_last_not_of(" \t") + 1;
  if (pos == std::string_view::npos) return false;
  if (text[pos] == '+' || text[pos] == '-') ++pos;
  bool digits = false, decimals = false;
  // Each pass takes a digit, the one decimal separator or a thousand separator with a digit before
  // and after it. Group lengths are not checked: with a comma and a point as separators 1,234.5
  // and 1,2 pass, while 1,,2 and 1.5,0 fail.
  while (pos < end) {
    if (text[pos] >= '0' && text[pos] <= '9') {
      digits = true;
      ++pos;
    } else if (!decimals && text.compare(pos, point.size(), point) == 0) {
      decimals = true;
      pos += point.size();
    } else if (!decimals && digits && thousand != point &&
               text.compare(pos, thousand.size(), thousand) == 0 && pos + thousand.size() < end &&
               text[pos + thousand.size()] >= '0' && text[pos + thousand.size()] <= '9') {
      pos += thousand.size();
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

void TQEVDbFractEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("DataFieldExpr", &Self::GetDataFieldExpr, &Self::SetDataFieldExpr).Default(false);
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(true);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Enum("FractionDisplay", &Self::GetFractionDisplay, &Self::SetFractionDisplay)
      .Default(lyrcore::fdFraction);
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimalPlaces).Default(4);
  t.Int("DecimalsFract", &Self::GetDecimalsFract, &Self::SetDecimalsFract).Default(9);
  t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg).Default(clWindowText);
  t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos).Default(clWindowText);
}

// The accepted characters take the separators of the locale as it is now.
TQEVDbFractEdit::TQEVDbFractEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  TQEVCharSet chars = TQEVCharSet::Of(" +-/0123456789");
  chars.Include(FormatSettings().ThousandSeparator);
  chars.Include(FormatSettings().DecimalSeparator);
  SetAllowedChars(chars);
  fraction_ = lyrcore::MakeMixedFraction(0, 1);
  DisplayText();
}

// ---- The data protocol ----

TQEVDbBaseEdit::TFieldKind TQEVDbFractEdit::FieldKind() const {
  if (dataFieldExpr_) return {&TQEVDbBaseEdit::IsStringField, lyrcore::rsStringOnly};
  return {&TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly};
}

// A stored text must be a whole fraction: a half-typed one is no value.
void TQEVDbFractEdit::ReadValue(const TField& field) {
  // Cleared first, so a null field, or a text that Str2MixedFraction refuses, leaves a zero value
  // with an empty expression.
  floatValue_ = 0;
  fraction_ = lyrcore::MakeMixedFraction(0, 1);
  expression_.clear();
  if (field.IsNull()) return;
  if (dataFieldExpr_) {
    const std::string text = field.AsString();
    TQEVSettingGuard<bool> strict(lyrcore::QEVRaiseFractionError, true);
    fraction_ = lyrcore::Str2MixedFraction(text);
    floatValue_ = lyrcore::Fraction2Float(fraction_);
    // The field's own wording is kept: a stored 2/4 stays 2/4 here, whereas the float branch
    // writes the text out from the fraction.
    expression_ = text;
  } else {
    const Extended value = field.AsFloat();
    fraction_ = lyrcore::Float2MixedFraction(value, decimalsFract_);
    floatValue_ = value;
    expression_ = lyrcore::Fraction2Str(fraction_);
  }
}

void TQEVDbFractEdit::WriteValue(TField& field) {
  if (dataFieldExpr_)
    field.SetAsString(expression_);
  else
    field.SetAsFloat(static_cast<double>(floatValue_));
}

// ---- Conversions ----

void TQEVDbFractEdit::FromFloat() {
  fraction_ = lyrcore::Float2MixedFraction(floatValue_, decimalsFract_);
  expression_ = lyrcore::Fraction2Str(fraction_);
}

void TQEVDbFractEdit::FromFraction() {
  floatValue_ = lyrcore::Fraction2Float(fraction_);
  expression_ = lyrcore::Fraction2Str(fraction_);
}

void TQEVDbFractEdit::FromExpression() {
  fraction_ = lyrcore::Str2MixedFraction(expression_);
  floatValue_ = lyrcore::Fraction2Float(fraction_);
}

void TQEVDbFractEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  if (text.find(Utf8Of(FormatSettings().DecimalSeparator)) != std::string::npos)
    ConvertDecimal(text);
  else
    ConvertFraction(text);
  MarkModified();
}

// With FullAccuracy an untouched decimal text keeps the float's precision.
// While typing, a value beyond the fraction range leaves the fraction as it
// was; the strict conversion refuses it.
void TQEVDbFractEdit::ConvertDecimal(const std::string& text) {
  if (GetStrictConvert() && !IsDecimalNumber(text))
    throw EConvertError(lyrcore::rsInvalidFraction + ("'" + text + "'"));
  // With four places 0.123412 shows as 0.1234; if that text comes back unedited floatValue_ stays
  // 0.123412, and without fullAccuracy_ it becomes 0.1234.
  if (!fullAccuracy_ || text != DecimalText()) floatValue_ = lyrcore::Str2Float(text);
  try {
    FromFloat();
  } catch (const EConvertError&) {
    if (GetStrictConvert()) throw;
  }
}

// With FullAccuracy a text that reads as the fraction already held keeps the
// float form too (a float field's value, of which the fraction is only the
// nearest). The strict conversion leaves the canonical text.
void TQEVDbFractEdit::ConvertFraction(const std::string& text) {
  TQEVSettingGuard<bool> strict(lyrcore::QEVRaiseFractionError, GetStrictConvert());
  const TQEVMixedFraction read = lyrcore::Str2MixedFraction(text);
  // Compared before fraction_ is overwritten. With 1/3 held beside the float 0.3333334, the text
  // 1/3 keeps that float under fullAccuracy_, while 1/4 sets 0.25.
  const bool same = lyrcore::SameFraction(read, fraction_);
  expression_ = GetStrictConvert() ? lyrcore::Fraction2Str(read) : text;
  fraction_ = read;
  if (!fullAccuracy_ || !same) floatValue_ = lyrcore::Fraction2Float(read);
}

// ---- Display ----

// Blank only for a zero fraction: a tiny value shown as 0.0000 keeps its text.
std::string TQEVDbFractEdit::DecimalText() const {
  // Forced off so that a zero still gives its digits: ValueText decides about blanks, and
  // ConvertDecimal compares the typed text with this one.
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, false);
  return lyrcore::Float2EStr(floatValue_, decimalPlaces_);
}

std::string TQEVDbFractEdit::ValueText() const {
  if (blankWhenZero_ && lyrcore::ZeroFraction(fraction_)) return std::string();
  if (fractionDisplay_ == lyrcore::fdDecimal) return DecimalText();
  return expression_;
}

void TQEVDbFractEdit::ShowValue() {
  SetStrValue(ValueText());
  ColourBySign(lyrcore::NegativeFraction(fraction_));
}

void TQEVDbFractEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  // 1 is below the lower bound, 2 above the upper, 0 within, both ends included: for 0 to 10, -1
  // gives 1, 10 gives 0 and 10.5 gives 2. The negated test also gives 2 for a NaN, which a plain
  // greater-than would let pass.
  const std::uint8_t code = floatValue_ < boundLower_ ? 1 : (!(floatValue_ <= boundUpper_) ? 2 : 0);
  ReportBounds(code, [this](std::uint8_t bound) {
    return lyrcore::Float2EStr(bound == 1 ? boundLower_ : boundUpper_, decimalPlaces_);
  });
}

// ---- Properties ----

void TQEVDbFractEdit::SetDataFieldExpr(bool value) {
  if (value == dataFieldExpr_) return;
  // FieldKind reads this flag, so it has to change before ActiveChange checks the bound field. As
  // value differs from the old setting, !value in the handler is the old one.
  dataFieldExpr_ = value;
  try {
    ActiveChange(nullptr);  // the bound field must be of the new kind
  } catch (...) {
    dataFieldExpr_ = !value;
    throw;
  }
  DataChange(nullptr);
}

void TQEVDbFractEdit::SetFullAccuracy(bool value) {
  if (value == fullAccuracy_) return;
  fullAccuracy_ = value;
  if (!fullAccuracy_) Convert2Value();
}

void TQEVDbFractEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}

// Only the display changes: nothing is written.
void TQEVDbFractEdit::SetFractionDisplay(lyrcore::TQEVFractionDisplay value) {
  StoreOption(fractionDisplay_, value);
}

void TQEVDbFractEdit::SetDecimalPlaces(std::uint8_t value) {
  StoreOption(decimalPlaces_, value);
}

void TQEVDbFractEdit::SetDecimalsFract(std::uint8_t value) {
  if (value == decimalsFract_) return;
  decimalsFract_ = value;
  // Starts from floatValue_, which stays untouched, so lowering the digits and raising them again
  // loses nothing.
  FromFloat();
  DisplayText();
}

// ---- Values ----

TQEVDbFractEdit::Extended TQEVDbFractEdit::GetFloatValue() {
  Convert2Value();
  return floatValue_;
}

void TQEVDbFractEdit::SetFloatValue(Extended value) {
  if (value == floatValue_ && !IsNull()) return;
  // Converted into a local first: if this raises, all three forms still hold the old value.
  const TQEVMixedFraction fraction = lyrcore::Float2MixedFraction(value, decimalsFract_);
  fraction_ = fraction;
  expression_ = lyrcore::Fraction2Str(fraction);
  // Last of the three, so fraction_ and expression_ already match the new value when StoreValue
  // runs; WriteValue takes expression_ for a string field.
  StoreValue(floatValue_, value);
  DisplayText();
}

std::string TQEVDbFractEdit::GetExpression() {
  Convert2Value();
  return expression_;
}

void TQEVDbFractEdit::SetExpression(const std::string& value) {
  // Compares wording, not value: with 1/2 held, 2/4 is not skipped but parsed and stored again.
  if (value == expression_ && !IsNull()) return;
  TQEVSettingGuard<bool> strict(lyrcore::QEVRaiseFractionError, true);
  StoreFraction(lyrcore::Str2MixedFraction(value));
}

TQEVDbFractEdit::TQEVMixedFraction TQEVDbFractEdit::GetFraction() {
  Convert2Value();
  return fraction_;
}

void TQEVDbFractEdit::SetFraction(const TQEVMixedFraction& value) {
  if (lyrcore::SameFraction(value, fraction_) && !IsNull()) return;
  StoreFraction(lyrcore::FractionReduce(value));
}

void TQEVDbFractEdit::StoreFraction(const TQEVMixedFraction& fraction) {
  fraction_ = fraction;
  floatValue_ = lyrcore::Fraction2Float(fraction);
  StoreValue(expression_, lyrcore::Fraction2Str(fraction));
  DisplayText();
}

// GetFraction takes in typed text first, so the sum starts from what the edit shows. After a null
// field was read the start is 0/1, so adding 1/2 gives 1/2.
void TQEVDbFractEdit::Add(const TQEVMixedFraction& fraction) {
  SetFraction(lyrcore::FractionAdd(GetFraction(), fraction));
}
void TQEVDbFractEdit::Subtract(const TQEVMixedFraction& fraction) {
  SetFraction(lyrcore::FractionSubtract(GetFraction(), fraction));
}
void TQEVDbFractEdit::Multiply(const TQEVMixedFraction& fraction) {
  SetFraction(lyrcore::FractionMultiply(GetFraction(), fraction));
}
void TQEVDbFractEdit::Divide(const TQEVMixedFraction& fraction) {
  SetFraction(lyrcore::FractionDivide(GetFraction(), fraction));
}
void TQEVDbFractEdit::Invert() {
  SetFraction(lyrcore::FractionInvert(GetFraction()));
}
void TQEVDbFractEdit::Reduce() {
  SetFraction(lyrcore::FractionReduce(GetFraction()));
}

}  // namespace lyrdata
