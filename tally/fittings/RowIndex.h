// The row of page 8 that a line or arc goes to, by its key (layer group,
// layer, colour row and line type row, in the page's order), found in a
// table by open addressing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TJGdata.h"

namespace tally::fittings {

class RowIndex {
 public:
  // The key of a row; keys in the page's order.
  static std::uint32_t KeyOf(JwwGaibu::Integer group, JwwGaibu::Integer layer, int colourRow,
                             int ltypeRow);

  // The row of key, made the next row when the key is new (added is then
  // set); the rows are numbered in the order their keys first came.
  std::uint32_t RowOf(std::uint32_t key, bool& added);
  std::size_t Size() const noexcept { return count_; }
  // The storage goes.
  void Clear();

 private:
  // The slot that holds key, or the free slot where it goes.
  std::size_t SlotOf(std::uint32_t key) const;

  // key + 1 in the upper half of a slot, the row in the lower, 0 for a
  // free slot.
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
  // Lines and arcs come in runs of one row: the last key asked for.
  std::uint32_t lastKey_ = UINT32_MAX;
  std::uint32_t lastRow_ = 0;
};

}  // namespace tally::fittings
