#include "PageExport.h"

#include <cmath>
#include <cstddef>

#include "MyFunc.h"

namespace layout {

namespace {

// Where and how a page goes out.
struct Target {
  Worksheet& sheet;
  CellPos start;
  bool numbers;

  CellPos At(int r, int c) const { return {start.row + r, start.column + c}; }
};

int Rows(const LaidOutPage& page) { return static_cast<int>(page.rows.size()); }

void FormatBlock(const Target& to, const LaidOutPage& page) {
  to.sheet.SetTextFormat(CellAddress(to.start),
                         CellAddress(to.At(page.formatRows - 1, page.columns - 1)));
}

void Align(const Target& to, const LaidOutPage& page, int r, int c) {
  if (const std::optional<LaidCell> cell = page.Cell(r, c); cell && cell->right) {
    to.sheet.RightAlign(to.At(r, c));
  }
}

void Put(const Target& to, const LaidOutPage& page, int r, int c) {
  const std::optional<LaidCell> cell = page.Cell(r, c);
  if (!cell || !cell->written) return;
  // Excel has no number for a sum beyond the doubles: it keeps its text.
  if (to.numbers && cell->number && std::isfinite(cell->number->shown)) {
    to.sheet.WriteNumber(to.At(r, c), cell->number->shown, NumberFormat(cell->number->decimals));
  } else {
    to.sheet.Write(to.At(r, c), cell->text);
  }
}

// Each cell aligned just before it is written, column after column.
void ColumnByColumn(const Target& to, const LaidOutPage& page, int firstColumn) {
  for (int c = firstColumn; c < page.columns; ++c) {
    for (int r = 0; r < Rows(page); ++r) {
      Align(to, page, r, c);
      Put(to, page, r, c);
    }
  }
}

void RowByRow(const Target& to, const LaidOutPage& page) {
  for (int r = 0; r < Rows(page); ++r) {
    for (int c = 0; c < page.columns; ++c) {
      Align(to, page, r, c);
      Put(to, page, r, c);
    }
  }
}

// The totals: every number aligned first, then the headings, then the
// numbers.
void Totals(const Target& to, const LaidOutPage& page) {
  for (int r = 0; r < Rows(page); ++r) Align(to, page, r, 1);
  for (int c = 0; c < page.columns; ++c) {
    for (int r = 0; r < Rows(page); ++r) Put(to, page, r, c);
  }
}

// The labels and their names row by row, the name cell emptied before a
// name goes in; then the numbers column by column.
void WithNames(const Target& to, const LaidOutPage& page) {
  Put(to, page, 0, 1);
  for (int r = 1; r < Rows(page); ++r) {
    Put(to, page, r, 0);
    to.sheet.Write(to.At(r, 1), u"");
    Put(to, page, r, 1);
  }
  ColumnByColumn(to, page, 2);
}

}  // namespace

std::u16string CellAddress(CellPos cell) {
  return MyFunc::ColumnName(cell.column) + MyFunc::IntToStrEx(cell.row);
}

std::u16string NumberFormat(int decimals) {
  std::u16string format = u"0";
  if (decimals > 0) {
    format += u'.';
    format.append(static_cast<std::size_t>(decimals), u'0');
  }
  return format;
}

void WritePage(Worksheet& sheet, const LaidOutPage& page, CellPos start, Cells cells) {
  if (page.pageIndex < 0) return;
  const Target to{sheet, start, cells == Cells::Numbers};
  FormatBlock(to, page);
  switch (page.layout) {
    case tally::PageLayout::Totals:
      Totals(to, page);
      break;
    case tally::PageLayout::WithLayerNames:
    case tally::PageLayout::WithGroupNames:
      WithNames(to, page);
      break;
    case tally::PageLayout::Cells:
      ColumnByColumn(to, page, 0);
      break;
    case tally::PageLayout::RowsWithData:
      RowByRow(to, page);
      break;
  }
}

void WritePage(Worksheet& sheet, const PageSources& sources, int pageIndex, CellPos start,
               Cells cells) {
  WritePage(sheet, LayOutPage(sources, pageIndex), start, cells);
}

void ExportPage(Worksheet& sheet, const PageSources& sources, int pageIndex,
                const std::function<void(std::u16string_view)>& setStatus, Cells cells) {
  setStatus(kSendingStatus);
  WritePage(sheet, sources, pageIndex, sheet.SelectionStart(), cells);
  setStatus(u"");
}

}  // namespace layout
