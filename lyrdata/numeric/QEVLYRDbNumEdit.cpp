#include "lyrdata/numeric/QEVLYRDbNumEdit.h"

#include <cmath>
#include <exception>
#include <limits>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVIPHex.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "lyrcore/QEVText.h"
#include "vcl/controls/Windows.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"

namespace lyrdata {

using namespace vcl;
using lyrcore::TQEVSettingGuard;

VCL_REGISTER(TQEVDbBaseNumericEdit);
VCL_REGISTER(TQEVDbPosEdit);
VCL_REGISTER(TQEVDbIntEdit);
VCL_REGISTER(TQEVDbPosFloatEdit);
VCL_REGISTER(TQEVDbFloatEdit);
VCL_REGISTER(TQEVDbPercentEdit);
VCL_REGISTER(TQEVDbSciFloatEdit);
VCL_REGISTER(TQEVDbIPEdit);
VCL_REGISTER(TQEVDbHexEdit);

namespace {

constexpr std::uint32_t kMaxLongWord = 0xFFFFFFFF;

std::string Utf8Of(char32_t ch) {
  std::string text;
  Utf8Append(text, ch);
  return text;
}

// The given characters plus the locale's separators as they are now.
TQEVCharSet NumberChars(std::string_view chars, bool withDecimalSeparator) {
  TQEVCharSet set = TQEVCharSet::Of(chars);
  set.Include(FormatSettings().ThousandSeparator);
  if (withDecimalSeparator) set.Include(FormatSettings().DecimalSeparator);
  return set;
}

// ---- Field values ----

// The unsigned 32-bit value an integer field holds. A 32-bit field holds its
// bit pattern; a 64-bit field may hold the pattern or the value itself.
std::uint32_t LongWordOf(const TField& field) {
  const std::int64_t value = field.AsLargeInt();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::int64_t{kMaxLongWord})
    throw EConvertError(lyrcore::rsNotLongWord + std::to_string(value));
  return static_cast<std::uint32_t>(value);
}

// A 64-bit field takes the value as it is, a smaller one its 32-bit pattern
// (which the field refuses when it does not fit).
void WriteLongWord(TField& field, std::uint32_t value) {
  if (field.DataType() == ftLargeint)
    field.SetAsLargeInt(value);
  else
    field.SetAsInteger(static_cast<std::int32_t>(value));
}

// ---- Values ----

// The writer pattern of the value properties: nothing when the value is
// unchanged and the edit not null; otherwise store, mark the link modified
// unless read-only and clear the null state. True when it stored.
template <typename T>
bool StoreValue(TQEVDbBaseEdit& edit, T& slot, T value) {
  if (value == slot && !edit.IsNull()) return false;
  slot = value;
  if (!edit.GetReadOnly()) edit.DataLink()->Modified();
  edit.SetNull(false);
  return true;
}

// The writer pattern, then the redisplay when it stored.
template <typename T>
void StoreAndShow(TQEVDbBaseEdit& edit, T& slot, T value) {
  if (StoreValue(edit, slot, value)) edit.DisplayText();
}

// Stores FullAccuracy; turning it off takes the shown text at once.
void StoreFullAccuracy(TQEVDbBaseEdit& edit, bool& slot, bool value) {
  if (slot == value) return;
  slot = value;
  if (!slot) edit.Convert2Value();
}

// Stores a display option and redisplays when it changed.
template <typename T>
void StoreOption(TQEVDbBaseEdit& edit, T& slot, T value) {
  if (slot == value) return;
  slot = value;
  edit.DisplayText();
}

// After a conversion the value is to be written back, when the field can
// take it. (A field that cannot would refuse the write at every exit.)
void MarkConverted(TQEVDbBaseEdit& edit) {
  if (edit.DataLink()->CanModify()) edit.DataLink()->Modified();
}

Extended NormalisedScale(Extended value) {
  value = std::fabs(value);
  return lyrcore::FloatIsZero(value) ? 1 : value;
}

Extended Scaled(Extended value, Extended scale) {
  return lyrcore::FloatIsZero(scale) ? 0 : value / scale;
}

std::int64_t Negated(std::int64_t value) {
  return value == std::numeric_limits<std::int64_t>::min()
             ? std::numeric_limits<std::int64_t>::max()
             : -value;
}

// ---- Display ----

void ColourBySign(TQEVDbBaseEdit& edit, bool negative) {
  const TColor wanted = negative ? edit.GetColorFontNeg() : edit.GetColorFontPos();
  if (edit.Font()->Color() == wanted) return;
  edit.Font()->SetColor(wanted);
  edit.Invalidate();
}

// Reports the bounds error code the edit holds: its event when assigned,
// else a message naming the bound, after which the edit takes the focus back.
// boundText formats a bound (1 lower, 2 upper), zero and positive values plainly.
void ReportBoundsError(TQEVDbBaseEdit& edit, const std::function<std::string(int)>& boundText) {
  const std::uint8_t code = edit.GetBoundsErrorCode();
  if (code == 0) return;
  if (edit.OnBoundsError) {
    edit.OnBoundsError(&edit, edit.GetStrValue(), code);
    return;
  }
  std::string bound;
  {
    TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, false);
    TQEVSettingGuard<bool> plus(lyrcore::QEVNumPosSign, false);
    bound = boundText(code);
  }
  lyrcore::ErrorMsg((code == 1 ? lyrcore::rsLowerBound : lyrcore::rsUpperBound) + bound);
  edit.SetFocus();
}

template <typename T>
std::uint8_t BoundsCode(T value, T lower, T upper) {
  return value < lower ? 1 : value > upper ? 2 : 0;
}

}  // namespace

// ---- Published properties ------------------------------------------------------------

void TQEVDbBaseNumericEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg).Default(clWindowText);
  t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos).Default(clWindowText);
  t.Bool("ShowPosSign", &Self::GetShowPosSign, &Self::SetShowPosSign).Default(false);
  t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators, &Self::SetThousandSeparators)
      .Default(false);
  t.Bool("UseSignToggling", &Self::GetUseSignToggling, &Self::SetSignToggling).Default(true);
  t.Bool("ZeroPad", &Self::GetZeroPad, &Self::SetZeroPad).Default(false);
}

void TQEVDbPosEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).Default(0);
  t.Int("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).Default(0);
}

void TQEVDbPosFloatEdit::DescribeProperties(TPropertyTable& t) {
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
  t.Float("Scale", &Self::GetScale, &Self::SetScale).NoDefault();
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(4);
}

void TQEVDbPercentEdit::DescribeProperties(TPropertyTable& t) {
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
  t.Bool("Scaled", &Self::GetScaled, &Self::SetScaled).Default(true);
  t.Bool("ShowPercent", &Self::GetShowPercent, &Self::SetShowPercent).Default(false);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(2);
}

void TQEVDbSciFloatEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(4);
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
  t.Float("Scale", &Self::GetScale, &Self::SetScale).NoDefault();
  t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg).Default(clWindowText);
  t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos).Default(clWindowText);
}

void TQEVDbIPEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.String("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.String("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.Bool("IgnoreConvertError", &Self::GetIgnoreConvertError, &Self::SetIgnoreConvertError)
      .Default(false);
  t.Event("OnConvertError", &Self::onConvertError_);
}

void TQEVDbHexEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("AsLongWord", &Self::HeldLongWord, &Self::SetLongWord).Default(0u);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Redeclare<int>("MaxLength").Default(8);
  t.Bool("ZeroPad", &Self::GetZeroPad, &Self::SetZeroPad).Default(true);
  t.String("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.String("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
}

// ---- TQEVDbBaseNumericEdit -------------------------------------------------------------

TQEVDbBaseNumericEdit::TQEVDbBaseNumericEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {}

Extended TQEVDbBaseNumericEdit::GetFloatValue() {
  return floatValue_;
}

void TQEVDbBaseNumericEdit::SetFloatValue(Extended value) {
  StoreAndShow(*this, floatValue_, value);
}

void TQEVDbBaseNumericEdit::SetInt64Value(std::int64_t value) {
  StoreAndShow(*this, intValue_, value);
}

void TQEVDbBaseNumericEdit::SetBlankWhenZero(bool value) {
  StoreOption(*this, blankWhenZero_, value);
}
void TQEVDbBaseNumericEdit::SetDecimals(std::uint8_t value) {
  StoreOption(*this, decimalPlaces_, value);
}
void TQEVDbBaseNumericEdit::SetShowPosSign(bool value) {
  StoreOption(*this, showPosSign_, value);
}
void TQEVDbBaseNumericEdit::SetThousandSeparators(bool value) {
  StoreOption(*this, showThousandSeparators_, value);
}
void TQEVDbBaseNumericEdit::SetZeroPad(bool value) {
  StoreOption(*this, zeroPad_, value);
}

// The sign keys act on the whole value; the decimal separator may come only
// once. Everything else goes to the inherited handling.
void TQEVDbBaseNumericEdit::KeyPress(char32_t& key) {
  if (!AllowedChars().Empty() && AllowedChars().Contains(key)) {
    if (key == U'+' || key == U'-')
      SignKey(key);
    else if (key == FormatSettings().DecimalSeparator)
      DecimalSeparatorKey(key);
  }
  TQEVDbBaseEdit::KeyPress(key);
}

// A sign key changes the value, so it enters edit mode first like any other
// change, and does nothing where the window would refuse a typed character.
bool TQEVDbBaseNumericEdit::BeginKeyChange() {
  DataLink()->Edit();
  return !TCustomEdit::ReadOnly();
}

void TQEVDbBaseNumericEdit::MakeRoomForKey() {
  if (IsNull()) {
    SetNull(false);
    Clear();
  } else {
    ClearSelection();
  }
}

// + flips ShowPosSign (with sign toggling) and makes the value positive;
// - flips the sign (with sign toggling) or makes the value negative. Into an
// empty text the sign is typed (+ only when a plus sign is to show).
void TQEVDbBaseNumericEdit::SignKey(char32_t& key) {
  if (!BeginKeyChange()) {
    key = 0;
    return;
  }
  const bool plus = key == U'+';
  if (plus && useSignToggling_) showPosSign_ = !showPosSign_;
  MakeRoomForKey();
  if (!GetStrValue().empty()) {
    Convert2Value();
    if (plus) {
      if (intValue_ < 0) intValue_ = Negated(intValue_);
      if (floatValue_ < 0) floatValue_ = -floatValue_;
    } else {
      if (useSignToggling_ || intValue_ > 0) intValue_ = Negated(intValue_);
      if (useSignToggling_ || floatValue_ > 0) floatValue_ = -floatValue_;
    }
    key = 0;
    DisplayText();
  } else if (plus && !showPosSign_) {
    key = 0;
  }
  SetModified(true);
}

void TQEVDbBaseNumericEdit::DecimalSeparatorKey(char32_t& key) {
  if (!BeginKeyChange()) return;  // the window refuses the key itself
  MakeRoomForKey();
  if (GetStrValue().find(Utf8Of(key)) != std::string::npos) {
    key = 0;
    MessageBeep(0);
  }
}

std::string TQEVDbBaseNumericEdit::NumberText(const std::function<std::string()>& format) const {
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  TQEVSettingGuard<bool> plus(lyrcore::QEVNumPosSign, showPosSign_);
  return ZeroFilled(format());
}

// Zeros between the sign and the digits up to MaxLength characters in all;
// the width is 8 bits wide, as a MaxLength above 255 wraps around.
std::string TQEVDbBaseNumericEdit::ZeroFilled(std::string text) const {
  const int maxLength = GetMaxLength();
  if (!zeroPad_ || maxLength <= 0) return text;
  std::string sign;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    sign = text.substr(0, 1);
    text = lyrcore::RightAfterStr(text, 1);
  }
  const auto width = static_cast<std::uint8_t>(sign.empty() ? maxLength : maxLength - 1);
  return sign + lyrcore::PadChLeftStr(text, U'0', width);
}

void TQEVDbBaseNumericEdit::ShowNumber(const std::string& text, bool negative) {
  SetStrValue(text);
  ColourBySign(*this, negative);
}

// ---- TQEVDbPosEdit, TQEVDbIntEdit --------------------------------------------------------

TQEVDbPosEdit::TQEVDbPosEdit(TComponent* owner) : TQEVDbBaseNumericEdit(owner) {
  SetAllowedChars(NumberChars("+0123456789", false));
  DisplayText();
}

TQEVDbIntEdit::TQEVDbIntEdit(TComponent* owner) : TQEVDbPosEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789", false));
}

void TQEVDbPosEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbPosEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbPosEdit::DataChange(TObject*) {
  LoadValue(IntValueSlot(), [](const TField& field) { return field.AsLargeInt(); });
}

void TQEVDbPosEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  Field()->SetAsLargeInt(GetInt64Value());
}

void TQEVDbPosEdit::Convert2Value() {
  if (IsNull()) return;
  IntValueSlot() = lyrcore::Str2Int64(GetStrValue());
  MarkConverted(*this);
}

void TQEVDbPosEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  const std::int64_t value = GetInt64Value();
  ShowNumber(NumberText([&] {
               return GetShowThousandSeparators() ? lyrcore::Int2CEStr(value)
                                                  : lyrcore::Int2EStr(value);
             }),
             value < 0);
}

void TQEVDbPosEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode<std::int64_t>(GetInt64Value(), boundLower_, boundUpper_));
  ReportBoundsError(
      *this, [this](int code) { return lyrcore::Int2EStr(code == 1 ? boundLower_ : boundUpper_); });
}

// ---- TQEVDbPosFloatEdit, TQEVDbFloatEdit ---------------------------------------------------

TQEVDbPosFloatEdit::TQEVDbPosFloatEdit(TComponent* owner) : TQEVDbBaseNumericEdit(owner) {
  SetAllowedChars(NumberChars("+0123456789", true));
  DisplayText();
}

TQEVDbFloatEdit::TQEVDbFloatEdit(TComponent* owner) : TQEVDbPosFloatEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789", true));
  DisplayText();
}

void TQEVDbPosFloatEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly);
}

void TQEVDbPosFloatEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly);
}

void TQEVDbPosFloatEdit::DataChange(TObject*) {
  LoadValue(FloatValueSlot(), [](const TField& field) { return field.AsFloat(); });
}

void TQEVDbPosFloatEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  Field()->SetAsFloat(static_cast<double>(FloatValueSlot()));
}

std::string TQEVDbPosFloatEdit::ValueText() const {
  const Extended shown = GetScaledFloat();
  return NumberText([&] {
    return GetShowThousandSeparators() ? lyrcore::Float2CEStr(shown, GetDecimalPlaces())
                                       : lyrcore::Float2EStr(shown, GetDecimalPlaces());
  });
}

// With FullAccuracy an untouched text keeps the value's full precision:
// only a text that differs from the display of the value is read.
void TQEVDbPosFloatEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  if (!fullAccuracy_ || ValueText() != text) FloatValueSlot() = lyrcore::Str2Float(text) * scale_;
  MarkConverted(*this);
}

void TQEVDbPosFloatEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  ShowNumber(ValueText(), FloatValueSlot() < 0);
}

// Bounds are in field units.
void TQEVDbPosFloatEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode(FloatValueSlot(), boundLower_, boundUpper_));
  ReportBoundsError(*this, [this](int code) {
    return lyrcore::Float2EStr(code == 1 ? boundLower_ : boundUpper_, GetDecimalPlaces());
  });
}

void TQEVDbPosFloatEdit::SetFullAccuracy(bool value) {
  StoreFullAccuracy(*this, fullAccuracy_, value);
}

void TQEVDbPosFloatEdit::SetScale(Extended value) {
  StoreOption(*this, scale_, NormalisedScale(value));
}

Extended TQEVDbPosFloatEdit::GetScaledFloat() const {
  return Scaled(FloatValueSlot(), scale_);
}

void TQEVDbPosFloatEdit::SetScaledFloat(Extended value) {
  StoreAndShow(*this, FloatValueSlot(), value * scale_);
}

void TQEVDbPosFloatEdit::SetScaledFloat2(Extended value) {
  StoreValue(*this, FloatValueSlot(), value * scale_);
}

// ---- TQEVDbPercentEdit -----------------------------------------------------------------

TQEVDbPercentEdit::TQEVDbPercentEdit(TComponent* owner) : TQEVDbBaseNumericEdit(owner) {
  SetAllowedChars(NumberChars("%+-0123456789", true));
  SetDecimals(2);
  DisplayText();
}

void TQEVDbPercentEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly);
}

void TQEVDbPercentEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly);
}

void TQEVDbPercentEdit::DataChange(TObject*) {
  LoadValue(FloatValueSlot(), [this](const TField& field) {
    const Extended stored = field.AsFloat();
    return scaled_ ? stored * 100 : stored;
  });
}

void TQEVDbPercentEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  const Extended shown = FloatValueSlot();
  Field()->SetAsFloat(static_cast<double>(scaled_ ? shown / 100 : shown));
}

// An empty text (blank for zero) gets no % sign.
std::string TQEVDbPercentEdit::ValueText() const {
  const Extended shown = FloatValueSlot();
  return NumberText([&] {
    std::string text = GetShowThousandSeparators() ? lyrcore::Float2CEStr(shown, GetDecimalPlaces())
                                                   : lyrcore::Float2EStr(shown, GetDecimalPlaces());
    if (showPercent_ && !text.empty()) text += '%';
    return text;
  });
}

// FullAccuracy keeps an untouched value here too, as in the float edits.
void TQEVDbPercentEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  if (!fullAccuracy_ || ValueText() != text) FloatValueSlot() = lyrcore::Str2Float(text);
  MarkConverted(*this);
}

void TQEVDbPercentEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  ShowNumber(ValueText(), FloatValueSlot() < 0);
}

// Bounds are in shown units (the percentage).
void TQEVDbPercentEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode(FloatValueSlot(), boundLower_, boundUpper_));
  ReportBoundsError(*this, [this](int code) {
    return lyrcore::Float2EStr(code == 1 ? boundLower_ : boundUpper_, GetDecimalPlaces());
  });
}

Extended TQEVDbPercentEdit::GetFloatValue() {
  Convert2Value();
  return scaled_ ? FloatValueSlot() / 100 : FloatValueSlot();
}

void TQEVDbPercentEdit::SetFloatValue(Extended value) {
  StoreAndShow(*this, FloatValueSlot(), scaled_ ? value * 100 : value);
}

Extended TQEVDbPercentEdit::GetPercentValue() {
  Convert2Value();
  return FloatValueSlot();
}

void TQEVDbPercentEdit::SetPercentValue(Extended value) {
  StoreAndShow(*this, FloatValueSlot(), value);
}

void TQEVDbPercentEdit::SetFullAccuracy(bool value) {
  StoreFullAccuracy(*this, fullAccuracy_, value);
}

// The shown number follows the field's relation: x 100 scaled, as is unscaled.
void TQEVDbPercentEdit::SetScaled(bool value) {
  if (scaled_ == value) return;
  scaled_ = value;
  FloatValueSlot() = scaled_ ? FloatValueSlot() * 100 : FloatValueSlot() / 100;
  DisplayText();
}

void TQEVDbPercentEdit::SetShowPercent(bool value) {
  StoreOption(*this, showPercent_, value);
}

// ---- TQEVDbSciFloatEdit ------------------------------------------------------------------

TQEVDbSciFloatEdit::TQEVDbSciFloatEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetAllowedChars(NumberChars("+-0123456789Ee", true));
  DisplayText();
}

void TQEVDbSciFloatEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly);
}

void TQEVDbSciFloatEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly);
}

void TQEVDbSciFloatEdit::DataChange(TObject*) {
  LoadValue(floatValue_, [](const TField& field) { return field.AsFloat(); });
}

void TQEVDbSciFloatEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  Field()->SetAsFloat(static_cast<double>(floatValue_));
}

std::string TQEVDbSciFloatEdit::ValueText() const {
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  return lyrcore::SciFloat2EStr(GetScaledFloat(), decimalPlaces_);
}

void TQEVDbSciFloatEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  if (!fullAccuracy_ || ValueText() != text) floatValue_ = lyrcore::Str2Float(text) * scale_;
  MarkConverted(*this);
}

void TQEVDbSciFloatEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  SetStrValue(ValueText());
  ColourBySign(*this, floatValue_ < 0);
}

void TQEVDbSciFloatEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode(floatValue_, boundLower_, boundUpper_));
  ReportBoundsError(*this, [this](int code) {
    return lyrcore::Float2EStr(code == 1 ? boundLower_ : boundUpper_, decimalPlaces_);
  });
}

void TQEVDbSciFloatEdit::SetBlankWhenZero(bool value) {
  StoreOption(*this, blankWhenZero_, value);
}
void TQEVDbSciFloatEdit::SetDecimals(std::uint8_t value) {
  StoreOption(*this, decimalPlaces_, value);
}

void TQEVDbSciFloatEdit::SetFullAccuracy(bool value) {
  StoreFullAccuracy(*this, fullAccuracy_, value);
}

void TQEVDbSciFloatEdit::SetScale(Extended value) {
  StoreOption(*this, scale_, NormalisedScale(value));
}

void TQEVDbSciFloatEdit::SetFloatValue(Extended value) {
  StoreAndShow(*this, floatValue_, value);
}

Extended TQEVDbSciFloatEdit::GetScaledFloat() const {
  return Scaled(floatValue_, scale_);
}

void TQEVDbSciFloatEdit::SetScaledFloat(Extended value) {
  StoreAndShow(*this, floatValue_, value * scale_);
}

void TQEVDbSciFloatEdit::SetScaledFloat2(Extended value) {
  StoreValue(*this, floatValue_, value * scale_);
}

// ---- TQEVDbIPEdit ----------------------------------------------------------------------

TQEVDbIPEdit::TQEVDbIPEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of(".0123456789"));
  DisplayText();
}

void TQEVDbIPEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbIPEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbIPEdit::DataChange(TObject*) {
  LoadValue(value_, LongWordOf);
}

void TQEVDbIPEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  WriteLongWord(*Field(), value_);
}

// Lenient while typing; at exit with validation on, an invalid address
// raises and the focus stays here.
void TQEVDbIPEdit::Convert2Value() {
  if (IsNull()) return;
  {
    TQEVSettingGuard<bool> raise(lyrcore::QEVRaiseIPError, GetStrictConvert());
    try {
      value_ = lyrcore::IPStr2LWord(GetStrValue());
    } catch (const std::exception&) {
      SetFocus();
      throw;
    }
  }
  MarkConverted(*this);
}

void TQEVDbIPEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  std::string text;
  {
    TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
    text = lyrcore::LWord2IPStr(value_);
  }
  SetStrValue(text);
}

void TQEVDbIPEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode(value_, lower_, upper_));
  ReportBoundsError(*this,
                    [this](int code) { return lyrcore::LWord2IPStr(code == 1 ? lower_ : upper_); });
}

void TQEVDbIPEdit::SetBlankWhenZero(bool value) {
  StoreOption(*this, blankWhenZero_, value);
}

std::string TQEVDbIPEdit::GetBoundLower() const {
  return lyrcore::LWord2IPStr(lower_);
}
void TQEVDbIPEdit::SetBoundLower(const std::string& value) {
  lower_ = lyrcore::IPStr2LWord(value);
}
std::string TQEVDbIPEdit::GetBoundUpper() const {
  return lyrcore::LWord2IPStr(upper_);
}
void TQEVDbIPEdit::SetBoundUpper(const std::string& value) {
  upper_ = lyrcore::IPStr2LWord(value);
}

std::uint32_t TQEVDbIPEdit::GetLongWord() {
  Convert2Value();
  return value_;
}

void TQEVDbIPEdit::SetLongWord(std::uint32_t value) {
  StoreAndShow(*this, value_, value);
}

// ---- TQEVDbHexEdit ---------------------------------------------------------------------

TQEVDbHexEdit::TQEVDbHexEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of("0123456789ABCDEFabcdef"));
  SetZeroPad(true);
  SetMaxLength(8);
  DisplayText();
}

void TQEVDbHexEdit::SetDataField(const std::string& value) {
  SetFieldOfKind(value, &TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbHexEdit::ActiveChange(TObject*) {
  CheckFieldOfKind(&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly);
}

void TQEVDbHexEdit::DataChange(TObject*) {
  LoadValue(value_, LongWordOf);
}

void TQEVDbHexEdit::UpdateData(TObject*) {
  if (SaveNullToField()) return;
  WriteLongWord(*Field(), value_);
}

void TQEVDbHexEdit::Convert2Value() {
  if (IsNull()) return;
  value_ = lyrcore::Hex2LWord(GetStrValue());
  MarkConverted(*this);
}

// With ZeroPad the digits fill MaxLength (its low 8 bits).
void TQEVDbHexEdit::DisplayText() {
  if (IsNull()) return TQEVDbBaseEdit::DisplayText();
  std::string text;
  {
    TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
    const int maxLength = GetMaxLength();
    text = zeroPad_ && maxLength > 0
               ? lyrcore::Int2ZHex(value_, static_cast<std::uint8_t>(maxLength))
               : lyrcore::Int2EHex(value_);
  }
  SetStrValue(text);
}

void TQEVDbHexEdit::DoBoundsValidation() {
  if (!GetBoundsEnabled()) return;
  SetBoundsErrorCode(BoundsCode(value_, lower_, upper_));
  ReportBoundsError(*this,
                    [this](int code) { return code == 1 ? GetBoundLower() : GetBoundUpper(); });
}

void TQEVDbHexEdit::SetBlankWhenZero(bool value) {
  StoreOption(*this, blankWhenZero_, value);
}
void TQEVDbHexEdit::SetZeroPad(bool value) {
  StoreOption(*this, zeroPad_, value);
}

std::string TQEVDbHexEdit::GetBoundLower() const {
  return lyrcore::Int2ZHex(lower_, 8);
}
void TQEVDbHexEdit::SetBoundLower(const std::string& value) {
  lower_ = lyrcore::Hex2LWord(value);
}
std::string TQEVDbHexEdit::GetBoundUpper() const {
  return lyrcore::Int2ZHex(upper_, 8);
}
void TQEVDbHexEdit::SetBoundUpper(const std::string& value) {
  upper_ = lyrcore::Hex2LWord(value);
}

std::uint32_t TQEVDbHexEdit::GetLongWord() {
  Convert2Value();
  return value_;
}

void TQEVDbHexEdit::SetLongWord(std::uint32_t value) {
  StoreAndShow(*this, value_, value);
}

}  // namespace lyrdata
