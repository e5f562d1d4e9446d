// The length of an elliptic arc by quadrature, as a reference worked out
// independently of the elliptic integrals.
#pragma once

#include <cmath>

namespace tally::testing {

// r * integral of sqrt(sin^2 t + f^2 cos^2 t) over [t0, t0 + sweep], the
// angles parametric, by Gauss-Legendre with 10 nodes on each of 2000
// panels, in extended precision: the integrand is smooth, so this is exact
// to far below 1e-13 for flattenings down to a few hundredths.
inline double QuadratureLength(double r, double f, double t0, double sweep) {
  static constexpr long double kNodes[5] = {
      0.1488743389816312108848260011297200L, 0.4333953941292471907992659431657842L,
      0.6794095682990244062343273651148736L, 0.8650633666889845107320966884234930L,
      0.9739065285171717200779640120844521L};
  static constexpr long double kWeights[5] = {
      0.2955242247147528701738929946513383L, 0.2692667193099963550912269215694694L,
      0.2190863625159820439955349342281632L, 0.1494513491505805931457763396576973L,
      0.0666713443086881375935688098933318L};
  const long double f2 = static_cast<long double>(f) * f;
  const auto g = [&](long double t) {
    const long double s = std::sin(t), c = std::cos(t);
    return std::sqrt(s * s + f2 * c * c);
  };
  constexpr int kPanels = 2000;
  const long double h = static_cast<long double>(sweep) / kPanels;
  long double sum = 0;
  for (int p = 0; p < kPanels; ++p) {
    const long double mid = t0 + (p + 0.5L) * h;
    for (int k = 0; k < 5; ++k) {
      const long double d = kNodes[k] * h / 2;
      sum += kWeights[k] * (g(mid - d) + g(mid + d));
    }
  }
  return static_cast<double>(r * sum * h / 2);
}

}  // namespace tally::testing
