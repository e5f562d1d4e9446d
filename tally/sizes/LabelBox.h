// The rectangle a text occupies in the drawing, which a label's distance
// to a line is measured from.
#pragma once

#include <optional>

#include "TJGdata.h"

namespace tally {

struct Point {
  double x = 0, y = 0;
};

// A rectangle in the drawing: from its corner at origin, length along the
// unit vector along, height along the unit vector across (along turned a
// quarter counter-clockwise).
struct LabelBox {
  Point origin;
  Point along{1, 0};
  Point across{0, 1};
  double length = 0;
  double height = 0;
};

// The box of a text: its start point (the foot of its first character) as
// the corner, its direction, the length its characters take by Jw_cad's
// rule for its own width and spacing (JwwGaibu::TextWidth) and its own
// height, both times toFile, the size of a paper mm in the file's
// coordinates (1 with "bz", the layer group's scale without). None when
// the direction is no direction (both parts within 1e-10 of zero, as the
// writer refuses it), or when a size or coordinate is not finite or the
// height not above zero.
std::optional<LabelBox> LabelBoxOf(const JwwGaibu::TJwwEntText& text, double toFile);

}  // namespace tally
