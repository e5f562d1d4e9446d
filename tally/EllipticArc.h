// The exact length of an elliptic arc, as Jw_cad describes one: semi-axis r
// along the tilt and r * f across it, the angles parametric (the angle on
// the circle before it is flattened) and measured from the tilt, so that
// the point at angle t is (r cos t, r f sin t) in the tilt's frame. The
// length from t0 to t0 + sweep is
//
//   r * integral over [t0, t0 + sweep] of sqrt(sin^2 t + f^2 cos^2 t) dt,
//
// an incomplete elliptic integral of the second kind. It is worked out with
// Carlson's symmetric integrals R_F and R_D, whose duplication steps
// converge to the precision of a double, so no length is approximated by a
// polygon or a series of our choosing.
#pragma once

namespace tally {

// Carlson's R_F(x, y, z) and R_D(x, y, z) for x, y, z >= 0 with at most one
// of them 0 (for R_D, x and y not both 0 and z > 0).
double CarlsonRF(double x, double y, double z) noexcept;
double CarlsonRD(double x, double y, double z) noexcept;

// The complete integral of the second kind E(m) for the parameter
// m = k^2 <= 1: integral over [0, pi/2] of sqrt(1 - m sin^2 t) dt.
double EllipticE(double m) noexcept;

// The incomplete integral E(phi | m) = integral over [0, phi] of
// sqrt(1 - m sin^2 t) dt, for any phi (radians) and m <= 1.
double EllipticE(double phi, double m) noexcept;

// The length of the arc of the ellipse (r, f) from the parametric angle t0
// over sweep >= 0 (radians), counter-clockwise; f and r count by their
// size. With f = 1 it is r * sweep.
double EllipseArcLength(double r, double f, double t0, double sweep) noexcept;

}  // namespace tally
