// Elliptic arc lengths against values worked out another way: published
// values of Carlson's integrals, the complete integral by the arithmetic-
// geometric mean, the circle's formula, and a quadrature of the length
// integral fine enough to stand as the reference.
#include "EllipticArc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QuadratureLength.h"

namespace tally {
namespace {

using testing::QuadratureLength;

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult NearRelative(double actual, double expected, double tolerance) {
  const double error = std::fabs(actual - expected) / std::fabs(expected);
  if (error <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is " << error << " away from " << expected;
}

// E(m) by the arithmetic-geometric mean: with a0 = 1, b0 = sqrt(1 - m),
// c0 = sqrt(m), E = K (1 - sum 2^(n-1) c_n^2) and K = pi / (2 a_N).
double AgmEllipticE(double m) {
  long double a = 1, b = std::sqrt(1.0L - m), c = std::sqrt(static_cast<long double>(m));
  long double weight = 0.5L, sum = weight * c * c;
  for (int n = 0; n < 40 && c > 1e-19L; ++n) {
    const long double an = (a + b) / 2, bn = std::sqrt(a * b);
    c = (a - b) / 2;
    a = an;
    b = bn;
    weight *= 2;
    sum += weight * c * c;
  }
  return static_cast<double>(std::numbers::pi_v<long double> / (2 * a) * (1 - sum));
}

TEST(EllipticArc, CarlsonIntegralsMatchPublishedValues) {
  // Carlson's own test values (Numerical Algorithms 10, 1995).
  EXPECT_TRUE(NearRelative(CarlsonRF(1, 2, 0), 1.3110287771461, 1e-13));
  EXPECT_TRUE(NearRelative(CarlsonRF(2, 3, 4), 0.58408284167715, 1e-13));
  EXPECT_TRUE(NearRelative(CarlsonRD(0, 2, 1), 1.7972103521034, 1e-13));
  EXPECT_TRUE(NearRelative(CarlsonRD(2, 3, 4), 0.16510527294261, 1e-13));
}

TEST(EllipticArc, CompleteIntegralMatchesTheArithmeticGeometricMean) {
  for (const double m : {0.0, 1e-6, 0.1, 0.5, 0.75, 0.9, 0.99, 0.999999}) {
    EXPECT_TRUE(NearRelative(EllipticE(m), AgmEllipticE(m), 1e-14)) << "m = " << m;
  }
  EXPECT_TRUE(NearRelative(EllipticE(0.5), 1.3506438810476755, 1e-15));  // tabulated
  EXPECT_EQ(EllipticE(1.0), 1.0);
  // The incomplete integral at a quarter turn is the complete one, and
  // whole half turns add two of them.
  EXPECT_TRUE(NearRelative(EllipticE(kPi / 2, 0.3), EllipticE(0.3), 1e-15));
  EXPECT_TRUE(NearRelative(EllipticE(2.5 * kPi, 0.3), 5 * EllipticE(0.3), 1e-15));
  EXPECT_TRUE(NearRelative(EllipticE(-0.7, 0.3), -EllipticE(0.7, 0.3), 1e-15));
}

TEST(EllipticArc, FullEllipsesAreFourTimesTheCompleteIntegral) {
  const double full = 2 * kPi;
  // Semi-axes 2 and 1: the well-known perimeter 9.68844822054767...
  EXPECT_TRUE(NearRelative(EllipseArcLength(2, 0.5, 0, full), 9.688448220547676, 1e-14));
  for (const double f : {0.05, 0.3, 0.5, 0.8, 0.999}) {
    const double r = 7.5;
    EXPECT_TRUE(
        NearRelative(EllipseArcLength(r, f, 1.234, full), 4 * r * AgmEllipticE(1 - f * f), 1e-14))
        << "f = " << f;
  }
  // Across the tilt longer than along it: the same ellipse as semi-axis
  // r f along and r across.
  EXPECT_TRUE(
      NearRelative(EllipseArcLength(1, 2, 0, full), EllipseArcLength(2, 0.5, 0, full), 1e-14));
  // Flattened to a segment of length 2r, travelled there and back.
  EXPECT_TRUE(NearRelative(EllipseArcLength(3, 0, 0, full), 12, 1e-14));
}

TEST(EllipticArc, QuarterArcsAreAQuarterOfTheWhole) {
  // The angles are parametric, so each quadrant from an axis is a quarter.
  for (const double f : {0.2, 0.6, 1.7}) {
    const double whole = EllipseArcLength(5, f, 0, 2 * kPi);
    for (int q = 0; q < 4; ++q) {
      EXPECT_TRUE(NearRelative(EllipseArcLength(5, f, q * kPi / 2, kPi / 2), whole / 4, 1e-14))
          << "f = " << f << ", quadrant " << q;
    }
  }
}

TEST(EllipticArc, FlatteningOneIsTheCircle) {
  for (const double sweep : {0.1, 1.0, kPi, 5.0, 2 * kPi}) {
    EXPECT_DOUBLE_EQ(EllipseArcLength(4, 1, 0.4, sweep), 4 * sweep);
  }
  // Close to 1 it goes over smoothly.
  EXPECT_TRUE(NearRelative(EllipseArcLength(4, 1 - 1e-12, 0.4, 2.0), 8, 1e-11));
}

TEST(EllipticArc, ArcsMatchQuadrature) {
  const struct {
    double f, t0, sweep;
  } cases[] = {
      {0.5, 0.3, 1.1},
      {0.5, 5.9, 0.8},  // across a full turn
      {0.05, 1.4, 0.4},
      {0.05, 1.5, 0.2},  // near the flat ends
      {0.3, -2.0, 4.5},
      {0.9, 3.0, 6.0},                 // more than a half turn
      {0.7, 1.5707963267948966, 1.0},  // from the end of the short axis
      {1.5, 0.2, 2.2},
      {3.0, 4.0, 1.9},    // longer across the tilt
      {0.25, 0.0, 1e-2},  // a sliver
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(NearRelative(EllipseArcLength(2.5, c.f, c.t0, c.sweep),
                             QuadratureLength(2.5, c.f, c.t0, c.sweep), 1e-12))
        << "f = " << c.f << ", from " << c.t0 << " over " << c.sweep;
  }
  // Shorter still, the length is the difference of two integrals of the
  // size of the radius, exact to their last digit: 1e-15 of the radius.
  for (const double sweep : {1e-4, 1e-7}) {
    EXPECT_NEAR(EllipseArcLength(2.5, 0.25, 0.0, sweep), QuadratureLength(2.5, 0.25, 0.0, sweep),
                2.5e-15);
  }
}

}  // namespace
}  // namespace tally
