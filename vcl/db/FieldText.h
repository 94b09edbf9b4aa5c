// Text conversions of field values under the process-wide format settings:
// numbers (general, fixed, currency and picture formats) and dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vcl/db/DBTypes.h"

namespace vcl::fieldtext {

// The locale's decimal separator as UTF-8 text.
std::string DecimalSeparator();

// Shortest text of at most `precision` significant digits, with the locale's
// decimal separator and no thousands separators ("1.5", "1E20", "-0.001").
std::string FloatToGeneral(double value, int precision = 15);
// Fixed notation with `digits` decimals; thousands separators when asked.
std::string FloatToFixed(double value, int digits, bool thousands = false);
// Currency notation: symbol, thousands, CurrencyDecimals, CurrencyFormat and
// NegCurrFormat of the format settings.
std::string FloatToCurrency(double value, int digits);
// Picture format: "#,##0.00", "0.###E+00", sections "pos;neg;zero", quoted
// literals. An empty format gives FloatToGeneral.
std::string FormatFloat(const std::string& format, double value);

// Strict parses of the whole text (surrounding blanks allowed); nullopt when
// the text is not a number. Floats use the locale's decimal separator;
// thousands separators are accepted where they group the integer digits by
// three, so a formatted text reads back.
std::optional<std::int64_t> ParseInteger(const std::string& text);
std::optional<double> ParseFloat(const std::string& text);

// Parses by the order of ShortDateFormat and the time separator; nullopt on
// text that is not a valid date, time or date-time.
std::optional<TDateTime> ParseDate(const std::string& text);
std::optional<TDateTime> ParseTime(const std::string& text);
std::optional<TDateTime> ParseDateTime(const std::string& text);

}  // namespace vcl::fieldtext
