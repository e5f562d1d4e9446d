#include "EllipticArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tally {

namespace {

constexpr double kPi = std::numbers::pi;

// Each duplication step divides the distance of x, y and z from their mean
// by four; the loops stop once the truncated series that follows is exact
// to a double's precision (B. C. Carlson, Numerical computation of real or
// complex elliptic integrals, 1995): 4^-m Q < |A_m|, with Q the largest
// distance from the first mean times the tolerance factor below.
double MaxDistance(double a, double x, double y, double z) {
  return std::max({std::fabs(a - x), std::fabs(a - y), std::fabs(a - z)});
}

}  // namespace

namespace {

struct CarlsonPair {
  double rf, rd;
};

// R_F(x, y, z) and R_D(x, y, z) together: both take the same duplication
// steps, so the square roots are shared, and each is done once its own
// series is exact.
CarlsonPair CarlsonRFRD(double x, double y, double z) noexcept {
  // With these factors the first term each series drops is below 2^-53.
  static const double kTolRF = std::pow(3 * std::ldexp(1.0, -53), -1.0 / 6);
  static const double kTolRD = std::pow(std::ldexp(1.0, -53) / 4, -1.0 / 6);
  const double af0 = (x + y + z) / 3, ad0 = (x + y + 3 * z) / 5;
  const double qf = kTolRF * MaxDistance(af0, x, y, z);
  const double qd = kTolRD * MaxDistance(ad0, x, y, z);
  const double x0 = x, y0 = y;
  double af = af0, ad = ad0;
  double scale = 1;  // 4^-m
  double sum = 0;
  while ((scale * qf >= std::fabs(af) || scale * qd >= std::fabs(ad)) && scale > 0) {
    const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
    const double lambda = sx * sy + sx * sz + sy * sz;
    sum += scale / (sz * (z + lambda));
    x = (x + lambda) / 4;
    y = (y + lambda) / 4;
    z = (z + lambda) / 4;
    af = (af + lambda) / 4;
    ad = (ad + lambda) / 4;
    scale /= 4;
  }
  CarlsonPair r{};
  {
    const double X = (af0 - x0) * scale / af;
    const double Y = (af0 - y0) * scale / af;
    const double Z = -(X + Y);
    const double e2 = X * Y - Z * Z;
    const double e3 = X * Y * Z;
    r.rf = (1 - e2 / 10 + e3 / 14 + e2 * e2 / 24 - 3 * e2 * e3 / 44) / std::sqrt(af);
  }
  {
    const double X = (ad0 - x0) * scale / ad;
    const double Y = (ad0 - y0) * scale / ad;
    const double Z = -(X + Y) / 3;
    const double xy = X * Y, z2 = Z * Z;
    const double e2 = xy - 6 * z2;
    const double e3 = (3 * xy - 8 * z2) * Z;
    const double e4 = 3 * (xy - z2) * z2;
    const double e5 = xy * z2 * Z;
    const double series =
        1 - 3 * e2 / 14 + e3 / 6 + 9 * e2 * e2 / 88 - 3 * e4 / 22 - 9 * e2 * e3 / 52 + 3 * e5 / 26;
    r.rd = scale * series / (ad * std::sqrt(ad)) + 3 * sum;
  }
  return r;
}

}  // namespace

double CarlsonRF(double x, double y, double z) noexcept { return CarlsonRFRD(x, y, z).rf; }

double CarlsonRD(double x, double y, double z) noexcept { return CarlsonRFRD(x, y, z).rd; }

double EllipticE(double m) noexcept {
  // At m = 1 both integrals below diverge while E itself is 1.
  if (m >= 1) return 1;
  const CarlsonPair r = CarlsonRFRD(0, 1 - m, 1);
  return r.rf - m / 3 * r.rd;
}

namespace {

// E(r | m) for |r| <= pi/2.
double ReducedE(double r, double m) noexcept {
  if (std::fabs(r) >= kPi / 2) return std::copysign(EllipticE(m), r);
  const double s = std::sin(r), c = std::cos(r);
  const double s2 = s * s;
  const CarlsonPair p = CarlsonRFRD(c * c, 1 - m * s2, 1);
  return s * p.rf - m / 3 * s * s2 * p.rd;
}

// E(phi + k pi) = E(phi) + 2k E(m): phi as k and a rest within pi/2.
double Turns(double phi) noexcept { return std::round(phi / kPi); }

// E(b | m) - E(a | m), the complete integral worked out only when the two
// lie in different half turns.
double EllipticEBetween(double a, double b, double m) noexcept {
  const double ka = Turns(a), kb = Turns(b);
  const double between = ReducedE(b - kb * kPi, m) - ReducedE(a - ka * kPi, m);
  return ka == kb ? between : 2 * (kb - ka) * EllipticE(m) + between;
}

}  // namespace

double EllipticE(double phi, double m) noexcept { return EllipticEBetween(0, phi, m); }

double EllipseArcLength(double r, double f, double t0, double sweep) noexcept {
  r = std::fabs(r);
  f = std::fabs(f);
  if (f == 1) return r * sweep;
  if (f < 1) {
    // sqrt(sin^2 t + f^2 cos^2 t) = sqrt(1 - m sin^2(t - pi/2)), m = 1 - f^2.
    const double m = 1 - f * f;
    const double from = t0 - kPi / 2;
    return r * EllipticEBetween(from, from + sweep, m);
  }
  // Across the tilt is the longer axis: sqrt(...) = f sqrt(1 - m sin^2 t),
  // m = 1 - 1/f^2, so that m stays within [0, 1).
  const double m = 1 - 1 / (f * f);
  return r * f * EllipticEBetween(t0, t0 + sweep, m);
}

}  // namespace tally
