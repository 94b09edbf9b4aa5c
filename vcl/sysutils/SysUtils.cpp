/*
 * Supplies trimming, case mapping, comparison, number conversion and the loading of locale
 * settings. Case functions take a byte path for ASCII and turn to ICU for other text. Integer
 * parsing funnels through TryStrToInt64, on which the throwing and defaulting forms rest. Locale
 * loading reads numbers, money and time in turn into a fresh settings object, translating POSIX
 * date patterns into FormatDateTime formats, and hands the object over only when no category has
 * failed.
 */
#include "vcl/sysutils/SysUtils.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vcl {

// ---------------------------------------------------------------------------
// Trimming and case

namespace {

// Covers the space and the control characters below it. Without the cast, UTF-8 bytes from 0x80 up
// would be negative where char is signed, and would be trimmed.
bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Bytes outside the 26 letters starting at from pass through, so multi-byte UTF-8 sequences stay
// intact.
std::string MapAscii(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out)
    if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
  return out;
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

std::string TrimLeft(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  return std::string(text.substr(begin));
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string UpperCase(std::string_view text) {
  return MapAscii(text, 'a', 'A');
}

std::string LowerCase(std::string_view text) {
  return MapAscii(text, 'A', 'a');
}

// Invalid UTF-8 gets the ASCII mapping, which keeps the bytes that ICU would replace. The root
// locale makes the result independent of the user's language. The length can change: ß becomes SS.
std::string AnsiUpperCase(std::string_view text) {
  if (IsAscii(text) || !Utf8IsValid(text)) return UpperCase(text);
  return ToUtf8(FromUtf8(text).toUpper(icu::Locale::getRoot()));
}

std::string AnsiLowerCase(std::string_view text) {
  if (IsAscii(text) || !Utf8IsValid(text)) return LowerCase(text);
  return ToUtf8(FromUtf8(text).toLower(icu::Locale::getRoot()));
}

// Folding to lower case decides where the characters between Z and a sort: _ (95) comes before b
// (98), in line with the ICU folding used for other text. When one text is a prefix of the other,
// the shorter comes first.
int AnsiCompareText(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      auto ca = static_cast<unsigned char>(a[i]);
      auto cb = static_cast<unsigned char>(b[i]);
      if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
      if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
  }
  const int8_t result = FromUtf8(a).caseCompare(FromUtf8(b), U_FOLD_CASE_DEFAULT);
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
  return AnsiCompareText(a, b) == 0;
}

bool SameText(std::string_view a, std::string_view b) {
  return AnsiCompareText(a, b) == 0;
}

// Case-sensitive byte order, which for valid UTF-8 is code point order, so B sorts before a.
// Callers get just -1, 0 or 1, whatever magnitude compare returns.
int AnsiCompareStr(std::string_view a, std::string_view b) {
  const int result = a.compare(b);
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Integers and floats

std::string IntToStr(std::int64_t value) {
  return std::to_string(value);
}

// Accepts leading spaces, one sign, then decimal digits, or hex digits after $ or 0x: " -$10"
// gives -16. Trailing characters, spaces included, make it fail, and value is then left alone.
bool TryStrToInt64(std::string_view text, std::int64_t& value) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  int base = 10;
  if (pos < text.size() && text[pos] == '$') {
    base = 16;
    ++pos;
  } else if (text.size() - pos > 2 && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    // A bare 0x does not get here, since something must follow the x; it is read as decimal and
    // fails at the x.
    base = 16;
    pos += 2;
  }
  if (pos >= text.size()) return false;
  // Digits as an unsigned magnitude so that INT64_MIN parses.
  std::uint64_t magnitude = 0;
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, magnitude, base);
  // from_chars stops at the first non-digit, so end must reach last. It takes no sign for an
  // unsigned target, so --5 fails, and it reports overflow past 64 bits.
  if (error != std::errc() || end != last) return false;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (magnitude > kMax + 1) return false;
    // 9223372036854775808 has no positive int64 form, so it maps straight to the minimum instead
    // of being negated.
    value = magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(magnitude);
  } else {
    // Hex gets no two's complement reading: $FFFFFFFFFFFFFFFF is out of range, not -1.
    if (magnitude > kMax) return false;
    value = static_cast<std::int64_t>(magnitude);
  }
  return true;
}

bool TryStrToInt(std::string_view text, int& value) {
  std::int64_t wide;
  // wide is set only when the parse succeeds, so the range tests must come after it; 2147483648
  // parses but is rejected here.
  if (!TryStrToInt64(text, wide) || wide < INT_MIN || wide > INT_MAX) return false;
  value = static_cast<int>(wide);
  return true;
}

std::int64_t StrToInt64(std::string_view text) {
  std::int64_t value;
  if (!TryStrToInt64(text, value))
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

int StrToInt(std::string_view text) {
  int value;
  if (!TryStrToInt(text, value))
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

int StrToIntDef(std::string_view text, int fallback) {
  int value;
  return TryStrToInt(text, value) ? value : fallback;
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 shows as 0.3. Exponent form starts at
// 1E15 and below 0.0001. NaN and infinity return early because the steps below expect digits.
std::string FloatToStr(long double value, const TFormatSettings& settings) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
  std::string text(buffer);
  // "%g" writes "1e+20" / "2.5e-07"; the platform writes "1E20" / "2.5E-7".
  std::string out;
  const std::size_t e = text.find('e');
  const std::string mantissa = text.substr(0, e);
  for (char c : mantissa) {
    if (c == '.')
      Utf8Append(out, settings.DecimalSeparator);
    else
      out += c;
  }
  if (e != std::string::npos) {
    out += 'E';
    std::size_t pos = e + 1;
    // Only a minus is kept. The loop below strips leading zeros but leaves the last digit, so e-07
    // becomes E-7.
    if (text[pos] == '-') out += '-';
    if (text[pos] == '-' || text[pos] == '+') ++pos;
    while (pos + 1 < text.size() && text[pos] == '0') ++pos;
    out += text.substr(pos);
  }
  return out;
}

std::string FloatToStr(long double value) {
  return FloatToStr(value, FormatSettings());
}

// ---------------------------------------------------------------------------
// Locale settings

namespace {

// Replaces the composite strftime conversions by their parts.
std::string ExpandPosixPattern(std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    char conversion = pattern[++i];
    // Drops the E and O modifiers, so %OS becomes %S, the form WithoutSeconds searches for.
    if ((conversion == 'E' || conversion == 'O') && i + 1 < pattern.size())
      conversion = pattern[++i];
    switch (conversion) {
      case 'D':
        out += "%m/%d/%y";
        break;
      case 'F':
        out += "%Y-%m-%d";
        break;
      case 'T':
        out += "%H:%M:%S";
        break;
      case 'R':
        out += "%H:%M";
        break;
      case 'r':
        out += "%I:%M:%S %p";
        break;
      default:
        out += '%';
        out += conversion;
        break;
    }
  }
  return out;
}

// Drops the seconds (and the separator before them) from a time pattern.
std::string WithoutSeconds(std::string pattern) {
  const std::size_t pos = pattern.find("%S");
  if (pos == std::string::npos) return pattern;
  std::size_t begin = pos;
  // Takes the character before %S too, unless it is a space or the M that ends %M: %H:%M:%S
  // becomes %H:%M, while %H%M%S keeps its %M.
  if (begin > 0 && pattern[begin - 1] != ' ' && pattern[begin - 1] != 'M') --begin;
  pattern.erase(begin, pos + 2 - begin);
  return pattern;
}

const char* FormatOfConversion(char conversion) {
  switch (conversion) {
    case 'd':
      return "dd";
    case 'e':
      return "d";
    case 'm':
      return "mm";
    case 'Y':
    case 'G':
      return "yyyy";
    case 'y':
    case 'g':
      return "yy";
    case 'b':
    case 'h':
      return "mmm";
    case 'B':
      return "mmmm";
    case 'a':
      return "ddd";
    case 'A':
      return "dddd";
    case 'H':
    case 'I':
      return "hh";
    case 'k':
    case 'l':
      return "h";
    case 'M':
      return "nn";
    case 'S':
      return "ss";
    case 'p':
    case 'P':
      return "ampm";
    case 'n':
    case 't':
      return " ";
    case '%':
      return "%";
    default:
      return "";
  }
}

// FormatDateTime would read these as specifiers, separators or quotes.
bool NeedsQuoting(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == ':' || c == '\'' ||
         c == '"';
}

// TryGetLocaleFormatSettings skips these names, which leaves the US English defaults in place.
bool IsCLocaleName(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.") ||
         name.starts_with("C@");
}

// LC_ALL overrides the category, which overrides LANG, as POSIX orders them; a variable set to
// nothing counts as unset.
std::string EnvironmentLocaleName(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

// Owns a locale_t and frees it once, hence no copying. newlocale fails for a locale that is not
// installed, so test the object before using get().
class LocaleHandle {
 public:
  LocaleHandle(int mask, const std::string& name)
      : handle_(newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr))) {}
  ~LocaleHandle() {
    if (handle_) freelocale(handle_);
  }
  LocaleHandle(const LocaleHandle&) = delete;
  LocaleHandle& operator=(const LocaleHandle&) = delete;
  explicit operator bool() const { return handle_ != nullptr; }
  locale_t get() const { return handle_; }

 private:
  locale_t handle_;
};

// localeconv() of `locale`, read on this thread only (uselocale); the
// process's global locale stays untouched.
class ThreadLocaleScope {
 public:
  // uselocale returns the thread's previous locale for the destructor to restore. That must happen
  // before the LocaleHandle is freed, which holds because the read functions keep this object
  // local.
  explicit ThreadLocaleScope(locale_t locale) : previous_(uselocale(locale)) {}
  ~ThreadLocaleScope() { uselocale(previous_); }
  ThreadLocaleScope(const ThreadLocaleScope&) = delete;
  ThreadLocaleScope& operator=(const ThreadLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// Text of `locale` in UTF-8, whatever the locale's own character set.
std::string LocaleText(const char* text, locale_t locale) {
  // A null text counts as empty, which lets FirstCodePoint choose its fallback.
  if (!text) return {};
  const std::string_view codeset = nl_langinfo_l(CODESET, locale);
  if (codeset == "UTF-8" || IsAscii(text)) return text;
  return ToUtf8(icu::UnicodeString(text, static_cast<int32_t>(std::strlen(text)),
                                   std::string(codeset).c_str()));
}

// Reads a whole code point, so a separator of several bytes, such as a no-break space, is not cut.
char32_t FirstCodePoint(const std::string& text, char32_t fallback) {
  if (text.empty()) return fallback;
  std::size_t pos = 0;
  return Utf8Next(text, pos);
}

void ReadNumeric(locale_t locale, TFormatSettings& s) {
  const ThreadLocaleScope scope(locale);
  const lconv* conv = localeconv();
  // The decimal separator comes first because the fallback for a missing thousands separator
  // depends on it: a decimal comma gives a point, anything else a comma.
  s.DecimalSeparator = FirstCodePoint(LocaleText(conv->decimal_point, locale), U'.');
  s.ThousandSeparator = FirstCodePoint(LocaleText(conv->thousands_sep, locale),
                                       s.DecimalSeparator == U',' ? U'.' : U',');
}

// The platform's sixteen negative layouts from the POSIX sign position
// (0 parentheses, 1 sign first, 2 sign last, 3 sign before the symbol,
// 4 sign after the symbol), by symbol placement.
unsigned char NegativeLayout(bool symbolFirst, bool spaced, char signPosition) {
  static constexpr unsigned char kLayouts[2][2][5] = {
      {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},  // symbol after the amount
      {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}}};  // symbol before the amount
  // CHAR_MAX, meaning unspecified, falls outside 0..4 and is taken as sign first. A leading
  // unspaced symbol then picks kLayouts[1][0][1], which is 1.
  if (signPosition < 0 || signPosition > 4) signPosition = 1;
  return kLayouts[symbolFirst][spaced][static_cast<int>(signPosition)];
}

// CHAR_MAX in an lconv field means the locale does not say. Negative placement and spacing then
// follow the positive ones, while a missing symbol or digit count keeps the default.
void ReadMonetary(locale_t locale, TFormatSettings& s) {
  const ThreadLocaleScope scope(locale);
  const lconv* conv = localeconv();
  if (conv->currency_symbol && *conv->currency_symbol)
    s.CurrencyString = LocaleText(conv->currency_symbol, locale);
  const bool first = conv->p_cs_precedes != 0 && conv->p_cs_precedes != CHAR_MAX;
  const bool spaced = conv->p_sep_by_space > 0 && conv->p_sep_by_space != CHAR_MAX;
  // 1 for a trailing symbol plus 2 for a space, so "1 $" is 3.
  s.CurrencyFormat = static_cast<unsigned char>((first ? 0 : 1) + (spaced ? 2 : 0));
  const bool negFirst = conv->n_cs_precedes == CHAR_MAX ? first : conv->n_cs_precedes != 0;
  const bool negSpaced = conv->n_sep_by_space == CHAR_MAX ? spaced : conv->n_sep_by_space > 0;
  s.NegCurrFormat = NegativeLayout(negFirst, negSpaced, conv->n_sign_posn);
  if (conv->frac_digits >= 0 && conv->frac_digits <= 18)
    s.CurrencyDecimals = static_cast<unsigned char>(conv->frac_digits);
}

// The long date layout follows the order of the short one.
std::string LongDateFormatFor(const std::string& shortFormat, char32_t separator) {
  // An absent part gives npos, the largest value, and so sorts last. dd/mm/yyyy has day 0, month 3
  // and year 6, so it takes a day-first layout.
  const std::size_t year = shortFormat.find('y');
  const std::size_t month = shortFormat.find('m');
  const std::size_t day = shortFormat.find('d');
  if (year < month && year < day) return "yyyy mmmm d, dddd";
  if (month < day) return "dddd, mmmm d, yyyy";
  return separator == U'.' ? "dddd, d. mmmm yyyy" : "dddd, d mmmm yyyy";
}

void ReadTime(locale_t locale, TFormatSettings& s) {
  const auto text = [locale](nl_item item) {
    return LocaleText(nl_langinfo_l(item, locale), locale);
  };
  const std::string datePattern = ExpandPosixPattern(text(D_FMT));
  // Also sets DateSeparator, so it must run before LongDateFormatFor, which reads it.
  s.ShortDateFormat = PosixToDateTimeFormat(datePattern, s.DateSeparator, '/');
  s.LongDateFormat = LongDateFormatFor(s.ShortDateFormat, s.DateSeparator);
  const std::string timePattern = ExpandPosixPattern(text(T_FMT));
  s.LongTimeFormat = PosixToDateTimeFormat(timePattern, s.TimeSeparator, ':');
  s.ShortTimeFormat = PosixToDateTimeFormat(WithoutSeconds(timePattern), s.TimeSeparator, ':');
  s.TimeAMString = text(AM_STR);
  s.TimePMString = text(PM_STR);
  for (std::size_t i = 0; i < 12; ++i) {
    s.ShortMonthNames[i] = text(static_cast<nl_item>(ABMON_1 + static_cast<int>(i)));
    s.LongMonthNames[i] = text(static_cast<nl_item>(MON_1 + static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < 7; ++i) {
    // ABDAY_1 and DAY_1 stand for Sunday, matching index 0 of the name arrays.
    s.ShortDayNames[i] = text(static_cast<nl_item>(ABDAY_1 + static_cast<int>(i)));
    s.LongDayNames[i] = text(static_cast<nl_item>(DAY_1 + static_cast<int>(i)));
  }
}

bool IsFarEastName(std::string_view name) {
  return name.starts_with("ja") || name.starts_with("zh") || name.starts_with("ko");
}

}  // namespace

// Rewrites the locale's own separator as the generic / or :, which FormatDateTime prints as
// DateSeparator or TimeSeparator. "%d.%m.%Y" with '/' sets separator to '.' and gives
// "dd/mm/yyyy".
std::string PosixToDateTimeFormat(std::string_view pattern, char32_t& separator,
                                  char separatorKind) {
  // The separator is the first punctuation between two conversions.
  char found = 0;
  // The last character is left out, as no conversion can follow it. / and : need their own test
  // below because NeedsQuoting rules them out in the first one.
  for (std::size_t i = 0; i + 1 < pattern.size() && !found; ++i) {
    if (pattern[i] == '%') {
      ++i;
      continue;
    }
    const char c = pattern[i];
    if (c > ' ' && static_cast<unsigned char>(c) < 0x80 && !NeedsQuoting(c) && c != '%') found = c;
    if (c == '/' || c == ':') found = c;
  }
  // Without a separator in the pattern, the caller's value stays.
  if (found) separator = static_cast<char32_t>(found);

  std::string out;
  std::string literal;
  // Must run before anything else is added to out, or the pending literal would land after the
  // text that follows it.
  const auto flushLiteral = [&] {
    if (literal.empty()) return;
    const char quote = literal.find('\'') == std::string::npos ? '\'' : '"';
    out += quote;
    out += literal;
    out += quote;
    literal.clear();
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      char conversion = pattern[++i];
      if ((conversion == 'E' || conversion == 'O') && i + 1 < pattern.size())
        conversion = pattern[++i];
      flushLiteral();
      out += FormatOfConversion(conversion);
    } else if (found && c == found) {
      flushLiteral();
      out += separatorKind;
    } else if (NeedsQuoting(c)) {
      // Letters gather into one quoted literal: "%d de %B" becomes "dd 'de' mmmm".
      literal += c;
    } else {
      flushLiteral();
      out += c;
    }
  }
  flushLiteral();
  return out;
}

// An empty name takes each category's locale from the environment, so the three may differ. The
// work goes into a local result, so a locale that cannot be opened leaves settings as they were.
bool TryGetLocaleFormatSettings(const std::string& localeName, TFormatSettings& settings) {
  struct Category {
    int mask;
    const char* variable;
    void (*read)(locale_t, TFormatSettings&);
  };
  static constexpr Category kCategories[] = {{LC_NUMERIC_MASK, "LC_NUMERIC", &ReadNumeric},
                                             {LC_MONETARY_MASK, "LC_MONETARY", &ReadMonetary},
                                             {LC_TIME_MASK, "LC_TIME", &ReadTime}};
  TFormatSettings result;
  for (const Category& category : kCategories) {
    const std::string name =
        localeName.empty() ? EnvironmentLocaleName(category.variable) : localeName;
    if (IsCLocaleName(name)) continue;
    // LC_CTYPE too, for the character set the texts are in.
    const LocaleHandle locale(category.mask | LC_CTYPE_MASK, name);
    if (!locale) return false;
    category.read(locale.get(), result);
    if (category.mask == LC_TIME_MASK) result.SysLocale.FarEast = IsFarEastName(name);
  }
  settings = std::move(result);
  return true;
}

bool LoadFormatSettingsFromLocale(const std::string& localeName) {
  return TryGetLocaleFormatSettings(localeName, FormatSettings());
}

}  // namespace vcl
