#include "TableSheet.h"

namespace layout {

TextTable PageTable(const LaidOutPage& page) {
  TextTable table;
  for (int r = 0; r < static_cast<int>(page.rows.size()); ++r) {
    for (int c = 0; c < page.columns; ++c) {
      const LaidCell cell = *page.Cell(r, c);
      table.Set(r, c, cell.text);
      if (cell.right) table.SetRightAligned(r, c);
    }
  }
  return table;
}

TextTable PageTable(const PageSources& sources, int pageIndex) {
  return PageTable(LayOutPage(sources, pageIndex));
}

}  // namespace layout
