// The process-wide locale settings the platform's conversion routines read.
#pragma once

#include <array>
#include <string>

namespace vcl {

struct TSysLocale {
  bool FarEast = false;
  bool MiddleEast = false;
};

// Defaults are US English. LoadFormatSettingsFromLocale fills them from the
// POSIX locale; tests set fields directly.
struct TFormatSettings {
  char32_t DecimalSeparator = U'.';
  char32_t ThousandSeparator = U',';
  std::string CurrencyString = "$";
  unsigned char CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  unsigned char NegCurrFormat = 0;   // 0..15, 0 "($1)"
  unsigned char CurrencyDecimals = 2;
  char32_t DateSeparator = U'/';
  char32_t TimeSeparator = U':';
  std::string ShortDateFormat = "M/d/yyyy";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string ShortTimeFormat = "h:mm AMPM";
  std::string LongTimeFormat = "h:mm:ss AMPM";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  // Index 0 is Sunday.
  std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  TSysLocale SysLocale;
};

// The one set the whole process uses.
TFormatSettings& FormatSettings();
// Restores the US English defaults.
void ResetFormatSettings();

}  // namespace vcl
