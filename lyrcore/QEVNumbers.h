// Integer and float texts in the locale's separators (vcl::FormatSettings).
//
// The formatters obey QEVBlankWhenZero (a value that shows as zero gives an
// empty text) and QEVNumPosSign (a positive value gets a leading +); a
// negative value always starts with -. The parsers are lenient, as they run
// on every keystroke: they never raise, read the number at the start of the
// text and ignore the rest (see lyrcore/README.md, "Numbers").
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "lyrcore/QEVTypes.h"

namespace lyrcore {

// Decimal text of an integer; Int2CEStr groups the digits by thousands.
std::string Int2EStr(std::int64_t value);
std::string Int2EStr(std::uint64_t value);
std::string Int2CEStr(std::int64_t value);
std::string Int2CEStr(std::uint64_t value);

// Every other integer type (int32_t, unsigned, std::size_t...) by its value.
template <typename T>
concept NarrowOrAliasedInteger = std::integral<T> && !std::same_as<T, bool> &&
                                 !std::same_as<T, std::int64_t> && !std::same_as<T, std::uint64_t>;
template <NarrowOrAliasedInteger T>
std::string Int2EStr(T value) {
  if constexpr (std::is_signed_v<T>)
    return Int2EStr(static_cast<std::int64_t>(value));
  else
    return Int2EStr(static_cast<std::uint64_t>(value));
}
template <NarrowOrAliasedInteger T>
std::string Int2CEStr(T value) {
  if constexpr (std::is_signed_v<T>)
    return Int2CEStr(static_cast<std::int64_t>(value));
  else
    return Int2CEStr(static_cast<std::uint64_t>(value));
}

// Text to integer: blanks, one sign, digits and thousand separators. An
// empty text or a lone sign gives 0; a value beyond the range gives the
// nearest end of it.
std::int64_t Str2Int64(std::string_view text);
// As Str2Int64, clamped to 0..65535.
std::uint16_t Str2Word(std::string_view text);

// base raised to exponent; a result beyond the int64 range gives its nearest end.
std::int64_t QEVIntPower(std::int64_t base, std::uint8_t exponent);
// -1, 0 or 1 by the sign of value (0 for NaN).
int QEVSign(Extended value);

// Values closer to zero than this count as zero for FloatIsZero.
inline constexpr Extended QEVFloatZeroTolerance = 1e-12L;
bool FloatIsZero(Extended value);

// Fixed-point text with exactly decimals decimals (rounded to nearest);
// Float2CEStr groups the whole part by thousands. Infinity and NaN give
// "INF", "-INF" and "NAN".
std::string Float2EStr(Extended value, int decimals);
std::string Float2CEStr(Extended value, int decimals);
// Scientific text, "1.2346E+03": decimals decimals in the mantissa (the
// nearest decimal of the binary value, so 20 decimals read back exactly),
// an exponent of at least two digits. Obeys QEVBlankWhenZero only.
std::string SciFloat2EStr(Extended value, int decimals);

// Text to Extended: blanks, one sign, digits with thousand separators in the
// whole part, the decimal separator, an exponent (e or E, optional sign) and
// a trailing %, which is ignored. Partial input reads as far as it goes
// ("", "-" and "." give 0, "1e" gives 1); "INF", "-INF" and "NAN" read back.
// Beyond the range gives the largest finite value with its sign; below the
// smallest, 0.
Extended Str2Float(std::string_view text);

// Whether text (blanks around allowed) is one whole number: a sign, digits
// with thousand separators, and as allowed a decimal part, an exponent and a
// trailing %. An empty text counts as one (zero). The strict check of edits
// before the lenient reading above.
bool IsNumberText(std::string_view text, bool decimals, bool exponent, bool percent);

// The bounds-error code of a value: 0 within lower..upper (inclusive), 1
// below lower, 2 above upper.
template <typename T>
std::uint8_t QEVBoundsCode(const T& value, const T& lower, const T& upper) {
  return value < lower ? 1 : upper < value ? 2 : 0;
}

}  // namespace lyrcore
