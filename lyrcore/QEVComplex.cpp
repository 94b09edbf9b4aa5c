#include "lyrcore/QEVComplex.h"

#include <cmath>
#include <complex>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVNumbers.h"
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
  return std::hypot(z.Real, z.Imaginary);
}

Extended ComplexAmp(const TQEVComplex& z) {
  return std::atan2(z.Imaginary, z.Real);
}

TQEVComplex Polar2Complex(Extended abs, Extended amp) {
  return {abs * std::cos(amp), abs * std::sin(amp)};
}

bool ComplexEqual(const TQEVComplex& a, const TQEVComplex& b) {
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
  return vcl::FormatSettings().DecimalSeparator == U',' ? ";" : ",";
}

std::string Complex2XYStr(const TQEVComplex& z, int decimals) {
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

}  // namespace lyrcore
