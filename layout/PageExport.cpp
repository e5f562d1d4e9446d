#include "PageExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "MyFunc.h"
#include "PageModel.h"

namespace layout {

namespace {

using MyFunc::StrFrom;
using MyFunc::StrLength;
using MyFunc::StrMid;
using MyFunc::StrPos;
using MyFunc::StrToIntEx;

constexpr std::array<std::u16string_view, 4> kTotalHeadings = {u"線", u"円・円弧", u"線形ソリッド",
                                                               u"円周ソリッド"};

// The total labels keep their number after this ending.
constexpr std::u16string_view kLengthEnding = u"長さ：";

// The block from (top, left) to (bottom, right) gets the text format.
void FormatBlock(Worksheet& sheet, CellPos topLeft, CellPos bottomRight) {
  sheet.SetTextFormat(CellAddress(topLeft), CellAddress(bottomRight));
}

std::u16string Text(std::u16string_view v) { return std::u16string(v); }

// A name from a table, or nothing when the index lies outside it.
const std::u16string* NameAt(std::span<const std::u16string> names, std::int32_t index,
                             std::int32_t last) {
  if (index < 0 || index > last || static_cast<std::size_t>(index) >= names.size()) {
    return nullptr;
  }
  return &names[static_cast<std::size_t>(index)];
}

// One hexadecimal digit of a label, read the same way the labels were made.
std::int32_t HexDigitAt(const std::u16string& label, std::int32_t pos) {
  std::u16string hex = u"$";
  hex.append(StrMid(label, pos, 1));
  return StrToIntEx(hex);
}

void WriteTotals(Worksheet& sheet, const tally::ResultPages& pages, CellPos s) {
  // Thirteen rows get the text format although four are written; the
  // block has always been that size and users may rely on it.
  FormatBlock(sheet, s, {s.row + 12, s.column + 1});
  for (std::int32_t i = 0; i < 4; ++i) {
    sheet.RightAlign({s.row + i, s.column + 1});
  }
  for (std::int32_t i = 0; i < 4; ++i) {
    sheet.Write({s.row + i, s.column}, kTotalHeadings[static_cast<std::size_t>(i)]);
  }
  for (std::int32_t k = 0; k < 4; ++k) {
    const std::u16string& caption = pages.Label(k + 1);
    const std::int32_t p = StrPos(Text(kLengthEnding), caption);
    if (p >= 0) {
      sheet.Write({s.row + k, s.column + 1}, StrFrom(caption, p + 3));
    }
  }
}

enum class NameKind { Layer, LayerGroup };

void WriteWithNames(Worksheet& sheet, const tally::Grid& grid, const PageSources& src,
                    NameKind kind, CellPos s) {
  const std::int32_t rows = grid.RowCount();
  const std::int32_t cols = grid.ColCount();
  FormatBlock(sheet, s, {s.row + rows - 1, s.column + cols});
  sheet.Write({s.row, s.column + 1}, u"名前");
  for (std::int32_t r = 1; r < rows; ++r) {
    const std::u16string label = Text(grid.Cell(r, 0));
    sheet.Write({s.row + r, s.column}, label);
    sheet.Write({s.row + r, s.column + 1}, u"");
    // Layer rows ("3-A") and layer group rows ("[3]") are the three-letter
    // labels; subtotals ("3－計") have three letters too but carry "計".
    if (StrLength(label) != 3 || StrPos(u"計", label) >= 0) {
      continue;
    }
    const std::u16string* name = nullptr;
    if (kind == NameKind::Layer) {
      name = NameAt(src.LayName, HexDigitAt(label, 0) * 16 + HexDigitAt(label, 2), 255);
    } else {
      name = NameAt(src.LGrpName, HexDigitAt(label, 1), 15);
    }
    if (name != nullptr) {
      sheet.Write({s.row + r, s.column + 1}, *name);
    }
  }
  // The length columns sit one sheet column right of their grid column,
  // behind the names.
  for (std::int32_t c = 1; c < cols; ++c) {
    for (std::int32_t r = 0; r < rows; ++r) {
      if (r > 0) {
        sheet.RightAlign({s.row + r, s.column + 1 + c});
      }
      sheet.Write({s.row + r, s.column + 1 + c}, grid.Cell(r, c));
    }
  }
}

void WritePlain(Worksheet& sheet, const tally::Grid& grid, CellPos s) {
  const std::int32_t rows = grid.RowCount();
  const std::int32_t cols = grid.ColCount();
  FormatBlock(sheet, s, {s.row + rows - 1, s.column + cols - 1});
  for (std::int32_t c = 0; c < cols; ++c) {
    for (std::int32_t r = 0; r < rows; ++r) {
      if (c > 0 && r > 0 && !grid.IsTextColumn(c)) {
        sheet.RightAlign({s.row + r, s.column + c});
      }
      sheet.Write({s.row + r, s.column + c}, grid.Cell(r, c));
    }
  }
}

// The width grid has 30,004 rows, nearly all empty: only the rows that hold
// a length go out, one below the other without gaps.
void WriteRowsWithData(Worksheet& sheet, const tally::Grid& grid, CellPos s) {
  const std::int32_t cols = grid.ColCount();
  const std::vector<std::int32_t> rows = WrittenRows(grid, tally::PageLayout::RowsWithData);
  const auto n = static_cast<std::int32_t>(rows.size());
  FormatBlock(sheet, s, {s.row + n - 1, s.column + cols - 1});
  std::int32_t k = 0;
  for (const std::int32_t r : rows) {
    for (std::int32_t c = 0; c < cols; ++c) {
      if (c > 0 && r > 0) {
        sheet.RightAlign({s.row + k, s.column + c});
      }
      sheet.Write({s.row + k, s.column + c}, grid.Cell(r, c));
    }
    ++k;
  }
}

}  // namespace

std::vector<std::int32_t> WrittenRows(const tally::Grid& grid, tally::PageLayout layout) {
  std::vector<std::int32_t> rows;
  for (std::int32_t r = 0; r < grid.RowCount(); ++r) {
    // The heading row goes out once it has its headings: a grid emptied
    // before the first tally has none.
    const bool written = layout != tally::PageLayout::RowsWithData ||
                         (r == 0 ? grid.RowHasData(r) : grid.RowHasLength(r));
    if (written) rows.push_back(r);
  }
  return rows;
}

std::u16string CellAddress(CellPos cell) {
  return MyFunc::ColumnName(cell.column) + MyFunc::IntToStrEx(cell.row);
}

void WritePage(Worksheet& sheet, const PageSources& sources, int pageIndex, CellPos start) {
  const tally::Page* page = tally::PageAt(pageIndex);
  if (page == nullptr) return;
  if (page->layout == tally::PageLayout::Totals) {
    WriteTotals(sheet, sources.pages, start);
    return;
  }
  const tally::Grid& grid = sources.pages.*(page->grid);
  switch (page->layout) {
    case tally::PageLayout::WithLayerNames:
      WriteWithNames(sheet, grid, sources, NameKind::Layer, start);
      break;
    case tally::PageLayout::WithGroupNames:
      WriteWithNames(sheet, grid, sources, NameKind::LayerGroup, start);
      break;
    case tally::PageLayout::Cells:
      WritePlain(sheet, grid, start);
      break;
    case tally::PageLayout::RowsWithData:
      WriteRowsWithData(sheet, grid, start);
      break;
    case tally::PageLayout::Totals:
      break;
  }
}

void ExportPage(Worksheet& sheet, const PageSources& sources, int pageIndex,
                const std::function<void(std::u16string_view)>& setStatus) {
  setStatus(kSendingStatus);
  const CellPos start = sheet.SelectionStart();
  WritePage(sheet, sources, pageIndex, start);
  setStatus(u"");
}

}  // namespace layout
