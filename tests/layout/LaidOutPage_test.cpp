// One laid-out page for every reader: names found by the rows' sources, the
// command line's form and the sheet's keeping the same rows, and the
// numbers a sheet may be sent in place of their texts.
#include "LaidOutPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../common/SourcePath.h"
#include "../tally/DrawingText.h"
#include "Breakdown.h"
#include "CalcTotals.h"
#include "MyFunc.h"
#include "PageExport.h"
#include "RecordingWorksheet.h"
#include "TJGdata.h"
#include "TestPages.h"
#include "fittings/FittingsOnRequest.h"

namespace layout {
namespace {

using testing::Call;
using testing::NumberCall;
using testing::RecordingWorksheet;

class LaidOutPageTest : public ::testing::Test, protected testing::TestPages {};

// A label that reads otherwise does not move a name: the row's source says
// which layer or group it is.
TEST_F(LaidOutPageTest, NamesComeFromTheRowsSourceNotFromTheirLabels) {
  const int layerRow = tally::LayerRow(3, 10);
  pages.SG1.SetCell(layerRow, 0, u"X");
  pages.SG2.SetCell(tally::GroupRow(3), 0, u"計");
  const LaidOutPage layers = LayOutPage(Sources(), 1);
  ASSERT_GT(layers.rows.size(), static_cast<std::size_t>(layerRow));
  EXPECT_EQ(layers.Cell(layerRow, 1)->text, u"層58");
  EXPECT_EQ(layers.rows[layerRow].source, (tally::RowSource{.group = 3, .layer = 10}));
  const LaidOutPage groups = LayOutPage(Sources(), 2);
  EXPECT_EQ(groups.Cell(tally::GroupRow(3), 1)->text, u"組3");
  // A subtotal of a group names nothing, whatever its label.
  EXPECT_EQ(layers.Cell(tally::GroupSubtotalRow(3), 1)->text, u"");
  EXPECT_FALSE(layers.Cell(tally::GroupSubtotalRow(3), 1)->written);
}

// The command line prints a grid as it is and the totals as their labels,
// from the very rows the sheet gets; the window shows the same cells, but
// every row of the width page.
TEST_F(LaidOutPageTest, TheCommandLineAndTheScreenShowTheGridsCells) {
  for (const Form form : {Form::Lines, Form::Screen}) {
    for (int index = 0; index < tally::kPageCount; ++index) {
      SCOPED_TRACE(::testing::Message()
                   << "page " << index << (form == Form::Screen ? " screen" : ""));
      const LaidOutPage sheet = LayOutPage(Sources(), index);
      const LaidOutPage page = LayOutPage(Sources(), index, form);
      const tally::Grid* grid = tally::GridOfPage(pages, index);
      const bool everyRow = form == Form::Screen && grid != nullptr;
      ASSERT_EQ(page.rows.size(),
                everyRow ? static_cast<std::size_t>(grid->RowCount()) : sheet.rows.size());
      for (std::size_t r = 0; r < page.rows.size(); ++r) {
        const LaidRow& row = page.rows[r];
        EXPECT_EQ(row.sourceRow, everyRow ? static_cast<int>(r) : sheet.rows[r].sourceRow);
        const int at = static_cast<int>(r);
        if (grid == nullptr) {
          ASSERT_EQ(page.columns, 1);
          EXPECT_EQ(page.Cell(at, 0)->text, pages.Label(at + 1));
          EXPECT_FALSE(page.Cell(at, 1));
          continue;
        }
        ASSERT_EQ(page.columns, grid->ColCount());
        EXPECT_FALSE(page.Cell(at, page.columns));
        for (int c = 0; c < grid->ColCount(); ++c) {
          EXPECT_EQ(page.Cell(at, c)->text, grid->Cell(row.sourceRow, c));
          EXPECT_EQ(page.numberColumns[static_cast<std::size_t>(c)],
                    c > 0 && !grid->IsTextColumn(c));
        }
      }
    }
    EXPECT_TRUE(LayOutPage(Sources(), tally::kPageCount, form).rows.empty());
    EXPECT_TRUE(LayOutPage(Sources(), -1, form).rows.empty());
  }
}

struct Tallied {
  JwwGaibu::TJGdata JG;
  tally::ResultPages pages;
  tally::TallyChoices choices;
  PageSources Sources() const { return {pages, JG.LayName, JG.LGrpName}; }
};

void Tally(Tallied& t) {
  tally::Breakdown breakdown;
  tally::FittingsOnRequest fittings;
  tally::CalcTotals(t.JG, t.choices, t.pages, {}, &breakdown, &fittings);
  fittings.WorkOut(t.JG, t.pages, true);
}

// The page sent with numbers makes the same calls as with texts, but that
// each cell holding a number gets that number and its decimals' format.
void ExpectNumbersInPlaceOfTheirTexts(const Tallied& t, int pageIndex) {
  const LaidOutPage page = LayOutPage(t.Sources(), pageIndex);
  RecordingWorksheet texts, numbers;
  WritePage(texts, page, {2, 3});
  WritePage(numbers, page, {2, 3}, Cells::Numbers);
  ASSERT_EQ(numbers.calls.size(), texts.calls.size());
  int sent = 0;
  for (std::size_t i = 0; i < texts.calls.size(); ++i) {
    const Call& text = texts.calls[i];
    const std::optional<LaidCell> cell = text.kind == Call::Kind::Write
                                             ? page.Cell(text.cell.row - 2, text.cell.column - 3)
                                             : std::nullopt;
    if (cell && cell->number && std::isfinite(cell->number->shown)) {
      ++sent;
      ASSERT_EQ(numbers.calls[i], NumberCall(text.cell.row, text.cell.column, cell->number->shown,
                                             NumberFormat(cell->number->decimals)))
          << i;
      EXPECT_FALSE(std::signbit(numbers.calls[i].value)) << "a zero shown is a zero";
    } else {
      ASSERT_EQ(numbers.calls[i], text) << i;
    }
  }
  EXPECT_GT(sent, 0);
}

TEST(SentWithNumbers, EveryNumberCellAndNothingElseOfEveryPage) {
  const struct { int unit, digits; } cases[] = {{0, 3}, {0, 0}, {0, 8}, {1, 0}, {1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unit " << c.unit << " digits " << c.digits);
    Tallied t;
    ASSERT_TRUE(t.JG.OpenTempFile(q734_test::SourcePath("examples/JWC_TEMP.TXT")));
    t.choices.unit = c.unit;
    t.choices.digits = c.digits;
    Tally(t);
    for (int index = 0; index < tally::kPageCount; ++index) {
      SCOPED_TRACE(index);
      ExpectNumbersInPlaceOfTheirTexts(t, index);
    }
  }
}

TEST(SentWithNumbers, ASumBelowZeroShownAsZeroGoesOutAsZero) {
  Tallied t;
  tally::testing::ReadDrawing("hq\nbz\nci 0 0 -0.00005\n", t.JG);
  Tally(t);
  const LaidOutPage page = LayOutPage(t.Sources(), 1);
  const std::optional<LaidCell> cell = page.Cell(tally::LayerRow(0, 0), 3);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->number);
  EXPECT_LT(cell->number->sum, 0);
  EXPECT_EQ(cell->text, u"0.000");
  ExpectNumbersInPlaceOfTheirTexts(t, 1);
}

// What a spreadsheet's SUM of the layers gives, to the decimals shown, is
// the page's total.
TEST(SentWithNumbers, TheLayersAddUpToTheTotalOfTheSample) {
  for (const int digits : {0, 3, 8}) {
    SCOPED_TRACE(digits);
    Tallied t;
    ASSERT_TRUE(t.JG.OpenTempFile(q734_test::SourcePath("examples/JWC_TEMP.TXT")));
    t.choices.digits = digits;
    Tally(t);
    const LaidOutPage page = LayOutPage(t.Sources(), 1);
    RecordingWorksheet sheet;
    WritePage(sheet, page, {1, 1}, Cells::Numbers);
    for (int c = 1; c <= 4; ++c) {
      double sum = 0;
      for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) {
          sum += sheet.numbers.at({1 + tally::LayerRow(g, l), 2 + c});
        }
      }
      const std::u16string total(t.pages.SG1.Cell(tally::kSG1TotalRow, c));
      EXPECT_EQ(MyFunc::FloatToStrFix(sum, digits), total) << c;
      EXPECT_EQ(sheet.numbers.at({1 + tally::kSG1TotalRow, 2 + c}),
                t.pages.SG1.Number(tally::kSG1TotalRow, c)->shown);
    }
  }
}

TEST(NumberFormat, ShowsTheDecimalsAndNoSeparator) {
  EXPECT_EQ(NumberFormat(0), u"0");
  EXPECT_EQ(NumberFormat(3), u"0.000");
  EXPECT_EQ(NumberFormat(8), u"0.00000000");
}

}  // namespace
}  // namespace layout
