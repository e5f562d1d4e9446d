#include "CalcTotals.h"
#include "PageModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MyFunc.h"
#include "StoreBuilder.h"
#include "Unicode.h"

namespace tally {
namespace {

using testing::StoreBuilder;

// Column of the page, 1 to 4, fed by a kind.
enum Col { kLines = 1, kCircles = 2, kLinearSolids = 3, kCircSolids = 4 };

ResultPages Tally(const JwwGaibu::TJGdata& g, TallyChoices choices = {},
                  const ProgressCallback& progress = {}) {
  ResultPages p;
  CalcTotals(g, choices, p, progress);
  return p;
}

std::u16string LabelWith(int k, std::u16string_view number) {
  return std::u16string(kLabelCaptions[static_cast<std::size_t>(k - 1)]) + std::u16string(number);
}

// Every data row of pages 2 to 5 shows `zero`, and page 6 shows nothing but
// its total row.
void ExpectAllZero(const ResultPages& p, std::u16string_view zero) {
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.Label(k), LabelWith(k, zero));
  for (int page = 1; page <= 4; ++page) {
    const Grid& g = *tally::GridOfPage(p, page);
    for (int r = 1; r < g.RowCount(); ++r) {
      const bool separator = page == 1 && r % 18 == 0;
      for (int c = 1; c <= 4; ++c) {
        ASSERT_EQ(g.Cell(r, c), separator ? u"" : zero) << "page " << page + 1 << " row " << r;
      }
    }
  }
  for (int r = 1; r < kSG5TotalRow; ++r) ASSERT_FALSE(p.SG5.RowHasData(r)) << r;
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(p.SG5.Cell(kSG5TotalRow, c), zero);
}

TEST(CalcTotals, EmptyStoreShowsZerosEverywhereButTheWidthRows) {
  JwwGaibu::TJGdata g;
  int calls = 0;
  const ResultPages p = Tally(g, {}, [&](int, int) {
    ++calls;
    return ProgressReply::Continue;
  });
  ExpectAllZero(p, u"0.000");
  EXPECT_EQ(calls, 0);
}

// One entity on its own, with its drawn length as the pages show it.
struct KindCase {
  const char* name;
  std::function<void(StoreBuilder&)> add;
  int column;                 // 0 when the entity must count nowhere
  std::u16string_view shown;  // digits 3, mode half
};

TEST(CalcTotals, EachKindCountsInItsColumnOrNowhere) {
  const KindCase cases[] = {
      {"line 3-4-5", [](StoreBuilder& b) { b.Line(1, 1, 4, 5); }, kLines, u"5.000"},
      {"circle r=1", [](StoreBuilder& b) { b.Circle(1); }, kCircles, u"6.283"},
      {"arc quarter r=2", [](StoreBuilder& b) { b.Arc(2, 0, 90); }, kCircles, u"3.142"},
      {"arc closed sa=ea", [](StoreBuilder& b) { b.Arc(1, 30, 30); }, kCircles, u"6.283"},
      {"arc 350 to 10", [](StoreBuilder& b) { b.Arc(1, 350, 10); }, kCircles, u"0.349"},
      {"arc 10 to 350", [](StoreBuilder& b) { b.Arc(1, 10, 350); }, kCircles, u"5.934"},
      {"arc -90 to 0", [](StoreBuilder& b) { b.Arc(2, -90, 0); }, kCircles, u"3.142"},
      {"arc 0 to 450", [](StoreBuilder& b) { b.Arc(2, 0, 450); }, kCircles, u"3.142"},
      {"arc he within 1e-8", [](StoreBuilder& b) { b.Arc(2, 0, 90, 1 + 5e-9); }, kCircles,
       u"3.142"},
      {"elliptic arc", [](StoreBuilder& b) { b.Arc(2, 0, 90, 0.5); }, 0, u""},
      {"linear solid", [](StoreBuilder& b) { b.Solid2(0, 0, 6, 8); }, kLinearSolids, u"10.000"},
      {"circ solid 1.5 rad", [](StoreBuilder& b) { b.SolidE(2, 1.5); }, kCircSolids, u"3.000"},
      {"circ solid -1.5 rad", [](StoreBuilder& b) { b.SolidE(2, -1.5); }, kCircSolids, u"3.000"},
      {"circ solid da=0", [](StoreBuilder& b) { b.SolidE(1, 0); }, kCircSolids, u"6.283"},
      {"elliptic circ solid", [](StoreBuilder& b) { b.SolidE(2, 1.5, 0.5); }, 0, u""},
      {"negative radius", [](StoreBuilder& b) { b.Circle(-1); }, kCircles, u"-6.283"},
      {"text", [](StoreBuilder& b) { b.Text(); }, 0, u""},
      {"point", [](StoreBuilder& b) { b.Point(); }, 0, u""},
      {"mark", [](StoreBuilder& b) { b.Mark(); }, 0, u""},
      {"dimension", [](StoreBuilder& b) { b.Dim(); }, 0, u""},
      {"block", [](StoreBuilder& b) { b.Block(); }, 0, u""},
      {"3-point solid", [](StoreBuilder& b) { b.Solid3(); }, 0, u""},
      {"4-point solid", [](StoreBuilder& b) { b.Solid4(); }, 0, u""},
      {"sc solid", [](StoreBuilder& b) { b.SolidC(); }, 0, u""},
      {"so solid", [](StoreBuilder& b) { b.SolidO(); }, 0, u""},
      {"sg solid", [](StoreBuilder& b) { b.SolidG(); }, 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JwwGaibu::TJGdata g;
    StoreBuilder b(g);
    b.at.Wid = 4;
    c.add(b);
    const ResultPages p = Tally(g);
    if (c.column == 0) {
      ExpectAllZero(p, u"0.000");
      continue;
    }
    for (int k = 1; k <= 4; ++k) {
      const bool mine = k == c.column;
      EXPECT_EQ(p.Label(k), LabelWith(k, mine ? c.shown : u"0.000"));
      EXPECT_EQ(p.SG1.Cell(LayerRow(0, 0), k), mine ? c.shown : u"0.000");
      EXPECT_EQ(p.SG1.Cell(GroupSubtotalRow(0), k), mine ? c.shown : u"0.000");
      EXPECT_EQ(p.SG1.Cell(kSG1TotalRow, k), mine ? c.shown : u"0.000");
      EXPECT_EQ(p.SG2.Cell(GroupRow(0), k), mine ? c.shown : u"0.000");
      EXPECT_EQ(p.SG3.Cell(1, k), mine ? c.shown : u"0.000");
      EXPECT_EQ(p.SG4.Cell(1, k), mine ? c.shown : u"0.000");
      EXPECT_EQ(p.SG5.Cell(5, k), mine ? c.shown : u"");
      EXPECT_EQ(p.SG5.Cell(kSG5TotalRow, k), mine ? c.shown : u"0.000");
    }
    EXPECT_TRUE(p.SG5.RowHasData(5));
    EXPECT_FALSE(p.SG5.RowHasData(1));
  }
}

// Each row records what its cells show: a length (a zero one too) or none,
// and whether one of them is other than zero as shown with the run's
// decimals.
TEST(CalcTotals, RowsRecordWhetherTheyHoldALengthOtherThanZero) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.at = {1, 2, 3, 4, 7};   // group, layer, colour, line type, width
  b.Line(0, 0, 0.0004, 0);  // shows as 0.000
  b.at = {3, 0, 5, 6, 9};
  b.Line(0, 0, 5, 0);
  b.at.Wid = 11;
  b.Line(1, 1, 1, 1);  // no length at all
  const ResultPages p = Tally(g);
  struct Row {
    const char* name;
    const Grid& grid;
    int row;
    bool holds;
    bool nonZero;
  };
  const Row rows[] = {
      {"heading", p.SG1, 0, false, false},
      {"layer shown as zero", p.SG1, LayerRow(1, 2), true, false},
      {"layer with a length", p.SG1, LayerRow(3, 0), true, true},
      {"layer without entities", p.SG1, LayerRow(0, 0), true, false},
      {"subtotal", p.SG1, GroupSubtotalRow(3), true, true},
      {"separator", p.SG1, GroupSeparatorRow(3), false, false},
      {"total", p.SG1, kSG1TotalRow, true, true},
      {"group", p.SG2, GroupRow(3), true, true},
      {"group shown as zero", p.SG2, GroupRow(1), true, false},
      {"colour", p.SG3, 5, true, true},
      {"colour shown as zero", p.SG3, 3, true, false},
      {"line type", p.SG4, 6, true, true},
      {"width shown as zero", p.SG5, 8, true, false},
      {"width with a length", p.SG5, 10, true, true},
      {"width of a zero line", p.SG5, 12, true, false},
      {"width never drawn", p.SG5, 9, false, false},
      {"width total", p.SG5, kSG5TotalRow, true, true},
      {"outside", p.SG5, kSG5Rows, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.grid.RowHasLength(r.row), r.holds);
    EXPECT_EQ(r.grid.RowHasNonZeroLength(r.row), r.nonZero);
  }
  // A new run starts from rows that hold nothing.
  ResultPages again = p;
  CalcTotals(JwwGaibu::TJGdata(), {}, again);
  EXPECT_FALSE(again.SG5.RowHasLength(10));
  EXPECT_FALSE(again.SG1.RowHasNonZeroLength(LayerRow(3, 0)));
}

// What each row is and where it comes from, and each length cell's number
// beside its text: the unrounded sum and the double nearest to what the
// text shows, which is what a spreadsheet adds up.
TEST(CalcTotals, RowsKnowTheirKindSourceAndNumbers) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.at = {3, 10, 5, 6, 9};  // group, layer, colour, line type, width
  b.Line(0, 0, 0.1, 0);
  b.Line(0, 0, 0.2004, 0);
  b.at = {1, 2, 3, 4, 7};
  b.Circle(-0.00005);  // a negative radius: a length just below zero, shown as zero
  const ResultPages p = Tally(g);
  const struct {
    const char* name;
    const Grid& grid;
    int row;
    RowKind kind;
    RowSource source;
  } rows[] = {
      {"heading", p.SG1, 0, RowKind::Heading, {}},
      {"layer", p.SG1, LayerRow(3, 10), RowKind::Data, {.group = 3, .layer = 10}},
      {"subtotal", p.SG1, GroupSubtotalRow(3), RowKind::Sum, {.group = 3}},
      {"separator", p.SG1, GroupSeparatorRow(3), RowKind::Blank, {}},
      {"layer total", p.SG1, kSG1TotalRow, RowKind::Sum, {}},
      {"group", p.SG2, GroupRow(3), RowKind::Data, {.group = 3}},
      {"colour", p.SG3, 5, RowKind::Data, {.colourRow = 5}},
      {"line type", p.SG4, 6, RowKind::Data, {.ltypeRow = 6}},
      {"width", p.SG5, 10, RowKind::Data, {.widthRow = 10}},
      {"unknown width", p.SG5, kSG5UnknownRow, RowKind::Data, {.widthRow = kSG5UnknownRow}},
      {"width total", p.SG5, kSG5TotalRow, RowKind::Sum, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.grid.Kind(r.row), r.kind);
    EXPECT_EQ(r.grid.Source(r.row), r.source);
  }

  const std::optional<CellNumber> layer = p.SG1.Number(LayerRow(3, 10), kLines);
  ASSERT_TRUE(layer);
  EXPECT_EQ(p.SG1.Cell(LayerRow(3, 10), kLines), u"0.300");
  EXPECT_EQ(layer->sum, 0.3004);  // unrounded
  EXPECT_EQ(layer->shown, 0.3);
  EXPECT_EQ(layer->decimals, 3);
  const std::optional<CellNumber> zero = p.SG1.Number(LayerRow(1, 2), kCircles);
  ASSERT_TRUE(zero);
  EXPECT_EQ(p.SG1.Cell(LayerRow(1, 2), kCircles), u"0.000");
  EXPECT_LT(zero->sum, 0);
  EXPECT_FALSE(std::signbit(zero->shown));
  EXPECT_FALSE(p.SG1.Number(LayerRow(3, 10), 0));  // a label holds no number
  EXPECT_FALSE(p.SG5.Number(9, kLines));           // a width never drawn neither

  ASSERT_TRUE(p.TotalNumber(1).has_value());
  EXPECT_EQ(p.TotalNumber(1)->sum, 0.1 + 0.2004);
  EXPECT_EQ(p.TotalNumber(1)->shown, 0.3);
  EXPECT_EQ(p.TotalText(1), u"0.300");
  EXPECT_EQ(p.Label(1), LabelWith(1, u"0.300"));
  ResultPages fresh;
  EXPECT_FALSE(fresh.TotalNumber(1).has_value());
  EXPECT_EQ(fresh.TotalText(1), u"");
}

// At every number of decimals the number is the decimal its text shows.
TEST(CalcTotals, EveryNumberIsTheDecimalItsTextShows) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (const double x : {0.1, 0.2, 1234.5678901, 1e-9, 7.0000000049}) b.Line(0, 0, x, 0);
  for (int digits = 0; digits <= 8; ++digits) {
    for (int unit = 0; unit <= 1; ++unit) {
      SCOPED_TRACE(::testing::Message() << "digits " << digits << " unit " << unit);
      const ResultPages p = Tally(g, {.unit = unit, .digits = digits});
      for (const int row : {LayerRow(0, 0), GroupSubtotalRow(0), kSG1TotalRow}) {
        const std::optional<CellNumber> n = p.SG1.Number(row, kLines);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->decimals, digits);
        std::string text;
        MyFunc::Utf16ToUtf8(p.SG1.Cell(row, kLines), text);
        EXPECT_EQ(n->shown, std::stod(text)) << text;
      }
    }
  }
}

TEST(CalcTotals, SweepsWithinToleranceOfAFullTurnCountAsOne) {
  // At eight decimals a sweep of 359.999999999 degrees would show as less
  // than the full circle 2 pi * 1e6 = 6283185.307179586.
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Arc(1e6, 0, 359.999999999);
  b.Arc(1e6, 20, 20 - 1e-9);
  b.SolidE(1e6, 6.28318530717);
  b.SolidE(1e6, -6.28318530717);
  b.SolidE(1e6, 1e-11);
  const ResultPages p = Tally(g, {.digits = 8});
  EXPECT_EQ(p.Label2, LabelWith(2, u"12566370.61435917"));
  EXPECT_EQ(p.Label4, LabelWith(4, u"18849555.92153876"));
}

TEST(CalcTotals, LayerGroupScaleAndUnit) {
  JwwGaibu::TJGdata g;
  g.LGrpScale[2] = 100;
  g.LGrpScale[3] = 0.5;
  StoreBuilder b(g);
  b.at.LGrp = 2;
  b.at.Lay = 7;
  b.Line(0, 0, 10, 0);
  b.Circle(1);
  b.at.LGrp = 3;
  b.Solid2(0, 0, 0, 10);
  b.SolidE(4, 1);
  for (int unit : {0, 1}) {
    SCOPED_TRACE(unit);
    const ResultPages p = Tally(g, {.unit = unit});
    const std::u16string_view line = unit ? u"1.000" : u"1000.000";
    const std::u16string_view circle = unit ? u"0.628" : u"628.319";
    const std::u16string_view solid = unit ? u"0.005" : u"5.000";
    const std::u16string_view circSolid = unit ? u"0.002" : u"2.000";
    EXPECT_EQ(p.Label1, LabelWith(1, line));
    EXPECT_EQ(p.Label2, LabelWith(2, circle));
    EXPECT_EQ(p.Label3, LabelWith(3, solid));
    EXPECT_EQ(p.Label4, LabelWith(4, circSolid));
    EXPECT_EQ(p.SG1.Cell(LayerRow(2, 7), kLines), line);
    EXPECT_EQ(p.SG1.Cell(LayerRow(3, 7), kLinearSolids), solid);
    EXPECT_EQ(p.SG2.Cell(GroupRow(2), kCircles), circle);
    EXPECT_EQ(p.SG2.Cell(GroupRow(3), kCircSolids), circSolid);
    EXPECT_EQ(p.SG1.Cell(LayerRow(0, 0), kLines), u"0.000");
  }
}

TEST(CalcTotals, StrategyRoundsEachLengthOrOnlyTheSums) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Line(0, 0, 0.6, 0);
  b.Line(0, 0, 0.6, 0);
  const struct {
    int strategy;
    std::u16string_view shown;
  } cases[] = {{0, u"1"}, {1, u"0"}, {-1, u"1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strategy);
    const ResultPages p = Tally(g, {.strategy = c.strategy, .mode = 0, .digits = 0});
    EXPECT_EQ(p.Label1, LabelWith(1, c.shown));
    EXPECT_EQ(p.SG1.Cell(LayerRow(0, 0), kLines), c.shown);
    EXPECT_EQ(p.SG3.Cell(1, kLines), c.shown);
    EXPECT_EQ(p.SG5.Cell(1, kLines), c.shown);
    EXPECT_EQ(p.SG5.Cell(kSG5TotalRow, kLines), c.shown);
  }
}

TEST(CalcTotals, RoundingModesAndDigits) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Line(0, 0, 2.32, 0);
  b.at.Col = 2;
  b.Line(0, 0, 0, 2.25);
  // The total row adds the rounded rows; the label rounds the plain sum 4.57.
  const struct {
    int mode, digits;
    std::u16string_view first, second, total, label;
  } cases[] = {
      {0, 1, u"2.3", u"2.2", u"4.5", u"4.5"},
      {1, 1, u"2.4", u"2.3", u"4.7", u"4.6"},
      {2, 1, u"2.3", u"2.3", u"4.6", u"4.6"},
      {-1, 1, u"2.3", u"2.2", u"4.5", u"4.5"},  // no selection: the first item, cut
      {2, 0, u"2", u"2", u"4", u"5"},
      {2, 8, u"2.32000000", u"2.25000000", u"4.57000000", u"4.57000000"},
      {2, 9, u"2", u"2", u"4", u"5"},  // not an item of the box: the first item, 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " digits " << c.digits);
    const ResultPages p = Tally(g, {.mode = c.mode, .digits = c.digits});
    EXPECT_EQ(p.SG3.Cell(1, kLines), c.first);
    EXPECT_EQ(p.SG3.Cell(2, kLines), c.second);
    EXPECT_EQ(p.SG3.Cell(kSG3TotalRow, kLines), c.total);
    EXPECT_EQ(p.Label1, LabelWith(1, c.label));
  }
}

TEST(CalcTotals, AttributeRows) {
  const struct {
    JwwGaibu::Integer col, ltp, wid;
    int colourRow, ltypeRow, widthRow;
  } cases[] = {
      {1, 1, 0, 1, 1, 1},
      {10, 19, 30000, 10, 19, 30001},
      {101, 31, 1, 11, 20, 2},
      {356, 62, 250, 266, 51, 251},
      {0, 20, -1, kSG3UnknownRow, kSG4UnknownRow, kSG5UnknownRow},
      {11, 63, 30001, kSG3UnknownRow, kSG4UnknownRow, kSG5UnknownRow},
      {357, 0, -5, kSG3UnknownRow, kSG4UnknownRow, kSG5UnknownRow},
      {-3, 30, 100000, kSG3UnknownRow, kSG4UnknownRow, kSG5UnknownRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.col << " " << c.ltp << " " << c.wid);
    JwwGaibu::TJGdata g;
    StoreBuilder b(g);
    b.at = {.LGrp = 5, .Lay = 2, .Col = c.col, .Ltp = c.ltp, .Wid = c.wid};
    b.Line(0, 0, 1, 0);
    const ResultPages p = Tally(g);
    for (int r = 1; r < kSG3TotalRow; ++r) {
      EXPECT_EQ(p.SG3.Cell(r, kLines), r == c.colourRow ? u"1.000" : u"0.000") << r;
    }
    for (int r = 1; r < kSG4TotalRow; ++r) {
      EXPECT_EQ(p.SG4.Cell(r, kLines), r == c.ltypeRow ? u"1.000" : u"0.000") << r;
    }
    EXPECT_EQ(p.SG5.Cell(c.widthRow, kLines), u"1.000");
    EXPECT_EQ(p.SG3.Cell(kSG3TotalRow, kLines), u"1.000");
    EXPECT_EQ(p.SG4.Cell(kSG4TotalRow, kLines), u"1.000");
    EXPECT_EQ(p.SG5.Cell(kSG5TotalRow, kLines), u"1.000");
    // Unknown attributes still count by layer and in the grand total.
    EXPECT_EQ(p.SG1.Cell(LayerRow(5, 2), kLines), u"1.000");
    EXPECT_EQ(p.Label1, LabelWith(1, u"1.000"));
  }
}

TEST(CalcTotals, SubtotalsTotalsAndTheGroupPageRoundDifferently) {
  // Three layers of group 0 with 0.4 each, no decimals: every layer shows
  // 0, and so do its subtotal and the total built from them; the group
  // page and the label round the unrounded 1.2 instead.
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (int l = 0; l < 3; ++l) {
    b.at.Lay = l;
    b.Line(0, 0, 0.4, 0);
  }
  const ResultPages p = Tally(g, {.strategy = 0, .mode = 2, .digits = 0});
  for (int l = 0; l < 3; ++l) EXPECT_EQ(p.SG1.Cell(LayerRow(0, l), kLines), u"0");
  EXPECT_EQ(p.SG1.Cell(GroupSubtotalRow(0), kLines), u"0");
  EXPECT_EQ(p.SG1.Cell(kSG1TotalRow, kLines), u"0");
  EXPECT_EQ(p.SG2.Cell(GroupRow(0), kLines), u"1");
  EXPECT_EQ(p.SG2.Cell(kSG2TotalRow, kLines), u"1");
  EXPECT_EQ(p.Label1, LabelWith(1, u"1"));
}

TEST(CalcTotals, SubtotalRoundsTheSumOfRoundedLayersButTotalDoesNot) {
  // Layers of 0.25 each in two groups, one decimal, half: each layer shows
  // 0.3; three of them sum to 0.9 (subtotal rounded), and the grand total
  // adds the rounded layer values of both groups.
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (int grp : {0, 1}) {
    b.at.LGrp = grp;
    for (int l = 0; l < 3; ++l) {
      b.at.Lay = l;
      b.Line(0, 0, 0.25, 0);
    }
  }
  const ResultPages p = Tally(g, {.mode = 2, .digits = 1});
  EXPECT_EQ(p.SG1.Cell(LayerRow(1, 2), kLines), u"0.3");
  EXPECT_EQ(p.SG1.Cell(GroupSubtotalRow(0), kLines), u"0.9");
  EXPECT_EQ(p.SG1.Cell(GroupSubtotalRow(1), kLines), u"0.9");
  EXPECT_EQ(p.SG1.Cell(kSG1TotalRow, kLines), u"1.8");
  EXPECT_EQ(p.SG2.Cell(GroupRow(0), kLines), u"0.8");  // the unrounded 0.75, half up
  EXPECT_EQ(p.SG2.Cell(kSG2TotalRow, kLines), u"1.6");
  EXPECT_EQ(p.Label1, LabelWith(1, u"1.5"));
  EXPECT_EQ(p.SG1.Cell(GroupSeparatorRow(0), kLines), u"");
}

TEST(CalcTotals, BucketSumsKeepFifteenDigitsWhileGrandTotalsKeepAll) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Line(0, 0, 1e8, 0);
  for (int i = 0; i < 10; ++i) b.Line(0, 0, 4e-7, 0);
  const ResultPages p = Tally(g, {.digits = 8});
  // 100000000.0000004 has sixteen digits; the cells drop the last one at
  // every addition, the grand total keeps adding.
  EXPECT_EQ(p.SG1.Cell(LayerRow(0, 0), kLines), u"100000000.00000000");
  EXPECT_EQ(p.SG3.Cell(1, kLines), u"100000000.00000000");
  EXPECT_EQ(p.SG5.Cell(1, kLines), u"100000000.00000000");
  EXPECT_EQ(p.Label1, LabelWith(1, u"100000000.00000402"));
}

// Scales near the end of the doubles: the sums of a column overflow to
// infinity, meet infinities of both signs, or come to the largest double.
// Whatever a sum comes to, every page shows it as the total label does.
TEST(CalcTotals, SumsBeyondTheDoublesShowTheSameOnEveryPage) {
  JwwGaibu::TJGdata g;
  g.LGrpScale[0] = 1e308;
  g.LGrpScale[1] = -1e308;
  g.LGrpScale[2] = std::numeric_limits<double>::max();
  StoreBuilder b(g);
  b.Line(0, 0, 1, 0);  // 1e308, then twice that: infinity
  b.Line(0, 0, 1, 0);
  b.Solid2(0, 0, 2, 0);  // infinity ...
  b.at.LGrp = 1;
  b.Circle(1);           // 2 pi x -1e308: minus infinity
  b.Solid2(0, 0, 2, 0);  // ... and minus infinity: not a number
  b.at.LGrp = 2;
  b.SolidE(1, 1);  // exactly the largest double
  const ResultPages p = Tally(g);

  const std::u16string largest = MyFunc::FloatToStrFix(std::numeric_limits<double>::max(), 3);
  const std::u16string expected[] = {u"INF", u"-INF", u"NAN", largest};
  for (int c = kLines; c <= kCircSolids; ++c) {
    const std::u16string& sum = expected[static_cast<std::size_t>(c - 1)];
    EXPECT_EQ(p.Label(c), LabelWith(c, sum)) << "column " << c;
    EXPECT_EQ(p.SG1.Cell(kSG1TotalRow, c), sum) << "column " << c;
    EXPECT_EQ(p.SG2.Cell(kSG2TotalRow, c), sum) << "column " << c;
    EXPECT_EQ(p.SG3.Cell(1, c), sum) << "column " << c;  // all in colour 1
    EXPECT_EQ(p.SG3.Cell(kSG3TotalRow, c), sum) << "column " << c;
    EXPECT_EQ(p.SG4.Cell(1, c), sum) << "column " << c;
    EXPECT_EQ(p.SG4.Cell(kSG4TotalRow, c), sum) << "column " << c;
    EXPECT_EQ(p.SG5.Cell(1, c), sum) << "column " << c;  // all of width 0
    EXPECT_EQ(p.SG5.Cell(kSG5TotalRow, c), sum) << "column " << c;
  }
  // The layer and group rows show their own sums by the same rule.
  EXPECT_EQ(p.SG1.Cell(LayerRow(0, 0), kLinearSolids), u"INF");
  EXPECT_EQ(p.SG1.Cell(LayerRow(1, 0), kLinearSolids), u"-INF");
  EXPECT_EQ(p.SG1.Cell(GroupSubtotalRow(1), kCircles), u"-INF");
  EXPECT_EQ(p.SG2.Cell(GroupRow(0), kLines), u"INF");
  EXPECT_EQ(p.SG2.Cell(GroupRow(2), kCircSolids), largest);
}

TEST(CalcTotals, ProgressIsReportedEveryHundredEntities) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (int i = 0; i < 250; ++i) b.Line(0, 0, 1, 0);
  std::vector<std::pair<int, int>> calls;
  ResultPages p;
  EXPECT_TRUE(CalcTotals(g, {}, p, [&](int current, int total) {
    calls.emplace_back(current, total);
    return ProgressReply::Continue;
  }));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 250}, {101, 250}, {201, 250}}));
  EXPECT_EQ(p.Label1, LabelWith(1, u"250.000"));
  EXPECT_EQ(ProgressStatusText(101, 250), u"線長集計実行中(ESC:中断)：101／250");
  EXPECT_EQ(StartStatusText(), u"線長集計を実行します");
  EXPECT_EQ(EndStatusText(), u"線長集計を実行しました");
}

TEST(CalcTotals, StopBeforeTheFirstEntityStillFinishesThePages) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (int i = 0; i < 250; ++i) b.Line(0, 0, 1, 0);
  ResultPages p;
  EXPECT_FALSE(CalcTotals(g, {}, p, [](int, int) { return ProgressReply::Stop; }));
  ExpectAllZero(p, u"0.000");
}

TEST(CalcTotals, StopAfterSomeCountsOnlyThoseBefore) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (int i = 0; i < 250; ++i) {
    b.at.Wid = i % 2;
    b.Line(0, 0, 1, 0);
  }
  ResultPages p;
  EXPECT_FALSE(CalcTotals(g, {}, p, [](int current, int) {
    return current == 201 ? ProgressReply::Stop : ProgressReply::Continue;
  }));
  EXPECT_EQ(p.Label1, LabelWith(1, u"200.000"));
  EXPECT_EQ(p.SG1.Cell(kSG1TotalRow, kLines), u"200.000");
  EXPECT_EQ(p.SG2.Cell(kSG2TotalRow, kLines), u"200.000");
  EXPECT_EQ(p.SG5.Cell(1, kLines), u"100.000");
  EXPECT_EQ(p.SG5.Cell(2, kLines), u"100.000");
  EXPECT_EQ(p.SG5.Cell(kSG5TotalRow, kLines), u"200.000");
}

TEST(CalcTotals, EveryRunStartsFromEmptyPages) {
  JwwGaibu::TJGdata full;
  StoreBuilder b(full);
  b.at.Wid = 7;
  b.Circle(1);
  ResultPages p;
  CalcTotals(full, {}, p);
  ASSERT_TRUE(p.SG5.RowHasData(8));
  JwwGaibu::TJGdata empty;
  CalcTotals(empty, {.digits = 1}, p);
  ExpectAllZero(p, u"0.0");
}

TEST(CalcTotals, EntitiesTheReaderNeverProducesDoNoHarm) {
  // The entity builder takes any layer group; such an entity has no scale
  // and no layer row, but still counts by colour and in the total.
  JwwGaibu::TJGdata g;
  g.LGrpScale[0] = 1000;
  StoreBuilder b(g);
  b.at.LGrp = 16;
  b.Line(0, 0, 2, 0);
  b.at.LGrp = 0;
  b.at.Lay = -1;
  b.Line(0, 0, 3, 0);
  // An order entry pointing past its kind's entities is passed over.
  g.SetEntNo(JwwGaibu::kCircle, 5);
  g.SetEntNo(JwwGaibu::kLine, -1);
  const ResultPages p = Tally(g);
  EXPECT_EQ(p.Label1, LabelWith(1, u"3002.000"));
  EXPECT_EQ(p.Label2, LabelWith(2, u"0.000"));
  EXPECT_EQ(p.SG1.Cell(kSG1TotalRow, kLines), u"0.000");
  EXPECT_EQ(p.SG3.Cell(1, kLines), u"3002.000");
  for (int grp = 0; grp < 16; ++grp) {
    EXPECT_EQ(p.SG1.Cell(GroupSubtotalRow(grp), kLines), u"0.000");
    EXPECT_EQ(p.SG1.Cell(GroupSeparatorRow(grp), kLines), u"");
  }
}

}  // namespace
}  // namespace tally
