/*
 * Lays worked-out rows into the grid of page 8: one pass writes the labels, length and counts of
 * each row and gathers the sums for the last row. Colour and line type labels and the layer labels
 * are read from other pages' grids, so those must be filled first. The grid is built aside and
 * moved into pages at the end.
 */
#include "Fittings.h"

namespace tally {

void PutFittingsPage(const Fittings& f, const std::vector<std::u16string>& layerNames,
                     ResultPages& pages) {
  Grid page = FittingsGrid(static_cast<int>(f.rows.size()) + 1);
  const RunFormat& fmt = f.format;
  // The total adds the rows as they are shown, so that the column adds up.
  double length = 0;
  FittingCounts sums;
  // Columns 5 to 14 do not follow NodeKind throughout: arcs take column 11, between BendOther and
  // Tee.
  const auto counts = [&](int r, const FittingCounts& n) {
    int c = 5;
    page.SetNumber(r, c++, CountNumber(n.runs));
    for (const NodeKind k : {NodeKind::End, NodeKind::Connection, NodeKind::Bend90,
                             NodeKind::Bend45, NodeKind::BendOther}) {
      page.SetNumber(r, c++, CountNumber(n[k]));
    }
    page.SetNumber(r, c++, CountNumber(n.arcs));
    for (const NodeKind k : {NodeKind::Tee, NodeKind::Cross, NodeKind::Junction}) {
      page.SetNumber(r, c++, CountNumber(n[k]));
    }
  };
  int r = 1;
  for (const FittingRow& row : f.rows) {
    // Group 1, layer 2 gives 18; when the list of names is shorter, the name cell is not set.
    const auto layer = static_cast<std::size_t>(row.group * 16 + row.layer);
    page.SetCell(r, 0, pages.SG1.Cell(LayerRow(row.group, row.layer), 0));
    if (layer < layerNames.size()) page.SetCell(r, 1, layerNames[layer]);
    page.SetCell(r, 2, pages.SG3.Cell(row.colourRow, 0));
    page.SetCell(r, 3, pages.SG4.Cell(row.ltypeRow, 0));
    const double shown = fmt.R(row.length);
    page.SetNumber(r, 4, fmt.Number(row.length, shown));
    // Grid row 1 belongs to f.rows[0], hence r - 1.
    page.SetRow(r, RowKind::Data,
                RowSource{.group = static_cast<std::int8_t>(row.group),
                          .layer = static_cast<std::int8_t>(row.layer),
                          .colourRow = static_cast<std::int16_t>(row.colourRow),
                          .ltypeRow = static_cast<std::int16_t>(row.ltypeRow),
                          .fitting = r - 1});
    length += shown;
    counts(r, row.counts);
    sums.runs += row.counts.runs;
    sums.arcs += row.counts.arcs;
    for (std::size_t k = 0; k < sums.nodes.size(); ++k) sums.nodes[k] += row.counts.nodes[k];
    ++r;
  }
  page.SetCell(r, 0, u"合計");
  page.SetNumber(r, 4, fmt.NumberOfSum(length));
  page.SetRow(r, RowKind::Sum);
  counts(r, sums);
  pages.SG7 = std::move(page);
}

}  // namespace tally
