/*
 * Edits money amounts held in database fields. The base class holds the amount as an Extended and
 * formats and parses its text; each derived edit also holds the amount in its stored currency
 * form, for bounds and for the field. Typed text runs from Convert2Value through ReadAmount and
 * SetScaledFloat2 to the virtual SetFloatValue2, whose overrides set both forms. ShowValue goes
 * the other way and shows the amount divided by scale_. The lyrcore routines take symbol and
 * layout from application-wide settings, which TCurrencyContext replaces for the length of one
 * scope.
 */
#include "lyrdata/numeric/QEVLYRDBCurrEdit.h"

#include <cmath>
#include <limits>
#include <optional>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVMoney.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyrdata {

using namespace vcl;
using namespace lyrcore;

VCL_REGISTER(TQEVDbBaseCurrEdit);
VCL_REGISTER(TQEVDbCurrEdit);
VCL_REGISTER(TQEVDbCurrencyEdit);

namespace {

enum class TContextUse { Formatting, Parsing };

// The control's currency context for one call: FormatType 0 formats
// without a symbol, 1 with the application's, 2 with the control's own
// symbol and layouts. Parsing needs only the symbol. Everything set is put
// back when the scope ends, also when an exception passes.
class TCurrencyContext {
 public:
  TCurrencyContext(const TQEVDbBaseCurrEdit& edit, TContextUse use) {
    const bool custom = edit.GetFormatType() == qcfCustom;
    // Parsing needs it too: text shown with the control's own symbol carries that symbol when it
    // is read back.
    if (custom) symbol_.emplace(FormatSettings().CurrencyString, edit.GetCurrencyStr());
    if (use == TContextUse::Parsing) return;
    if (custom) {
      position_.emplace(QEVCurrencyFormatType, edit.GetCurrencyFormat());
      negative_.emplace(QEVNegativeFormatType, edit.GetNegativeFormat());
    }
    useSymbol_.emplace(QEVUseCurrencySymbol, edit.GetFormatType() != qcfNoSymbol);
  }

 private:
  std::optional<TQEVSettingGuard<std::string>> symbol_;
  std::optional<TQEVSettingGuard<TCurrencyFormatType>> position_;
  std::optional<TQEVSettingGuard<TNegativeFormatType>> negative_;
  std::optional<TQEVSettingGuard<bool>> useSymbol_;
};

// Whether amount x scale, rounded, lies within low..high.
bool FitsScaled(Extended amount, Extended scale, Extended low, Extended high) {
  if (!std::isfinite(amount)) return false;
  // Rounded before the comparison, as the rounded value is what counts: with scale 100 and high
  // 2147483647, 21474836.474 gives 2147483647 and fits, 21474836.476 gives 2147483648 and does
  // not.
  const Extended raw = std::round(amount * scale);
  return raw >= low && raw <= high;
}

bool FitsQEVCurrency(Extended amount) {
  return FitsScaled(amount, TQEVCurrency::Scale, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
}

// The int64 limits are exact in an 80-bit long double.
bool FitsCurrency(Extended amount) {
  return FitsScaled(amount, Currency::Scale,
                    static_cast<Extended>(std::numeric_limits<std::int64_t>::min()),
                    static_cast<Extended>(std::numeric_limits<std::int64_t>::max()));
}

// The stored form of an amount.
template <typename C>
C StoredOf(Extended amount);
template <>
TQEVCurrency StoredOf(Extended amount) {
  return Float2QEVCurrency(amount);
}
template <>
Currency StoredOf(Extended amount) {
  return Float2Currency(amount);
}

// The range of a stored form whose raw value is a Raw, with its decimals.
template <typename C, typename Raw>
std::string StorableRange(int decimals) {
  using Limits = std::numeric_limits<Raw>;
  return Currency2CEStr(C(Limits::min()), decimals) + rsAmountRangeTo +
         Currency2CEStr(C(Limits::max()), decimals);
}

// The amount of largest magnitude on that side of zero that a double holds
// and that still reads back as a Currency.
double DoubleCurrencyLimit(int sign) {
  // Doubles of this size lie 0.125 apart, so the literal becomes 922337203685477.625. Times 10000
  // that is past the int64 limit, and one step towards zero gives 922337203685477.5, which fits.
  // Stepping towards 0.0 serves both signs.
  double limit = sign * 922337203685477.5807;  // rounds outwards
  while (!FitsCurrency(limit)) limit = std::nextafter(limit, 0.0);
  return limit;
}

std::int64_t SignedWholeUnits(int sign, Extended magnitude) {
  if (sign == 0) return 0;
  constexpr Extended kLimit = 9223372036854775808.0L;  // 2^63
  // Checked before the cast, which is undefined for 2^63 and above. Written as a negation so that
  // a NaN ends here too, and not in the cast.
  if (!(magnitude < kLimit))
    return sign > 0 ? std::numeric_limits<std::int64_t>::max()
                    : std::numeric_limits<std::int64_t>::min();
  return sign * static_cast<std::int64_t>(magnitude);
}

}  // namespace

// ---- Published properties ----------------------------------------------------------

void TQEVDbBaseCurrEdit::DescribeProperties(TPropertyTable& t) {
  t.Float("Scale", &Self::GetScale, &Self::SetScale).NoDefault();
  // Before the format properties, so that a stored FormatType 2 has switched
  // to the control's own format when they are read back.
  t.Enum("FormatType", &Self::GetFormatType, &Self::SetFormatType).Default(qcfNoSymbol);
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Float("BoundLower", &Self::GetBoundLower, &Self::SetBoundLower).NoDefault();
  t.Float("BoundUpper", &Self::GetBoundUpper, &Self::SetBoundUpper).NoDefault();
  t.Color("ColorFontNeg", &Self::GetColorFontNeg, &Self::SetColorFontNeg).Default(clWindowText);
  t.Color("ColorFontPos", &Self::GetColorFontPos, &Self::SetColorFontPos).Default(clWindowText);
  t.Enum("CurrencyFormat", &Self::GetCurrencyFormat, &Self::SetCurrencyFormat)
      .Stored(&Self::StoreFormat);
  t.String("CurrencyStr", &Self::GetCurrencyStr, &Self::SetCurrencyStr).Stored(&Self::StoreFormat);
  t.Enum("NegativeFormat", &Self::GetNegativeFormat, &Self::SetNegativeFormat)
      .Stored(&Self::StoreFormat);
  t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators, &Self::SetThousandSeparators)
      .Default(false);
  t.Bool("FullAccuracy", &Self::GetFullAccuracy, &Self::SetFullAccuracy).Default(false);
}

void TQEVDbCurrEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(2);
}

// UseFloat comes first: it raises the maximum that DecimalPlaces is checked against.
void TQEVDbCurrencyEdit::DescribeProperties(TPropertyTable& t) {
  t.Bool("UseFloat", &Self::GetUseFloat, &Self::SetUseFloat).Default(false);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(2);
}

// ---- TQEVDbBaseCurrEdit ----------------------------------------------------------------

TQEVDbBaseCurrEdit::TQEVDbBaseCurrEdit(TComponent* owner) : TQEVDbBaseEdit(owner) {
  blankWhenZero_ = false;
  decimalPlaces_ = 2;
  showThousandSeparators_ = false;
  maxDecimals_ = 2;
  formatType_ = qcfNoSymbol;
  GetCurrencySettings(currencyStr_, currencyFormat_, negativeFormat_);
  fullAccuracy_ = false;
  scale_ = 1;
}

void TQEVDbBaseCurrEdit::ShowValue() {
  std::string text;
  {
    // The inner block ends the guards before SetStrValue, so the control's settings are in force
    // only while the text is made.
    TCurrencyContext context(*this, TContextUse::Formatting);
    TQEVSettingGuard<bool> blank(QEVBlankWhenZero, blankWhenZero_);
    text = showThousandSeparators_ ? Currency2CEStr(GetScaledFloat(), decimalPlaces_)
                                   : Currency2EStr(GetScaledFloat(), decimalPlaces_);
  }
  SetStrValue(text);
  ColourBySign(amount_ < 0);
}

// Lenient while typing. Text beyond the range the amount is read into
// leaves the amount as it was and is refused at a strict exit, rather than
// read as the range's end.
void TQEVDbBaseCurrEdit::Convert2Value() {
  if (IsNull()) return;
  const std::string text = GetStrValue();
  // Sets textOverflow_, which the next test and later WriteValue depend on. An example of the
  // comparison below: with two places, scale 1, fullAccuracy_ and an amount of 12.3412, the text
  // 12.34 formats like the amount and leaves it alone, while 12.35 replaces it.
  const Extended shown = ReadAmount(text);
  if (textOverflow_) {
    if (GetStrictConvert()) throw EConvertError(rsAmountTooLarge + text);
  } else if (!fullAccuracy_ || Currency2EStr(shown, decimalPlaces_) !=
                                   Currency2EStr(GetScaledFloat(), decimalPlaces_)) {
    // With FullAccuracy the amount keeps its extra decimals while the text still shows it.
    SetScaledFloat2(shown);
  }
  MarkModified();
}

// Currency keeps 4 places; an edit allowed more (UseFloat) reads every
// decimal typed.
Extended TQEVDbBaseCurrEdit::ReadAmount(const std::string& text) {
  constexpr std::uint8_t kCurrencyPlaces = 4;
  TCurrencyContext context(*this, TContextUse::Parsing);
  // Only a maximum above 4, as SetUseFloat sets, takes the float route: there 1.23456 keeps its
  // five decimals, while the Currency route holds no more than four. Both routes report through
  // textOverflow_.
  if (maxDecimals_ > kCurrencyPlaces) return Str2CurrencyFloat(text, textOverflow_);
  return Currency2Float(Str2Currency(text, textOverflow_));
}

void TQEVDbBaseCurrEdit::SetFloatValue(Extended value) {
  // A null value is not the same as a zero amount: writing 0 to it still has to be stored.
  if (value == amount_ && !IsNull()) return;
  SetFloatValue2(value);
  DisplayText();
}

void TQEVDbBaseCurrEdit::SetFloatValue2(Extended value) {
  StoreValue(amount_, value);
}

// Scale divides for display and multiplies on input: with scale_ 100 an amount of 1250 shows as
// 12.5, and entering 13 gives 1300. The zero test guards the division.
Extended TQEVDbBaseCurrEdit::GetScaledFloat() const {
  return FloatIsZero(scale_) ? 0 : amount_ / scale_;
}

void TQEVDbBaseCurrEdit::SetScaledFloat(Extended value) {
  if (value * scale_ != amount_ || IsNull()) SetFloatValue(value * scale_);
}

// Used for typed text: unlike SetScaledFloat it does not go on to DisplayText, so the text is not
// rewritten while the user types.
void TQEVDbBaseCurrEdit::SetScaledFloat2(Extended value) {
  if (value * scale_ != amount_ || IsNull()) SetFloatValue2(value * scale_);
}

std::int64_t TQEVDbBaseCurrEdit::GetInt64() {
  Convert2Value();
  // Half of the last allowed place is added before the cut, so an amount a hair below a whole
  // number counts as that number: with two places 2.9999 gives 3 and 2.99 gives 2. Working on the
  // magnitude cuts towards zero, so -2.5 gives -2.
  const Extended lastPlace = static_cast<Extended>(QEVIntPower(10, maxDecimals_));
  return SignedWholeUnits(QEVSign(amount_), std::floor(std::fabs(amount_) + 0.5L / lastPlace));
}

void TQEVDbBaseCurrEdit::SetBoundLower(Extended value) {
  if (value != boundLower_) boundLower_ = value;
}

void TQEVDbBaseCurrEdit::SetBoundUpper(Extended value) {
  if (value != boundUpper_) boundUpper_ = value;
}

// A scale that is zero or not finite is ignored.
void TQEVDbBaseCurrEdit::SetScale(Extended value) {
  // The sign is dropped, so the scale never turns the sign of the shown value and ShowValue can
  // colour by amount_.
  const Extended magnitude = std::fabs(value);
  if (magnitude == scale_ || FloatIsZero(magnitude) || !std::isfinite(magnitude)) return;
  scale_ = magnitude;
  DisplayText();
}

void TQEVDbBaseCurrEdit::SetFormatType(TQEVCurrencyFormatType value) {
  if (value == formatType_) return;
  formatType_ = value;
  // Each change of type replaces the symbol and both layouts, so own settings made earlier are
  // lost and have to be assigned after the type.
  GetCurrencySettings(currencyStr_, currencyFormat_, negativeFormat_);
  DisplayText();
}

void TQEVDbBaseCurrEdit::SetBlankWhenZero(bool value) {
  if (value == blankWhenZero_) return;
  blankWhenZero_ = value;
  DisplayText();
}

// Takes effect only in the custom format. Otherwise the value is dropped, with a warning in the
// designer and silently at run time; SetCurrencyStr and SetNegativeFormat follow the same rule.
void TQEVDbBaseCurrEdit::SetCurrencyFormat(TCurrencyFormatType value) {
  if (value == currencyFormat_) return;
  if (formatType_ == qcfCustom) {
    currencyFormat_ = value;
    DisplayText();
  } else if (IsDesigning()) {
    WarningMsg(rsCurrencyFormat2);
  }
}

void TQEVDbBaseCurrEdit::SetCurrencyStr(const std::string& value) {
  const std::string trimmed = Trim(value);
  if (trimmed == currencyStr_) return;
  if (formatType_ == qcfCustom) {
    currencyStr_ = trimmed;
    DisplayText();
  } else if (IsDesigning()) {
    WarningMsg(rsCurrencyFormat1);
  }
}

void TQEVDbBaseCurrEdit::SetNegativeFormat(TNegativeFormatType value) {
  if (value == negativeFormat_) return;
  if (formatType_ == qcfCustom) {
    negativeFormat_ = value;
    DisplayText();
  } else if (IsDesigning()) {
    WarningMsg(rsCurrencyFormat3);
  }
}

void TQEVDbBaseCurrEdit::SetThousandSeparators(bool value) {
  if (value == showThousandSeparators_) return;
  showThousandSeparators_ = value;
  DisplayText();
}

void TQEVDbBaseCurrEdit::SetFullAccuracy(bool value) {
  if (value == fullAccuracy_) return;
  fullAccuracy_ = value;
  if (!fullAccuracy_) ConvertText();
}

void TQEVDbBaseCurrEdit::SetDecimals(std::uint8_t value) {
  if (value == decimalPlaces_) return;
  // The old number of places stays when the maximum is exceeded: that is 2 at first, 4 for
  // TQEVDbCurrencyEdit and 19 once it uses the float.
  if (value > maxDecimals_) {
    ErrorMsg(rsCannot + std::to_string(maxDecimals_) + rsDecimalPlaces);
    return;
  }
  decimalPlaces_ = value;
  DisplayText();
}

// Takes a function and not a finished text, because the formatting has to run while the guards are
// alive. Blanking is off so that a bound of 0 appears as a number.
std::string TQEVDbBaseCurrEdit::FormatForMessage(const std::function<std::string()>& format) const {
  TCurrencyContext context(*this, TContextUse::Formatting);
  TQEVSettingGuard<bool> blank(QEVBlankWhenZero, false);
  return format();
}

// Always throws, and WriteValue relies on that: nothing after the call runs. The range text is
// only built when an amount is refused.
void TQEVDbBaseCurrEdit::RefuseAmount(const std::function<std::string()>& rangeText) const {
  throw EDatabaseError(rsAmountOutOfRange + FormatForMessage(rangeText));
}

template <typename C>
void TQEVDbBaseCurrEdit::ValidateStoredBounds(C value, C lower, C upper) {
  const std::uint8_t code = value < lower ? 1 : value > upper ? 2 : 0;
  ReportBounds(code, [&](std::uint8_t which) {
    return FormatForMessage(
        [&] { return Currency2EStr(which == 1 ? lower : upper, GetDecimalPlaces()); });
  });
}

template <typename C>
void TQEVDbBaseCurrEdit::StoreFloatValue2(C& stored, Extended value) {
  if (value == GetFloatValue() && !IsNull()) return;
  // Set before the base call, since WriteValue can take the field's value from the stored form.
  // amount_ receives the value as given, not the stored form's rounding of it.
  stored = StoredOf<C>(value);
  // The class name is needed: a plain call would reach the derived override, which calls this
  // template again, without end.
  TQEVDbBaseCurrEdit::SetFloatValue2(value);
}

template <typename C>
void TQEVDbBaseCurrEdit::StoreCurrencyValue(C& stored, C value) {
  // Compares stored forms, so an amount whose extra decimals round to the given value keeps them.
  if (value == stored && !IsNull()) return;
  SetAmount(Currency2Float(value));
  StoreValue(stored, value);
  DisplayText();
}

template <typename C>
C TQEVDbBaseCurrEdit::ScaledStored() const {
  return FloatIsZero(GetScale()) ? C() : StoredOf<C>(GetFloatValue() / GetScale());
}

template <typename C>
void TQEVDbBaseCurrEdit::SetScaledStored(C value) {
  const Extended amount = Currency2Float(value) * GetScale();
  if (amount != GetFloatValue() || IsNull()) SetFloatValue(amount);
}

// ---- TQEVDbCurrEdit ------------------------------------------------------------------

TQEVDbCurrEdit::TQEVDbCurrEdit(TComponent* owner) : TQEVDbBaseCurrEdit(owner) {
  currencyValue_ = TQEVCurrency();
  boundLowerStored_ = boundUpperStored_ = TQEVCurrency();
  // Inside the constructor this reaches the class's own override, which sets the base bound and
  // the stored one.
  SetBoundLower(0);
  SetBoundUpper(0);
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbCurrEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsQEVCurrencyField, rs32IntOnly};
}

void TQEVDbCurrEdit::ReadValue(const TField& field) {
  SetAmount(0);
  // The field holds the raw integer, the amount times TQEVCurrency::Scale; WriteValue puts the
  // same form back.
  ReadInto(currencyValue_, field, [](const TField& f) { return TQEVCurrency(f.AsInteger()); });
  SetAmount(Currency2Float(currencyValue_));
}

void TQEVDbCurrEdit::WriteValue(TField& field) {
  // Text that overflowed left the amount as it was, so without this test the old amount would be
  // written in place of what the edit shows.
  if (TextOverflowed() || !FitsQEVCurrency(GetFloatValue())) {
    RefuseAmount([] { return StorableRange<TQEVCurrency, std::int32_t>(2); });
  }
  field.SetAsInteger(currencyValue_.Value);
}

// Compared in the stored form, in field units: Scale does not apply.
void TQEVDbCurrEdit::DoBoundsValidation() {
  ValidateStoredBounds(currencyValue_, boundLowerStored_, boundUpperStored_);
}

void TQEVDbCurrEdit::SetBoundLower(Extended value) {
  TQEVDbBaseCurrEdit::SetBoundLower(value);
  boundLowerStored_ = StoredOf<TQEVCurrency>(GetBoundLower());
}

void TQEVDbCurrEdit::SetBoundUpper(Extended value) {
  TQEVDbBaseCurrEdit::SetBoundUpper(value);
  boundUpperStored_ = StoredOf<TQEVCurrency>(GetBoundUpper());
}

void TQEVDbCurrEdit::SetFloatValue2(Extended value) {
  StoreFloatValue2(currencyValue_, value);
}

void TQEVDbCurrEdit::SetCurrencyValue(TQEVCurrency value) {
  StoreCurrencyValue(currencyValue_, value);
}

TQEVCurrency TQEVDbCurrEdit::GetScaledCurrency() const {
  return ScaledStored<TQEVCurrency>();
}

void TQEVDbCurrEdit::SetScaledCurrency(TQEVCurrency value) {
  SetScaledStored(value);
}

// ---- TQEVDbCurrencyEdit --------------------------------------------------------------

TQEVDbCurrencyEdit::TQEVDbCurrencyEdit(TComponent* owner) : TQEVDbBaseCurrEdit(owner) {
  currencyValue_ = Currency();
  boundLowerStored_ = boundUpperStored_ = Currency();
  SetBoundLower(0);
  SetBoundUpper(0);
  SetMaxDecimals(4);
  useFloat_ = false;
  DisplayText();
}

TQEVDbBaseEdit::TFieldKind TQEVDbCurrencyEdit::FieldKind() const {
  return {&TQEVDbBaseEdit::IsCurrencyField, rsCurrencyOnly};
}

void TQEVDbCurrencyEdit::ReadValue(const TField& field) {
  // Both forms are cleared first, so a null field or a read that raises leaves zero.
  SetAmount(0);
  currencyValue_ = Currency();
  if (field.IsNull()) return;
  if (useFloat_) {
    const Extended amount = field.AsFloat();
    currencyValue_ = Float2Currency(amount);
    SetAmount(amount);
  } else {
    currencyValue_ = field.AsCurrency();
    SetAmount(Currency2Float(currencyValue_));
  }
}

// Both field kinds store a double: an amount near the end of Currency's range
// would be stored as a double that no longer reads back as a Currency.
void TQEVDbCurrencyEdit::WriteValue(TField& field) {
  // Tests the double that would be stored: 922337203685477.58 is within Currency, but its nearest
  // double is 922337203685477.625, which is not. With useFloat_ no Currency range applies here.
  const bool storable = useFloat_ || FitsCurrency(static_cast<double>(GetFloatValue()));
  if (TextOverflowed() || !storable) {
    RefuseAmount([this] {
      if (useFloat_) return StorableRange<Currency, std::int64_t>(4);
      return Currency2CEStr(Float2Currency(DoubleCurrencyLimit(-1)), 4) + rsAmountRangeTo +
             Currency2CEStr(Float2Currency(DoubleCurrencyLimit(1)), 4);
    });
  }
  if (useFloat_)
    field.SetAsFloat(static_cast<double>(GetFloatValue()));
  else
    field.SetAsCurrency(currencyValue_);
}

void TQEVDbCurrencyEdit::DoBoundsValidation() {
  // Compared as Currency even with useFloat_: against an upper bound of 10 an amount of 10.00001
  // is still within.
  ValidateStoredBounds(currencyValue_, boundLowerStored_, boundUpperStored_);
}

void TQEVDbCurrencyEdit::SetBoundLower(Extended value) {
  TQEVDbBaseCurrEdit::SetBoundLower(value);
  boundLowerStored_ = StoredOf<Currency>(GetBoundLower());
}

void TQEVDbCurrencyEdit::SetBoundUpper(Extended value) {
  TQEVDbBaseCurrEdit::SetBoundUpper(value);
  boundUpperStored_ = StoredOf<Currency>(GetBoundUpper());
}

void TQEVDbCurrencyEdit::SetFloatValue2(Extended value) {
  StoreFloatValue2(currencyValue_, value);
}

void TQEVDbCurrencyEdit::SetUseFloat(bool value) {
  if (value == useFloat_) return;
  useFloat_ = value;
  // 19 is above the 4 places of Currency, so ReadAmount changes to the float route as well.
  SetMaxDecimals(useFloat_ ? 19 : 4);
  DisplayText();
}

void TQEVDbCurrencyEdit::SetCurrencyValue(Currency value) {
  StoreCurrencyValue(currencyValue_, value);
}

Currency TQEVDbCurrencyEdit::GetScaledCurrency() const {
  return ScaledStored<Currency>();
}

// Scale applies here as in the display: with a scale of 100 a value of 12.5 stores 1250.
void TQEVDbCurrencyEdit::SetScaledCurrency(Currency value) {
  SetScaledStored(value);
}

}  // namespace lyrdata
