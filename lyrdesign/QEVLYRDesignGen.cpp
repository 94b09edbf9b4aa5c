/*
 * Turns property values into inspector text and back, for money amounts and floats. Each money
 * editor wraps the property's stored number in its amount type and formats it through MoneyText;
 * the way back runs through ReadMoney, which raises before the setter is reached, so refused text
 * leaves the property alone. The two display settings are consulted at each formatting, so a
 * change shows in the next text produced. The calculator editor works on the float value itself
 * and checks the result before storing it.
 */
#include "lyrdesign/QEVLYRDesignGen.h"

#include <cmath>
#include <cstdint>
#include <limits>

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

// The money text of an amount in the form the design settings choose.
template <typename Amount>
std::string MoneyText(Amount amount, int decimals) {
  // The formatting functions take the symbol choice from a global, so it is swapped for this call
  // only. The guard must stay a named local: it has to live until the text is built, and it puts
  // the old value back even when formatting raises.
  const vcl::TValueGuard symbol(lyrcore::QEVUseCurrencySymbol, DesignCurrencySymbol);
  return DesignThousandSeparators ? lyrcore::Currency2CEStr(amount, decimals)
                                  : lyrcore::Currency2EStr(amount, decimals);
}

// Amount follows from the reader passed in, so each caller gets back the type whose Value its
// setter stores.
template <typename Amount>
Amount ReadMoney(const std::string& text, bool (*read)(std::string_view, Amount&)) {
  Amount amount;
  if (!read(text, amount)) throw vcl::EConvertError(std::string(rsInvalidMoney) + "'" + text + "'");
  return amount;
}

// The decimals that show a Currency amount exactly: the locale's, or more
// when the amount has them.
int CurrencyDecimals(Currency amount) {
  // The fraction starts at four decimals and loses one for each trailing zero: 15000 (1.5) gives
  // 5000, then 500, 50 and 5, so needed drops to 1 and a locale with 2 decimals wins. 12345
  // (1.2345) keeps all 4. A negative amount gives a negative remainder, which the zero tests
  // handle alike.
  std::int64_t fraction = amount.Value % 10000;
  int needed = fraction == 0 ? 0 : 4;
  for (; fraction != 0 && fraction % 10 == 0; fraction /= 10) --needed;
  const int locale = vcl::FormatSettings().CurrencyDecimals;
  return needed > locale ? needed : locale;
}

}  // namespace

// ---- TQEVMoneyProperty: the amounts are the properties' ordinals ----

vcl::TPropertyAttributes TQEVMoneyProperty::GetAttributes() const {
  return {vcl::paMultiSelect, vcl::paAutoUpdate, vcl::paRevertable};
}

bool TQEVMoneyProperty::AllEqual() const {
  // A single selected component skips the loop and counts as equal.
  for (int i = 1; i < PropCount(); ++i)
    if (GetOrdValueAt(i) != GetOrdValue()) return false;
  return true;
}

// ---- TQEVCurrProperty ----

std::string TQEVCurrProperty::GetValue() const {
  return MoneyText(TQEVCurrency(static_cast<std::int32_t>(GetOrdValue())), kCentDecimals);
}

void TQEVCurrProperty::SetValue(const std::string& text) {
  SetOrdValue(ReadMoney(text, &lyrcore::TryStr2QEVCurrency).Value);
}

// ---- TQEVLongCurrProperty ----

std::string TQEVLongCurrProperty::GetValue() const {
  return MoneyText(TQEVLongCurrency(GetInt64Value()), kCentDecimals);
}

void TQEVLongCurrProperty::SetValue(const std::string& text) {
  SetInt64Value(ReadMoney(text, &lyrcore::TryStr2QEVLongCurrency).Value);
}

// ---- TQEVCurrencyProperty: the raw amount (x10000) is the ordinal ----

std::string TQEVCurrencyProperty::GetValue() const {
  const Currency amount(GetOrdValue());
  return MoneyText(amount, CurrencyDecimals(amount));
}

void TQEVCurrencyProperty::SetValue(const std::string& text) {
  SetOrdValue(ReadMoney(text, &lyrcore::TryStr2Currency).Value);
}

// ---- TQEVCalcProperty ----

vcl::TPropertyAttributes TQEVCalcProperty::GetAttributes() const {
  return {vcl::paDialog, vcl::paMultiSelect, vcl::paRevertable};
}

namespace {

// The largest magnitude a float property's type holds.
long double FloatLimit(vcl::TFloatType type) {
  switch (type) {
    case vcl::TFloatType::ftSingle:
      return std::numeric_limits<float>::max();
    case vcl::TFloatType::ftDouble:
      return std::numeric_limits<double>::max();
    default:
      return std::numeric_limits<long double>::max();
  }
}

}  // namespace

void TQEVCalcProperty::Edit() {
  lyrcore::Extended value = GetFloatValue();
  if (!lyrcore::DisplayCalc(rsCalcCaption, value, 4)) return;
  // Written as a negated <= so that NaN, which fails every comparison, is refused along with
  // infinity. For a Single, 1e39 is refused because the limit is about 3.4e38.
  if (!(std::fabs(value) <= FloatLimit(GetPropInfo().Type().FloatType())))
    throw vcl::EConvertError(std::string(rsFloatTooLarge) + GetName());
  SetFloatValue(value);
}

}  // namespace lyrdesign
