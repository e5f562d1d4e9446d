#include "TableSheet.h"

namespace layout {

void TableSheet::RightAlign(CellPos cell) { table_.SetRightAligned(cell.row - 1, cell.column - 1); }

void TableSheet::Write(CellPos cell, std::u16string_view text) {
  table_.Set(cell.row - 1, cell.column - 1, text);
}

TextTable PageTable(const PageSources& sources, int pageIndex) {
  TableSheet sheet;
  WritePage(sheet, sources, pageIndex, sheet.SelectionStart());
  return sheet.Table();
}

}  // namespace layout
