/*
 * Turns money amounts into text and reads such text back, for floating amounts and for integers
 * that count hundredths or ten-thousandths. Formatting first produces plain ASCII digits rounded
 * to the wanted places, then localises them and sets the symbol and sign by the global layout
 * settings. Reading goes through one scanner, MoneyReader; the lenient functions take its result
 * clamped to the range, while the strict ones refuse incomplete or overflowing text. Scaled
 * amounts stay in integer arithmetic in both directions, so no binary fraction can disturb the
 * last digit.
 */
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

// Places the currency symbol and the amount text by the positive or negative layout.
std::string Layout(bool negative, const std::string& amount) {
  // Without the symbol both layout settings are ignored, and a negative amount gets a plain
  // leading minus.
  if (!QEVUseCurrencySymbol) return negative ? "-" + amount : amount;
  const std::string& s = vcl::FormatSettings().CurrencyString;
  if (!negative) {
    switch (QEVCurrencyFormatType) {
      case cfAmountSymbol:
        return amount + s;
      case cfSymbolSpaceAmount:
        return s + " " + amount;
      case cfAmountSpaceSymbol:
        return amount + " " + s;
      default:
        return s + amount;  // cfSymbolAmount and unknown ordinals
    }
  }
  // The amount text carries no sign here, so each layout has to add its own mark: "$" and "5.00"
  // become "($5.00)" in the default case.
  switch (QEVNegativeFormatType) {
    case nfMinusSymbolAmount:
      return "-" + s + amount;
    case nfSymbolMinusAmount:
      return s + "-" + amount;
    case nfSymbolAmountMinus:
      return s + amount + "-";
    case nfParenAmountSymbol:
      return "(" + amount + s + ")";
    case nfMinusAmountSymbol:
      return "-" + amount + s;
    case nfAmountMinusSymbol:
      return amount + "-" + s;
    case nfAmountSymbolMinus:
      return amount + s + "-";
    case nfMinusAmountSpaceSymbol:
      return "-" + amount + " " + s;
    case nfMinusSymbolSpaceAmount:
      return "-" + s + " " + amount;
    case nfAmountSpaceSymbolMinus:
      return amount + " " + s + "-";
    case nfSymbolSpaceAmountMinus:
      return s + " " + amount + "-";
    case nfSymbolSpaceMinusAmount:
      return s + " -" + amount;
    case nfAmountMinusSpaceSymbol:
      return amount + "- " + s;
    case nfParenSymbolSpaceAmount:
      return "(" + s + " " + amount + ")";
    case nfParenAmountSpaceSymbol:
      return "(" + amount + " " + s + ")";
    default:
      return "(" + s + amount + ")";  // nfParenSymbolAmount and unknown ordinals
  }
}

// digits: ASCII "1234.50" without sign.
std::string MoneyText(bool negative, std::string_view digits, bool group) {
  // The zero test looks at the rounded digits, not at the amount: -0.004 with two decimals arrives
  // as "0.00", so it shows without a minus, or as empty text when QEVBlankWhenZero is set.
  const bool zero = AllZeroDigits(digits);
  if (zero && QEVBlankWhenZero) return {};
  return Layout(negative && !zero, LocaliseDigits(digits, CurrentSeparators(), group));
}

std::string FromFloat(Extended amount, int decimals, bool group) {
  // NaN and the infinities have no digits to lay out, so they return here without symbol or
  // separators.
  if (!std::isfinite(amount)) return std::isnan(amount) ? "NAN" : (amount < 0 ? "-INF" : "INF");
  const int places = ClampDecimals(decimals);
  return MoneyText(amount < 0, FixedHalfAway(amount, places), group);
}

// raw: the amount times 10^scaleDigits.
std::string FromScaled(std::int64_t raw, int scaleDigits, int decimals, bool group) {
  const int places = ClampDecimals(decimals);
  const bool negative = raw < 0;
  // Negating in unsigned arithmetic gives the right magnitude even for the smallest 64-bit value,
  // whose signed negation would overflow.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  int kept = scaleDigits;
  // Drops the surplus decimals. Raw 12350 at scale 4 with two places: the divisor is 100, the rest
  // 50 and the magnitude 123; 50 >= 100 - 50 rounds it up to 124, later written "1.24". Raw 12345
  // leaves a rest of 45 and stays at 123.
  if (places < scaleDigits) {
    std::uint64_t divisor = 1;
    for (int i = places; i < scaleDigits; ++i) divisor *= 10;
    const std::uint64_t rest = magnitude % divisor;
    magnitude /= divisor;
    if (rest >= divisor - rest) ++magnitude;  // half away from zero
    kept = places;
  }
  std::string digits = std::to_string(magnitude);
  const auto keptDigits = static_cast<std::size_t>(kept);
  // Pads with zeros so that at least one digit stands before the point: 5 with two kept decimals
  // becomes "005", then "0.05".
  if (digits.size() <= keptDigits) digits.insert(0, keptDigits + 1 - digits.size(), '0');
  if (kept > 0) digits.insert(digits.size() - keptDigits, 1, '.');
  // More places were asked for than the type keeps, so zeros fill them: "1.50" with four places
  // becomes "1.5000".
  if (places > kept) {
    if (kept == 0) digits += '.';
    digits.append(static_cast<std::size_t>(places - kept), '0');
  }
  return MoneyText(negative, digits, group);
}

// Reads money text into the amount times 10^scaleDigits: the number with
// its separators, and around it the symbol, signs, parentheses and blanks.
class MoneyReader {
 public:
  // The whole reading happens in the constructor; the accessors only report its outcome. At each
  // position the number part is tried before the decoration, so a separator inside the number is
  // taken as part of it.
  MoneyReader(std::string_view text, int scaleDigits)
      : text_(text),
        scaleDigits_(scaleDigits),
        seps_(CurrentSeparators()),
        symbol_(vcl::FormatSettings().CurrencyString) {
    while (pos_ < text_.size() && (ReadNumberPart() || SkipDecoration())) {
    }
    // A plain_ of "." means a decimal separator was read without any digit, which does not count
    // as an amount.
    complete_ = pos_ == text_.size() && !plain_.empty() && plain_ != ".";
    // Fills up the missing decimals so that the magnitude has the full scale: "12.5" at scale 4
    // has collected 125 and gets three zeros, giving 125000.
    for (; fractionDigits_ < scaleDigits_; ++fractionDigits_) AddDigit(0);
    if (roundUp_) AddOne();
  }

  bool Overflow() const { return overflow_; }
  // Whether the whole text was one amount: digits, and nothing the reading
  // stopped at.
  bool Complete() const { return complete_; }

  // The amount with every decimal the text holds; beyond the range of
  // Extended, its nearest end and overflow set.
  Extended Amount(bool& overflow) const {
    Extended value = 0;
    overflow = false;
    if (!plain_.empty() && plain_ != ".") {
      // from_chars ignores the C locale and expects '.', which is why plain_ stores a point
      // whatever the locale's decimal separator is.
      const auto [end, error] =
          std::from_chars(plain_.data(), plain_.data() + plain_.size(), value);
      (void)end;
      if (error == std::errc::result_out_of_range) {
        overflow = true;
        value = std::numeric_limits<Extended>::max();
      }
    }
    return negative_ ? -value : value;
  }

  std::int64_t Result() const {
    // AddDigit and AddOne keep magnitude_ at or below kMax, so the cast and the negation below
    // cannot overflow.
    if (overflow_) return negative_ ? kMin : kMax;
    const auto value = static_cast<std::int64_t>(magnitude_);
    return negative_ ? -value : value;
  }

 private:
  // The state moves forward only. Once it is After, digits are no longer accepted, so "1 2" stops
  // at the 2 and is not read as 12.
  enum class State { Before, Whole, Fraction, After };
  static constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  static constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

  // A digit or a separator that belongs to the number.
  bool ReadNumberPart() {
    const char c = text_[pos_];
    if (state_ == State::Before || state_ == State::Whole) {
      if (IsDigit(c)) {
        AddDigit(static_cast<unsigned>(c - '0'));
        plain_ += c;
        state_ = State::Whole;
        return Advance(1);
      }
      // Separators are accepted between whole digits without checking the group size: with a comma
      // as separator, "1,2,3" reads as 123.
      if (state_ == State::Whole && StartsWith(text_, pos_, seps_.Thousand))
        return Advance(seps_.Thousand.size());
      // Also taken before any digit, so ".5" reads as one half.
      if (StartsWith(text_, pos_, seps_.Decimal)) {
        state_ = State::Fraction;
        plain_ += '.';
        return Advance(seps_.Decimal.size());
      }
    } else if (state_ == State::Fraction && IsDigit(c)) {
      // Digits within the scale enter the magnitude, the first one beyond it decides the rounding,
      // and later ones reach only plain_. At scale 2, "1.005" collects 100, the 5 sets roundUp_,
      // and the result is 101.
      if (fractionDigits_ < scaleDigits_)
        AddDigit(static_cast<unsigned>(c - '0'));
      else if (fractionDigits_ == scaleDigits_)
        roundUp_ = c >= '5';  // half away from zero
      plain_ += c;
      ++fractionDigits_;
      return Advance(1);
    }
    if (state_ != State::Before) state_ = State::After;  // a digit now would start another number
    return false;
  }

  // The symbol, a sign, a parenthesis or a blank; false ends the reading.
  bool SkipDecoration() {
    // The symbol is compared before single characters, so a sign that is part of the symbol is not
    // taken for a minus.
    if (StartsWith(text_, pos_, symbol_)) return Advance(symbol_.size());
    if (StartsWith(text_, pos_, seps_.Thousand)) return Advance(seps_.Thousand.size());
    if (StartsWith(text_, pos_, "\xC2\xA0")) return Advance(2);  // no-break space
    const char c = text_[pos_];
    // The sign may stand anywhere and is only ever set, so two marks do not cancel: "-(5)" is
    // still negative. Parentheses need not pair up, and control characters count as blanks.
    if (c == '-' || c == '(')
      negative_ = true;
    else if (c != ')' && c != '+' && static_cast<unsigned char>(c) > ' ')
      return false;
    return Advance(1);
  }

  bool Advance(std::size_t count) {
    pos_ += count;
    return true;
  }

  void AddDigit(unsigned digit) {
    // Tests before multiplying, so the magnitude cannot pass kMax. overflow_ is never cleared
    // again; once it is set, Result ignores the magnitude.
    if (magnitude_ > (static_cast<std::uint64_t>(kMax) - digit) / 10)
      overflow_ = true;
    else
      magnitude_ = magnitude_ * 10 + digit;
  }

  void AddOne() {
    if (magnitude_ >= static_cast<std::uint64_t>(kMax))
      overflow_ = true;
    else
      ++magnitude_;
  }

  // The text and the currency symbol are referred to, not copied, so both must outlive the reader.
  // The functions here use it only within one call.
  std::string_view text_;
  int scaleDigits_;
  Separators seps_;
  const std::string& symbol_;
  std::size_t pos_ = 0;
  State state_ = State::Before;
  bool negative_ = false;
  bool overflow_ = false;
  bool roundUp_ = false;
  bool complete_ = false;
  std::uint64_t magnitude_ = 0;
  int fractionDigits_ = 0;
  std::string plain_;  // the number's digits with '.' for the decimal separator
};

std::int64_t ParseScaled(std::string_view text, int scaleDigits) {
  return MoneyReader(text, scaleDigits).Result();
}

// The strict reading into a money type holding Raw: false, value untouched,
// for text that is not one amount within Raw's range.
template <typename Raw, typename Amount>
bool TryReadAmount(std::string_view text, int scaleDigits, Amount& value) {
  const MoneyReader reader(text, scaleDigits);
  if (!reader.Complete() || reader.Overflow()) return false;
  const std::int64_t result = reader.Result();
  // The reading is done in 64 bits and narrowed here. For a 32-bit Raw at scale 2, "21474836.48"
  // gives 2147483648, one above the maximum, and is refused.
  if (result < std::numeric_limits<Raw>::min() || result > std::numeric_limits<Raw>::max())
    return false;
  value = Amount(static_cast<Raw>(result));
  return true;
}

template <typename Int>
Int RoundToInt(Extended scaled) {
  // NaN fails both range comparisons below and would reach the integer cast, whose result is then
  // undefined.
  if (std::isnan(scaled)) return 0;
  const Extended rounded = std::round(scaled);  // half away from zero
  // Compares with >= because the largest 64-bit integer may round up when converted to a floating
  // type; a cast at that edge could be out of range. Infinities are caught here too.
  if (rounded >= static_cast<Extended>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  if (rounded <= static_cast<Extended>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  return static_cast<Int>(rounded);
}

std::int32_t ClampToInt32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string Currency2EStr(Extended amount, int decimals) {
  return FromFloat(amount, decimals, false);
}
// Value counts hundredths, so 1234 stands for 12.34. The Currency overload passes 4 because its
// Value counts ten-thousandths.
std::string Currency2EStr(TQEVCurrency amount, int decimals) {
  return FromScaled(amount.Value, 2, decimals, false);
}
std::string Currency2EStr(TQEVLongCurrency amount, int decimals) {
  return FromScaled(amount.Value, 2, decimals, false);
}
std::string Currency2EStr(Currency amount, int decimals) {
  return FromScaled(amount.Value, 4, decimals, false);
}
std::string Currency2CEStr(Extended amount, int decimals) {
  return FromFloat(amount, decimals, true);
}
std::string Currency2CEStr(TQEVCurrency amount, int decimals) {
  return FromScaled(amount.Value, 2, decimals, true);
}
std::string Currency2CEStr(TQEVLongCurrency amount, int decimals) {
  return FromScaled(amount.Value, 2, decimals, true);
}
std::string Currency2CEStr(Currency amount, int decimals) {
  return FromScaled(amount.Value, 4, decimals, true);
}

Currency Str2Currency(std::string_view text) {
  return Currency(ParseScaled(text, 4));
}
Currency Str2Currency(std::string_view text, bool& overflow) {
  const MoneyReader reader(text, 4);
  overflow = reader.Overflow();
  return Currency(reader.Result());
}
// Amount works from the digits in plain_, so the scale of 0 does not cut decimals. The reader's
// own integer overflow is not consulted; overflow here concerns Extended alone.
Extended Str2CurrencyFloat(std::string_view text, bool& overflow) {
  return MoneyReader(text, 0).Amount(overflow);
}
TQEVCurrency Str2QEVCurrency(std::string_view text) {
  // Clamped twice: the reader stops at the 64-bit range, then the result is narrowed to the
  // nearest 32-bit end.
  return TQEVCurrency(ClampToInt32(ParseScaled(text, 2)));
}
TQEVLongCurrency Str2QEVLongCurrency(std::string_view text) {
  return TQEVLongCurrency(ParseScaled(text, 2));
}

bool TryStr2Currency(std::string_view text, Currency& value) {
  return TryReadAmount<std::int64_t>(text, 4, value);
}
bool TryStr2QEVCurrency(std::string_view text, TQEVCurrency& value) {
  return TryReadAmount<std::int32_t>(text, 2, value);
}
bool TryStr2QEVLongCurrency(std::string_view text, TQEVLongCurrency& value) {
  return TryReadAmount<std::int64_t>(text, 2, value);
}

// Scales first and rounds afterwards: 0.125 becomes 12.5 and then 13 hundredths.
TQEVCurrency Float2QEVCurrency(Extended amount) {
  return TQEVCurrency(RoundToInt<std::int32_t>(amount * 100));
}
TQEVLongCurrency Float2QEVLongCurrency(Extended amount) {
  return TQEVLongCurrency(RoundToInt<std::int64_t>(amount * 100));
}
Currency Float2Currency(Extended amount) {
  return Currency(RoundToInt<std::int64_t>(amount * 10000));
}

// Converts before dividing, since an integer division would lose the cents: 1234 gives 12.34, not
// 12.
Extended Currency2Float(TQEVCurrency amount) {
  return static_cast<Extended>(amount.Value) / 100;
}
Extended Currency2Float(TQEVLongCurrency amount) {
  return static_cast<Extended>(amount.Value) / 100;
}
Extended Currency2Float(Currency amount) {
  return static_cast<Extended>(amount.Value) / 10000;
}

// Answers the symbol even when QEVUseCurrencySymbol is off and the formatters leave it out.
void GetCurrencySettings(std::string& currencyStr, TCurrencyFormatType& currencyFormat,
                         TNegativeFormatType& negativeFormat) {
  currencyStr = vcl::FormatSettings().CurrencyString;
  currencyFormat = QEVCurrencyFormatType;
  negativeFormat = QEVNegativeFormatType;
}

}  // namespace lyrcore
