#include "TableSheet.h"

namespace layout {

TextTable PageTable(const LaidOutPage& page) {
  TextTable table;
  for (std::size_t r = 0; r < page.rows.size(); ++r) {
    const std::vector<LaidCell>& cells = page.rows[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const int row = static_cast<int>(r), col = static_cast<int>(c);
      table.Set(row, col, cells[c].text);
      if (cells[c].right) table.SetRightAligned(row, col);
    }
  }
  return table;
}

TextTable PageTable(const PageSources& sources, int pageIndex) {
  return PageTable(LayOutPage(sources, pageIndex));
}

}  // namespace layout
