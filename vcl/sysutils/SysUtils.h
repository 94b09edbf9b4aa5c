// The platform's string, number and locale routines. Including this header
// brings the whole sysutils layer: exceptions, format settings, UTF-8 text,
// dates and times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/sysutils/DateUtils.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"
#include "vcl/sysutils/ValueGuard.h"

namespace vcl {

// Remove leading and/or trailing blanks and control characters (bytes <= 32).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Unicode case mapping of UTF-8 text, independent of any language
// ("straße" -> "STRASSE"). Ill-formed UTF-8 is mapped in its ASCII letters
// only, so no byte of it is lost.
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// ASCII letters only.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Case-insensitive comparison by Unicode case folding: < 0, 0 or > 0.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Same as AnsiSameText: UTF-8 text compares equal regardless of case.
bool SameText(std::string_view a, std::string_view b);
// Case-sensitive comparison by code point (byte order of UTF-8).
int AnsiCompareStr(std::string_view a, std::string_view b);

std::string IntToStr(std::int64_t value);
// Optional blanks, an optional sign, then decimal digits, or '$' / "0x"
// followed by hex digits. EConvertError for anything else or out of range.
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, std::int64_t& value);

// Shortest general form with up to 15 significant digits and the locale's
// DecimalSeparator ("1.5", "1E20", "-2.5E-7"); "NAN", "INF", "-INF".
std::string FloatToStr(long double value);
std::string FloatToStr(long double value, const TFormatSettings& settings);

// Settings of a POSIX locale read through newlocale/nl_langinfo_l/
// localeconv_l, without touching the process's C locale. An empty name
// reads the environment per category (LC_ALL, then LC_NUMERIC / LC_MONETARY /
// LC_TIME, then LANG). The C and POSIX locales (C.UTF-8 too) give the US
// defaults. Returns false and leaves `settings` alone when a named locale is
// not installed.
bool TryGetLocaleFormatSettings(const std::string& localeName, TFormatSettings& settings);
// Loads the process-wide FormatSettings() that way; false when unavailable
// (the settings then stay as they were).
bool LoadFormatSettingsFromLocale(const std::string& localeName = "");

// A strftime pattern (as nl_langinfo gives D_FMT / T_FMT) as a FormatDateTime
// format: "%d.%m.%Y" -> "dd/mm/yyyy" with the separator reported, other
// text quoted.
std::string PosixToDateTimeFormat(std::string_view pattern, char32_t& separator,
                                  char separatorKind);

}  // namespace vcl
