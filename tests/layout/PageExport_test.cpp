// The page layouts, checked call by call against a recording worksheet.
#include "PageExport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PageModel.h"
#include "RecordingWorksheet.h"
#include "ResultPages.h"
#include "TestPages.h"
#include "fittings/Fittings.h"

namespace layout {
namespace {

using testing::AlignCall;
using testing::Call;
using testing::FormatCall;
using testing::Join;
using testing::Num;
using testing::RecordingWorksheet;
using testing::WriteCall;

class PageExportTest : public ::testing::Test, protected testing::TestPages {
 protected:
  PageExportTest() {
    // Each test sets the width page up itself, from its labels and headings.
    pages.SG5 = tally::ResultPages().SG5;
  }

  // A length on the width page, recorded in its row as the tally does.
  void PutWidth(int row, int col, std::u16string_view text) {
    pages.SG5.SetCell(row, col, text);
    pages.SG5.SetRowHasLength(row, true);
  }

  std::vector<Call> Export(int page, CellPos start) {
    WritePage(sheet, Sources(), page, start);
    return sheet.calls;
  }

  RecordingWorksheet sheet;
};

TEST(CellAddressTest, ColumnLettersThenRow) {
  EXPECT_EQ(CellAddress({3, 2}), u"B3");
  EXPECT_EQ(CellAddress({1048576, 702}), u"ZZ1048576");
  EXPECT_EQ(CellAddress({12, 27}), u"AA12");
}

TEST_F(PageExportTest, TotalsPageCallsInOrder) {
  pages.Layout();  // total 4 never given one
  testing::SetTotal(pages, 1, 12.345, u"12.345");
  testing::SetTotal(pages, 2, 0, u"0.000");
  testing::SetTotal(pages, 3, 7, u"7");
  const std::vector<Call> expected = {
      FormatCall(u"C5", u"D17"),  // 13 rows by 2 columns
      AlignCall(5, 4),
      AlignCall(6, 4),
      AlignCall(7, 4),
      AlignCall(8, 4),
      WriteCall(5, 3, u"線"),
      WriteCall(6, 3, u"円・円弧"),
      WriteCall(7, 3, u"線形ソリッド"),
      WriteCall(8, 3, u"円周ソリッド"),
      WriteCall(5, 4, u"12.345"),
      WriteCall(6, 4, u"0.000"),
      WriteCall(7, 4, u"7"),
      WriteCall(8, 4, u""),
  };
  EXPECT_EQ(Export(0, {5, 3}), expected);
}

// The number goes out as the total holds it, whatever its label reads.
TEST_F(PageExportTest, TotalsSendTheirNumbersNotTheirLabels) {
  testing::SetTotal(pages, 1, 1.5, u"1.5");
  pages.Label2 = u"壊れた見出し：9";
  Export(0, {1, 1});
  EXPECT_EQ(sheet.Value(1, 2), u"1.5");
  EXPECT_EQ(sheet.Value(2, 2), u"0.000");
  EXPECT_TRUE(sheet.Aligned(2, 2));
}

TEST_F(PageExportTest, LayerPageAtB3) {
  Export(1, {3, 2});
  ASSERT_FALSE(sheet.calls.empty());
  EXPECT_EQ(sheet.calls.front(), FormatCall(u"B3", u"G292"));
  EXPECT_EQ(sheet.Value(3, 2), u"<unwritten>");  // the corner
  EXPECT_EQ(sheet.Value(3, 3), u"名前");
  EXPECT_EQ(sheet.Value(3, 4), u"線");
  EXPECT_EQ(sheet.Value(3, 7), u"円周SLD");
  EXPECT_EQ(sheet.Value(4, 2), u"0-0");
  EXPECT_EQ(sheet.Value(4, 3), u"層0");
  // Group 3, layer A is row 3 * 18 + 10 + 1 of the grid.
  EXPECT_EQ(sheet.Value(3 + 65, 2), u"3-A");
  EXPECT_EQ(sheet.Value(3 + 65, 3), u"層58");
  EXPECT_EQ(sheet.Value(3 + tally::LayerRow(15, 15), 3), u"層255");  // F-F
  EXPECT_EQ(sheet.Value(3 + 17, 2), u"0－計");                       // subtotal of group 0
  EXPECT_EQ(sheet.Value(3 + 17, 3), u"");                            // ... with an empty name
  EXPECT_EQ(sheet.Value(3 + 18, 2), u"");                            // spacer
  EXPECT_EQ(sheet.Value(3 + 289, 2), u"合計");
  EXPECT_EQ(sheet.Value(3 + 289, 3), u"");
  EXPECT_EQ(sheet.Value(292, 7), u"v289.4");  // grand total, circular solids
  EXPECT_EQ(sheet.Value(4, 4), u"v1.1");
  EXPECT_FALSE(sheet.Aligned(3, 4));  // header row
  EXPECT_TRUE(sheet.Aligned(4, 4));
  EXPECT_FALSE(sheet.Aligned(4, 3));  // names are not aligned
  // Every grid cell has gone out, each to its place.
  for (int r = 0; r < tally::kSG1Rows; ++r) {
    for (int c = 1; c < 5; ++c) {
      ASSERT_EQ(sheet.Value(3 + r, 3 + c), std::u16string(pages.SG1.Cell(r, c))) << r << "," << c;
    }
  }
}

TEST_F(PageExportTest, LayerPageWritesNamesBeforeLengthsColumnByColumn) {
  Export(1, {1, 1});
  const std::vector<Call>& calls = sheet.calls;
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(calls[1], WriteCall(1, 2, u"名前"));
  EXPECT_EQ(calls[2], WriteCall(2, 1, u"0-0"));
  EXPECT_EQ(calls[3], WriteCall(2, 2, u""));  // cleared, then named
  EXPECT_EQ(calls[4], WriteCall(2, 2, u"層0"));
  // 289 label rows with label and empty name, 256 layer names, then for
  // four columns the header plus 289 aligned values.
  const std::size_t names = 2 + 289 * 2 + 256;
  ASSERT_EQ(calls.size(), names + 4 * (1 + 289 * 2));
  EXPECT_EQ(calls[names], WriteCall(1, 3, u"線"));
  EXPECT_EQ(calls[names + 1], AlignCall(2, 3));
  EXPECT_EQ(calls[names + 2], WriteCall(2, 3, u"v1.1"));
  EXPECT_EQ(calls[names + 1 + 289 * 2 + 1], AlignCall(2, 4));  // next column after 290 rows
}

TEST_F(PageExportTest, LayerGroupPageNamesGroupRowsOnly) {
  Export(2, {10, 5});
  EXPECT_EQ(sheet.calls.front(), FormatCall(u"E10", u"J27"));  // 18 rows by 6 columns
  for (int g = 0; g < 16; ++g) {
    EXPECT_EQ(sheet.Value(10 + 1 + g, 6), Join({u"組", Num(g)})) << g;
  }
  EXPECT_EQ(sheet.Value(27, 5), u"合計");
  EXPECT_EQ(sheet.Value(27, 6), u"");
  EXPECT_EQ(sheet.Value(27, 10), u"v17.4");
}

// Names come from the rows' layers and groups; a name table shorter than
// the drawing's layers must not be overrun.
TEST_F(PageExportTest, ShortNameTablesAreNotOverrun) {
  layNames.resize(3);
  groupNames.clear();
  Export(1, {1, 1});
  EXPECT_EQ(sheet.Value(2, 2), u"層0");
  EXPECT_EQ(sheet.Value(1 + tally::LayerRow(1, 0), 2), u"");
  sheet = RecordingWorksheet();
  Export(2, {1, 1});
  EXPECT_EQ(sheet.Value(2, 2), u"");
}

struct PlainCase {
  int page;
  const tally::Grid* (*grid)(const tally::ResultPages&);
  const char16_t* bottomRight;  // of the block at D7
};

TEST_F(PageExportTest, PlainPagesCopyTheGridCellForCell) {
  const PlainCase cases[] = {
      {3, [](const tally::ResultPages& p) { return &p.SG3; }, u"H275"},
      {4, [](const tally::ResultPages& p) { return &p.SG4; }, u"H60"},
  };
  for (const PlainCase& pc : cases) {
    SCOPED_TRACE(pc.page);
    sheet = RecordingWorksheet();
    Export(pc.page, {7, 4});
    const tally::Grid& grid = *pc.grid(pages);
    EXPECT_EQ(sheet.calls.front(), FormatCall(u"D7", pc.bottomRight));
    EXPECT_EQ(sheet.Value(7, 4), u"");  // the empty corner goes out too
    std::size_t writes = 0;
    for (int r = 0; r < grid.RowCount(); ++r) {
      for (int c = 0; c < 5; ++c) {
        ASSERT_EQ(sheet.Value(7 + r, 4 + c), std::u16string(grid.Cell(r, c)));
        ASSERT_EQ(sheet.Aligned(7 + r, 4 + c), r > 0 && c > 0);
        ++writes;
      }
    }
    EXPECT_EQ(sheet.values.size(), writes);
    // Column by column, top to bottom.
    EXPECT_EQ(sheet.calls[1], WriteCall(7, 4, u""));
    EXPECT_EQ(sheet.calls[2], WriteCall(8, 4, std::u16string(grid.Cell(1, 0))));
  }
}

// The breakdown goes out as it is, four columns and every row, empty ones
// included; its notes stand left like the labels, its numbers right.
TEST_F(PageExportTest, BreakdownPageCopiesItsFourColumnsCellForCell) {
  Export(6, {3, 2});
  EXPECT_EQ(sheet.calls.front(), FormatCall(u"B3", u"E8"));
  const std::array<std::array<std::u16string, 4>, 6> expected = {{
      {u"区分", u"個数", u"長さ", u"備考"},
      {u"集計した図形", u"", u"", u""},
      {u"線", u"3", u"12.345", u""},
      {u"", u"", u"", u""},
      {u"ブロック", u"2", u"", u"長さは分かりません"},
      {u"重複した線", u"0", u"0.000", u"なし"},
  }};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(sheet.Value(3 + r, 2 + c), expected[r][c]) << r << "," << c;
      EXPECT_EQ(sheet.Aligned(3 + r, 2 + c), r > 0 && (c == 1 || c == 2)) << r << "," << c;
    }
  }
  EXPECT_EQ(sheet.values.size(), 24u);
}

// Runs and fittings go out cell for cell too: layer, name, colour and type
// stand left like words, the length and the counts right.
TEST_F(PageExportTest, FittingsPageCopiesCellForCellWithItsWordsLeft) {
  tally::Fittings f;
  tally::FittingRow row;
  row.group = 1, row.layer = 10, row.colourRow = 2, row.ltypeRow = 20;
  row.length = 12.3456;
  row.counts.runs = 2;
  row.counts[tally::NodeKind::End] = 3;
  row.counts[tally::NodeKind::Tee] = 1;
  f.rows = {row};
  tally::PutFittingsPage(f, layNames, pages);
  Export(7, {1, 1});
  EXPECT_EQ(sheet.calls.front(), FormatCall(u"A1", u"O3"));
  const std::array<std::u16string, 15> first = {u"1-A", u"層26", u"線色2", u"SXF1", u"12.346",
                                                u"2",   u"3",    u"0",     u"0",    u"0",
                                                u"0",   u"0",    u"1",     u"0",    u"0"};
  for (int c = 0; c < 15; ++c) {
    EXPECT_EQ(sheet.Value(1, 1 + c), tally::kFittingsHeadings[static_cast<std::size_t>(c)]);
    EXPECT_EQ(sheet.Value(2, 1 + c), first[static_cast<std::size_t>(c)]) << c;
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(sheet.Aligned(r, 1 + c), r > 1 && c >= 4) << r << "," << c;
    }
  }
  EXPECT_EQ(sheet.Value(3, 1), u"合計");
  EXPECT_EQ(sheet.Value(3, 5), u"12.346");
}

TEST_F(PageExportTest, WidthPageSendsOnlyRowsWithData) {
  // Lengths with widths 1 and 2 only, and the total.
  PutWidth(2, 1, u"10.000");
  PutWidth(3, 4, u"2.500");
  PutWidth(tally::kSG5TotalRow, 1, u"10.000");
  PutWidth(tally::kSG5TotalRow, 4, u"2.500");
  const std::vector<Call>& calls = Export(5, {2, 2});
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), FormatCall(u"B2", u"F5"));
  const std::array<std::array<std::u16string, 5>, 4> expected = {{
      {u"", u"線", u"円・円弧", u"線形SLD", u"円周SLD"},
      {u"1", u"10.000", u"", u"", u""},
      {u"2", u"", u"", u"", u"2.500"},
      {u"合計", u"10.000", u"", u"", u"2.500"},
  }};
  for (int k = 0; k < 4; ++k) {
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(sheet.Value(2 + k, 2 + c), expected[k][c]) << k << "," << c;
      EXPECT_EQ(sheet.Aligned(2 + k, 2 + c), k > 0 && c > 0) << k << "," << c;
    }
  }
  EXPECT_EQ(sheet.values.size(), 20u);
  // Row by row here, not column by column.
  EXPECT_EQ(calls[1], WriteCall(2, 2, u""));
  EXPECT_EQ(calls[2], WriteCall(2, 3, u"線"));
  EXPECT_EQ(calls[6], WriteCall(3, 2, u"1"));
  EXPECT_EQ(calls[7], AlignCall(3, 3));
  EXPECT_EQ(calls[8], WriteCall(3, 3, u"10.000"));
}

// Rules every layout keeps: the block is formatted before any cell is
// touched (so a refused address writes nothing) and nothing lands outside
// the block. On the grid pages every alignment is made on the cell whose
// value comes next (the totals align their four cells first).
TEST_F(PageExportTest, EveryLayoutFormatsFirstAndStaysInsideItsBlock) {
  PutWidth(30, 2, u"1.000");
  PutWidth(tally::kSG5TotalRow, 2, u"1.000");
  struct Block {
    int page;
    int rows;
    int cols;
  };
  const Block blocks[] = {{0, 13, 2}, {1, 290, 6}, {2, 18, 6}, {3, 269, 5},
                          {4, 54, 5}, {5, 3, 5},   {6, 6, 4}};
  const CellPos start{4, 6};
  for (const Block& b : blocks) {
    SCOPED_TRACE(b.page);
    sheet = RecordingWorksheet();
    const std::vector<Call> calls = Export(b.page, start);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(),
              FormatCall(CellAddress(start),
                         CellAddress({start.row + b.rows - 1, start.column + b.cols - 1})));
    for (std::size_t i = 1; i < calls.size(); ++i) {
      ASSERT_NE(calls[i].kind, Call::Kind::Format);
      const CellPos c = calls[i].cell;
      ASSERT_TRUE(c.row >= start.row && c.row < start.row + b.rows && c.column >= start.column &&
                  c.column < start.column + b.cols)
          << c.row << "," << c.column;
      if (b.page > 0 && calls[i].kind == Call::Kind::Align) {
        ASSERT_LT(i + 1, calls.size());
        ASSERT_EQ(calls[i + 1].kind, Call::Kind::Write);
        ASSERT_EQ(calls[i + 1].cell, c);
      }
    }
  }
}

TEST_F(PageExportTest, UnknownPageWritesNothing) {
  for (int page : {-1, tally::kPageCount, 100}) {
    EXPECT_TRUE(Export(page, {1, 1}).empty()) << page;
  }
}

TEST_F(PageExportTest, ExportShowsStatusReadsSelectionAndClearsStatus) {
  sheet = RecordingWorksheet({9, 3});
  std::vector<std::u16string> status;
  ExportPage(sheet, Sources(), 0, [&](std::u16string_view s) { status.emplace_back(s); });
  EXPECT_EQ(status, (std::vector<std::u16string>{u"EXCELへデータ送信中です", u""}));
  EXPECT_EQ(sheet.selectionReads, 1);
  EXPECT_EQ(sheet.calls.front(), FormatCall(u"C9", u"D21"));
}

TEST_F(PageExportTest, FailedCallStopsTheExportAndKeepsTheStatus) {
  sheet.FailAtCall(3);
  std::vector<std::u16string> status;
  EXPECT_THROW(
      ExportPage(sheet, Sources(), 4, [&](std::u16string_view s) { status.emplace_back(s); }),
      std::runtime_error);
  EXPECT_EQ(status, (std::vector<std::u16string>{u"EXCELへデータ送信中です"}));
  EXPECT_EQ(sheet.calls.size(), 3u);  // what went out before the failure stays
}

}  // namespace
}  // namespace layout
