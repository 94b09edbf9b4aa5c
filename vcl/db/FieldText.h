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
// the text is not a number. Floats use the locale's decimal separator.
std::optional<std::int64_t> ParseInteger(const std::string& text);
std::optional<double> ParseFloat(const std::string& text);

// Dates. A TDateTime's integer part counts days (negative before 1899-12-30)
// and the absolute value of its fraction is the time of day.
struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
DateParts DecodeDateTime(TDateTime value);
// nullopt for an impossible date or time.
std::optional<TDateTime> EncodeDate(int year, int month, int day);
std::optional<TDateTime> EncodeTime(int hour, int minute, int second, int millisecond);
// Combines a day number and a time of day the way DecodeDateTime splits them.
TDateTime CombineDateTime(TDateTime date, TDateTime time);

// The platform's date-time picture format ("c", "ddddd", "tt", "yyyy-mm-dd",
// "h:nn am/pm", quoted literals).
std::string FormatDateTime(const std::string& format, TDateTime value);
// Parses by the order of ShortDateFormat and the time separator; nullopt on
// text that is not a valid date, time or date-time.
std::optional<TDateTime> ParseDate(const std::string& text);
std::optional<TDateTime> ParseTime(const std::string& text);
std::optional<TDateTime> ParseDateTime(const std::string& text);

}  // namespace vcl::fieldtext
