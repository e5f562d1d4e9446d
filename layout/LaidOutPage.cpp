#include "LaidOutPage.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace layout {

namespace {

constexpr std::array<std::u16string_view, 4> kTotalHeadings = {u"線", u"円・円弧", u"線形ソリッド",
                                                               u"円周ソリッド"};
constexpr std::u16string_view kNameHeading = u"名前";

// The totals page's block of text format has always been thirteen rows,
// and users may rely on it.
constexpr int kTotalsFormatRows = 13;

// The one rule of the rows with data only.
bool Written(const tally::Grid& grid, tally::PageLayout layout, Form form, int r) {
  // The heading row goes out once it has its headings: a grid emptied
  // before the first tally has none.
  return layout != tally::PageLayout::RowsWithData || form == Form::Screen ||
         (r == 0 ? grid.RowHasData(r) : grid.RowHasLength(r));
}

void LayOutTotals(const tally::ResultPages& pages, Form form, LaidOutPage& out) {
  out.columns = form == Form::Sheet ? 2 : 1;
  out.formatRows = form == Form::Sheet ? kTotalsFormatRows : 0;
  out.numberColumns =
      form == Form::Sheet ? std::vector<bool>{false, true} : std::vector<bool>{false};
  for (int k = 0; k < 4; ++k) {
    LaidRow& row = out.rows.emplace_back();
    row.sourceRow = k;
    row.kind = tally::RowKind::Sum;  // each a grand total of its kind
    const std::optional<tally::CellNumber>& n = pages.TotalNumber(k + 1);
    row.nonZero = n && n->shown != 0;
  }
}

// A name from a table, or nothing when the index lies outside it.
const std::u16string* NameAt(std::span<const std::u16string> names, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < names.size()
             ? &names[static_cast<std::size_t>(index)]
             : nullptr;
}

void LayOutGrid(const tally::Grid& grid, LaidOutPage& out) {
  const tally::PageLayout layout = out.layout;
  out.names = out.form == Form::Sheet && (layout == tally::PageLayout::WithLayerNames ||
                                          layout == tally::PageLayout::WithGroupNames);
  const int cols = grid.ColCount();
  out.columns = cols + (out.names ? 1 : 0);
  out.numberColumns.assign(static_cast<std::size_t>(out.columns), false);
  // Every grid column after the labels is a column of numbers, but for
  // the columns of words of the breakdown and of runs and fittings.
  for (int c = 1; c < cols; ++c) {
    if (!grid.IsTextColumn(c)) {
      out.numberColumns[static_cast<std::size_t>(c + (out.names ? 1 : 0))] = true;
    }
  }
  if (out.form == Form::Screen || layout != tally::PageLayout::RowsWithData) {
    out.rows.reserve(static_cast<std::size_t>(grid.RowCount()));
  }
  for (int r = 0; r < grid.RowCount(); ++r) {
    if (!Written(grid, layout, out.form, r)) continue;
    out.rows.push_back({r, grid.Kind(r), grid.Source(r), grid.RowHasNonZeroLength(r), false, {}});
  }
  out.formatRows = static_cast<int>(out.rows.size());
}

LaidCell NumberCell(std::u16string_view text, std::optional<tally::CellNumber> number, bool right) {
  return {text, right, true, number};
}

// A cell that holds no number, aligned left.
LaidCell Words(std::u16string_view text, bool written = true) {
  return {text, false, written, std::nullopt};
}

}  // namespace

std::optional<LaidCell> LaidOutPage::Cell(int row, int col) const noexcept {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || col < 0 || col >= columns ||
      pages == nullptr) {
    return std::nullopt;
  }
  const LaidRow& laid = rows[static_cast<std::size_t>(row)];
  if (laid.own) return Words(col == 0 ? std::u16string_view(laid.ownText) : u"");
  const int r = laid.sourceRow;
  if (grid == nullptr) {
    const int k = r + 1;
    if (form != Form::Sheet) return Words(pages->Label(k));
    if (col == 0) return Words(kTotalHeadings[static_cast<std::size_t>(r)]);
    return NumberCell(pages->TotalText(k), pages->TotalNumber(k), true);
  }
  if (col == 0) {
    // A page with names has no label over its labels.
    return LaidCell{grid->Cell(r, 0), false, !(names && r == 0), grid->Number(r, 0)};
  }
  if (names && col == 1) {
    if (r == 0) return Words(kNameHeading);
    const tally::RowSource& s = laid.source;
    const std::u16string* found = nullptr;
    if (laid.kind == tally::RowKind::Data && s.group >= 0) {
      found = layout == tally::PageLayout::WithLayerNames
                  ? (s.layer >= 0 ? NameAt(layerNames, s.group * 16 + s.layer) : nullptr)
                  : NameAt(groupNames, s.group);
    }
    return found != nullptr ? Words(*found) : Words(u"", false);
  }
  const int c = col - (names ? 1 : 0);
  const bool right = r > 0 && form == Form::Sheet && !grid->IsTextColumn(c);
  return NumberCell(grid->Cell(r, c), grid->Number(r, c), right);
}

LaidOutPage LayOutPage(const PageSources& sources, int pageIndex, Form form) {
  LaidOutPage out;
  const tally::Page* page = tally::PageAt(pageIndex);
  if (page == nullptr) return out;
  out.pageIndex = pageIndex;
  out.model = page;
  out.layout = page->layout;
  out.pages = &sources.pages;
  out.layerNames = sources.LayName;
  out.groupNames = sources.LGrpName;
  out.form = form;
  if (page->marks != nullptr) out.marks = &(sources.pages.*(page->marks));
  if (page->grid != nullptr) {
    out.grid = &(sources.pages.*(page->grid));
    LayOutGrid(*out.grid, out);
  } else {
    LayOutTotals(sources.pages, form, out);
  }
  return out;
}

}  // namespace layout
