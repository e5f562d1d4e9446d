// The breakdown's rows as the page shows them, to compare with a list of
// expected texts.
#pragma once

#include <vector>

#include "Breakdown.h"

namespace tally::testing {

inline std::vector<BreakdownRow::Cells> CellsOf(const std::vector<BreakdownRow>& rows) {
  std::vector<BreakdownRow::Cells> cells;
  for (const BreakdownRow& row : rows) cells.push_back(row.cells);
  return cells;
}

}  // namespace tally::testing
