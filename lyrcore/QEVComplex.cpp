/*
 * Complex arithmetic, and conversion to and from text in two forms: "x + yi" and a parenthesised
 * pair, Cartesian or polar. Writers send each number through PartText and the parser sends each
 * through Part. Both sides take the pair separator from ComplexPairSeparator, so a pair must be
 * read under the same decimal separator setting it was written with.
 */
#include "lyrcore/QEVComplex.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVNumbers.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/FormatSettings.h"

namespace lyrcore {

namespace {

std::complex<Extended> Std(const TQEVComplex& z) {
  return {z.Real, z.Imaginary};
}

TQEVComplex Qev(const std::complex<Extended>& z) {
  return {z.real(), z.imag()};
}

// A part's text, whatever the formatting switches say.
std::string PartText(Extended value, int decimals) {
  // A blank part would be refused by Part when read back, and a plus sign would follow the one
  // Complex2XYStr writes itself.
  TQEVSettingGuard blank(QEVBlankWhenZero, false);
  TQEVSettingGuard plus(QEVNumPosSign, false);
  return Float2EStr(value, decimals);
}

std::string PairText(Extended first, Extended second, int decimals) {
  return "(" + PartText(first, decimals) + ComplexPairSeparator() + PartText(second, decimals) +
         ")";
}

}  // namespace

Extended ComplexAbs(const TQEVComplex& z) {
  // hypot avoids the overflow that squaring large parts could cause.
  return std::hypot(z.Real, z.Imaginary);
}

Extended ComplexAmp(const TQEVComplex& z) {
  // In radians from -pi to pi.
  return std::atan2(z.Imaginary, z.Real);
}

TQEVComplex Polar2Complex(Extended abs, Extended amp) {
  return {abs * std::cos(amp), abs * std::sin(amp)};
}

bool ComplexEqual(const TQEVComplex& a, const TQEVComplex& b) {
  // Exact, without tolerance: 0 equals -0, and a NaN part makes a number unequal even to itself.
  return a.Real == b.Real && a.Imaginary == b.Imaginary;
}

TQEVComplex ComplexAdd(const TQEVComplex& a, const TQEVComplex& b) {
  return {a.Real + b.Real, a.Imaginary + b.Imaginary};
}

TQEVComplex ComplexSubtract(const TQEVComplex& a, const TQEVComplex& b) {
  return {a.Real - b.Real, a.Imaginary - b.Imaginary};
}

TQEVComplex ComplexMultiply(const TQEVComplex& a, const TQEVComplex& b) {
  return Qev(Std(a) * Std(b));
}

TQEVComplex ComplexDivide(const TQEVComplex& a, const TQEVComplex& b) {
  // The compiler's complex division is annex G's (scaled, with the
  // infinity and NaN recovery) unless fast-math flags are given.
  return Qev(Std(a) / Std(b));
}

TQEVComplex ComplexConjugate(const TQEVComplex& z) {
  return {z.Real, -z.Imaginary};
}

std::string ComplexPairSeparator() {
  // With a decimal comma, "(1,5,2)" would be ambiguous; "(1,5;2)" is not.
  return vcl::FormatSettings().DecimalSeparator == U',' ? ";" : ",";
}

std::string Complex2XYStr(const TQEVComplex& z, int decimals) {
  // signbit also catches -0, which "< 0" would miss. The sign goes into the operator, so the part
  // itself is written without it.
  const bool minus = std::signbit(z.Imaginary) && !std::isnan(z.Imaginary);
  return PartText(z.Real, decimals) + (minus ? " - " : " + ") +
         PartText(std::fabs(z.Imaginary), decimals) + "i";
}

std::string Complex2PairStr(const TQEVComplex& z, int decimals) {
  return PairText(z.Real, z.Imaginary, decimals);
}

std::string Complex2PolarStr(const TQEVComplex& z, int decimals) {
  return PairText(ComplexAbs(z), ComplexAmp(z), decimals);
}

namespace {

Extended Part(std::string_view text, std::string_view whole) {
  // whole serves only the error message, which quotes the full input rather than the failing part.
  if (numtext::TrimBlanks(text).empty() || !IsNumberText(text, true, true, false))
    throw vcl::EConvertError(rsInvalidComplex + std::string(whole));
  return Str2Float(text);
}

// The sign that starts the imaginary part of "x + yi": the last + or - that
// neither opens the text nor belongs to an exponent.
std::size_t ImaginarySign(std::string_view text) {
  // Stops at index 1, so an opening sign is never taken. In "3e-2-4" the minus at index 4 follows
  // a '2' and is returned; "2e-3" has none.
  for (std::size_t pos = text.size(); pos-- > 1;) {
    if (text[pos] != '+' && text[pos] != '-') continue;
    const char before = text[pos - 1];
    if (before != 'e' && before != 'E') return pos;
  }
  return std::string_view::npos;
}

}  // namespace

TQEVComplex Str2Complex(std::string_view text, bool polar) {
  const std::string_view trimmed = numtext::TrimBlanks(text);
  if (trimmed.size() >= 2 && trimmed.front() == '(' && trimmed.back() == ')') {
    const std::string_view inner = trimmed.substr(1, trimmed.size() - 2);
    const std::size_t comma = inner.find(ComplexPairSeparator());
    if (comma == std::string_view::npos)
      throw vcl::EConvertError(rsInvalidComplex + std::string(text));
    const Extended first = Part(inner.substr(0, comma), text);
    const Extended second = Part(inner.substr(comma + ComplexPairSeparator().size()), text);
    // polar matters only for pairs; "x + yi" is read as Cartesian either way.
    return polar ? Polar2Complex(first, second) : TQEVComplex{first, second};
  }
  if (trimmed.empty() || (trimmed.back() != 'i' && trimmed.back() != 'I'))
    return {Part(trimmed, text), 0};
  const std::string_view withoutI = trimmed.substr(0, trimmed.size() - 1);
  const std::size_t sign = ImaginarySign(withoutI);
  // The sign stays with the imaginary part: "3 - 4i" leaves "- 4", which becomes "-4" once the
  // spaces are gone. Without a separating sign, as in "-5i", everything is imaginary.
  std::string imaginary(sign == std::string_view::npos ? withoutI : withoutI.substr(sign));
  imaginary.erase(std::remove(imaginary.begin(), imaginary.end(), ' '), imaginary.end());
  // A bare unit counts as one: "i" gives 1 and "2 - i" gives -1.
  if (imaginary.empty() || imaginary == "+" || imaginary == "-") imaginary += "1";
  const Extended real = sign == std::string_view::npos ? 0 : Part(withoutI.substr(0, sign), text);
  return {real, Part(imaginary, text)};
}

}  // namespace lyrcore
