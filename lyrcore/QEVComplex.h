// Complex numbers: arithmetic, polar form and texts.
// See lyrcore/README.md, "Complex numbers".
#pragma once

#include <string>
#include <string_view>

#include "lyrcore/QEVTypes.h"

namespace lyrcore {

// Real part, then imaginary part.
struct TQEVComplex {
  Extended Real = 0;
  Extended Imaginary = 0;
};

// The absolute value, std::hypot (no overflow for large parts).
Extended ComplexAbs(const TQEVComplex& z);
// The amplitude (argument) in radians, -pi..pi, std::atan2.
Extended ComplexAmp(const TQEVComplex& z);
// The complex value of an absolute value and an amplitude in radians.
TQEVComplex Polar2Complex(Extended abs, Extended amp);
// Both parts equal (so 0 equals -0, and a NaN part equals nothing).
bool ComplexEqual(const TQEVComplex& a, const TQEVComplex& b);

TQEVComplex ComplexAdd(const TQEVComplex& a, const TQEVComplex& b);
TQEVComplex ComplexSubtract(const TQEVComplex& a, const TQEVComplex& b);
TQEVComplex ComplexMultiply(const TQEVComplex& a, const TQEVComplex& b);
// Division as IEEE 754 and C's annex G have it: scaled, so that no finite
// quotient overflows on the way; a non-zero value divided by zero is
// infinite (each part an infinity signed by the dividend's part), 0 / 0 is
// NaN, a finite value divided by an infinite one is 0.
TQEVComplex ComplexDivide(const TQEVComplex& a, const TQEVComplex& b);
TQEVComplex ComplexConjugate(const TQEVComplex& z);

// Texts with decimals decimals (Float2EStr, ignoring QEVBlankWhenZero and
// QEVNumPosSign). The pair separator is "," or, where the decimal separator
// is a comma, ";".
// "1.50 - 2.00i"
std::string Complex2XYStr(const TQEVComplex& z, int decimals);
// "(1.50,-2.00)"
std::string Complex2PairStr(const TQEVComplex& z, int decimals);
// "(2.50,-0.93)": the absolute value and the amplitude in radians.
std::string Complex2PolarStr(const TQEVComplex& z, int decimals);
// The pair separator of the texts above under the current locale.
std::string ComplexPairSeparator();

// Reads the rectangular text "x + yi" (also "x - yi", "x", "yi", "-yi",
// blanks optional) or, when polar is false, the pair "(x,y)"; when polar
// is true the pair is "(abs,amp)". The parts are numbers in the locale's
// separators (exponents allowed). Any other text raises vcl::EConvertError.
TQEVComplex Str2Complex(std::string_view text, bool polar);

}  // namespace lyrcore
