/*
 * Turns numbers and dates into text and back under the process-wide format settings, which are
 * read anew on each call, so a changed setting takes effect at once. Fixed, currency and picture
 * output share one path: a double becomes a string of decimal digits, is rounded as text, and then
 * gets its separators, sign and literals. The general format and non-finite values go through
 * FloatToGeneral instead. The number parsers trim, remove grouping and must use up the whole text,
 * or they answer nullopt. ParseDateTime is built from ParseDate and ParseTime.
 */
#include "vcl/db/FieldText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "vcl/sysutils/DateUtils.h"
#include "vcl/sysutils/FormatSettings.h"
#include "vcl/sysutils/Utf8.h"

namespace vcl::fieldtext {

namespace {

// The separator can take several bytes in UTF-8, so code using it must step by its size and not by
// one.
std::string DecimalSep() {
  return Utf8Encode(FormatSettings().DecimalSeparator);
}
std::string ThousandSep() {
  return Utf8Encode(FormatSettings().ThousandSeparator);
}

std::string Trimmed(const std::string& text) {
  // Control characters count as blanks too. The unsigned parameter keeps the bytes of multi-byte
  // UTF-8 characters above ' ', so they are not trimmed.
  auto blank = [](unsigned char c) { return c <= ' '; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  // For an all-blank text first is the end and last the beginning, so the comparison also guards
  // against a reversed range.
  return first < last ? std::string(first, last) : std::string();
}

// A non-negative decimal number as digits with the decimal point after
// `intDigits` of them (which may be <= 0 or beyond the digits).
struct Decimal {
  // 1234.5 is held as "12345" with intDigits 4, and 0.00123 as "123" with intDigits -2.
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
  // One digit before the point and fourteen after it make the fifteen significant digits.
  std::snprintf(buf, sizeof buf, "%.14e", magnitude);
  std::string text(buf);
  auto e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  // Scientific notation has one integer digit at exponent 0, hence the 1 added: 1.2345e+03 has
  // four integer digits.
  d.intDigits = std::atoi(text.c_str() + e + 1) + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds half away from zero to `decimals` places; returns integer and
// fraction digit strings (the fraction exactly `decimals` long).
std::pair<std::string, std::string> RoundDecimal(const Decimal& d, int decimals) {
  // Works on the digits as text, so no binary error comes back in. For "1005" with intDigits 1 and
  // two decimals, keep is 3 and the dropped digit is '5', so "100" becomes "101" and the result is
  // "1" and "01".
  std::string all = d.digits;
  int point = d.intDigits;
  // For 0.00123 the digits become "00123" with the point at 0, so the cut below can count places
  // from the point.
  if (point < 0) {  // leading zeros after the point
    all.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  int keep = point + decimals;
  if (static_cast<int>(all.size()) < keep)
    all.append(static_cast<std::size_t>(keep) - all.size(), '0');
  // The first dropped digit alone decides the rounding. When nothing is dropped there is no digit
  // to look at, and the size test keeps the index in range.
  bool roundUp = keep < static_cast<int>(all.size()) && all[static_cast<std::size_t>(keep)] >= '5';
  all.resize(static_cast<std::size_t>(keep));
  if (roundUp) {
    // The carry runs left through the nines. If it passes the first digit, a new '1' goes in front
    // and the point moves right: 9.99 at one decimal goes from "99" to "100" and gives "10" and
    // "0". With no digits kept, 0.6 at zero decimals becomes "1" the same way.
    int i = keep - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
      all[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0)
      ++all[static_cast<std::size_t>(i)];
    else {
      all.insert(all.begin(), '1');
      ++point;
    }
  }
  std::string intPart = all.substr(0, static_cast<std::size_t>(point));
  std::string fracPart = all.substr(static_cast<std::size_t>(point));
  // Leaves the integer part empty for a value below one, and callers add a zero where they want
  // one. The min turns npos, for a part of zeros only, into the full length.
  intPart.erase(0, std::min(intPart.find_first_not_of('0'), intPart.size()));
  return {intPart, fracPart};
}

std::string GroupThousands(const std::string& intDigits) {
  std::string out;
  std::string sep = ThousandSep();
  int n = static_cast<int>(intDigits.size());
  for (int i = 0; i < n; ++i) {
    // n - i digits are still to come, so a separator goes in wherever a multiple of three is left:
    // "1234567" gets one before index 1 and one before index 4.
    if (i > 0 && (n - i) % 3 == 0) out += sep;
    out += intDigits[static_cast<std::size_t>(i)];
  }
  return out;
}

// Also true for an empty string, which is what the fraction is at zero decimals.
bool AllZero(const std::string& s) {
  return s.find_first_not_of('0') == std::string::npos;
}

// Removes thousands separators that group the integer digits by three
// ("1,234,567.5"); nullopt when a separator stands anywhere else, so that
// "1.5" is never read as 15 where '.' groups thousands.
std::optional<std::string> Ungrouped(const std::string& text) {
  std::string sep = ThousandSep();
  // When both separators are the same character, grouping cannot be told from a decimal point, so
  // the text is passed on unchanged.
  if (sep == DecimalSep() || text.find(sep) == std::string::npos) return text;
  // The run from start to end is the integer part with its separators: in "-1,234.5" it is
  // "1,234". The sign before it and the fraction after it are copied back unchanged at the end.
  std::size_t start = text.find_first_of("0123456789");
  std::size_t end =
      text.find_first_not_of("0123456789" + sep, start == std::string::npos ? 0 : start);
  if (end == std::string::npos) end = text.size();
  // Refuses a separator before the first digit or after the integer part, as in "1.234,5" where
  // ',' groups thousands.
  if (start == std::string::npos || text.find(sep, end) != std::string::npos ||
      text.rfind(sep, start) != std::string::npos)
    return std::nullopt;
  std::string digits;
  std::size_t group = 0;
  bool grouped = false;
  for (std::size_t i = start; i < end;) {
    if (text.compare(i, sep.size(), sep) == 0) {
      // The first group may have one to three digits and each later one must have exactly three,
      // so "1234,567" fails at its separator.
      if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
      grouped = true;
      group = 0;
      i += sep.size();
    } else {
      digits += text[i++];
      ++group;
    }
  }
  // No separator follows the last group, so it is checked here. This is what refuses "12,34" and
  // "1,".
  if (grouped && group != 3) return std::nullopt;
  return text.substr(0, start) + digits + text.substr(end);
}

}  // namespace

std::string DecimalSeparator() {
  return DecimalSep();
}

std::string FloatToGeneral(double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Returns before the sign is printed, so a negative zero also shows as "0".
  if (value == 0) return "0";
  char buf[48];
  // %g drops trailing zeros and changes to exponent form for very small or large values. Seventeen
  // digits are enough to tell any two doubles apart, so more are not offered.
  std::snprintf(buf, sizeof buf, "%.*g", std::clamp(precision, 1, 17), value);
  std::string text(buf), out;
  auto e = text.find('e');
  std::string mantissa = text.substr(0, e);
  auto dot = mantissa.find('.');
  out = dot == std::string::npos
            ? mantissa
            : mantissa.substr(0, dot) + DecimalSep() + mantissa.substr(dot + 1);
  if (e != std::string::npos) {
    // Going through an int removes the plus sign and leading zeros: "1e+20" becomes "1E20" and
    // "1e-05" becomes "1E-5".
    int exponent = std::atoi(text.c_str() + e + 1);
    out += "E" + std::to_string(exponent);
  }
  return out;
}

std::string FloatToFixed(double value, int digits, bool thousands) {
  if (!std::isfinite(value)) return FloatToGeneral(value);
  // Rounds the magnitude and adds the sign later, which makes halves go away from zero on both
  // sides. A negative digit count is taken as zero.
  auto [intPart, fracPart] = RoundDecimal(ToDecimal(std::fabs(value)), std::max(digits, 0));
  // A value that rounds to zero loses its sign: -0.004 at two decimals gives "0.00".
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
  // The negative layouts apply only when a non-zero digit is left after rounding, so -0.001 at two
  // decimals is laid out as a positive zero.
  bool negative = value < 0 && amount.find_first_of("123456789") != std::string::npos;
  if (!negative) {
    // With the symbol "$" and the amount 1.10, the codes give "$1.10" for 0, "1.10$" for 1, "$
    // 1.10" for 2 and "1.10 $" for 3. A code outside this range is treated as 0.
    switch (fs.CurrencyFormat) {
      case 1:
        return amount + sym;
      case 2:
        return sym + " " + amount;
      case 3:
        return amount + " " + sym;
      default:
        return sym + amount;
    }
  }
  // Places the minus sign or parentheses around the unsigned amount. Code 0 and codes not listed
  // take the default, "($1.10)".
  switch (fs.NegCurrFormat) {
    case 1:
      return "-" + sym + amount;
    case 2:
      return sym + "-" + amount;
    case 3:
      return sym + amount + "-";
    case 4:
      return "(" + amount + sym + ")";
    case 5:
      return "-" + amount + sym;
    case 6:
      return amount + "-" + sym;
    case 7:
      return amount + sym + "-";
    case 8:
      return "-" + amount + " " + sym;
    case 9:
      return "-" + sym + " " + amount;
    case 10:
      return amount + " " + sym + "-";
    case 11:
      return sym + " " + amount + "-";
    case 12:
      return sym + " -" + amount;
    case 13:
      return amount + "- " + sym;
    case 14:
      return "(" + sym + " " + amount + ")";
    case 15:
      return "(" + amount + " " + sym + ")";
    default:
      return "(" + sym + amount + ")";
  }
}

namespace {

// One section of a picture format, split into the text before the number,
// the number's placeholders and the text after it.
struct Picture {
  // "#,##0.00" parses to minInt 1, minFrac 2, maxFrac 2 and thousands set. "0.0##" has minFrac 1
  // and maxFrac 3, so one decimal is always shown and two more only when needed.
  std::string prefix, suffix;
  int minInt = 0;   // '0' placeholders before the point
  int minFrac = 0;  // '0' placeholders after the point
  int maxFrac = 0;  // all placeholders after the point
  bool thousands = false;
  bool scientific = false;
  bool expPlus = false;  // E+ shows the exponent's sign always
  int expDigits = 0;
  // False for a section of literal text alone, which is then shown without the number.
  bool hasDigits = false;
};

// A semicolon inside quotes does not split. The quotes stay in the pieces because ParsePicture
// needs them to find the literals. There is always at least one section, so callers may read the
// first one unchecked.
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

// One pass from prefix through number to suffix. Once a literal or an exponent has ended the
// number it cannot start again, and later placeholders are copied to the suffix as plain text.
Picture ParsePicture(const std::string& section) {
  Picture p;
  bool afterPoint = false;
  bool inNumber = false, afterNumber = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    std::string& literal = (inNumber || afterNumber) ? p.suffix : p.prefix;
    if (c == '"' || c == '\'') {
      auto end = section.find(c, i + 1);
      // An unclosed quote takes the rest of the section as literal text.
      if (end == std::string::npos) end = section.size();
      literal += section.substr(i + 1, end - i - 1);
      i = end;
      if (inNumber) afterNumber = true, inNumber = false;
    } else if ((c == '0' || c == '#') && !afterNumber) {
      inNumber = p.hasDigits = true;
      if (afterPoint) {
        ++p.maxFrac;
        // A '0' also forces the places to its left, so in ".#0" both decimals are always shown.
        if (c == '0') p.minFrac = p.maxFrac;
      } else if (c == '0') {
        ++p.minInt;
      }
    } else if (c == '.' && !afterNumber && !afterPoint) {
      afterPoint = inNumber = true;
    } else if (c == ',' && inNumber && !afterPoint) {
      // A comma counts only after the first placeholder and before the point, and its exact
      // position there does not matter. Elsewhere it is literal text.
      p.thousands = true;
    } else if ((c == 'E' || c == 'e') && inNumber && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      p.scientific = true;
      p.expPlus = section[i + 1] == '+';
      i += 2;
      while (i < section.size() && section[i] == '0') ++p.expDigits, ++i;
      // The loop header advances i again, so this steps back to the last character of the
      // exponent.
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
    // The exponent is the number of places the point moves to leave intDigits digits before it.
    // 1234 under "0.00E+00" has four, so the exponent is 3 and the mantissa 1.234 is shown as
    // "1.23E+03".
    int exponent = magnitude == 0 ? 0 : d.intDigits - intDigits;
    Decimal mantissa = d;
    mantissa.intDigits = intDigits;
    auto [intPart, fracPart] = RoundDecimal(mantissa, p.maxFrac);
    if (static_cast<int>(intPart.size()) > intDigits) {  // 9.99 rounded up to 10.0
      ++exponent;
      // Rounds the original digits again with one integer digit fewer. 9.996 under "0.00E+0" first
      // gives "10.00", and now "1" and "00" with the exponent raised to 1.
      mantissa.intDigits = intDigits - 1;
      std::tie(intPart, fracPart) = RoundDecimal(mantissa, p.maxFrac);
      intPart = intPart.empty() ? "1" : intPart;
    }
    while (static_cast<int>(fracPart.size()) > p.minFrac && !fracPart.empty() &&
           fracPart.back() == '0')
      fracPart.pop_back();
    // A zero mantissa comes back with an empty integer part, which is filled up here to "0".
    if (intPart.size() < static_cast<std::size_t>(intDigits))
      intPart.insert(0, static_cast<std::size_t>(intDigits) - intPart.size(), '0');
    number = intPart + (fracPart.empty() ? "" : DecimalSep() + fracPart);
    std::string exp = std::to_string(std::abs(exponent));
    if (static_cast<int>(exp.size()) < p.expDigits)
      exp.insert(0, static_cast<std::size_t>(p.expDigits) - exp.size(), '0');
    number += "E" + std::string(exponent < 0 ? "-" : (p.expPlus ? "+" : "")) + exp;
  } else {
    auto [intPart, fracPart] = RoundDecimal(ToDecimal(magnitude), p.maxFrac);
    // Drops optional decimals only down to minFrac: 1.5 under "0.00#" is rounded to "500" and
    // shown as "1.50".
    while (static_cast<int>(fracPart.size()) > p.minFrac && fracPart.back() == '0')
      fracPart.pop_back();
    if (intPart.size() < static_cast<std::size_t>(p.minInt))
      intPart.insert(0, static_cast<std::size_t>(p.minInt) - intPart.size(), '0');
    // Grouping comes after the padding so that padded zeros are grouped too: 7 under "0,000" gives
    // "0,007".
    if (p.thousands) intPart = GroupThousands(intPart);
    number = intPart + (fracPart.empty() ? "" : DecimalSep() + fracPart);
    // With only '#' placeholders a zero leaves no digits at all, so one is put in.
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
  // The zero section is chosen by what the first section would show and not by the exact value:
  // 0.001 under "0.00;;nil" gives "nil".
  if (sections.size() >= 3 && !sections[2].empty()) {
    std::string shown = RenderPicture(positive, magnitude, false);
    if (shown.find_first_of("123456789") == std::string::npos)
      return RenderPicture(ParsePicture(sections[2]), 0, false);
  }
  if (value < 0) {
    // The negative section gets the magnitude and no minus sign, because it brings its own
    // notation: -5 under "0;(0)" gives "(5)". Without such a section the minus goes between prefix
    // and number, so "$0" gives "$-5".
    if (sections.size() >= 2 && !sections[1].empty())
      return RenderPicture(ParsePicture(sections[1]), magnitude, false);
    return RenderPicture(positive, magnitude, true);
  }
  return RenderPicture(positive, magnitude, false);
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
  auto ungrouped = Ungrouped(Trimmed(text));
  if (!ungrouped) return std::nullopt;
  std::string s = *ungrouped;
  // from_chars accepts a leading minus but no plus.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty() || s[0] == '+') return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end test refuses trailing text such as "12x", and the error code covers values outside 64
  // bits.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseFloat(const std::string& text) {
  auto ungrouped = Ungrouped(Trimmed(text));
  if (!ungrouped) return std::nullopt;
  std::string s = *ungrouped;
  std::string sep = DecimalSep();
  // Normalise the locale's separator to '.', refusing a '.' it does not mean.
  if (sep != ".") {
    // Grouping dots are gone by now, so a dot still here is not this locale's decimal separator.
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
  // A second decimal separator is refused here, because from_chars stops in front of it. Overflow
  // such as "1e999" is refused through the error code.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ---- Dates ----

namespace {

int CurrentYear() {
  int year = 0, month = 0, day = 0;
  DecodeDate(Date(), year, month, day);
  return year;
}

std::optional<TDateTime> DateOf(int year, int month, int day) {
  TDateTime value = 0;
  if (!TryEncodeDate(year, month, day, value)) return std::nullopt;
  return value;
}

// Reads unsigned numbers separated by single separator characters.
struct NumberRun {
  std::vector<int> values;
  // Digits as typed, including leading zeros. ParseDate uses the widths to recognise a leading
  // four-digit year and a year of one or two digits.
  std::vector<int> widths;
};

bool ReadNumbers(const std::string& text, const std::string& separators, NumberRun& run) {
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // Refuses an empty text, a doubled separator and one at the end. The limit of nine digits
    // keeps std::stoi within the range of int.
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
  // ReadNumbers compares single bytes, so a separator outside ASCII cannot be added.
  if (own < 0x80 && seps.find(static_cast<char>(own)) == std::string::npos)
    seps += static_cast<char>(own);
  return seps;
}

}  // namespace

std::optional<TDateTime> ParseDate(const std::string& input) {
  std::string text = Trimmed(input);
  NumberRun run;
  if (!ReadNumbers(text, DateSeparators(), run) || run.values.size() < 2 || run.values.size() > 3)
    return std::nullopt;
  // The order of day, month and year follows the short date format.
  std::string order;
  // Takes each letter where it first appears: "dd.mm.yyyy" gives "dmy". A format that lacks one of
  // the three falls back to month, day, year.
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
    // With two numbers the year keeps its place in the order but uses up no number, and the
    // current year is used.
    if (part == 'y' && !yearGiven) continue;
    if (k >= run.values.size()) break;
    int v = run.values[k];
    if (part == 'y')
      yearWidth = run.widths[k], year = v;
    else if (part == 'm')
      month = v;
    else
      day = v;
    ++k;
  }
  if (yearGiven && yearWidth <= 2) {  // two-digit years fall within 50 years of today
    int now = CurrentYear();
    // Puts the year in the current century first, then moves it by a hundred if it is too far
    // away. If this year is 2030, "79" stays 2079 and "80" becomes 1980.
    year += now / 100 * 100;
    if (year > now + 49)
      year -= 100;
    else if (year <= now - 50)
      year += 100;
  }
  return DateOf(year, month, day);
}

std::optional<TDateTime> ParseTime(const std::string& input) {
  std::string text = Trimmed(input);
  const TFormatSettings& fs = FormatSettings();
  int shift = -1;  // -1: 24-hour clock; 0: am; 12: pm
  // Removes a matching word from the end of the text, ignoring ASCII case, and sets the clock
  // shift. An empty word never matches, so unset locale strings do no harm.
  auto strip = [&](const std::string& word, int value) {
    if (word.empty() || text.size() < word.size()) return false;
    std::string tail = text.substr(text.size() - word.size());
    if (!std::equal(tail.begin(), tail.end(), word.begin(), word.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        }))
      return false;
    text = Trimmed(text.substr(0, text.size() - word.size()));
    shift = value;
    return true;
  };
  // Evaluation stops at the first match, so at most one suffix is removed and the locale's own
  // words are tried first.
  strip(fs.TimeAMString, 0) || strip(fs.TimePMString, 12) || strip("am", 0) || strip("pm", 12) ||
      strip("a", 0) || strip("p", 12);
  std::string seps = ":";
  if (fs.TimeSeparator < 0x80 && fs.TimeSeparator != U':')
    seps += static_cast<char>(fs.TimeSeparator);
  std::string millis;
  auto dot = text.find_first_of(".,");
  // A dot or comma starts the milliseconds only after a time separator. Where '.' itself separates
  // hours and minutes, "10.20" is therefore left whole.
  if (dot != std::string::npos && text.find_first_of(seps) < dot) {
    millis = text.substr(dot + 1);
    text.resize(dot);
    if (millis.empty() || millis.size() > 3 ||
        millis.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    // The digits are a decimal fraction of a second, so "5" is padded to "500" milliseconds.
    millis.append(3 - millis.size(), '0');
  }
  NumberRun run;
  if (!ReadNumbers(text, seps, run) || run.values.size() > 3) return std::nullopt;
  if (run.values.size() == 1 && shift < 0) return std::nullopt;  // "14" alone is not a time
  int hour = run.values[0];
  if (shift >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The modulo makes 12 am hour 0 and 12 pm hour 12, while 3 pm becomes 15.
    hour = hour % 12 + shift;
  }
  int minute = run.values.size() > 1 ? run.values[1] : 0;
  int second = run.values.size() > 2 ? run.values[2] : 0;
  TDateTime value = 0;
  if (!TryEncodeTime(hour, minute, second, millis.empty() ? 0 : std::stoi(millis), value))
    return std::nullopt;
  return value;
}

std::optional<TDateTime> ParseDateTime(const std::string& input) {
  std::string text = Trimmed(input);
  // A date alone is tried on the whole text first, and its result has no time part.
  if (auto date = ParseDate(text)) return date;
  auto space = text.find_first_of(" T");
  // Without a space or a 'T' the text can only be a time, such as "10:30".
  if (space == std::string::npos) return ParseTime(text);
  // Splits at the first space or 'T', so "3/4/2024 3:05 pm" keeps its suffix with the time. Both
  // halves must parse.
  auto date = ParseDate(text.substr(0, space));
  auto time = ParseTime(text.substr(space + 1));
  if (!date || !time) return std::nullopt;
  return CombineDateTime(*date, *time);
}

}  // namespace vcl::fieldtext
