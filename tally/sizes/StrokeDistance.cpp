/*
 * Measures strokes against a label's box by moving the stroke into the box's own frame, where the
 * box is an upright rectangle with a corner at the origin. There a contact test comes first and
 * gives distance 0; failing that, a few candidate points are compared and the nearest is kept.
 * Only the point found has to be turned back to drawing coordinates, since the change of frame
 * keeps lengths. Questions about a single point skip the frame and go straight to the segment or
 * arc helpers. The functions hold no state between calls.
 */
#include "StrokeDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ArcSweep.h"

namespace tally {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTurn = 2 * kPi;

Point operator+(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point operator-(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point operator*(double k, Point p) { return {k * p.x, k * p.y}; }
double Dot(Point p, Point q) { return p.x * q.x + p.y * q.y; }
double Length(Point p) { return std::hypot(p.x, p.y); }

Point AtAngle(Point centre, double r, double angle) {
  return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

// Takes an angle of any size or sign, since atan2 gives negative ones and NearestToBox shifts the
// start. With a start of 350° and a sweep of 20°, an angle of 5° gives -345°, then 15°, which lies
// in the sweep.
bool InSweep(const Stroke& s, double angle) {
  double d = std::fmod(angle - s.start, kTurn);
  if (d < 0) d += kTurn;
  // An angle a rounding step short of the start lies at the start too.
  return d <= s.sweep || d >= kTurn - 1e-12;
}

Nearest OnSegment(Point a, Point b, Point p) {
  const Point ab = b - a;
  const double len2 = Dot(ab, ab);
  // The clamp keeps the foot of the perpendicular between the ends. A segment of no length would
  // divide by zero, so it counts as its point a.
  const double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  const Point at = a + t * ab;
  return {Length(p - at), at};
}

Nearest OnArc(const Stroke& s, Point p) {
  const Point v = p - s.centre;
  const double len = Length(v);
  // The nearest point of the full circle lies on the ray from the centre through p. If the sweep
  // misses that ray, or p is the centre and has no ray, the nearer end answers, the start on a
  // tie.
  if (len > 0 && InSweep(s, std::atan2(v.y, v.x))) {
    const Point at = s.centre + (s.radius / len) * v;
    return {Length(p - at), at};
  }
  const std::array<Point, 2> ends = Ends(s);
  const double d0 = Length(p - ends[0]), d1 = Length(p - ends[1]);
  return d0 <= d1 ? Nearest{d0, ends[0]} : Nearest{d1, ends[1]};
}

void Keep(Nearest& best, Nearest candidate) {
  // On a tie the earlier candidate stays, so the order of the calls decides which point is
  // reported.
  if (candidate.distance < best.distance) best = candidate;
}

// The box's own frame: its corner at the origin, along as x, across as y.
struct Frame {
  // Held by reference, so the box must outlive the frame. In and Out undo each other only while
  // along and across are unit vectors square to each other.
  const LabelBox& box;
  Point In(Point p) const {
    const Point d = p - box.origin;
    return {Dot(d, box.along), Dot(d, box.across)};
  }
  Point Out(Point p) const { return box.origin + p.x * box.along + p.y * box.across; }
  double Angle() const { return std::atan2(box.along.y, box.along.x); }
};

bool Inside(Point p, double w, double h) { return p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h; }

std::array<Point, 4> Corners(double w, double h) { return {{{0, 0}, {w, 0}, {w, h}, {0, h}}}; }

// Where the segment from a to b first enters the rectangle [0, w] × [0, h],
// as its parameter, clipping it against each side in turn.
bool Clip(Point a, Point b, double w, double h, double& entry) {
  // Each side narrows the stretch t0 to t1 of the segment that may lie inside. From (-2, 1) to (2,
  // 1) with w = 4 and h = 2, the left side raises t0 to 0.5 and the right side's 1.5 leaves t1 at
  // 1, so the entry is at (0, 1).
  const Point d = b - a;
  double t0 = 0, t1 = 1;
  const double p[4] = {-d.x, d.x, -d.y, d.y};
  const double q[4] = {a.x, w - a.x, a.y, h - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      // The segment runs parallel to this side: it is either wholly beyond it or not limited by
      // it. A segment of no length passes here for all four sides, which makes this a plain inside
      // test.
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  entry = t0;
  return true;
}

Nearest SegmentToRect(Point a, Point b, double w, double h) {
  double entry = 0;
  if (Clip(a, b, w, h, entry)) return {0, a + entry * (b - a)};
  // Apart from each other, a segment and a rectangle are nearest at an end of the one or a corner
  // of the other, so these six candidates suffice.
  Nearest best{std::numeric_limits<double>::infinity(), a};
  for (const Point end : {a, b}) {
    const Point in{std::clamp(end.x, 0.0, w), std::clamp(end.y, 0.0, h)};
    Keep(best, {Length(end - in), end});
  }
  for (const Point corner : Corners(w, h)) Keep(best, OnSegment(a, b, corner));
  return best;
}

// A point where the segment from p to q meets the arc.
bool Meets(const Stroke& arc, Point p, Point q, Point& at) {
  const Point d = q - p, f = p - arc.centre;
  const double A = Dot(d, d), B = 2 * Dot(f, d), C = Dot(f, f) - arc.radius * arc.radius;
  if (A == 0) return false;
  const double disc = B * B - 4 * A * C;
  if (disc < 0) return false;
  const double root = std::sqrt(disc);
  // Both crossings with the circle are tried, as the first may fall outside the segment or in the
  // part the arc leaves open.
  for (const double t : {(-B - root) / (2 * A), (-B + root) / (2 * A)}) {
    if (t < 0 || t > 1) continue;
    const Point x = p + t * d;
    const Point v = x - arc.centre;
    if (InSweep(arc, std::atan2(v.y, v.x))) {
      at = x;
      return true;
    }
  }
  return false;
}

// The point of the arc nearest the segment from p to q, which it does not
// meet: at an end of one of them, or where the perpendicular from the
// centre to the segment's line crosses the arc.
Nearest ArcToSegment(const Stroke& arc, Point p, Point q) {
  Nearest best{std::numeric_limits<double>::infinity(), arc.centre};
  // The distance is measured to the segment, but the point kept is the arc's end, because the
  // result must lie on the stroke.
  for (const Point end : Ends(arc)) Keep(best, {OnSegment(p, q, end).distance, end});
  for (const Point end : {p, q}) Keep(best, OnArc(arc, end));
  const Point d = q - p;
  const double len2 = Dot(d, d);
  if (len2 > 0) {
    // Not clamped, unlike in OnSegment: a foot beyond the segment is no candidate, and the
    // segment's ends were compared above.
    const double t = Dot(arc.centre - p, d) / len2;
    if (t >= 0 && t <= 1) {
      const Point foot = p + t * d;
      const Point v = foot - arc.centre;
      const double len = Length(v);
      if (len > 0 && InSweep(arc, std::atan2(v.y, v.x))) {
        const Point at = arc.centre + (arc.radius / len) * v;
        Keep(best, {Length(foot - at), at});
      }
    }
  }
  return best;
}

Nearest ArcToRect(const Stroke& arc, double w, double h) {
  // Must come before the side tests: an arc wholly inside the box meets no side. Once both ends
  // are known to be outside, an arc touching the box has to cross its outline.
  for (const Point end : Ends(arc)) {
    if (Inside(end, w, h)) return {0, end};
  }
  const std::array<Point, 4> c = Corners(w, h);
  Point at;
  for (std::size_t i = 0; i < 4; ++i) {
    if (Meets(arc, c[i], c[(i + 1) % 4], at)) return {0, at};
  }
  Nearest best{std::numeric_limits<double>::infinity(), arc.centre};
  for (std::size_t i = 0; i < 4; ++i) Keep(best, ArcToSegment(arc, c[i], c[(i + 1) % 4]));
  return best;
}

}  // namespace

Stroke Stroke::Line(Point a, Point b) {
  Stroke s;
  s.a = a;
  s.b = b;
  return s;
}

Stroke Stroke::Arc(Point centre, double radius, double sa, double ea) {
  Stroke s;
  s.arc = true;
  s.centre = centre;
  s.radius = radius;
  s.start = sa * kPi / 180;
  s.sweep = ArcSweepDegrees(sa, ea) * kPi / 180;
  return s;
}

std::array<Point, 2> Ends(const Stroke& s) {
  if (!s.arc) return {s.a, s.b};
  return {AtAngle(s.centre, s.radius, s.start), AtAngle(s.centre, s.radius, s.start + s.sweep)};
}

Nearest NearestToBox(const Stroke& s, const LabelBox& box) {
  const Frame f{box};
  Nearest n;
  if (s.arc) {
    Stroke local = s;
    local.centre = f.In(s.centre);
    // Subtracting the angle suits a frame that is turned but not mirrored, so across must lie a
    // quarter turn counter-clockwise from along. The start may leave the range of one turn, which
    // InSweep allows.
    local.start = s.start - f.Angle();
    n = ArcToRect(local, box.length, box.height);
  } else {
    n = SegmentToRect(f.In(s.a), f.In(s.b), box.length, box.height);
  }
  n.at = f.Out(n.at);
  return n;
}

Nearest NearestToPoint(const Stroke& s, Point p) {
  return s.arc ? OnArc(s, p) : OnSegment(s.a, s.b, p);
}

double BoxDistance(const LabelBox& box, Point p) {
  const Point in = Frame{box}.In(p);
  // A point inside is its own clamped point and gives 0. The clamp needs a length and height that
  // are not negative.
  return Length(in - Point{std::clamp(in.x, 0.0, box.length), std::clamp(in.y, 0.0, box.height)});
}

double Alignment(const Stroke& s, Point at, Point direction) {
  // An arc's direction is its radius at that point turned by 90°, so the point should lie on the
  // arc. Its sign does not matter, as the result is taken as an absolute value.
  Point d = s.arc ? Point{-(at.y - s.centre.y), at.x - s.centre.x} : s.b - s.a;
  const double len = Length(d);
  if (!(len > 0)) return 0;
  return std::abs(Dot((1 / len) * d, direction));
}

Bounds BoundsOf(const Stroke& s) {
  const std::array<Point, 2> ends = Ends(s);
  Bounds b{std::min(ends[0].x, ends[1].x), std::min(ends[0].y, ends[1].y),
           std::max(ends[0].x, ends[1].x), std::max(ends[0].y, ends[1].y)};
  if (!s.arc) return b;
  // Between its ends an arc can reach furthest only at these four angles. One from 45° to 135° has
  // both ends at 0.71 of the radius above the centre, and the point at 90° raises the top to the
  // full radius.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * kPi / 2;
    if (!InSweep(s, angle)) continue;
    const Point p = AtAngle(s.centre, s.radius, angle);
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

Bounds BoundsOf(const LabelBox& box) {
  const Frame f{box};
  // Starts inside out, so the first corner replaces all four limits.
  Bounds b{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const Point c : Corners(box.length, box.height)) {
    const Point p = f.Out(c);
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

}  // namespace tally
