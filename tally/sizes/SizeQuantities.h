// Page 9's quantities by size ("口径別数量"): per page-8 row, the length of
// its pipe and its fittings, each by size, from the sizes FlowSizes gives.
//
// The items of a row, in this order, each by size, smallest first and
// 口径不明 last, only those that occur:
//   管          the length of the row's lines and arcs, as given (in the
//               run's unit)
//   エルボ90°, エルボ45°, 曲がり他
//               a bend, by the sizes on its two sides: one size, or a
//               reducing bend larger × smaller (25×20A)
//   円弧        an arc, by its own size
//   チーズ      a tee: the straight run's size × the branch's (25×20A; one
//               size: 20A); a run of two sizes, run × run × branch with the
//               larger run first (25×20×15A); with no straight run, the
//               largest size × the next (of the sizes that differ)
//   クロス, 多分岐
//               a cross, a junction: the sizes that differ, largest first
//   レジューサ  a straight joint between two sizes, larger × smaller; a
//               straight joint of one size or with an unsized side counts
//               nothing, as page 8 counts nothing there
//   接続, 端    a connection, a free end, by its item's size
// The fittings are counted in 個. A fitting with a branch of no size is
// 口径不明. So for every row the counts of a kind add up to page 8's count
// of that kind (its 90°, 45° and other bends, arcs, tees, crosses,
// junctions, connections and ends), and the 管 to the row's length.
//
// 口径 names the sizes as PipeSize's caliber does, several joined by ×
// with one A at the end when each of them is written with A (25×20A),
// each as written otherwise (50×40, φ25×φ20). 管種 is the material of the
// sizes named; when they differ (an adapter between two kinds of pipe),
// the materials that differ in the order of the sizes, joined by × like
// the sizes (SGP×VP). A size written <n>A or φ<n> names no material and
// adds none.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RunSizes.h"
#include "SizeLabel.h"

namespace tally {

struct SizeRecord {
  std::u16string item;      // 品名
  std::u16string material;  // 管種
  std::u16string caliber;   // 口径: 口径不明 when unknown
  double quantity = 0;      // 数量
  std::u16string unit;      // 単位

  friend bool operator==(const SizeRecord&, const SizeRecord&) = default;
};

// The records of one row, in the page's order. sizes names the size
// numbers of the graph; flowed is FlowSizes(g). Throws
// std::invalid_argument on a graph CheckRunGraph refuses, or when flowed
// does not give each item kNoSize or a number of sizes.
std::vector<SizeRecord> RowSizeRecords(std::span<const PipeSize> sizes, const RunGraph& g,
                                       std::span<const SizeId> flowed,
                                       std::u16string_view lengthUnit);

struct SizedRow {
  std::size_t row = 0;  // its place among the rows given
  std::vector<SizeRecord> records;
};

struct SizeQuantities {
  std::vector<SizedRow> rows;  // the rows with a sized line or arc, in their order
  double pipeTotal = 0;        // 合計: the 管 of those rows
};

// Every row's sizes flowed and its records made. A row where no line or
// arc has a size is left out (its lengths are all on page 8). Throws
// std::invalid_argument on a graph CheckRunGraph refuses.
SizeQuantities CountSizeQuantities(std::span<const PipeSize> sizes, std::span<const RunGraph> rows,
                                   std::u16string_view lengthUnit);

}  // namespace tally
