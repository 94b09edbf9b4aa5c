// Money texts and conversions between the money types.
//
// The formatters read QEVBlankWhenZero, QEVUseCurrencySymbol,
// QEVCurrencyFormatType (symbol position of positive amounts, 0-3),
// QEVNegativeFormatType (layout of negative amounts, 0-15), the locale's
// CurrencyString and separators. Str2Currency reads every layout they write.
// See lyrcore/README.md, "Money".
#pragma once

#include <string>
#include <string_view>

#include "lyrcore/QEVTypes.h"

namespace lyrcore {

// Currency text of an amount with decimals decimals, rounded half away from
// zero; the C forms group the whole part by thousands.
std::string Currency2EStr(Extended amount, int decimals);
std::string Currency2EStr(TQEVCurrency amount, int decimals);
std::string Currency2EStr(TQEVLongCurrency amount, int decimals);
std::string Currency2EStr(Currency amount, int decimals);
std::string Currency2CEStr(Extended amount, int decimals);
std::string Currency2CEStr(TQEVCurrency amount, int decimals);
std::string Currency2CEStr(TQEVLongCurrency amount, int decimals);
std::string Currency2CEStr(Currency amount, int decimals);

// Money text to amount: the currency symbol, blanks, thousand separators,
// the decimal separator, a minus sign anywhere or parentheses (negative).
// Never raises: partial text reads as far as it goes ("", "$" and "-" give
// 0), extra decimals are rounded half away from zero, and an amount beyond
// the type's range gives the nearest end of it.
Currency Str2Currency(std::string_view text);
// As Str2Currency; overflow tells whether the amount lay beyond the range
// (the result is then the nearest end of it).
Currency Str2Currency(std::string_view text, bool& overflow);
// The same reading into an amount with every decimal the text holds, for
// amounts with more places than Currency keeps; overflow tells whether it
// lay beyond the range of Extended.
Extended Str2CurrencyFloat(std::string_view text, bool& overflow);
TQEVCurrency Str2QEVCurrency(std::string_view text);
TQEVLongCurrency Str2QEVLongCurrency(std::string_view text);
// The strict readings of the same layouts: false, with value untouched, for
// text that is not one amount as a whole (no digit, anything the lenient
// reading stops at: "12abc", "1 2") or an amount beyond the type's range.
bool TryStr2Currency(std::string_view text, Currency& value);
bool TryStr2QEVCurrency(std::string_view text, TQEVCurrency& value);
bool TryStr2QEVLongCurrency(std::string_view text, TQEVLongCurrency& value);

// Amount to money type, rounded half away from zero; beyond the range gives
// the nearest end of it, NaN gives 0.
TQEVCurrency Float2QEVCurrency(Extended amount);
TQEVLongCurrency Float2QEVLongCurrency(Extended amount);
Currency Float2Currency(Extended amount);

Extended Currency2Float(TQEVCurrency amount);
Extended Currency2Float(TQEVLongCurrency amount);
Extended Currency2Float(Currency amount);

// The current currency symbol (the locale's CurrencyString) and the symbol
// position and negative layout the formatters use (QEVCurrencyFormatType,
// QEVNegativeFormatType).
void GetCurrencySettings(std::string& currencyStr, TCurrencyFormatType& currencyFormat,
                         TNegativeFormatType& negativeFormat);

}  // namespace lyrcore
