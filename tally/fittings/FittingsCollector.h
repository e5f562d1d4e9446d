// Fills Fittings from the lines and arcs the tally counted: it is told of
// each with its length as the tally added it, and at the end it works out
// the nodes and runs of every row.
//
// During the pass it keeps only each item's row and its number in the
// store. At the end it works layer by layer, since a row's connections are
// with the other rows of its layer: the ends of all the layer's rows go
// into one grid whose cells hold about one end each, ends are compared
// only with the ends of the cells around them, and each line and arc walks
// once through the cells along it, finding in one go the ends its own row
// passes through and the ends of other rows it connects. A point where
// many lines meet costs no more than their ends, a long chain no more than
// its lines.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Fittings.h"
#include "KindRef.h"
#include "RowIndex.h"
#include "RunFormat.h"
#include "TJGdata.h"

namespace tally {

class FittingsCollector {
 public:
  FittingsCollector(const JwwGaibu::TJGdata& JG, const RunFormat& format);

  // An entity the tally counted, with its length as added to the totals;
  // only lines and circular arcs are taken.
  void Counted(const JwwGaibu::TJwwEntNo& entry, const JwwGaibu::TJwwEntAttr& att, double length);

  // Works out every row and writes the result, and the counted nodes into
  // marks when given. Every kItemsBetweenAsks lines and arcs or so it asks
  // goOn (when given) whether to go on; told no, it stops and writes only
  // the layers worked out by then, and returns false.
  static constexpr std::size_t kItemsBetweenAsks = 1000;
  bool Finish(Fittings& out, PlaceMarks* marks, const std::function<bool()>& goOn = {});

 private:
  std::uint32_t RowFor(const JwwGaibu::TJwwEntAttr& att);

  struct Row {
    std::uint32_t key = 0;  // the page's order
    FittingRow result;
  };
  // A counted line or arc: its row, and its number in the store, which
  // holds its geometry.
  struct Item {
    std::uint32_t row;
    fittings::KindRef ref;
  };

  const JwwGaibu::TJGdata& JG_;
  RunFormat format_;
  std::vector<Row> rows_;
  std::vector<Item> items_;
  fittings::RowIndex index_;
};

}  // namespace tally
