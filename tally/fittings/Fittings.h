// Runs and fittings (page 8, "経路・継手"): per combination of layer group,
// layer, line colour and line type, the length of its lines and arcs, how
// many separate runs they make, and the fittings their meeting points call
// for: free ends, connections to another system, bends, tees, crosses and
// junctions. The tally fills it in the same pass as the totals when it is
// given one (CalcTotals' last argument), and puts the counted nodes into
// ResultPages::SG7Marks: one per node at a finite place, at the node (one
// of its ends), its kind a NodeKind, row by row. PutFittingsPage() lays
// the rows out into the page's grid, ResultPages::SG7.
//
// The rules, all within one row (one combination of attributes):
// - Taken are the lines and the circular arcs (not full circles).
// - Ends meet when they lie within kMeetTolerance of each other (in the
//   file's coordinates, paper mm with "bz"), one through the next. An end
//   within kMeetTolerance of another line, farther than that from its
//   ends, meets it there: the line passes through as two branches. A point
//   where ends meet or a line passes is a node; its degree is the number
//   of branches.
// - Degree 1: a free end, or a connection when it lies within
//   kMeetTolerance of a line or arc of another row of the same layer.
//   Degree 2: a bend when the direction turns by kStraightDegrees or more
//   (an arc's direction at its end is its tangent), counted as 90° or 45°
//   within kBendWindowDegrees of them, otherwise as another bend. Degree 3
//   a tee, 4 a cross, 5 or more a junction.
// - A run is a set of lines and arcs joined through nodes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "PlaceMarks.h"
#include "ResultPages.h"
#include "RunFormat.h"
#include "TJGdata.h"

namespace tally {

inline constexpr double kMeetTolerance = 0.0001;
inline constexpr double kStraightDegrees = 1;
inline constexpr double kBendWindowDegrees = 1;

// What a counted node is; the order of the page's mark names.
enum class NodeKind { End, Connection, Bend90, Bend45, BendOther, Tee, Cross, Junction };
static_assert(kSG7MarkNames.size() == static_cast<std::size_t>(NodeKind::Junction) + 1);

struct FittingCounts {
  JwwGaibu::Integer runs = 0;
  std::array<JwwGaibu::Integer, kSG7MarkNames.size()> nodes{};  // by NodeKind
  JwwGaibu::Integer arcs = 0;
  JwwGaibu::Integer& operator[](NodeKind k) { return nodes[static_cast<std::size_t>(k)]; }
  JwwGaibu::Integer operator[](NodeKind k) const { return nodes[static_cast<std::size_t>(k)]; }
  friend bool operator==(const FittingCounts&, const FittingCounts&) = default;
};

struct FittingRow {
  JwwGaibu::Integer group = 0;
  JwwGaibu::Integer layer = 0;
  int colourRow = 0;  // its row on the colour page (SG3), which gives the label
  int ltypeRow = 0;   // its row on the line type page (SG4)
  double length = 0;  // in the run's unit, added as the totals add
  FittingCounts counts;
};

struct Fittings {
  RunFormat format;              // the run's, for laying the page out
  std::vector<FittingRow> rows;  // by layer group, layer, colour row, line type row
};

// The page's grid: the heading row, a row per FittingRow and the row 合計
// with the sums. The labels of layer, colour and line type are those of
// pages 2, 4 and 5 (read from their grids in pages), the names those of the
// drawing's layer-state block (TJGdata::LayName, by group * 16 + layer).
void PutFittingsPage(const Fittings& f, const std::vector<std::u16string>& layerNames,
                     ResultPages& pages);

}  // namespace tally
