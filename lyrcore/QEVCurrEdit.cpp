/*
 * Turns the text of the money edits into amounts and back for three money types. Convert2Value
 * reads the text into the value slot and DisplayText writes the value out through AmountText,
 * which also decides whether the text still stands for the present value. Overloaded helpers hide
 * which conversion function belongs to which money type, so the template TQEVMoneyEdit needs no
 * case per type. The concrete edits add their registered properties and show their first text on
 * construction.
 */
#include "lyrcore/QEVCurrEdit.h"

#include <cmath>
#include <limits>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMoney.h"
#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVBaseCurrEdit);
VCL_REGISTER(TQEVCurrEdit);
VCL_REGISTER(TQEVLongCurrEdit);
VCL_REGISTER(TQEVCurrencyEdit);

namespace {

// Amount x Scale of each money type: the raw count and the range of amounts.
template <typename C>
Extended Lowest() {
  return static_cast<Extended>(std::numeric_limits<decltype(C::Value)>::min()) / C::Scale;
}
template <typename C>
Extended Highest() {
  return static_cast<Extended>(std::numeric_limits<decltype(C::Value)>::max()) / C::Scale;
}

// The unnamed pointer is not read; it picks the overload by type, since overloads cannot differ in
// their return type alone.
TQEVCurrency LenientRead(std::string_view text, TQEVCurrency*) {
  return Str2QEVCurrency(text);
}
TQEVLongCurrency LenientRead(std::string_view text, TQEVLongCurrency*) {
  return Str2QEVLongCurrency(text);
}
Currency LenientRead(std::string_view text, Currency*) {
  return Str2Currency(text);
}

// Here the reference parameter already picks the overload, so no pointer tag is needed.
bool StrictRead(std::string_view text, TQEVCurrency& value) {
  return TryStr2QEVCurrency(text, value);
}
bool StrictRead(std::string_view text, TQEVLongCurrency& value) {
  return TryStr2QEVLongCurrency(text, value);
}
bool StrictRead(std::string_view text, Currency& value) {
  return TryStr2Currency(text, value);
}

TQEVCurrency FromAmount(Extended amount, TQEVCurrency*) {
  return Float2QEVCurrency(amount);
}
TQEVLongCurrency FromAmount(Extended amount, TQEVLongCurrency*) {
  return Float2QEVLongCurrency(amount);
}
Currency FromAmount(Extended amount, Currency*) {
  return Float2Currency(amount);
}

}  // namespace

// ---- TQEVBaseCurrEdit --------------------------------------------------------------

void TQEVBaseCurrEdit::DescribeProperties(TPropertyTable& t) {
  // These defaults repeat the member initialisers in the header; change both together.
  t.Bool("BlankWhenZero", &Self::GetBlankWhenZero, &Self::SetBlankWhenZero).Default(false);
  t.Int("DecimalPlaces", &Self::GetDecimalPlaces, &Self::SetDecimals).Default(2);
  t.Bool("ShowThousandSeparators", &Self::GetShowThousandSeparators, &Self::SetThousandSeparators)
      .Default(false);
}

TQEVBaseCurrEdit::TQEVBaseCurrEdit(TComponent* owner) : TQEVLYRCustomEdit(owner) {
  TQEVCharSet chars = NumberChars("+-()0123456789 ", true);
  const std::string& symbol = FormatSettings().CurrencyString;
  // Walks the symbol by code point, as a sign such as the euro takes three bytes in UTF-8;
  // Utf8Next moves pos on.
  for (std::size_t pos = 0; pos < symbol.size();) chars.Include(Utf8Next(symbol, pos));
  SetAllowedChars(chars);
}

void TQEVBaseCurrEdit::SetDecimals(std::uint8_t value) {
  // The limit depends on the money type: 7 becomes 2 in TQEVCurrEdit and 4 in TQEVCurrencyEdit.
  StoreOption(decimalPlaces_, std::min(value, MaxDecimals()));
}

template <typename C>
std::string TQEVBaseCurrEdit::AmountText(C amount) const {
  // The formatting calls take no argument for blank zeros, so the edit's own setting stands in the
  // global QEVBlankWhenZero while they run.
  TValueGuard<bool> blank(QEVBlankWhenZero, blankWhenZero_);
  return showThousandSeparators_ ? Currency2CEStr(amount, decimalPlaces_)
                                 : Currency2EStr(amount, decimalPlaces_);
}

// ---- TQEVMoneyEdit -------------------------------------------------------------------

template <typename C>
void TQEVMoneyEdit<C>::Convert2Value(bool strict) {
  const std::string text = this->Text();
  // A Currency of 1.2345 shown with two decimals reads 1.23; reading that text back would lose the
  // rest.
  if (this->AmountText(this->GetValue()) == text) return;  // the shown value keeps its every cent
  if (!strict) {
    this->ValueSlot() = LenientRead(text, static_cast<C*>(nullptr));
  } else if (numtext::TrimBlanks(text).empty()) {
    this->ValueSlot() = C{};
  } else if (C amount; StrictRead(text, amount)) {
    // The text is read into a local first, so a refused text leaves the value as it was.
    this->ValueSlot() = amount;
  } else {
    throw EConvertError(rsInvalidAmount + text);
  }
}

// An amount the type cannot hold is refused, not cut to its range.
template <typename C>
void TQEVMoneyEdit<C>::SetFloatValue(Extended amount) {
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // as well.
  if (!(amount >= Lowest<C>() && amount <= Highest<C>()))
    throw EConvertError(rsAmountTooLarge + Float2EStr(amount, 4));
  this->SetValue(FromAmount(amount, static_cast<C*>(nullptr)));
}

template <typename C>
void TQEVMoneyEdit<C>::DisplayText() {
  this->ShowText(this->AmountText(this->GetValue()));
  this->ColourBySign(this->GetValue() < C{});
}

// Currency carries four decimals. This specialisation has to stand before the instantiations
// below, which would otherwise use the general version.
template <>
std::uint8_t TQEVMoneyEdit<Currency>::MaxDecimals() const {
  return 4;
}
template <typename C>
std::uint8_t TQEVMoneyEdit<C>::MaxDecimals() const {
  return 2;
}

// The template's bodies are in this source file, so these lines provide their code to other files.
// Another money type needs its own line here and its own overloads of the helpers above.
template class TQEVMoneyEdit<TQEVCurrency>;
template class TQEVMoneyEdit<TQEVLongCurrency>;
template class TQEVMoneyEdit<Currency>;

// ---- The three edits -----------------------------------------------------------------

void TQEVCurrEdit::DescribeProperties(TPropertyTable& t) {
  DescribeMoney<Self>(t);
}

void TQEVLongCurrEdit::DescribeProperties(TPropertyTable& t) {
  DescribeMoney<Self>(t);
}

void TQEVCurrencyEdit::DescribeProperties(TPropertyTable& t) {
  DescribeMoney<Self>(t);
}

// DisplayText is called here and not in the base constructor, where the value and the overrides of
// the money classes do not exist yet.
TQEVCurrEdit::TQEVCurrEdit(TComponent* owner) : TQEVMoneyEdit<TQEVCurrency>(owner) {
  DisplayText();
}

TQEVLongCurrEdit::TQEVLongCurrEdit(TComponent* owner) : TQEVMoneyEdit<TQEVLongCurrency>(owner) {
  DisplayText();
}

TQEVCurrencyEdit::TQEVCurrencyEdit(TComponent* owner) : TQEVMoneyEdit<Currency>(owner) {
  DisplayText();
}

}  // namespace lyrcore
