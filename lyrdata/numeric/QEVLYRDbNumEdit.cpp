/*
 * Implements data-aware edits for integers, floats, percentages, scientific notation, IP addresses
 * and hexadecimal numbers. An edit holds a value beside its shown text: ReadValue takes the value
 * from the field, ShowValue formats it, Convert2Value parses typed text back and WriteValue stores
 * the result. After typing, the value is therefore current only once Convert2Value has run, and a
 * null edit skips that conversion. Options such as blank for zero reach the lyrcore formatters
 * through global settings, which a TQEVSettingGuard holds for the length of one call. Float edits
 * keep field units and divide by the scale for display, while the percent edit keeps the shown
 * percentage.
 */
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

// The edit text is UTF-8, so a separator outside ASCII takes several bytes and has to be searched
// for as a string, not as one char.
std::string Utf8Of(char32_t ch) {
  std::string text;
  Utf8Append(text, ch);
  return text;
}

// ---- Field values ----

// The unsigned 32-bit value an integer field holds. A 32-bit field holds its
// bit pattern; a 64-bit field may hold the pattern or the value itself.
std::uint32_t LongWordOf(const TField& field) {
  // Both -1 and 4294967295 come out as 0xFFFFFFFF. Values below -2147483648 or above 4294967295
  // have no 32-bit meaning and raise instead of losing their high bits.
  const std::int64_t value = field.AsLargeInt();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::int64_t{kMaxLongWord})
    throw EConvertError(lyrcore::rsNotLongWord + std::to_string(value));
  return static_cast<std::uint32_t>(value);
}

// A 64-bit field takes the value as it is, a smaller one its 32-bit pattern
// (which the field refuses when it does not fit).
void WriteLongWord(TField& field, std::uint32_t value) {
  // The value 0xFFFFFFFF goes into a 64-bit field as 4294967295 and into a smaller one as -1;
  // LongWordOf turns both back into the same value.
  if (field.DataType() == ftLargeint)
    field.SetAsLargeInt(value);
  else
    field.SetAsInteger(static_cast<std::int32_t>(value));
}

// ---- Values ----

// Stores FullAccuracy; turning it off takes the shown text at once.
void StoreFullAccuracy(TQEVDbBaseEdit& edit, bool& slot, bool value) {
  // The new setting is stored before the conversion because Convert2Value reads it: with
  // FullAccuracy already off, the shown text is parsed unconditionally, and digits of the value
  // that were not displayed are dropped.
  if (slot == value) return;
  slot = value;
  if (!slot) edit.Convert2Value();
}

// Gives a scale that can be divided by: -100 becomes 100, and a value that counts as zero becomes
// 1, which leaves amounts unscaled.
Extended NormalisedScale(Extended value) {
  value = std::fabs(value);
  return lyrcore::FloatIsZero(value) ? 1 : value;
}

// Field units to shown units: 5000 with a scale of 1000 gives 5. A zero scale yields 0 instead of
// a division by zero.
Extended Scaled(Extended value, Extended scale) {
  return lyrcore::FloatIsZero(scale) ? 0 : value / scale;
}

// The smallest 64-bit integer has no positive counterpart and negating it would overflow, so it
// becomes the largest one. Negating that again gives the smallest value plus one, not the starting
// value.
std::int64_t Negated(std::int64_t value) {
  return value == std::numeric_limits<std::int64_t>::min()
             ? std::numeric_limits<std::int64_t>::max()
             : -value;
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
  // The default of 2 belongs with the SetDecimals(2) call in the constructor; change both
  // together.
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
  // Reads through HeldLongWord rather than GetLongWord, which would first convert the shown text
  // and mark the edit as modified.
  t.Int("AsLongWord", &Self::HeldLongWord, &Self::SetLongWord).Default(0u);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  // MaxLength 8 and ZeroPad true repeat what the constructor sets, so a change to one place needs
  // the other.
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

// The float and the integer are separate members, and neither setter updates the other. A
// descendant has to work with one of them throughout.
void TQEVDbBaseNumericEdit::SetFloatValue(Extended value) {
  StoreAndShow(floatValue_, value);
}

void TQEVDbBaseNumericEdit::SetInt64Value(std::int64_t value) {
  StoreAndShow(intValue_, value);
}

void TQEVDbBaseNumericEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}
void TQEVDbBaseNumericEdit::SetDecimals(std::uint8_t value) {
  StoreOption(decimalPlaces_, value);
}
void TQEVDbBaseNumericEdit::SetShowPosSign(bool value) {
  StoreOption(showPosSign_, value);
}
void TQEVDbBaseNumericEdit::SetThousandSeparators(bool value) {
  StoreOption(showThousandSeparators_, value);
}
void TQEVDbBaseNumericEdit::SetZeroPad(bool value) {
  StoreOption(zeroPad_, value);
}

// The sign keys act on the whole value; the decimal separator may come only
// once. Everything else goes to the inherited handling.
void TQEVDbBaseNumericEdit::KeyPress(char32_t& key) {
  // Only characters the edit allows get special treatment, so an edit without a minus in its set
  // never reaches SignKey with one. The helpers set key to 0 when they have dealt with it, and the
  // inherited handling then receives that 0.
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
  // The read-only state is asked after Edit, so that the answer reflects the state this call
  // leaves behind.
  DataLink()->Edit();
  return !TCustomEdit::ReadOnly();
}

// Does beforehand what typing a character would do to the text: a null edit becomes an empty
// non-null one, otherwise the selection goes. The callers then look at the text that remains. With
// all of "123" selected, a minus finds an empty text and starts a new number instead of negating
// 123.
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
  // Flipped before the empty-text case is decided: a plus typed into an empty edit is let through
  // if the flag is now on and swallowed if it is now off.
  if (plus && useSignToggling_) showPosSign_ = !showPosSign_;
  MakeRoomForKey();
  if (!GetStrValue().empty()) {
    // Typed digits may not have reached the value yet, so the text is parsed before the sign
    // changes.
    Convert2Value();
    if (plus) {
      // This class does not know which of the two values its descendant uses, so both are treated
      // alike.
      if (intValue_ < 0) intValue_ = Negated(intValue_);
      if (floatValue_ < 0) floatValue_ = -floatValue_;
    } else {
      // With toggling, minus turns 5 into -5 and a second minus gives 5 again. Without it, only a
      // positive value is negated and -5 stays -5.
      if (useSignToggling_ || intValue_ > 0) intValue_ = Negated(intValue_);
      if (useSignToggling_ || floatValue_ > 0) floatValue_ = -floatValue_;
    }
    // The redisplay already shows the new sign; a key left in place would also be inserted as a
    // character.
    key = 0;
    MarkValueChanged();
    DisplayText();
  } else if (plus && !showPosSign_) {
    key = 0;
  }
  // Comes after DisplayText, which replaces the text, and also covers a sign that is typed into an
  // empty edit.
  SetModified(true);
}

void TQEVDbBaseNumericEdit::DecimalSeparatorKey(char32_t& key) {
  if (!BeginKeyChange()) return;  // the window refuses the key itself
  // The selection has to go before the search: in "1.5" with ".5" selected, the old separator is
  // being replaced, so a new one is accepted. A second separator in the remaining text is
  // swallowed with a beep.
  MakeRoomForKey();
  if (GetStrValue().find(Utf8Of(key)) != std::string::npos) {
    key = 0;
    MessageBeep(0);
  }
}

// Takes the formatting as a function because it must run while the two global settings hold this
// control's options. A text formatted by the caller beforehand would follow the settings in force
// outside.
std::string TQEVDbBaseNumericEdit::NumberText(const std::function<std::string()>& format) const {
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  TQEVSettingGuard<bool> plus(lyrcore::QEVNumPosSign, showPosSign_);
  return ZeroFilled(format());
}

// Zeros between the sign and the digits up to MaxLength characters in all;
// the width is 8 bits wide, as a MaxLength above 255 wraps around.
std::string TQEVDbBaseNumericEdit::ZeroFilled(std::string text) const {
  // The sign is taken off first so that zeros do not end up in front of it. With MaxLength 8,
  // "-42" is split into "-" and "42", the digits are padded to 7, and the result is "-0000042". A
  // MaxLength of 300 pads to 44. With no MaxLength there is no width to fill, and the text stays
  // as it is.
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
  ColourBySign(negative);
}

// ---- TQEVDbPosEdit, TQEVDbIntEdit --------------------------------------------------------

TQEVDbPosEdit::TQEVDbPosEdit(TComponent* owner) : TQEVDbBaseNumericEdit(owner) {
  SetAllowedChars(lyrcore::NumberChars("+0123456789", false));
  // While this constructor runs, virtual calls resolve to this class and not to a descendant, so a
  // descendant that displays its value differently has to display it again in its own constructor.
  DisplayText();
}

TQEVDbIntEdit::TQEVDbIntEdit(TComponent* owner) : TQEVDbPosEdit(owner) {
  SetAllowedChars(lyrcore::NumberChars("+-0123456789", false));
}

TQEVDbBaseEdit::TFieldKind TQEVDbPosEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly};
}

void TQEVDbPosEdit::ReadValue(const TField& field) {
  ReadInto(IntValueSlot(), field, [](const TField& f) { return f.AsLargeInt(); });
}

void TQEVDbPosEdit::WriteValue(TField& field) {
  field.SetAsLargeInt(GetInt64Value());
}

void TQEVDbPosEdit::Convert2Value() {
  // Leaving here keeps a null edit null; parsing its text would put a number in its place.
  if (IsNull()) return;
  IntValueSlot() = lyrcore::Str2Int64(GetStrValue());
  MarkModified();
}

void TQEVDbPosEdit::ShowValue() {
  const std::int64_t value = GetInt64Value();
  ShowNumber(NumberText([&] {
               return GetShowThousandSeparators() ? lyrcore::Int2CEStr(value)
                                                  : lyrcore::Int2EStr(value);
             }),
             value < 0);
}

void TQEVDbPosEdit::DoBoundsValidation() {
  // The type is named so that value and bounds are compared in 64 bits. Code 1 stands for the
  // lower bound in the message. The bound is formatted outside NumberText and so is not
  // zero-padded to MaxLength.
  ReportBounds(
      lyrcore::QEVBoundsCode<std::int64_t>(GetInt64Value(), boundLower_, boundUpper_),
      [this](int code) { return lyrcore::Int2EStr(code == 1 ? boundLower_ : boundUpper_); });
}

// ---- TQEVDbPosFloatEdit, TQEVDbFloatEdit ---------------------------------------------------

TQEVDbPosFloatEdit::TQEVDbPosFloatEdit(TComponent* owner) : TQEVDbBaseNumericEdit(owner) {
  SetAllowedChars(lyrcore::NumberChars("+0123456789", true));
  DisplayText();
}

TQEVDbFloatEdit::TQEVDbFloatEdit(TComponent* owner) : TQEVDbPosFloatEdit(owner) {
  SetAllowedChars(lyrcore::NumberChars("+-0123456789", true));
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbPosFloatEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly};
}

void TQEVDbPosFloatEdit::ReadValue(const TField& field) {
  ReadInto(FloatValueSlot(), field, [](const TField& f) { return f.AsFloat(); });
}

void TQEVDbPosFloatEdit::WriteValue(TField& field) {
  // The held Extended is narrowed to double only here, on its way to the field.
  field.SetAsFloat(static_cast<double>(FloatValueSlot()));
}

// Serves both ShowValue and the comparison in Convert2Value, so it has to give the same text for
// the same value and options. A formatting step added to ShowValue alone would make an untouched
// text look typed.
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
  // With a scale of 1000 and two places, a field value of 1234567.89 shows as 1234.57. Parsing
  // that text gives 1234570; with FullAccuracy the text equals the display, and 1234567.89 is
  // kept.
  if (!fullAccuracy_ || ValueText() != text) FloatValueSlot() = lyrcore::Str2Float(text) * scale_;
  MarkModified();
}

void TQEVDbPosFloatEdit::ShowValue() {
  // The sign comes from the value, not the text, so a tiny negative amount that shows only zeros
  // still counts as negative for the colour.
  ShowNumber(ValueText(), FloatValueSlot() < 0);
}

// Bounds are in field units.
void TQEVDbPosFloatEdit::DoBoundsValidation() {
  // With a scale of 1000, an upper bound of 5000 therefore limits the shown number to 5, yet the
  // message names 5000.
  ReportBounds(
      lyrcore::QEVBoundsCode(FloatValueSlot(), boundLower_, boundUpper_), [this](int code) {
        return lyrcore::Float2EStr(code == 1 ? boundLower_ : boundUpper_, GetDecimalPlaces());
      });
}

void TQEVDbPosFloatEdit::SetFullAccuracy(bool value) {
  StoreFullAccuracy(*this, fullAccuracy_, value);
}

void TQEVDbPosFloatEdit::SetScale(Extended value) {
  StoreOption(scale_, NormalisedScale(value));
}

Extended TQEVDbPosFloatEdit::GetScaledFloat() const {
  return Scaled(FloatValueSlot(), scale_);
}

void TQEVDbPosFloatEdit::SetScaledFloat(Extended value) {
  // Shown units to field units: 2.5 with a scale of 1000 is held as 2500.
  StoreAndShow(FloatValueSlot(), value * scale_);
}

void TQEVDbPosFloatEdit::SetScaledFloat2(Extended value) {
  StoreValue(FloatValueSlot(), value * scale_);
}

// ---- TQEVDbPercentEdit -----------------------------------------------------------------

TQEVDbPercentEdit::TQEVDbPercentEdit(TComponent* owner) : TQEVDbBaseNumericEdit(owner) {
  // Being in the allowed set, plus and minus reach SignKey and change the whole percentage instead
  // of being inserted at the caret.
  SetAllowedChars(lyrcore::NumberChars("%+-0123456789", true));
  SetDecimals(2);
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbPercentEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly};
}

void TQEVDbPercentEdit::ReadValue(const TField& field) {
  ReadInto(FloatValueSlot(), field, [this](const TField& f) {
    const Extended stored = f.AsFloat();
    // A field value of 0.125 is held and shown as 12.5. WriteValue, GetFloatValue, SetFloatValue
    // and SetScaled use the same factor of 100 and must stay in step with this line.
    return scaled_ ? stored * 100 : stored;
  });
}

void TQEVDbPercentEdit::WriteValue(TField& field) {
  const Extended shown = FloatValueSlot();
  field.SetAsFloat(static_cast<double>(scaled_ ? shown / 100 : shown));
}

// An empty text (blank for zero) gets no % sign.
std::string TQEVDbPercentEdit::ValueText() const {
  const Extended shown = FloatValueSlot();
  return NumberText([&] {
    std::string text = GetShowThousandSeparators() ? lyrcore::Float2CEStr(shown, GetDecimalPlaces())
                                                   : lyrcore::Float2EStr(shown, GetDecimalPlaces());
    // The sign is added inside the formatting function, so zero padding counts it: with MaxLength
    // 6, "12.5%" becomes "012.5%".
    if (showPercent_ && !text.empty()) text += '%';
    return text;
  });
}

// FullAccuracy keeps an untouched value here too, as in the float edits.
void TQEVDbPercentEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  // No scale is applied, as the held value is already the shown percentage. The text is passed on
  // with any % sign it carries.
  if (!fullAccuracy_ || ValueText() != text) FloatValueSlot() = lyrcore::Str2Float(text);
  MarkModified();
}

void TQEVDbPercentEdit::ShowValue() {
  ShowNumber(ValueText(), FloatValueSlot() < 0);
}

// Bounds are in shown units (the percentage).
void TQEVDbPercentEdit::DoBoundsValidation() {
  ReportBounds(
      lyrcore::QEVBoundsCode(FloatValueSlot(), boundLower_, boundUpper_), [this](int code) {
        return lyrcore::Float2EStr(code == 1 ? boundLower_ : boundUpper_, GetDecimalPlaces());
      });
}

Extended TQEVDbPercentEdit::GetFloatValue() {
  // Typed text is converted first, so the result includes input not yet taken over; the base
  // version returns the held value as it is. The result is in field units: a shown 12.5 gives
  // 0.125 when scaled. For a non-null edit, reading this also marks it as modified.
  Convert2Value();
  return scaled_ ? FloatValueSlot() / 100 : FloatValueSlot();
}

void TQEVDbPercentEdit::SetFloatValue(Extended value) {
  StoreAndShow(FloatValueSlot(), scaled_ ? value * 100 : value);
}

Extended TQEVDbPercentEdit::GetPercentValue() {
  // Converts pending text like GetFloatValue but returns the percentage itself, 12.5 and not
  // 0.125.
  Convert2Value();
  return FloatValueSlot();
}

void TQEVDbPercentEdit::SetPercentValue(Extended value) {
  StoreAndShow(FloatValueSlot(), value);
}

void TQEVDbPercentEdit::SetFullAccuracy(bool value) {
  StoreFullAccuracy(*this, fullAccuracy_, value);
}

// The shown number follows the field's relation: x 100 scaled, as is unscaled.
void TQEVDbPercentEdit::SetScaled(bool value) {
  // The early return matters: setting the same value twice would otherwise apply the factor of 100
  // again.
  if (scaled_ == value) return;
  scaled_ = value;
  // The held number changes so that the value for the field does not: an unscaled 0.125 becomes
  // 12.5, which WriteValue divides back to 0.125.
  FloatValueSlot() = scaled_ ? FloatValueSlot() * 100 : FloatValueSlot() / 100;
  DisplayText();
}

void TQEVDbPercentEdit::SetShowPercent(bool value) {
  StoreOption(showPercent_, value);
}

// ---- TQEVDbSciFloatEdit ------------------------------------------------------------------

TQEVDbSciFloatEdit::TQEVDbSciFloatEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  // This class does not derive from the numeric base, so a minus is an ordinary character here.
  // That is needed for exponents: in "1E-5" the minus belongs to the exponent and must not negate
  // the whole value.
  SetAllowedChars(lyrcore::NumberChars("+-0123456789Ee", true));
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbSciFloatEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsFloatField, lyrcore::rsFloatOnly};
}

void TQEVDbSciFloatEdit::ReadValue(const TField& field) {
  ReadInto(floatValue_, field, [](const TField& f) { return f.AsFloat(); });
}

void TQEVDbSciFloatEdit::WriteValue(TField& field) {
  field.SetAsFloat(static_cast<double>(floatValue_));
}

std::string TQEVDbSciFloatEdit::ValueText() const {
  TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
  return lyrcore::SciFloat2EStr(GetScaledFloat(), decimalPlaces_);
}

void TQEVDbSciFloatEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  // Same rule as in the float edits: with FullAccuracy, a text equal to the display of the value
  // leaves the digits beyond the shown places alone.
  if (!fullAccuracy_ || ValueText() != text) floatValue_ = lyrcore::Str2Float(text) * scale_;
  MarkModified();
}

void TQEVDbSciFloatEdit::ShowValue() {
  SetStrValue(ValueText());
  ColourBySign(floatValue_ < 0);
}

void TQEVDbSciFloatEdit::DoBoundsValidation() {
  // The bounds are compared in field units, and the message writes them in plain rather than
  // scientific notation.
  ReportBounds(lyrcore::QEVBoundsCode(floatValue_, boundLower_, boundUpper_), [this](int code) {
    return lyrcore::Float2EStr(code == 1 ? boundLower_ : boundUpper_, decimalPlaces_);
  });
}

void TQEVDbSciFloatEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}
void TQEVDbSciFloatEdit::SetDecimals(std::uint8_t value) {
  StoreOption(decimalPlaces_, value);
}

void TQEVDbSciFloatEdit::SetFullAccuracy(bool value) {
  StoreFullAccuracy(*this, fullAccuracy_, value);
}

void TQEVDbSciFloatEdit::SetScale(Extended value) {
  StoreOption(scale_, NormalisedScale(value));
}

void TQEVDbSciFloatEdit::SetFloatValue(Extended value) {
  StoreAndShow(floatValue_, value);
}

Extended TQEVDbSciFloatEdit::GetScaledFloat() const {
  return Scaled(floatValue_, scale_);
}

void TQEVDbSciFloatEdit::SetScaledFloat(Extended value) {
  StoreAndShow(floatValue_, value * scale_);
}

void TQEVDbSciFloatEdit::SetScaledFloat2(Extended value) {
  StoreValue(floatValue_, value * scale_);
}

// ---- TQEVDbIPEdit ----------------------------------------------------------------------

TQEVDbIPEdit::TQEVDbIPEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of(".0123456789"));
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbIPEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly};
}

void TQEVDbIPEdit::ReadValue(const TField& field) {
  ReadInto(value_, field, LongWordOf);
}

void TQEVDbIPEdit::WriteValue(TField& field) {
  WriteLongWord(field, value_);
}

// Lenient while typing; at exit with validation on, an invalid address
// raises and the focus stays here.
void TQEVDbIPEdit::Convert2Value() {
  if (IsNull()) return;
  {
    // The strict setting lasts only for this block. If the parser raises, the assignment does not
    // happen, so value_ keeps its last value and MarkModified is not reached.
    TQEVSettingGuard<bool> raise(lyrcore::QEVRaiseIPError, GetStrictConvert());
    try {
      value_ = lyrcore::IPStr2LWord(GetStrValue());
    } catch (const std::exception&) {
      if (FocusState()) SetFocus();  // not when a post elsewhere checks the text
      throw;
    }
  }
  MarkModified();
}

void TQEVDbIPEdit::ShowValue() {
  std::string text;
  {
    // The block ends the guard before SetStrValue, so whatever the text change sets off runs with
    // the previous setting.
    TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
    text = lyrcore::LWord2IPStr(value_);
  }
  SetStrValue(text);
}

void TQEVDbIPEdit::DoBoundsValidation() {
  ReportBounds(lyrcore::QEVBoundsCode(value_, lower_, upper_),
               [this](int code) { return lyrcore::LWord2IPStr(code == 1 ? lower_ : upper_); });
}

void TQEVDbIPEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}

std::string TQEVDbIPEdit::GetBoundLower() const {
  return lyrcore::LWord2IPStr(lower_);
}
void TQEVDbIPEdit::SetBoundLower(const std::string& value) {
  // Parses without the guard Convert2Value uses, so the current QEVRaiseIPError decides what
  // happens to an invalid address. The held value is not checked against the new bound here.
  lower_ = lyrcore::IPStr2LWord(value);
}
std::string TQEVDbIPEdit::GetBoundUpper() const {
  return lyrcore::LWord2IPStr(upper_);
}
void TQEVDbIPEdit::SetBoundUpper(const std::string& value) {
  upper_ = lyrcore::IPStr2LWord(value);
}

std::uint32_t TQEVDbIPEdit::GetLongWord() {
  // Takes over typed text first. With strict conversion on, an invalid address makes this getter
  // raise.
  Convert2Value();
  return value_;
}

void TQEVDbIPEdit::SetLongWord(std::uint32_t value) {
  StoreAndShow(value_, value);
}

// ---- TQEVDbHexEdit ---------------------------------------------------------------------

TQEVDbHexEdit::TQEVDbHexEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  SetAllowedChars(TQEVCharSet::Of("0123456789ABCDEFabcdef"));
  // Padding and length are set before DisplayText so that the first display already uses them.
  // Eight digits are enough for a 32-bit value, as one hex digit covers four bits.
  SetZeroPad(true);
  SetMaxLength(8);
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbHexEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsIntegerField, lyrcore::rsIntOnly};
}

void TQEVDbHexEdit::ReadValue(const TField& field) {
  ReadInto(value_, field, LongWordOf);
}

void TQEVDbHexEdit::WriteValue(TField& field) {
  WriteLongWord(field, value_);
}

void TQEVDbHexEdit::Convert2Value() {
  if (IsNull()) return;
  value_ = lyrcore::Hex2LWord(GetStrValue());
  MarkModified();
}

// With ZeroPad the digits fill MaxLength (its low 8 bits).
void TQEVDbHexEdit::ShowValue() {
  std::string text;
  {
    TQEVSettingGuard<bool> blank(lyrcore::QEVBlankWhenZero, blankWhenZero_);
    const int maxLength = GetMaxLength();
    // The value 255 shows as "000000FF" with MaxLength 8, as "00FF" with 4, and as "FF" without
    // padding or without a MaxLength.
    text = zeroPad_ && maxLength > 0
               ? lyrcore::Int2ZHex(value_, static_cast<std::uint8_t>(maxLength))
               : lyrcore::Int2EHex(value_);
  }
  SetStrValue(text);
}

void TQEVDbHexEdit::DoBoundsValidation() {
  ReportBounds(lyrcore::QEVBoundsCode(value_, lower_, upper_),
               [this](int code) { return code == 1 ? GetBoundLower() : GetBoundUpper(); });
}

void TQEVDbHexEdit::SetBlankWhenZero(bool value) {
  StoreOption(blankWhenZero_, value);
}
void TQEVDbHexEdit::SetZeroPad(bool value) {
  StoreOption(zeroPad_, value);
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
  // Converts typed digits before returning, which also marks a non-null edit as modified; the
  // AsLongWord property avoids this by reading the held value.
  Convert2Value();
  return value_;
}

void TQEVDbHexEdit::SetLongWord(std::uint32_t value) {
  StoreAndShow(value_, value);
}

}  // namespace lyrdata
