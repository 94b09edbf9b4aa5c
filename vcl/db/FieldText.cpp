#include "vcl/db/FieldText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "vcl/sysutils/FormatSettings.h"

namespace vcl::fieldtext {

namespace {

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string DecimalSep() { return Utf8(FormatSettings().DecimalSeparator); }
std::string ThousandSep() { return Utf8(FormatSettings().ThousandSeparator); }

std::string Trimmed(const std::string& text) {
  auto blank = [](unsigned char c) { return c <= ' '; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

// A non-negative decimal number as digits with the decimal point after
// `intDigits` of them (which may be <= 0 or beyond the digits).
struct Decimal {
  std::string digits;  // no leading zeros unless the value is zero
  int intDigits = 0;
};

// Fifteen significant digits: what a double carries, without binary noise
// (so 1.005 rounds to 1.01 at two decimals, as a person expects).
Decimal ToDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) {
    d.digits = "0";
    d.intDigits = 1;
    return d;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", magnitude);
  std::string text(buf);
  auto e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  d.intDigits = std::atoi(text.c_str() + e + 1) + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds half away from zero to `decimals` places; returns integer and
// fraction digit strings (the fraction exactly `decimals` long).
std::pair<std::string, std::string> RoundDecimal(const Decimal& d, int decimals) {
  std::string all = d.digits;
  int point = d.intDigits;
  if (point < 0) {  // leading zeros after the point
    all.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  int keep = point + decimals;
  if (static_cast<int>(all.size()) < keep) all.append(static_cast<std::size_t>(keep) - all.size(), '0');
  bool roundUp = keep < static_cast<int>(all.size()) && all[static_cast<std::size_t>(keep)] >= '5';
  all.resize(static_cast<std::size_t>(keep));
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0)
      ++all[static_cast<std::size_t>(i)];
    else {
      all.insert(all.begin(), '1');
      ++point;
    }
  }
  std::string intPart = all.substr(0, static_cast<std::size_t>(point));
  std::string fracPart = all.substr(static_cast<std::size_t>(point));
  intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
  return {intPart, fracPart};
}

std::string GroupThousands(const std::string& intDigits) {
  std::string out;
  std::string sep = ThousandSep();
  int n = static_cast<int>(intDigits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += intDigits[static_cast<std::size_t>(i)];
  }
  return out;
}

bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

}  // namespace

std::string DecimalSeparator() { return DecimalSep(); }

std::string FloatToGeneral(double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*g", std::clamp(precision, 1, 17), value);
  std::string text(buf), out;
  auto e = text.find('e');
  std::string mantissa = text.substr(0, e);
  auto dot = mantissa.find('.');
  out = dot == std::string::npos ? mantissa
                                 : mantissa.substr(0, dot) + DecimalSep() + mantissa.substr(dot + 1);
  if (e != std::string::npos) {
    int exponent = std::atoi(text.c_str() + e + 1);
    out += "E" + std::to_string(exponent);
  }
  return out;
}

std::string FloatToFixed(double value, int digits, bool thousands) {
  if (!std::isfinite(value)) return FloatToGeneral(value);
  auto [intPart, fracPart] = RoundDecimal(ToDecimal(std::fabs(value)), std::max(digits, 0));
  bool zero = intPart.empty() && AllZero(fracPart);
  if (intPart.empty()) intPart = "0";
  std::string out = (value < 0 && !zero) ? "-" : "";
  out += thousands ? GroupThousands(intPart) : intPart;
  if (digits > 0) out += DecimalSep() + fracPart;
  return out;
}

std::string FloatToCurrency(double value, int digits) {
  const TFormatSettings& fs = FormatSettings();
  std::string amount = FloatToFixed(std::fabs(value), digits, true);
  const std::string& sym = fs.CurrencyString;
  bool negative = value < 0 && amount.find_first_of("123456789") != std::string::npos;
  if (!negative) {
    switch (fs.CurrencyFormat) {
      case 1: return amount + sym;
      case 2: return sym + " " + amount;
      case 3: return amount + " " + sym;
      default: return sym + amount;
    }
  }
  switch (fs.NegCurrFormat) {
    case 1: return "-" + sym + amount;
    case 2: return sym + "-" + amount;
    case 3: return sym + amount + "-";
    case 4: return "(" + amount + sym + ")";
    case 5: return "-" + amount + sym;
    case 6: return amount + "-" + sym;
    case 7: return amount + sym + "-";
    case 8: return "-" + amount + " " + sym;
    case 9: return "-" + sym + " " + amount;
    case 10: return amount + " " + sym + "-";
    case 11: return sym + " " + amount + "-";
    case 12: return sym + " -" + amount;
    case 13: return amount + "- " + sym;
    case 14: return "(" + sym + " " + amount + ")";
    case 15: return "(" + amount + " " + sym + ")";
    default: return "(" + sym + amount + ")";
  }
}

namespace {

// One section of a picture format, split into the text before the number,
// the number's placeholders and the text after it.
struct Picture {
  std::string prefix, suffix;
  int minInt = 0;        // '0' placeholders before the point
  int minFrac = 0;       // '0' placeholders after the point
  int maxFrac = 0;       // all placeholders after the point
  bool thousands = false;
  bool scientific = false;
  bool expPlus = false;  // E+ shows the exponent's sign always
  int expDigits = 0;
  bool hasDigits = false;
};

std::vector<std::string> SplitSections(const std::string& format) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

Picture ParsePicture(const std::string& section) {
  Picture p;
  bool afterPoint = false;
  bool inNumber = false, afterNumber = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    std::string& literal = (inNumber || afterNumber) ? p.suffix : p.prefix;
    if (c == '"' || c == '\'') {
      auto end = section.find(c, i + 1);
      if (end == std::string::npos) end = section.size();
      literal += section.substr(i + 1, end - i - 1);
      i = end;
      if (inNumber) afterNumber = true, inNumber = false;
    } else if ((c == '0' || c == '#') && !afterNumber) {
      inNumber = p.hasDigits = true;
      if (afterPoint) {
        ++p.maxFrac;
        if (c == '0') p.minFrac = p.maxFrac;
      } else if (c == '0') {
        ++p.minInt;
      }
    } else if (c == '.' && !afterNumber && !afterPoint) {
      afterPoint = inNumber = true;
    } else if (c == ',' && inNumber && !afterPoint) {
      p.thousands = true;
    } else if ((c == 'E' || c == 'e') && inNumber && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      p.scientific = true;
      p.expPlus = section[i + 1] == '+';
      i += 2;
      while (i < section.size() && section[i] == '0') ++p.expDigits, ++i;
      --i;
      inNumber = false;
      afterNumber = true;
    } else {
      if (inNumber) afterNumber = true, inNumber = false;
      (afterNumber ? p.suffix : p.prefix) += c;
    }
  }
  return p;
}

std::string RenderPicture(const Picture& p, double magnitude, bool withMinus) {
  if (!p.hasDigits) return p.prefix + p.suffix;
  std::string number;
  if (p.scientific) {
    int intDigits = std::max(p.minInt, 1);
    Decimal d = ToDecimal(magnitude);
    int exponent = magnitude == 0 ? 0 : d.intDigits - intDigits;
    Decimal mantissa = d;
    mantissa.intDigits = intDigits;
    auto [intPart, fracPart] = RoundDecimal(mantissa, p.maxFrac);
    if (static_cast<int>(intPart.size()) > intDigits) {  // 9.99 rounded up to 10.0
      ++exponent;
      mantissa.intDigits = intDigits - 1;
      std::tie(intPart, fracPart) = RoundDecimal(mantissa, p.maxFrac);
      intPart = intPart.empty() ? "1" : intPart;
    }
    while (static_cast<int>(fracPart.size()) > p.minFrac && !fracPart.empty() && fracPart.back() == '0')
      fracPart.pop_back();
    if (intPart.size() < static_cast<std::size_t>(intDigits))
      intPart.insert(0, static_cast<std::size_t>(intDigits) - intPart.size(), '0');
    number = intPart + (fracPart.empty() ? "" : DecimalSep() + fracPart);
    std::string exp = std::to_string(std::abs(exponent));
    if (static_cast<int>(exp.size()) < p.expDigits)
      exp.insert(0, static_cast<std::size_t>(p.expDigits) - exp.size(), '0');
    number += "E" + std::string(exponent < 0 ? "-" : (p.expPlus ? "+" : "")) + exp;
  } else {
    auto [intPart, fracPart] = RoundDecimal(ToDecimal(magnitude), p.maxFrac);
    while (static_cast<int>(fracPart.size()) > p.minFrac && fracPart.back() == '0') fracPart.pop_back();
    if (intPart.size() < static_cast<std::size_t>(p.minInt))
      intPart.insert(0, static_cast<std::size_t>(p.minInt) - intPart.size(), '0');
    if (p.thousands) intPart = GroupThousands(intPart);
    number = intPart + (fracPart.empty() ? "" : DecimalSep() + fracPart);
    if (number.empty()) number = "0";
    if (withMinus && intPart.find_first_not_of("0") == std::string::npos && AllZero(fracPart))
      withMinus = false;  // never "-0"
  }
  return p.prefix + (withMinus ? "-" : "") + number + p.suffix;
}

}  // namespace

std::string FormatFloat(const std::string& format, double value) {
  if (format.empty() || !std::isfinite(value)) return FloatToGeneral(value);
  std::vector<std::string> sections = SplitSections(format);
  Picture positive = ParsePicture(sections[0]);
  double magnitude = std::fabs(value);
  if (sections.size() >= 3 && !sections[2].empty()) {
    std::string shown = RenderPicture(positive, magnitude, false);
    if (shown.find_first_of("123456789") == std::string::npos)
      return RenderPicture(ParsePicture(sections[2]), 0, false);
  }
  if (value < 0) {
    if (sections.size() >= 2 && !sections[1].empty())
      return RenderPicture(ParsePicture(sections[1]), magnitude, false);
    return RenderPicture(positive, magnitude, true);
  }
  return RenderPicture(positive, magnitude, false);
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
  std::string s = Trimmed(text);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty() || s[0] == '+') return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseFloat(const std::string& text) {
  std::string s = Trimmed(text);
  std::string sep = DecimalSep();
  // Normalise the locale's separator to '.', refusing a '.' it does not mean.
  if (sep != ".") {
    if (s.find('.') != std::string::npos) return std::nullopt;
    for (auto pos = s.find(sep); pos != std::string::npos; pos = s.find(sep, pos + 1))
      s.replace(pos, sep.size(), ".");
  }
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty() || s[0] == '+') return std::nullopt;
  // Only decimal notation: no hexadecimal floats, infinities or NaNs.
  if (s.find_first_not_of("0123456789.-+eE") != std::string::npos) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ---- Dates ----

namespace {

constexpr std::int64_t kUnixDayOfZero = -25569;  // 1899-12-30 counted from 1970-01-01
constexpr std::int64_t kMsPerDay = 86400000;

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

int DayOfWeekSunday0(TDateTime value) {
  std::int64_t day = static_cast<std::int64_t>(std::trunc(value));
  // 1899-12-30 was a Saturday.
  return static_cast<int>(((day + 6) % 7 + 7) % 7);
}

std::string Pad(int value, int width) {
  std::string s = std::to_string(value);
  return s.size() < static_cast<std::size_t>(width) ? std::string(width - s.size(), '0') + s : s;
}

bool StartsWithNoCase(const std::string& s, std::size_t pos, const char* word) {
  for (std::size_t i = 0; word[i]; ++i)
    if (pos + i >= s.size() || std::tolower(static_cast<unsigned char>(s[pos + i])) != word[i])
      return false;
  return true;
}

bool UsesAmPm(const std::string& format) {
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (StartsWithNoCase(format, i, "am/pm") || StartsWithNoCase(format, i, "a/p") ||
               StartsWithNoCase(format, i, "ampm")) {
      return true;
    }
  }
  return false;
}

void AppendFormatted(std::string& out, const std::string& format, TDateTime value, int depth) {
  if (depth > 2) return;  // a format naming itself through c/t/ddddd
  const TFormatSettings& fs = FormatSettings();
  DateParts p = DecodeDateTime(value);
  bool twelveHour = UsesAmPm(format);
  bool lastWasHour = false;
  std::size_t i = 0;
  auto runOf = [&](char letter) {
    std::size_t n = 0;
    while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == letter) ++n;
    return n;
  };
  while (i < format.size()) {
    char c = format[i];
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '"' || c == '\'') {
      auto end = format.find(c, i + 1);
      if (end == std::string::npos) end = format.size();
      out += format.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    if (StartsWithNoCase(format, i, "am/pm")) {
      bool upper = std::isupper(static_cast<unsigned char>(c));
      out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
      i += 5;
      continue;
    }
    if (StartsWithNoCase(format, i, "a/p")) {
      bool upper = std::isupper(static_cast<unsigned char>(c));
      out += p.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
      i += 3;
      continue;
    }
    if (StartsWithNoCase(format, i, "ampm")) {
      out += p.hour < 12 ? fs.TimeAMString : fs.TimePMString;
      i += 4;
      continue;
    }
    std::size_t n = 1;
    switch (lower) {
      case 'c':
        AppendFormatted(out, fs.ShortDateFormat, value, depth + 1);
        if (p.hour || p.minute || p.second || p.millisecond) {
          out += ' ';
          AppendFormatted(out, fs.LongTimeFormat, value, depth + 1);
        }
        break;
      case 'd':
        n = std::min<std::size_t>(runOf('d'), 6);
        if (n == 1) out += std::to_string(p.day);
        else if (n == 2) out += Pad(p.day, 2);
        else if (n == 3) out += fs.ShortDayNames[static_cast<std::size_t>(DayOfWeekSunday0(value))];
        else if (n == 4) out += fs.LongDayNames[static_cast<std::size_t>(DayOfWeekSunday0(value))];
        else if (n == 5) AppendFormatted(out, fs.ShortDateFormat, value, depth + 1);
        else AppendFormatted(out, fs.LongDateFormat, value, depth + 1);
        break;
      case 'm':
        n = std::min<std::size_t>(runOf('m'), 4);
        if (lastWasHour && n <= 2) out += n == 1 ? std::to_string(p.minute) : Pad(p.minute, 2);
        else if (n == 1) out += std::to_string(p.month);
        else if (n == 2) out += Pad(p.month, 2);
        else if (n == 3) out += fs.ShortMonthNames[static_cast<std::size_t>(p.month - 1)];
        else out += fs.LongMonthNames[static_cast<std::size_t>(p.month - 1)];
        break;
      case 'y':
        n = runOf('y');
        out += n <= 2 ? Pad(p.year % 100, 2) : Pad(p.year, 4);
        break;
      case 'h': {
        n = std::min<std::size_t>(runOf('h'), 2);
        int hour = p.hour;
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += n == 1 ? std::to_string(hour) : Pad(hour, 2);
        break;
      }
      case 'n':
        n = std::min<std::size_t>(runOf('n'), 2);
        out += n == 1 ? std::to_string(p.minute) : Pad(p.minute, 2);
        break;
      case 's':
        n = std::min<std::size_t>(runOf('s'), 2);
        out += n == 1 ? std::to_string(p.second) : Pad(p.second, 2);
        break;
      case 'z':
        n = runOf('z') >= 3 ? 3 : 1;
        out += n == 1 ? std::to_string(p.millisecond) : Pad(p.millisecond, 3);
        break;
      case 't':
        n = std::min<std::size_t>(runOf('t'), 2);
        AppendFormatted(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, depth + 1);
        break;
      case '/': out += Utf8(fs.DateSeparator); break;
      case ':': out += Utf8(fs.TimeSeparator); break;
      default: out += c; break;
    }
    if (std::isalpha(static_cast<unsigned char>(lower))) lastWasHour = lower == 'h';
    i += n;
  }
}

int CurrentYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// Reads unsigned numbers separated by single separator characters.
struct NumberRun {
  std::vector<int> values;
  std::vector<int> widths;
};

bool ReadNumbers(const std::string& text, const std::string& separators, NumberRun& run) {
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start || i - start > 9) return false;
    run.values.push_back(std::stoi(text.substr(start, i - start)));
    run.widths.push_back(static_cast<int>(i - start));
    if (i == text.size()) return true;
    if (separators.find(text[i]) == std::string::npos) return false;
    ++i;
  }
}

std::string DateSeparators() {
  std::string seps = "/-.";
  char32_t own = FormatSettings().DateSeparator;
  if (own < 0x80 && seps.find(static_cast<char>(own)) == std::string::npos) seps += static_cast<char>(own);
  return seps;
}

}  // namespace

DateParts DecodeDateTime(TDateTime value) {
  DateParts p;
  double dayPart = std::trunc(value);
  std::int64_t ms = std::llround(std::fabs(value - dayPart) * kMsPerDay);
  if (ms >= kMsPerDay) ms = kMsPerDay - 1;
  CivilFromDays(static_cast<std::int64_t>(dayPart) + kUnixDayOfZero, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

std::optional<TDateTime> EncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return std::nullopt;
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                             kUnixDayOfZero);
}

std::optional<TDateTime> EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    return std::nullopt;
  return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / kMsPerDay;
}

TDateTime CombineDateTime(TDateTime date, TDateTime time) {
  return date < 0 ? date - std::fabs(time) : date + std::fabs(time);
}

std::string FormatDateTime(const std::string& format, TDateTime value) {
  std::string out;
  AppendFormatted(out, format.empty() ? std::string("c") : format, value, 0);
  return out;
}

std::optional<TDateTime> ParseDate(const std::string& input) {
  std::string text = Trimmed(input);
  NumberRun run;
  if (!ReadNumbers(text, DateSeparators(), run) || run.values.size() < 2 || run.values.size() > 3)
    return std::nullopt;
  // The order of day, month and year follows the short date format.
  std::string order;
  for (char c : FormatSettings().ShortDateFormat) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
  }
  if (order.size() != 3) order = "mdy";
  if (run.widths[0] == 4 && run.values.size() == 3) order = "ymd";  // ISO 8601 always reads
  int year = CurrentYear(), month = 0, day = 0;
  bool yearGiven = run.values.size() == 3;
  int yearWidth = 4;
  std::size_t k = 0;
  for (char part : order) {
    if (part == 'y' && !yearGiven) continue;
    if (k >= run.values.size()) break;
    int v = run.values[k];
    if (part == 'y') yearWidth = run.widths[k], year = v;
    else if (part == 'm') month = v;
    else day = v;
    ++k;
  }
  if (yearGiven && yearWidth <= 2) {  // two-digit years fall within 50 years of today
    int now = CurrentYear();
    year += now / 100 * 100;
    if (year > now + 49) year -= 100;
    else if (year <= now - 50) year += 100;
  }
  return EncodeDate(year, month, day);
}

std::optional<TDateTime> ParseTime(const std::string& input) {
  std::string text = Trimmed(input);
  const TFormatSettings& fs = FormatSettings();
  int shift = -1;  // -1: 24-hour clock; 0: am; 12: pm
  auto strip = [&](const std::string& word, int value) {
    if (word.empty() || text.size() < word.size()) return false;
    std::string tail = text.substr(text.size() - word.size());
    if (!std::equal(tail.begin(), tail.end(), word.begin(), word.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); }))
      return false;
    text = Trimmed(text.substr(0, text.size() - word.size()));
    shift = value;
    return true;
  };
  strip(fs.TimeAMString, 0) || strip(fs.TimePMString, 12) || strip("am", 0) || strip("pm", 12) ||
      strip("a", 0) || strip("p", 12);
  std::string seps = ":";
  if (fs.TimeSeparator < 0x80 && fs.TimeSeparator != U':') seps += static_cast<char>(fs.TimeSeparator);
  std::string millis;
  auto dot = text.find_first_of(".,");
  if (dot != std::string::npos && text.find_first_of(seps) < dot) {
    millis = text.substr(dot + 1);
    text.resize(dot);
    if (millis.empty() || millis.size() > 3 || millis.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    millis.append(3 - millis.size(), '0');
  }
  NumberRun run;
  if (!ReadNumbers(text, seps, run) || run.values.size() > 3) return std::nullopt;
  if (run.values.size() == 1 && shift < 0) return std::nullopt;  // "14" alone is not a time
  int hour = run.values[0];
  if (shift >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + shift;
  }
  int minute = run.values.size() > 1 ? run.values[1] : 0;
  int second = run.values.size() > 2 ? run.values[2] : 0;
  return EncodeTime(hour, minute, second, millis.empty() ? 0 : std::stoi(millis));
}

std::optional<TDateTime> ParseDateTime(const std::string& input) {
  std::string text = Trimmed(input);
  if (auto date = ParseDate(text)) return date;
  auto space = text.find_first_of(" T");
  if (space == std::string::npos) return ParseTime(text);
  auto date = ParseDate(text.substr(0, space));
  auto time = ParseTime(text.substr(space + 1));
  if (!date || !time) return std::nullopt;
  return CombineDateTime(*date, *time);
}

}  // namespace vcl::fieldtext
