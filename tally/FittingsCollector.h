// Fills Fittings during the tally's pass over the entities: the tally tells
// it of every line and arc it counts, and at the end it works out the
// nodes and runs of every row.
//
// The work is done per row and per layer, on a grid of the row's ends
// whose cells hold about one end each: ends are compared only with the
// ends of the cells around them, and a line only with the ends of the
// cells it runs through, so a point where many lines meet costs no more
// than their ends and a long chain no more than its lines.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "Fittings.h"
#include "RunFormat.h"
#include "TJGdata.h"

namespace tally {

class FittingsCollector {
 public:
  FittingsCollector(const JwwGaibu::TJGdata& JG, const RunFormat& format) : JG_(JG) {
    out_.format = format;
  }

  // An entity the tally counted, with its length as added to the totals;
  // only lines and circular arcs are taken.
  void Counted(const JwwGaibu::TJwwEntNo& entry, const JwwGaibu::TJwwEntAttr& att, double length);

  // Works out every row and writes the result, and the counted nodes into
  // marks. Between rows, every kItemsBetweenAsks lines and arcs or so, it
  // asks goOn (when given) whether to go on; told no, it stops and writes
  // only the rows worked out by then, and returns false.
  static constexpr std::size_t kItemsBetweenAsks = 1000;
  bool Finish(Fittings& out, PlaceMarks& marks, const std::function<bool()>& goOn = {});

  struct Segment {
    double x1, y1, x2, y2;
  };
  // A circular arc counter-clockwise from angle a0 to a1 (radians, the
  // tilt included) over the given sweep.
  struct ArcPiece {
    double cx, cy, r, a0, a1, sweep;
  };
  struct Row {
    std::uint32_t key = 0;  // the page's order
    FittingRow result;
    // The row's lines and arcs by their number in the store, which holds
    // their geometry: a copy here would weigh as much as the lines
    // themselves.
    std::vector<std::uint32_t> lines;
    std::vector<std::uint32_t> arcs;
  };

 private:
  Row& RowFor(const JwwGaibu::TJwwEntAttr& att);

  const JwwGaibu::TJGdata& JG_;
  Fittings out_;
  std::vector<Row> rows_;
  std::unordered_map<std::uint32_t, std::uint32_t> rowOfKey_;
  std::uint32_t lastKey_ = UINT32_MAX;
  std::uint32_t lastRow_ = 0;
};

}  // namespace tally
