// One layer's rows of page 8 worked out together, since a row connects
// only to the rows of its own layer: all the layer's ends go into one
// PointGrid, the ends of a row that meet are joined, each line and arc
// walks once along the grid for the ends it passes and the ends it
// connects, and the nodes are counted row by row.
//
// The layer's items are numbered row by row, each row's lines before its
// arcs; item i has the ends 2i and 2i + 1. Everything is kept from layer
// to layer, so that a layer of a few lines allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "Fittings.h"
#include "KindRef.h"
#include "NearTests.h"
#include "PlaceMarks.h"
#include "PointGrid.h"
#include "TJGdata.h"
#include "UnionFind.h"

namespace tally::fittings {

class LayerWork {
 public:
  // The rows' lines and arcs by their numbers in the store.
  struct RowRefs {
    std::span<const std::uint32_t> lines, arcs;
  };

  // Works out the layer's rows into results (their counts and runs) and,
  // when given marks, their nodes into it, row by row; false, with nothing
  // written, when goOn (asked before each line and arc) says to stop.
  bool Run(const JwwGaibu::TJGdata& JG, std::span<const RowRefs> refs,
           std::span<FittingRow> results, PlaceMarks* marks, const std::function<bool()>& goOn);

 private:
  // A line's or an arc's geometry, read from the store each time it is
  // needed rather than kept beside it.
  Segment SegmentOf(KindRef g) const;
  ArcPiece ArcOf(KindRef g) const;
  GridPoint EndAt(std::uint32_t end) const;

  void Fill(std::span<const RowRefs> refs);
  std::uint32_t RowOfEnd(std::uint32_t end) const { return itemRow_[end / 2]; }
  void FileEnds();
  bool Walk(const std::function<bool()>& goOn);
  void WalkArc(const ArcPiece& a, std::uint32_t row);
  void Passes(std::uint32_t item, std::uint32_t end);
  GridPoint Outgoing(std::uint32_t end) const;
  void Count(std::span<FittingRow> results, PlaceMarks* marks);

  const JwwGaibu::TJGdata* JG_ = nullptr;
  std::vector<std::uint32_t> itemRow_;   // per item: its row
  std::vector<KindRef> itemGeometry_;    // per item: its line or arc in the store
  std::vector<std::uint32_t> rowItems_;  // per row and one more: its first item
  PointGrid grid_;
  std::vector<std::uint32_t> placeRow_;  // per filed end: its row
  std::vector<std::uint8_t> connected_;  // per end: it lies on a line or arc of another row
  // Per node, by its first end: the item that last passed through it,
  // plus one (0 for none).
  std::vector<std::uint32_t> lastPass_;
  std::vector<std::uint32_t> degree_, second_;
  UnionFind ends_, runs_;
};

}  // namespace tally::fittings
