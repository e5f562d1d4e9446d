// Lines, circles and arcs lying on top of each other: copying in place
// leaves them, and each copy is counted again in the totals.
//
// Two lines lie on top of each other when they are in the same layer, run
// in one direction (their DirectionKeys at most kDirectionLinkSteps apart:
// always when their angles differ by up to 2.5e-8 rad along the axes and
// 5.0e-8 rad on the diagonals, never by more than 3.4e-8 and 6.7e-8 rad),
// their middles lie within kOverlapTolerance of each other across that
// direction, and they share more than kOverlapTolerance of their length;
// two circular curves when they are in the same layer, their centres' x,
// their centres' y and their radii each agree to within kOverlapTolerance,
// and they share an arc longer than that. Each of these is a chain: a line
// or curve lying between two others within the tolerance of each brings
// them together, so two lines 0.00018 apart both count when a third lies
// 0.00009 from each. Lines whose ends only meet do not count, and neither
// do lines of different layers: a wall drawn on its grid line is two
// things that happen to meet, not a copy.
//
// Coordinates that Jw_cad copies or snaps to differ at most by the
// rounding of their digits (some 1e-12 of a drawing's size), while lines a
// user draws apart on purpose are at least a few hundredths of a millimetre
// apart on paper; the tolerances lie between the two, far from both.
//
// Finding them costs, for the lines, a bucket per range of directions
// filled during the tally, a count in each that leaves out every line with
// no near direction (most lines of a drawing), and sorts of the rest by
// direction and then by position: O(n log n) at most. For the circles and
// arcs, one linear-time sort by centre and sorts of the few that share one.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "PlaceMarks.h"
#include "RadixSort.h"
#include "TJGdata.h"

namespace tally {

// In drawing units: paper millimetres with "bz", real ones without.
inline constexpr double kOverlapTolerance = 1e-4;
// The least change of dy / (|dx| + |dy|) between two directions that are
// always one, before the key's quantisation (kDirectionLinkSteps).
inline constexpr double kDirectionTolerance = 1e-8;

struct OverlapFinding {
  JwwGaibu::Integer count = 0;  // entities lying at least partly on top of another
  // What the totals count more than once: the lengths of the entities less
  // the length they cover together, each multiplied by its group's scale.
  double length = 0;
  // The middle of each stretch covered more than once, in the file's
  // coordinates, in the order found; their kinds are left to the caller.
  PlaceMarks stretches;
};

// Gathers the counted lines, then finds those lying on top of each other.
class LineOverlaps {
 public:
  void Reserve(std::size_t lines) { keys_.Reserve(lines); }
  // One counted line, by its index in EntLine. Called for most entities of
  // a drawing, so kept short and in line.
  void Add(JwwGaibu::Integer index, const JwwGaibu::TJwwEntLine& line) {
    const std::uint32_t key = DirectionKey(line);
    if (key != 0 && index >= 0) {
      keys_.Add(std::uint64_t{key} << 32 | static_cast<std::uint32_t>(index));
    }
  }
  // Reads the lines added from JG.EntLine; empties the gathered list.
  OverlapFinding Find(const JwwGaibu::TJGdata& JG);

  // A line's layer group (top 4 bits) and direction, as a number that grows
  // with its angle: for a direction (dx, dy) with dx >= 0,
  // dy / (|dx| + |dy|) runs from -1 (straight down) to 1 (straight up) and
  // changes by as much as the angle does along the axes and by half as
  // much on the diagonals. Shifted by 1 and quantised to 28 bits over
  // [0, 2.25): one step is 8.4e-9. 0 for a line too short to share any length
  // (or not a number), or outside the layers.
  static std::uint32_t DirectionKey(const JwwGaibu::TJwwEntLine& line) {
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const double size = std::fabs(dx) + std::fabs(dy);
    if (!(size > kOverlapTolerance && size <= std::numeric_limits<double>::max())) return 0;
    // Layer group and layer both within 0 to 15.
    if (static_cast<std::uint32_t>(line.att.LGrp | line.att.Lay) > 15) return 0;
    // The sign multiplied in rather than chosen by a branch, which would be
    // a coin toss for the processor. Straight down (-1) and straight up (1)
    // both end up at 2 below.
    double p = dy * std::copysign(1.0, dx) / size;
    // Just short of straight down is just past straight up.
    p += p < -1 + kDirectionTolerance ? 3.0 : 1.0;
    // At least 1 (p is at least 1e-8 here), so never 0.
    const auto step = static_cast<std::int64_t>(p * kStepsPerDirection);
    return static_cast<std::uint32_t>(line.att.LGrp) << 28 | static_cast<std::uint32_t>(step);
  }
  static constexpr double kStepsPerDirection = 268435456.0 / 2.25;
  // Keys this many steps apart or fewer are one direction: the tolerance
  // and two steps for the quantisation of both keys.
  static constexpr std::uint64_t kDirectionLinkSteps =
      static_cast<std::uint64_t>(kDirectionTolerance * kStepsPerDirection) + 2;

 private:
  // Per line: its key (upper 32 bits) and its index (lower).
  BucketedKeys keys_;
};

// Gathers the counted circles and circular arcs, then finds those lying on
// top of each other.
class CurveOverlaps {
 public:
  void Reserve(std::size_t curves) { entries_.reserve(curves); }
  // One counted circle, by its index in EntCirc, or circular arc, by its
  // index in EntArc.
  void AddCircle(JwwGaibu::Integer index, const JwwGaibu::TJwwEntCircle& circle);
  void AddArc(JwwGaibu::Integer index, const JwwGaibu::TJwwEntArc& arc);
  // Reads the curves added from the store; empties the gathered list.
  OverlapFinding Find(const JwwGaibu::TJGdata& JG);

  static constexpr std::uint32_t kArcRef = 0x80000000u;  // set: an index in EntArc

 private:
  void Add(const JwwGaibu::TJwwEntAttr& att, double cx, double cy, double r, std::uint32_t ref);
  struct Entry {
    double cx;            // the first coordinate they are ordered by
    std::uint32_t ref;    // index in EntCirc, or in EntArc with kArcRef
    std::uint32_t sheet;  // layer group * 16 + layer
  };
  std::vector<Entry> entries_;
};

}  // namespace tally
