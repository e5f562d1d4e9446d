// Whether a point lies within kMeetTolerance of a segment or of a circular
// arc, in two steps: a quick test that rules out most of the points a walk
// along the grid meets, and the exact test for the few it lets through.
//
// The contract between the two: the quick test lets through every point
// the exact test accepts. Each quick test compares a quantity with a bound
// that the exact test's condition implies in exact arithmetic; the bound
// is widened by the slack named beside it to cover the rounding of both
// computations, so that no end that meets is ever lost to the quick test.
// Letting a few more through only costs an exact test.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "Fittings.h"
#include "PointGrid.h"

namespace tally::fittings {

inline constexpr double kTol = kMeetTolerance;
inline constexpr double kTol2 = kTol * kTol;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

// The relative widening of a squared bound of the quick tests: far above
// the few roundings (each about 1e-16 of the value) of the products on
// either side, far below anything that changes which ends meet.
inline constexpr double kQuickSlack = 1.0000001;

inline bool Near(double px, double py, double x, double y) {
  const double dx = px - x, dy = py - y;
  return dx * dx + dy * dy <= kTol2;
}

struct Segment {
  double x1, y1, x2, y2;
};

// A circular arc counter-clockwise from angle a0 to a1 (radians, the tilt
// included) over the given sweep.
struct ArcPiece {
  double cx, cy, r, a0, a1, sweep;
};

inline GridPoint ArcPoint(const ArcPiece& a, double angle) {
  return {a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle)};
}

inline bool IsFinite(const ArcPiece& a) {
  return std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.r) && std::isfinite(a.a0) &&
         std::isfinite(a.a1) && std::isfinite(a.sweep);
}

// Near a segment. The quick test is the point's distance from the
// segment's line, as a cross product without a division: a point within
// kTol of the segment is within kTol of its line, so |cross| <= kTol * len
// and cross^2 <= kTol^2 * len^2, times kQuickSlack.
class NearSegment {
 public:
  explicit NearSegment(const Segment& s)
      : s_(s),
        dx_(s.x2 - s.x1),
        dy_(s.y2 - s.y1),
        len2_(dx_ * dx_ + dy_ * dy_),
        limit_(kTol2 * len2_ * kQuickSlack) {}

  double Across(double x, double y) const { return (x - s_.x1) * dy_ - (y - s_.y1) * dx_; }

  // The first of the points k to e - 1 that passes the quick test, or e:
  // the loop a walk along the segment spends its time in, kept to values
  // in registers. (Four at a time in SSE2 registers made page 8 of a
  // varied drawing of 1,000,000 entities 4 % slower, paired runs.)
  std::size_t NextMaybeNear(const double* __restrict x, const double* __restrict y, std::size_t k,
                            std::size_t e) const {
    const double x1 = s_.x1, y1 = s_.y1, dx = dx_, dy = dy_, limit = limit_;
    for (; k < e; ++k) {
      const double across = (x[k] - x1) * dy - (y[k] - y1) * dx;
      if (across * across <= limit) break;
    }
    return k;
  }

  // The exact test: the distance from the nearest point of the segment.
  bool operator()(double x, double y) const {
    const double cross = Across(x, y);
    if (cross * cross > limit_) return false;
    const double px = x - s_.x1, py = y - s_.y1;
    double t = len2_ > 0 ? (px * dx_ + py * dy_) / len2_ : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = s_.x1 + t * dx_ - x, ey = s_.y1 + t * dy_ - y;
    return ex * ex + ey * ey <= kTol2;
  }

  // Near the segment but away from both its ends: on its interior.
  bool Inside(double x, double y) const {
    return (*this)(x, y) && !Near(x, y, s_.x1, s_.y1) && !Near(x, y, s_.x2, s_.y2);
  }

 private:
  Segment s_;
  double dx_, dy_, len2_, limit_;
};

// How far off the arc's circle, in the square of the distance d from the
// centre, a point may lie and pass the quick test. The exact test accepts
// |d - r| <= kTol, so |d^2 - r^2| = |d - r| (d + r) <= kTol (2r + kTol),
// widened by kQuickSlack; and d^2 - r^2 is a difference of two values of
// about r^2 each, which loses a few units of r^2's last place: four of
// them more. (The exact test's hypot rounds as finely.)
inline double CircleSlack(const ArcPiece& a) {
  const double r = std::fabs(a.r);
  constexpr double eps = std::numeric_limits<double>::epsilon();
  return kTol * (2 * r + kTol) * kQuickSlack + 4 * eps * (r + kTol) * (r + kTol);
}

// The first of the points k to e - 1 that may lie near the arc's circle,
// or e.
inline std::size_t NextMaybeOnCircle(const double* __restrict x, const double* __restrict y,
                                     std::size_t k, std::size_t e, const ArcPiece& a) {
  const double cx = a.cx, cy = a.cy, r2 = a.r * a.r, slack = CircleSlack(a);
  for (; k < e; ++k) {
    const double vx = x[k] - cx, vy = y[k] - cy;
    if (std::fabs(vx * vx + vy * vy - r2) <= slack) break;
  }
  return k;
}

// The exact test: within kTol of the circle and within the sweep, or
// within kTol of one of the arc's ends.
inline bool NearArc(double x, double y, const ArcPiece& a) {
  const double vx = x - a.cx, vy = y - a.cy;
  const double r = std::fabs(a.r);
  if (std::fabs(vx * vx + vy * vy - r * r) > CircleSlack(a)) return false;
  // With a negative radius the arc lies opposite the angles.
  double phi = std::atan2(vy, vx) - a.a0 + (a.r < 0 ? std::numbers::pi : 0.0);
  phi = std::fmod(phi, kTwoPi);
  if (phi < 0) phi += kTwoPi;
  if (phi <= a.sweep) return std::fabs(std::hypot(vx, vy) - r) <= kTol;
  const GridPoint s = ArcPoint(a, a.a0), e = ArcPoint(a, a.a1);
  return Near(x, y, s.x, s.y) || Near(x, y, e.x, e.y);
}

}  // namespace tally::fittings
