// How much of a turn an arc or a circumference solid covers, and whether it
// is circular. The tally, the lengths of ellipses and the search for arcs
// lying on top of each other all read a curve through these rules.
#pragma once

namespace tally {

// A full turn of a circumference solid, as the double the drawing data uses.
inline constexpr double kFullTurnRad = 6.283185307179586;

// Flattening within 1e-8 of 1: a circle or circular arc. Anything else is
// an ellipse, which the totals leave out.
bool IsCircular(double he) noexcept;

// The sweep in degrees, in (0, 360], of an arc from sa to ea (degrees):
// counter-clockwise from sa, a closed arc (within 1e-8 degrees) being a
// full turn.
double ArcSweepDegrees(double sa, double ea) noexcept;

// The sweep in radians of a circumference solid with swept angle da: its
// size, a full turn when it is within 1e-10 of none or of a full turn.
double SolidSweepRadians(double da) noexcept;

}  // namespace tally
