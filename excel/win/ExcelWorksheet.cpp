#include "ExcelWorksheet.h"

#include "Automation.h"

namespace excel {

CellPos ExcelWorksheet::SelectionStart() {
  const UniqueVariant selection = Get(app_, L"Selection");
  const UniqueVariant first = Get(selection, L"Cells", {UniqueVariant::Int32(1)});
  CellPos start;
  start.row = Get(first, L"Row").ToInt32(L"Row");
  start.column = Get(first, L"Column").ToInt32(L"Column");
  return start;
}

void ExcelWorksheet::SetTextFormat(const std::u16string& topLeft,
                                   const std::u16string& bottomRight) {
  const UniqueVariant block =
      Get(sheet_, L"Range", {UniqueVariant::Text(topLeft), UniqueVariant::Text(bottomRight)});
  Put(block, L"NumberFormatLocal", UniqueVariant::Text(std::wstring_view(L"@")));
}

UniqueVariant ExcelWorksheet::Cell(CellPos cell) const {
  return Get(sheet_, L"Cells", {UniqueVariant::Int32(cell.row), UniqueVariant::Int32(cell.column)});
}

void ExcelWorksheet::RightAlign(CellPos cell) {
  Put(Cell(cell), L"HorizontalAlignment", UniqueVariant::Int16(kAlignRight));
}

void ExcelWorksheet::Write(CellPos cell, std::u16string_view text) {
  Put(Cell(cell), L"Value", UniqueVariant::Text(text));
}

}  // namespace excel
