#include "LaidOutPage.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace layout {

namespace {

constexpr std::array<std::u16string_view, 4> kTotalHeadings = {u"線", u"円・円弧", u"線形ソリッド",
                                                               u"円周ソリッド"};

// The totals page's block of text format has always been thirteen rows,
// and users may rely on it.
constexpr int kTotalsFormatRows = 13;

LaidCell CellOf(const tally::Grid& grid, int row, int col, bool right) {
  LaidCell cell{std::u16string(grid.Cell(row, col)), right, true, std::nullopt};
  if (const tally::CellNumber* n = grid.Number(row, col)) cell.number = *n;
  return cell;
}

LaidRow RowOf(const tally::Grid& grid, int r) {
  return {r, grid.Kind(r), grid.Source(r), grid.RowHasNonZeroLength(r), {}};
}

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
    if (form != Form::Sheet) {
      row.cells.push_back({pages.Label(k + 1), false, true, std::nullopt});
      continue;
    }
    row.cells.push_back(
        {std::u16string(kTotalHeadings[static_cast<std::size_t>(k)]), false, true, std::nullopt});
    row.cells.push_back({pages.TotalText(k + 1), true, true, n});
  }
}

// A name from a table, or nothing when the index lies outside it.
const std::u16string* NameAt(std::span<const std::u16string> names, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < names.size()
             ? &names[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

const LaidCell* LaidOutPage::Cell(int row, int col) const noexcept {
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() || col < 0) return nullptr;
  const std::vector<LaidCell>& cells = rows[static_cast<std::size_t>(row)].cells;
  return static_cast<std::size_t>(col) < cells.size() ? &cells[static_cast<std::size_t>(col)]
                                                      : nullptr;
}

namespace {

void LayOutGrid(const PageSources& sources, const tally::Grid& grid, Form form, LaidOutPage& out) {
  const tally::PageLayout layout = out.layout;
  const bool names = form == Form::Sheet && (layout == tally::PageLayout::WithLayerNames ||
                                             layout == tally::PageLayout::WithGroupNames);
  const int cols = grid.ColCount();
  out.columns = cols + (names ? 1 : 0);
  out.numberColumns.assign(static_cast<std::size_t>(out.columns), false);
  // Every grid column after the labels is a column of numbers, but for
  // the columns of words of the breakdown and of runs and fittings.
  for (int c = 1; c < cols; ++c) {
    if (!grid.IsTextColumn(c)) {
      out.numberColumns[static_cast<std::size_t>(c + (names ? 1 : 0))] = true;
    }
  }
  // The width page alone has 30,004 rows on screen: each row's cells and
  // the rows are made in place, never moved while they grow.
  if (form == Form::Screen || layout != tally::PageLayout::RowsWithData) {
    out.rows.reserve(static_cast<std::size_t>(grid.RowCount()));
  }
  for (int r = 0; r < grid.RowCount(); ++r) {
    if (!Written(grid, layout, form, r)) continue;
    LaidRow& row = out.rows.emplace_back(RowOf(grid, r));
    row.cells.reserve(static_cast<std::size_t>(out.columns));
    const bool below = r > 0 && form == Form::Sheet;
    row.cells.push_back(CellOf(grid, r, 0, false));
    if (names) {
      LaidCell name{r == 0 ? std::u16string(u"名前") : std::u16string(), false, r == 0,
                    std::nullopt};
      const tally::RowSource& s = row.source;
      const std::u16string* found = nullptr;
      if (row.kind == tally::RowKind::Data && s.group >= 0) {
        found = layout == tally::PageLayout::WithLayerNames
                    ? (s.layer >= 0 ? NameAt(sources.LayName, s.group * 16 + s.layer) : nullptr)
                    : NameAt(sources.LGrpName, s.group);
      }
      if (found != nullptr) {
        name.text = *found;
        name.written = true;
      }
      // A page with names has no label over its labels.
      if (r == 0) row.cells.front().written = false;
      row.cells.push_back(std::move(name));
    }
    for (int c = 1; c < cols; ++c) {
      const bool right = below && !grid.IsTextColumn(c);
      row.cells.push_back(CellOf(grid, r, c, right));
    }
  }
  out.formatRows = static_cast<int>(out.rows.size());
}

}  // namespace

LaidOutPage LayOutPage(const PageSources& sources, int pageIndex, Form form) {
  LaidOutPage out;
  const tally::Page* page = tally::PageAt(pageIndex);
  if (page == nullptr) return out;
  out.pageIndex = pageIndex;
  out.model = page;
  out.layout = page->layout;
  if (page->marks != nullptr) out.marks = &(sources.pages.*(page->marks));
  if (page->grid != nullptr) {
    LayOutGrid(sources, sources.pages.*(page->grid), form, out);
  } else {
    LayOutTotals(sources.pages, form, out);
  }
  return out;
}

}  // namespace layout
