#include "PageExport.h"

#include <cmath>
#include <cstddef>

#include "MyFunc.h"

namespace layout {

namespace {

class Writer {
 public:
  Writer(Worksheet& sheet, const LaidOutPage& page, CellPos start, Cells cells)
      : sheet_(sheet), page_(page), s_(start), numbers_(cells == Cells::Numbers) {}

  void FormatBlock() {
    sheet_.SetTextFormat(CellAddress(s_), CellAddress({s_.row + page_.formatRows - 1,
                                                       s_.column + page_.columns - 1}));
  }

  void Align(int r, int c) {
    if (const LaidCell* cell = page_.Cell(r, c); cell != nullptr && cell->right) {
      sheet_.RightAlign(At(r, c));
    }
  }

  void Put(int r, int c) {
    const LaidCell* cell = page_.Cell(r, c);
    if (cell == nullptr || !cell->written) return;
    // Excel has no number for a sum beyond the doubles: it keeps its text.
    if (numbers_ && cell->number && std::isfinite(cell->number->shown)) {
      sheet_.WriteNumber(At(r, c), cell->number->shown, NumberFormat(cell->number->decimals));
    } else {
      sheet_.Write(At(r, c), cell->text);
    }
  }

  // Each cell aligned just before it is written, column after column.
  void ColumnByColumn(int firstColumn) {
    for (int c = firstColumn; c < page_.columns; ++c) {
      for (int r = 0; r < Rows(); ++r) {
        Align(r, c);
        Put(r, c);
      }
    }
  }

  void RowByRow() {
    for (int r = 0; r < Rows(); ++r) {
      for (int c = 0; c < page_.columns; ++c) {
        Align(r, c);
        Put(r, c);
      }
    }
  }

  // The totals: every number aligned first, then the headings, then the
  // numbers.
  void Totals() {
    for (int r = 0; r < Rows(); ++r) Align(r, 1);
    for (int c = 0; c < page_.columns; ++c) {
      for (int r = 0; r < Rows(); ++r) Put(r, c);
    }
  }

  // The labels and their names row by row, the name cell emptied before
  // a name goes in; then the numbers column by column.
  void WithNames() {
    Put(0, 1);
    for (int r = 1; r < Rows(); ++r) {
      Put(r, 0);
      sheet_.Write(At(r, 1), u"");
      Put(r, 1);
    }
    ColumnByColumn(2);
  }

 private:
  int Rows() const { return static_cast<int>(page_.rows.size()); }
  CellPos At(int r, int c) const { return {s_.row + r, s_.column + c}; }

  Worksheet& sheet_;
  const LaidOutPage& page_;
  CellPos s_;
  bool numbers_;
};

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
  Writer w(sheet, page, start, cells);
  w.FormatBlock();
  switch (page.layout) {
    case tally::PageLayout::Totals:
      w.Totals();
      break;
    case tally::PageLayout::WithLayerNames:
    case tally::PageLayout::WithGroupNames:
      w.WithNames();
      break;
    case tally::PageLayout::Cells:
      w.ColumnByColumn(0);
      break;
    case tally::PageLayout::RowsWithData:
      w.RowByRow();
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
  const CellPos start = sheet.SelectionStart();
  WritePage(sheet, sources, pageIndex, start, cells);
  setStatus(u"");
}

}  // namespace layout
