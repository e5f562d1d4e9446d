// Lines, circles and arcs lying on top of each other: copying in place
// leaves them, and each copy is counted again in the totals.
//
// Two lines lie on top of each other when they are in the same layer, run
// in the same direction to within kDirectionTolerance, lie within
// kOverlapTolerance of each other, and share more than kOverlapTolerance of
// their length; two circular curves when they are in the same layer, their
// centres and radii agree to within kOverlapTolerance, and they share an arc
// longer than that. Lines whose ends only meet do not count, and neither do
// lines of different layers: a wall drawn on its grid line is two things
// that happen to meet, not a copy.
//
// Coordinates that Jw_cad copies or snaps to differ at most by the
// rounding of their digits (some 1e-12 of a drawing's size), while lines a
// user draws apart on purpose are at least a few hundredths of a millimetre
// apart on paper; the tolerances lie between the two, far from both.
//
// Finding them costs one sort of the lines by direction (linear in time),
// then sorting within the few groups of lines that share a direction: in
// all O(n log n).
#pragma once

#include <cstdint>
#include <vector>

#include "TJGdata.h"

namespace tally {

// In drawing units: paper millimetres with "bz", real ones without.
inline constexpr double kOverlapTolerance = 1e-4;
// Radians between two directions.
inline constexpr double kDirectionTolerance = 1e-8;

struct OverlapFinding {
  JwwGaibu::Integer count = 0;  // entities lying at least partly on top of another
  // What the totals count more than once: the lengths of the entities less
  // the length they cover together, each multiplied by its group's scale.
  double length = 0;
};

// Gathers the counted lines, then finds those lying on top of each other.
class LineOverlaps {
 public:
  // One counted line, by its index in EntLine. Called for most entities of
  // a drawing, so it only notes the line: the directions are worked out at
  // the end, in one pass over the lines' records, where the divisions they
  // take follow one another instead of waiting each inside the tally.
  void Add(JwwGaibu::Integer index) {
    if (index == inOrder_ && others_.empty()) {
      ++inOrder_;
    } else {
      AddOutOfOrder(index);
    }
  }
  // Reads the lines added from JG.EntLine; empties the gathered list.
  OverlapFinding Find(const JwwGaibu::TJGdata& JG);

 private:
  void AddOutOfOrder(JwwGaibu::Integer index);

  // The lines added are 0 to inOrder_ - 1, as a store read from a file
  // lists them; otherwise (a store built by program) others_ holds them all.
  JwwGaibu::Integer inOrder_ = 0;
  std::vector<JwwGaibu::Integer> others_;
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
