#include "lyrcore/QEVMoney.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumberText.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrcore {

using namespace numtext;

namespace {

// Places the symbol S and the amount A by the positive and negative layouts.
std::string Layout(bool negative, const std::string& amount) {
  if (!QEVUseCurrencySymbol) return negative ? "-" + amount : amount;
  const std::string& s = vcl::FormatSettings().CurrencyString;
  if (!negative) {
    switch (QEVCurrencyFormatType) {
      case cfAmountSymbol: return amount + s;
      case cfSymbolSpaceAmount: return s + " " + amount;
      case cfAmountSpaceSymbol: return amount + " " + s;
      default: return s + amount;  // cfSymbolAmount and unknown ordinals
    }
  }
  switch (QEVNegativeFormatType) {
    case nfMinusSymbolAmount: return "-" + s + amount;
    case nfSymbolMinusAmount: return s + "-" + amount;
    case nfSymbolAmountMinus: return s + amount + "-";
    case nfParenAmountSymbol: return "(" + amount + s + ")";
    case nfMinusAmountSymbol: return "-" + amount + s;
    case nfAmountMinusSymbol: return amount + "-" + s;
    case nfAmountSymbolMinus: return amount + s + "-";
    case nfMinusAmountSpaceSymbol: return "-" + amount + " " + s;
    case nfMinusSymbolSpaceAmount: return "-" + s + " " + amount;
    case nfAmountSpaceSymbolMinus: return amount + " " + s + "-";
    case nfSymbolSpaceAmountMinus: return s + " " + amount + "-";
    case nfSymbolSpaceMinusAmount: return s + " -" + amount;
    case nfAmountMinusSpaceSymbol: return amount + "- " + s;
    case nfParenSymbolSpaceAmount: return "(" + s + " " + amount + ")";
    case nfParenAmountSpaceSymbol: return "(" + amount + " " + s + ")";
    default: return "(" + s + amount + ")";  // nfParenSymbolAmount and unknown ordinals
  }
}

// digits: ASCII "1234.50" without sign.
std::string MoneyText(bool negative, std::string_view digits, bool group) {
  const bool zero = AllZeroDigits(digits);
  if (zero && QEVBlankWhenZero) return {};
  return Layout(negative && !zero, LocaliseDigits(digits, CurrentSeparators(), group));
}

std::string FromFloat(Extended amount, int decimals, bool group) {
  if (!std::isfinite(amount)) return std::isnan(amount) ? "NAN" : (amount < 0 ? "-INF" : "INF");
  const int places = ClampDecimals(decimals);
  return MoneyText(amount < 0, FloatChars(NudgedMagnitude(amount), std::chars_format::fixed, places), group);
}

// raw: the amount times 10^scaleDigits.
std::string FromScaled(std::int64_t raw, int scaleDigits, int decimals, bool group) {
  const int places = ClampDecimals(decimals);
  const bool negative = raw < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  int kept = scaleDigits;
  if (places < scaleDigits) {
    std::uint64_t divisor = 1;
    for (int i = places; i < scaleDigits; ++i) divisor *= 10;
    const std::uint64_t rest = magnitude % divisor;
    magnitude /= divisor;
    if (rest >= divisor - rest) ++magnitude;  // half away from zero
    kept = places;
  }
  std::string digits = std::to_string(magnitude);
  if (digits.size() <= static_cast<std::size_t>(kept)) digits.insert(0, kept + 1 - digits.size(), '0');
  if (kept > 0) digits.insert(digits.size() - kept, 1, '.');
  if (places > kept) {
    if (kept == 0) digits += '.';
    digits.append(static_cast<std::size_t>(places - kept), '0');
  }
  return MoneyText(negative, digits, group);
}

// Reads money text into the amount times 10^scaleDigits.
std::int64_t ParseScaled(std::string_view text, int scaleDigits) {
  const Separators seps = CurrentSeparators();
  const std::string& symbol = vcl::FormatSettings().CurrencyString;
  enum class State { Before, Whole, Fraction, After } state = State::Before;
  bool negative = false;
  bool overflow = false;
  std::uint64_t magnitude = 0;
  int fractionDigits = 0;
  bool roundUp = false;
  constexpr std::uint64_t kCap = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

  auto addDigit = [&](unsigned digit) {
    if (magnitude > (kCap - digit) / 10) overflow = true;
    else magnitude = magnitude * 10 + digit;
  };

  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (state == State::Whole || state == State::Before) {
      if (IsDigit(c)) { addDigit(static_cast<unsigned>(c - '0')); state = State::Whole; ++pos; continue; }
      if (state == State::Whole && StartsWith(text, pos, seps.Thousand)) { pos += seps.Thousand.size(); continue; }
      if (StartsWith(text, pos, seps.Decimal)) { pos += seps.Decimal.size(); state = State::Fraction; continue; }
    } else if (state == State::Fraction && IsDigit(c)) {
      if (fractionDigits < scaleDigits) { addDigit(static_cast<unsigned>(c - '0')); ++fractionDigits; }
      else if (fractionDigits++ == scaleDigits) roundUp = c >= '5';
      ++pos;
      continue;
    }
    // Outside the digits: signs, parentheses, blanks and the symbol.
    if (state == State::Whole || state == State::Fraction) state = State::After;
    if (StartsWith(text, pos, symbol)) { pos += symbol.size(); continue; }
    if (c == '-' || c == '(') negative = true;
    else if (c == ')' || c == '+' || static_cast<unsigned char>(c) <= ' ') {}
    else if (StartsWith(text, pos, "\xC2\xA0")) ++pos;  // no-break space
    else break;  // anything else, or a digit after the number, ends the text
    ++pos;
  }
  for (; fractionDigits < scaleDigits; ++fractionDigits) addDigit(0);
  if (roundUp && !overflow) {
    if (magnitude >= kCap) overflow = true;
    else ++magnitude;
  }
  if (overflow) return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

template <typename Int>
Int RoundToInt(Extended scaled) {
  if (std::isnan(scaled)) return 0;
  const Extended rounded = std::round(scaled);  // half away from zero
  if (rounded >= static_cast<Extended>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  if (rounded <= static_cast<Extended>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  return static_cast<Int>(rounded);
}

std::int32_t ClampToInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string Currency2EStr(Extended amount, int decimals) { return FromFloat(amount, decimals, false); }
std::string Currency2EStr(TQEVCurrency amount, int decimals) { return FromScaled(amount.Value, 2, decimals, false); }
std::string Currency2EStr(TQEVLongCurrency amount, int decimals) { return FromScaled(amount.Value, 2, decimals, false); }
std::string Currency2EStr(Currency amount, int decimals) { return FromScaled(amount.Value, 4, decimals, false); }
std::string Currency2CEStr(Extended amount, int decimals) { return FromFloat(amount, decimals, true); }
std::string Currency2CEStr(TQEVCurrency amount, int decimals) { return FromScaled(amount.Value, 2, decimals, true); }
std::string Currency2CEStr(TQEVLongCurrency amount, int decimals) { return FromScaled(amount.Value, 2, decimals, true); }
std::string Currency2CEStr(Currency amount, int decimals) { return FromScaled(amount.Value, 4, decimals, true); }

Currency Str2Currency(std::string_view text) { return Currency(ParseScaled(text, 4)); }
TQEVCurrency Str2QEVCurrency(std::string_view text) { return TQEVCurrency(ClampToInt32(ParseScaled(text, 2))); }
TQEVLongCurrency Str2QEVLongCurrency(std::string_view text) { return TQEVLongCurrency(ParseScaled(text, 2)); }

TQEVCurrency Float2QEVCurrency(Extended amount) { return TQEVCurrency(RoundToInt<std::int32_t>(amount * 100)); }
TQEVLongCurrency Float2QEVLongCurrency(Extended amount) { return TQEVLongCurrency(RoundToInt<std::int64_t>(amount * 100)); }
Currency Float2Currency(Extended amount) { return Currency(RoundToInt<std::int64_t>(amount * 10000)); }

Extended Currency2Float(TQEVCurrency amount) { return static_cast<Extended>(amount.Value) / 100; }
Extended Currency2Float(TQEVLongCurrency amount) { return static_cast<Extended>(amount.Value) / 100; }
Extended Currency2Float(Currency amount) { return static_cast<Extended>(amount.Value) / 10000; }

void GetCurrencySettings(std::string& currencyStr, TCurrencyFormatType& currencyFormat,
                         TNegativeFormatType& negativeFormat) {
  currencyStr = vcl::FormatSettings().CurrencyString;
  currencyFormat = QEVCurrencyFormatType;
  negativeFormat = QEVNegativeFormatType;
}

}  // namespace lyrcore
