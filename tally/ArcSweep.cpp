#include "ArcSweep.h"

#include <cmath>

#include "MyFunc.h"

namespace tally {

using MyFunc::SameValueDigits;

bool IsCircular(double he) noexcept { return SameValueDigits(he, 1.0, 8); }

double ArcSweepDegrees(double sa, double ea) noexcept {
  const double e = MyFunc::NormalizeAngle(ea);
  const double a = MyFunc::NormalizeAngle(sa);
  double d = e - a;
  if (SameValueDigits(std::fabs(d), 0.0, 8) || SameValueDigits(std::fabs(d), 360.0, 8))
    return 360.0;
  if (d < 0) d += 360.0;
  return d;
}

double SolidSweepRadians(double da) noexcept {
  const double d = std::fabs(da);
  if (SameValueDigits(d, 0.0, 10) || SameValueDigits(d, kFullTurnRad, 10)) return kFullTurnRad;
  return d;
}

}  // namespace tally
