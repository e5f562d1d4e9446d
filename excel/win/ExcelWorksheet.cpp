#include "ExcelWorksheet.h"

namespace excel {

layout::CellPos ExcelWorksheet::SelectionStart() {
  const UniqueVariant selection = appIds_.Get(app_, L"Selection");
  const UniqueVariant first = selectionIds_.Get(selection, L"Cells", {UniqueVariant::Int32(1)});
  layout::CellPos start;
  start.row = cellIds_.Get(first, L"Row").ToInt32(L"Row");
  start.column = cellIds_.Get(first, L"Column").ToInt32(L"Column");
  return start;
}

void ExcelWorksheet::SetTextFormat(const std::u16string& topLeft,
                                   const std::u16string& bottomRight) {
  const UniqueVariant block = sheetIds_.Get(
      sheet_, L"Range", {UniqueVariant::Text(topLeft), UniqueVariant::Text(bottomRight)});
  blockIds_.Put(block, L"NumberFormatLocal", UniqueVariant::Text(std::wstring_view(L"@")));
}

UniqueVariant ExcelWorksheet::Cell(layout::CellPos cell) {
  return sheetIds_.Get(sheet_, L"Cells",
                       {UniqueVariant::Int32(cell.row), UniqueVariant::Int32(cell.column)});
}

void ExcelWorksheet::RightAlign(layout::CellPos cell) {
  cellIds_.Put(Cell(cell), L"HorizontalAlignment", UniqueVariant::Int16(kAlignRight));
}

void ExcelWorksheet::Write(layout::CellPos cell, std::u16string_view text) {
  cellIds_.Put(Cell(cell), L"Value", UniqueVariant::Text(text));
}

void ExcelWorksheet::WriteNumber(layout::CellPos cell, double value,
                                 const std::u16string& numberFormat) {
  const UniqueVariant target = Cell(cell);
  // The format first: a number put into a cell of the text format "@"
  // would stay a text.
  cellIds_.Put(target, L"NumberFormatLocal", UniqueVariant::Text(numberFormat));
  cellIds_.Put(target, L"Value", UniqueVariant::Double(value));
}

}  // namespace excel
