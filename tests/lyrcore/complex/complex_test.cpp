/*
 * Checks complex arithmetic, the magnitude and angle form, and the text forms of complex numbers.
 * Exact comparison is used where the parts are small integers, and a tolerance where roots or
 * trigonometry enter. The text test changes global formatting settings through the fixture, so the
 * order of its checks matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "lyrcore/Locales.h"
#include "lyrcore/QEVComplex.h"

namespace lyrcore {
namespace {

class Complex : public testing::LyrcoreTest {};

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

TEST_F(Complex, Arithmetic) {
  const TQEVComplex a{1, 2}, b{3, -4};
  EXPECT_TRUE(ComplexEqual(ComplexAdd(a, b), {4, -2}));
  EXPECT_TRUE(ComplexEqual(ComplexSubtract(a, b), {-2, 6}));
  EXPECT_TRUE(ComplexEqual(ComplexMultiply(a, b), {11, 2}));
  EXPECT_TRUE(ComplexEqual(ComplexDivide({11, 2}, b), a));
  EXPECT_TRUE(ComplexEqual(ComplexConjugate(a), {1, -2}));
  EXPECT_TRUE(ComplexEqual({0, 0}, {-0.0L, 0}));
  // Parts compare as numbers: -0.0 equals 0 above, while a NaN equals nothing, not even itself.
  EXPECT_FALSE(ComplexEqual({std::nan(""), 0}, {std::nan(""), 0}));
}

TEST_F(Complex, DivisionFollowsIEEE) {
  // Scaled: parts near the top of the range divide without overflow.
  const Extended huge = std::numeric_limits<Extended>::max() / 2;
  // Squaring a part of this size gives infinity, so dividing by the plain sum of squares would
  // lose the quotient 1.
  const TQEVComplex q = ComplexDivide({huge, huge}, {huge, huge});
  EXPECT_EQ(q.Real, 1);
  EXPECT_EQ(q.Imaginary, 0);
  const TQEVComplex byZero = ComplexDivide({1, -2}, {0, 0});
  EXPECT_EQ(byZero.Real, kInf);
  // Each part is divided by zero separately and keeps its own sign, so -2 gives minus infinity.
  EXPECT_EQ(byZero.Imaginary, -kInf);
  const TQEVComplex zeroByZero = ComplexDivide({0, 0}, {0, 0});
  EXPECT_TRUE(std::isnan(zeroByZero.Real) && std::isnan(zeroByZero.Imaginary));
  const TQEVComplex byInfinity = ComplexDivide({1, 2}, {kInf, 0});
  EXPECT_EQ(byInfinity.Real, 0);
  EXPECT_EQ(byInfinity.Imaginary, 0);
}

TEST_F(Complex, PolarForm) {
  const TQEVComplex z{3, -4};
  EXPECT_EQ(ComplexAbs(z), 5);
  EXPECT_EQ(ComplexAmp({-1, 0}), std::numbers::pi_v<Extended>);
  EXPECT_EQ(ComplexAmp({0, -1}), -std::numbers::pi_v<Extended> / 2);
  const Extended large = ComplexAbs({1e4000L, 1e4000L});  // no overflow on the way
  EXPECT_NEAR(static_cast<double>(large / 1e4000L), std::sqrt(2.0), 1e-15);
  const TQEVComplex back = Polar2Complex(ComplexAbs(z), ComplexAmp(z));
  EXPECT_NEAR(static_cast<double>(back.Real), 3, 1e-15);
  EXPECT_NEAR(static_cast<double>(back.Imaginary), -4, 1e-15);
}

TEST_F(Complex, Texts) {
  QEVBlankWhenZero = true;  // ignored by the complex texts
  QEVNumPosSign = true;
  EXPECT_EQ(Complex2PairStr({1.5L, -2}, 2), "(1.50,-2.00)");
  EXPECT_EQ(Complex2PairStr({0, 0}, 1), "(0.0,0.0)");
  // The sign of the imaginary part becomes the operator between the parts, and its magnitude
  // follows.
  EXPECT_EQ(Complex2XYStr({1.5L, -2}, 2), "1.50 - 2.00i");
  EXPECT_EQ(Complex2XYStr({-1, 0.25L}, 2), "-1.00 + 0.25i");
  // 2i has length 2 and angle pi/2, about 1.5708, shown as 1.571.
  EXPECT_EQ(Complex2PolarStr({0, 2}, 3), "(2.000,1.571)");
  testing::Apply(testing::SeparatorSets()[1]);  // German: decimal comma
  // With a decimal comma the parts are divided by a semicolon, so the two can still be told apart.
  EXPECT_EQ(Complex2PairStr({1.5L, -2}, 2), "(1,50;-2,00)");
}

}  // namespace
}  // namespace lyrcore
