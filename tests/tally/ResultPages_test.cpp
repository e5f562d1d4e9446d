#include "ResultPages.h"
#include "Breakdown.h"
#include "PageModel.h"

#include <gtest/gtest.h>

#include <string>

namespace tally {
namespace {

TEST(Grid, CellsHoldWhatWasSetAndNothingOutside) {
  Grid g(3);
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.ColCount(), 5);
  g.SetCell(1, 2, u"12.5");
  g.SetCell(2, 4, u"合計");
  EXPECT_EQ(g.Cell(1, 2), u"12.5");
  EXPECT_EQ(g.Cell(2, 4), u"合計");
  EXPECT_EQ(g.Cell(1, 3), u"");
  for (auto [r, c] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 5}}) {
    g.SetCell(r, c, u"x");  // ignored
    EXPECT_EQ(g.Cell(r, c), u"") << r << "," << c;
  }
  EXPECT_EQ(g.Cell(1, 2), u"12.5");
}

TEST(Grid, ReplacingCellsKeepsTheirNeighbours) {
  Grid g(2);
  g.SetCell(1, 1, u"1234");
  g.SetCell(1, 2, u"abc");
  g.SetCell(1, 1, u"9");         // shorter, in place
  g.SetCell(1, 2, u"abcdefgh");  // longer, elsewhere
  EXPECT_EQ(g.Cell(1, 1), u"9");
  EXPECT_EQ(g.Cell(1, 2), u"abcdefgh");
  g.SetCell(1, 1, u"");
  EXPECT_EQ(g.Cell(1, 1), u"");
  EXPECT_EQ(g.Cell(1, 2), u"abcdefgh");
}

TEST(Grid, ManyGrowingReplacementsStayCorrect) {
  // Enough replacements to make the grid repack its text several times.
  Grid g(4);
  std::u16string last[4][5];
  for (int i = 0; i < 20000; ++i) {
    const int r = i % 4, c = (i / 4) % 5;
    std::u16string t(static_cast<std::size_t>(i % 37), static_cast<char16_t>(u'a' + i % 26));
    g.SetCell(r, c, t);
    last[r][c] = t;
  }
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.Cell(r, c), last[r][c]) << r << "," << c;
  }
}

TEST(Grid, RowHasDataIgnoresTheLabelColumn) {
  Grid g(3);
  g.SetCell(1, 0, u"label");
  g.SetCell(2, 4, u"0");
  EXPECT_FALSE(g.RowHasData(0));
  EXPECT_FALSE(g.RowHasData(1));
  EXPECT_TRUE(g.RowHasData(2));
  g.Clear();
  EXPECT_FALSE(g.RowHasData(2));
  EXPECT_EQ(g.Cell(1, 0), u"");
}

TEST(ResultPagesLayout, GridsHaveTheirRowCountsAndHeadings) {
  const ResultPages p;
  const Grid* grids[] = {&p.SG1, &p.SG2, &p.SG3, &p.SG4, &p.SG5};
  const int rows[] = {290, 18, 269, 54, 30004};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(grids[i]->RowCount(), rows[i]);
    EXPECT_EQ(tally::GridOfPage(p, i + 1), grids[i]);
    EXPECT_EQ(grids[i]->Cell(0, 0), u"");
    EXPECT_EQ(grids[i]->Cell(0, 1), u"線");
    EXPECT_EQ(grids[i]->Cell(0, 2), u"円・円弧");
    EXPECT_EQ(grids[i]->Cell(0, 3), u"線形SLD");
    EXPECT_EQ(grids[i]->Cell(0, 4), u"円周SLD");
    for (int r = 1; r < rows[i]; ++r) {
      ASSERT_FALSE(grids[i]->RowHasData(r)) << "grid " << i + 1 << " row " << r;
    }
  }
  EXPECT_EQ(tally::GridOfPage(p, 0), nullptr);
  // The breakdown's rows follow the drawing: before a tally, its headings alone.
  EXPECT_EQ(tally::GridOfPage(p, 6), &p.SG6);
  ASSERT_EQ(p.SG6.RowCount(), 1);
  ASSERT_EQ(p.SG6.ColCount(), 4);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(p.SG6.Cell(0, c), kBreakdownHeadings[c]);
  EXPECT_EQ(p.Label1, u"線の合計長さ：");
  EXPECT_EQ(p.Label2, u"円・円弧の合計長さ：");
  EXPECT_EQ(p.Label3, u"線形ソリッドの合計長さ：");
  EXPECT_EQ(p.Label4, u"円周ソリッドの合計長さ：");
}

struct LabelCase {
  int grid;  // 1 to 5 for SG1 to SG5
  int row;
  std::u16string_view label;
};

TEST(ResultPagesLayout, RowLabels) {
  const LabelCase cases[] = {
      {1, 1, u"0-0"},      {1, 16, u"0-F"},     {1, 17, u"0－計"},  {1, 18, u""},
      {1, 19, u"1-0"},     {1, 65, u"3-A"},     {1, 196, u"A-F"},   {1, 197, u"A－計"},
      {1, 198, u""},       {1, 286, u"F-F"},    {1, 287, u"F－計"}, {1, 288, u""},
      {1, 289, u"合計"},   {2, 1, u"[0]"},      {2, 11, u"[A]"},    {2, 16, u"[F]"},
      {2, 17, u"合計"},    {3, 1, u"線色1"},    {3, 10, u"線色10"}, {3, 11, u"SXF1"},
      {3, 266, u"SXF256"}, {3, 267, u"？"},     {3, 268, u"合計"},  {4, 1, u"線種1"},
      {4, 19, u"線種19"},  {4, 20, u"SXF1"},    {4, 51, u"SXF32"},  {4, 52, u"？"},
      {4, 53, u"合計"},    {5, 1, u"0"},        {5, 2, u"1"},       {5, 30001, u"30000"},
      {5, 30002, u"？"},   {5, 30003, u"合計"},
  };
  const ResultPages p;
  for (const auto& c : cases) {
    EXPECT_EQ(tally::GridOfPage(p, c.grid)->Cell(c.row, 0), c.label)
        << "grid " << c.grid << " row " << c.row;
  }
  // The export reads a layer row's group and layer from characters 0 and 2
  // of its three-character label; the subtotal labels must use the
  // full-width hyphen so that they are told apart by their "計".
  EXPECT_EQ(p.SG1.Cell(GroupSubtotalRow(3), 0)[1], u'\uFF0D');
  EXPECT_EQ(p.SG1.Cell(LayerRow(3, 10), 0)[1], u'-');
}

TEST(ResultPagesLayout, LayoutClearsDataAndRestoresLabels) {
  ResultPages p;
  p.SG1.SetCell(1, 1, u"5.000");
  p.SG5.SetCell(30003, 4, u"1.000");
  p.SG3.SetCell(5, 0, u"changed");
  p.Label2 += u"12.5";
  p.Layout();
  EXPECT_EQ(p.SG1.Cell(1, 1), u"");
  EXPECT_EQ(p.SG5.Cell(30003, 4), u"");
  EXPECT_EQ(p.SG3.Cell(5, 0), u"線色5");
  EXPECT_EQ(p.Label2, u"円・円弧の合計長さ：");
}

TEST(Grid, ColumnCountIsTheGrids) {
  Grid g(2, 4);
  EXPECT_EQ(g.ColCount(), 4);
  g.SetCell(1, 3, u"x");
  g.SetCell(1, 4, u"outside");
  EXPECT_EQ(g.Cell(1, 3), u"x");
  EXPECT_EQ(g.Cell(1, 4), u"");
  EXPECT_TRUE(g.RowHasData(1));
  g.SetCell(1, 3, u"");
  EXPECT_FALSE(g.RowHasData(1));
}

// Every page is reached by its own Alt key, the one its tab shows, and
// every grid page has a title bar and a grid no other page shows.
TEST(PageModel, TabsTitlesAndGridsBelongToOnePageEach) {
  ResultPages p;
  EXPECT_EQ(GridOfPage(p, kTotalsPage), nullptr);
  EXPECT_EQ(GridOfPage(p, -1), nullptr);
  EXPECT_EQ(GridOfPage(p, kPageCount), nullptr);
  for (int i = 0; i < kPageCount; ++i) {
    const Page& page = kPages[static_cast<std::size_t>(i)];
    EXPECT_EQ(AccessKey(page.tab), static_cast<char16_t>(u'1' + i)) << i;
    EXPECT_EQ(page.grid == nullptr, page.layout == PageLayout::Totals) << i;
    EXPECT_EQ(page.title.empty(), page.grid == nullptr) << i;
    for (int j = 0; j < i && page.grid; ++j) {
      EXPECT_NE(GridOfPage(p, i), GridOfPage(p, j)) << i << " " << j;
    }
  }
  EXPECT_EQ(AccessKey(u"Page"), u'\0');
  EXPECT_EQ(AccessKey(u"Page&"), u'\0');
}

}  // namespace
}  // namespace tally
