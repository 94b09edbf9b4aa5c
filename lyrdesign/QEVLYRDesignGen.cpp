#include "lyrdesign/QEVLYRDesignGen.h"

#include <cstdint>

#include "lyrcore/QEVCalculator.h"
#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMoney.h"
#include "lyrdesign/QEVDesignStrings.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/SysUtils.h"
#include "vcl/sysutils/ValueGuard.h"

namespace lyrdesign {

extern "C" {
bool DesignThousandSeparators = false;
bool DesignCurrencySymbol = true;
bool DesignCalcInFloats = true;
}

namespace {

using lyrcore::Currency;
using lyrcore::TQEVCurrency;
using lyrcore::TQEVLongCurrency;

constexpr int kCentDecimals = 2;

vcl::TPropertyAttributes MoneyAttributes() {
  return {vcl::paMultiSelect, vcl::paAutoUpdate, vcl::paRevertable};
}

// The money text of an amount in the form the design settings choose.
template <typename Amount>
std::string MoneyText(Amount amount, int decimals) {
  const vcl::TValueGuard symbol(lyrcore::QEVUseCurrencySymbol, DesignCurrencySymbol);
  return DesignThousandSeparators ? lyrcore::Currency2CEStr(amount, decimals)
                                  : lyrcore::Currency2EStr(amount, decimals);
}

template <typename Amount>
Amount ReadMoney(const std::string& text, bool (*read)(std::string_view, Amount&)) {
  Amount amount;
  if (!read(text, amount)) throw vcl::EConvertError(std::string(rsInvalidMoney) + "'" + text + "'");
  return amount;
}

// Whether every selected component holds the amount the first one holds.
bool SameAmounts(const vcl::TPropertyEditor& editor) {
  for (int i = 1; i < editor.PropCount(); ++i)
    if (editor.GetOrdValueAt(i) != editor.GetOrdValue()) return false;
  return true;
}

// The decimals that show a Currency amount exactly: the locale's, or more
// when the amount has them.
int CurrencyDecimals(Currency amount) {
  std::int64_t fraction = amount.Value % 10000;
  int needed = fraction == 0 ? 0 : 4;
  for (; fraction != 0 && fraction % 10 == 0; fraction /= 10) --needed;
  const int locale = vcl::FormatSettings().CurrencyDecimals;
  return needed > locale ? needed : locale;
}

}  // namespace

// ---- TQEVCurrProperty ----

vcl::TPropertyAttributes TQEVCurrProperty::GetAttributes() const {
  return MoneyAttributes();
}

std::string TQEVCurrProperty::GetValue() const {
  return MoneyText(TQEVCurrency(static_cast<std::int32_t>(GetOrdValue())), kCentDecimals);
}

void TQEVCurrProperty::SetValue(const std::string& text) {
  SetOrdValue(ReadMoney(text, &lyrcore::TryStr2QEVCurrency).Value);
}

bool TQEVCurrProperty::AllEqual() const {
  return SameAmounts(*this);
}

// ---- TQEVLongCurrProperty ----

vcl::TPropertyAttributes TQEVLongCurrProperty::GetAttributes() const {
  return MoneyAttributes();
}

std::string TQEVLongCurrProperty::GetValue() const {
  return MoneyText(TQEVLongCurrency(GetInt64Value()), kCentDecimals);
}

void TQEVLongCurrProperty::SetValue(const std::string& text) {
  SetInt64Value(ReadMoney(text, &lyrcore::TryStr2QEVLongCurrency).Value);
}

bool TQEVLongCurrProperty::AllEqual() const {
  return SameAmounts(*this);
}

// ---- TQEVCurrencyProperty: the raw amount (x10000) is the ordinal ----

vcl::TPropertyAttributes TQEVCurrencyProperty::GetAttributes() const {
  return MoneyAttributes();
}

std::string TQEVCurrencyProperty::GetValue() const {
  const Currency amount(GetOrdValue());
  return MoneyText(amount, CurrencyDecimals(amount));
}

void TQEVCurrencyProperty::SetValue(const std::string& text) {
  SetOrdValue(ReadMoney(text, &lyrcore::TryStr2Currency).Value);
}

bool TQEVCurrencyProperty::AllEqual() const {
  return SameAmounts(*this);
}

// ---- TQEVCalcProperty ----

vcl::TPropertyAttributes TQEVCalcProperty::GetAttributes() const {
  return {vcl::paDialog, vcl::paMultiSelect, vcl::paRevertable};
}

void TQEVCalcProperty::Edit() {
  lyrcore::Extended value = GetFloatValue();
  if (lyrcore::DisplayCalc(rsCalcCaption, value, 4)) SetFloatValue(value);
}

}  // namespace lyrdesign
