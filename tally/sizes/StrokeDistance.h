// Lines and circular arcs as a label's distance to them is measured: the
// point of one nearest a label's box or a point, its direction there, and
// the rectangle it lies in.
#pragma once

#include <array>

#include "LabelBox.h"

namespace tally {

// A line, or a circular arc drawn counter-clockwise from its start angle.
struct Stroke {
  bool arc = false;
  Point a, b;         // a line's ends
  Point centre;       // an arc's centre, radius, start and sweep
  double radius = 0;  // (radians, the sweep in (0, 2π])
  double start = 0, sweep = 0;

  static Stroke Line(Point a, Point b);
  // sa and ea in degrees, as an arc record holds them.
  static Stroke Arc(Point centre, double radius, double sa, double ea);
};

// Both ends: a line's, an arc's at its start and at its end.
std::array<Point, 2> Ends(const Stroke& s);

struct Nearest {
  double distance = 0;
  Point at;  // the point of the stroke nearest; one of them when several are
};

// The point of a stroke nearest a box, the box taken as filled: distance 0
// when the stroke crosses or lies in it.
Nearest NearestToBox(const Stroke& s, const LabelBox& box);

// The point of a stroke nearest a point.
Nearest NearestToPoint(const Stroke& s, Point p);

// The distance of a point from a box, the box taken as filled.
double BoxDistance(const LabelBox& box, Point p);

// How nearly a stroke at one of its points runs along a unit direction:
// |cos| of the angle between them, 1 for parallel, 0 for square, and 0
// for a line of no length or an arc of no radius, which have no direction.
double Alignment(const Stroke& s, Point at, Point direction);

struct Bounds {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The smallest axis-parallel rectangle holding the stroke; of an arc,
// its ends and the points of its circle at 0°, 90°, 180° and 270° that
// it passes.
Bounds BoundsOf(const Stroke& s);

// The smallest axis-parallel rectangle holding the box.
Bounds BoundsOf(const LabelBox& box);

}  // namespace tally
