// The clipboard's copy of a page is the export's layout, cell for cell.
#include "TableSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RecordingWorksheet.h"
#include "TestPages.h"

namespace layout {
namespace {

// Runs the clipboard copy and the export over the same sources and holds the results against each
// other. PageTable builds a table in memory, WritePage fills a RecordingWorksheet from A1, and
// text, alignment and size must agree. Two more tests pin the exact content of the width and
// totals pages.
class TableSheetTest : public ::testing::Test, protected testing::TestPages {};

TEST_F(TableSheetTest, EveryPageMatchesWhatTheExportWritesAtA1) {
  struct Case {
    int page;
    int rows;
    int columns;
  };
  const Case cases[] = {{0, 4, 2},  {1, 290, 6}, {2, 18, 6}, {3, 269, 5},
                        {4, 54, 5}, {5, 4, 5},   {6, 6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    testing::RecordingWorksheet excel({1, 1});
    WritePage(excel, Sources(), c.page, {1, 1});
    const TextTable table = PageTable(Sources(), c.page);
    ASSERT_EQ(table.Rows(), c.rows);
    ASSERT_EQ(table.Columns(), c.columns);
    for (int r = 0; r < table.Rows(); ++r) {
      for (int col = 0; col < table.Columns(); ++col) {
        // The sheet counts from 1 and the table from 0, so table cell (0, 0) is sheet cell (1, 1).
        // A cell the export skipped must be empty in the table.
        const std::u16string sent = excel.Value(r + 1, col + 1);
        ASSERT_EQ(std::u16string(table.Text(r, col)), sent == u"<unwritten>" ? u"" : sent)
            << r << "," << col;
        ASSERT_EQ(table.RightAligned(r, col), excel.Aligned(r + 1, col + 1)) << r << "," << col;
      }
    }
    // The table ends where the export's last written or aligned cell does:
    // the copy adds no rows or columns of its own (the format block, say).
    int lastRow = 0, lastColumn = 0;
    for (const auto& [cell, text] : excel.values) {
      lastRow = std::max(lastRow, cell.first);
      lastColumn = std::max(lastColumn, cell.second);
    }
    for (const auto& cell : excel.aligned) {
      lastRow = std::max(lastRow, cell.first);
      lastColumn = std::max(lastColumn, cell.second);
    }
    EXPECT_EQ(table.Rows(), lastRow);
    EXPECT_EQ(table.Columns(), lastColumn);
  }
}

// Grid row 2 (width 1) becomes table row 1 and grid row 3 table row 2; widths without data leave
// no gap before the total.
TEST_F(TableSheetTest, WidthPageKeepsOnlyItsRowsWithData) {
  const TextTable table = PageTable(Sources(), 5);
  ASSERT_EQ(table.Rows(), 4);
  EXPECT_EQ(table.Text(0, 1), u"線");
  EXPECT_EQ(table.Text(1, 0), u"1");
  EXPECT_EQ(table.Text(1, 1), u"10.000");
  EXPECT_EQ(table.Text(2, 4), u"2.500");
  EXPECT_EQ(table.Text(3, 0), u"合計");
}

TEST_F(TableSheetTest, TotalsPageIsItsFourHeadingAndTotalRows) {
  const TextTable table = PageTable(Sources(), 0);
  // Label1, "線の合計長さ：12.345", is split into 線 and 12.345. The last row ends in CR LF too.
  EXPECT_EQ(TabSeparatedText(table),
            u"線\t12.345\r\n円・円弧\t0.000\r\n線形ソリッド\t7.000\r\n円周ソリッド\t2.500\r\n");
}

}  // namespace
}  // namespace layout
