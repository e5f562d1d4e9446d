#include "TableLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "PageModel.h"

namespace drawing {
namespace {

using q734_test::TempFolder;

// A drawing whose write layer group 1 has scale 50 and whose one line
// spans (10, 20) to (110, 70) in the file's coordinates.
struct Frame {
  bool bz = true;
  double scale = 50;
  std::vector<double> hn;   // empty: no range
  std::vector<double> hp1;  // empty: no indicated point
  bool selected = true;     // the line is there
  bool atOrigin = false;    // "/0"
};

Placement Place(const Frame& f, double h = 4.0) {
  JwwGaibu::TJGdata JG;
  JG.Zusun = f.bz;
  JG.CurLGrp = 1;
  JG.LGrpScale[1] = f.scale;
  if (f.selected) {
    JG.A_Line(10, 20, 110, 70);
    JG.EntLine[0].att.LGrp = 1;
  }
  if (!f.hn.empty()) {
    JG.AreaX1 = f.hn[0], JG.AreaY1 = f.hn[1], JG.AreaX2 = f.hn[2], JG.AreaY2 = f.hn[3];
  }
  if (!f.hp1.empty()) JG.IPoints[1] = {true, f.hp1[0], f.hp1[1], 0};
  return PlaceTable(JG, h, f.atOrigin);
}

TEST(PlaceTable, OriginIfAskedElseIndicatedPointElseRightOfTheSelection) {
  const std::vector<double> paperRange = {5, 15, 115, 75};
  const std::vector<double> realRange = {250, 750, 5750, 3750};
  const std::vector<double> wideRange = {-2000, -2000, 4000, 3000};
  const struct {
    const char* what;
    Frame frame;
    double x, y;
    AnchorSource source;
    bool real;
  } cases[] = {
      {"asked origin",
       {true, 50, wideRange, {200, 100}, true, true},
       0,
       0,
       AnchorSource::Origin,
       false},
      {"asked origin, no bz",
       {false, 50, wideRange, {}, true, true},
       0,
       0,
       AnchorSource::Origin,
       false},
      // Files of earlier batch files keep their indicated corner.
      {"point, paper range",
       {true, 50, paperRange, {200, 100}},
       200,
       100,
       AnchorSource::IndicatedPoint,
       false},
      {"point, real range",
       {true, 50, realRange, {10000, 5000}},
       200,
       100,
       AnchorSource::IndicatedPoint,
       true},
      {"point alone", {true, 50, {}, {30, 40}}, 30, 40, AnchorSource::IndicatedPoint, false},
      // The range says nothing once something is selected, however it lies.
      {"paper range",
       {true, 50, paperRange, {}},
       110 + 4,
       70,
       AnchorSource::RightOfSelection,
       false},
      {"real range", {true, 50, realRange, {}}, 110 + 4, 70, AnchorSource::RightOfSelection, false},
      {"wide range", {true, 50, wideRange, {}}, 110 + 4, 70, AnchorSource::RightOfSelection, false},
      {"no range", {true, 50, {}, {}}, 110 + 4, 70, AnchorSource::RightOfSelection, false},
      {"no bz: real size in its group's scale",
       {false, 50, wideRange, {}},
       110.0 / 50 + 4,
       70.0 / 50,
       AnchorSource::RightOfSelection,
       false},
      {"nothing selected: the range",
       {true, 50, {115, 75, 5, 15}, {}, false},
       115 + 4,
       75,
       AnchorSource::RightOfRange,
       false},
      {"nothing selected, no bz: the range in real size",
       {false, 50, realRange, {}, false},
       5750.0 / 50 + 4,
       3750.0 / 50,
       AnchorSource::RightOfRange,
       false},
      {"neither", {true, 50, {}, {}, false}, 0, 0, AnchorSource::Origin, false},
  };
  for (const auto& c : cases) {
    const Placement p = Place(c.frame);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.what;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.what;
    EXPECT_EQ(p.source, c.source) << c.what;
    EXPECT_EQ(p.realSize, c.real) << c.what;
  }
}

// Each kind of entity adds the points that bound it, in paper mm.
TEST(SelectionExtents, EveryKindOfEntityByTheCornersItReaches) {
  using JwwGaibu::TJGdata;
  const struct {
    const char* what;
    std::function<void(TJGdata&)> add;
    Box expected;
  } cases[] = {
      {"line", [](TJGdata& g) { g.A_Line(10, 20, 110, 70); }, {10, 20, 110, 70, false}},
      {"circle", [](TJGdata& g) { g.A_Circle(50, 40, 10); }, {40, 30, 60, 50, false}},
      // An ellipse whose other semi-axis is the longer one reaches r * he.
      {"ellipse arc",
       [](TJGdata& g) { g.A_Arc(0, 0, 10, 0, 90, 2, 0); },
       {-20, -20, 20, 20, false}},
      {"flat ellipse arc",
       [](TJGdata& g) { g.A_Arc(0, 0, 10, 0, 90, 0.5, 0); },
       {-10, -10, 10, 10, false}},
      // A text's second point is its direction, not a place.
      {"text", [](TJGdata& g) { g.A_Text(0, 5, 6, 100, 0, u"A"); }, {5, 6, 5, 6, false}},
      {"point", [](TJGdata& g) { g.A_Ten(3, 4); }, {3, 4, 3, 4, false}},
      {"marker", [](TJGdata& g) { g.A_Mark(7, 8, 1, 0, 1); }, {7, 8, 7, 8, false}},
      {"dimension: its line, not its text",
       [](TJGdata& g) { g.A_Dim(0, 0, 30, 5, 100, 100, 1, 0, u"30"); },
       {0, 0, 30, 5, false}},
      {"block",
       [](TJGdata& g) {
         auto& b = JwwGaibu::AddEntity(g, JwwGaibu::kBlock, g.EntBlk, g.EntBlkN);
         b.px = 9, b.py = -9;
       },
       {9, -9, 9, -9, false}},
      {"linear solid", [](TJGdata& g) { g.A_Solid2(1, 2, 3, 4); }, {1, 2, 3, 4, false}},
      {"triangle", [](TJGdata& g) { g.A_Solid3(0, 0, 8, 1, 4, 9); }, {0, 0, 8, 9, false}},
      {"quadrilateral",
       [](TJGdata& g) { g.A_Solid4(0, 0, 8, -1, 9, 6, -2, 5); },
       {-2, -1, 9, 6, false}},
      {"circumference solid",
       [](TJGdata& g) { g.A_SolidC(10, 10, 5, 3, 0, 0, 1, 0); },
       {-5, -5, 25, 25, false}},
      {"ring solid", [](TJGdata& g) { g.A_SolidO(0, 0, 4, 1, 0, 0, 1, 1); }, {-4, -4, 4, 4, false}},
      {"two kinds together",
       [](TJGdata& g) {
         g.A_Line(0, 0, 1, 1);
         g.A_Ten(-5, 7);
       },
       {-5, 0, 1, 7, false}},
      {"nothing", [](TJGdata&) {}, {}},
  };
  for (const auto& c : cases) {
    TJGdata JG;
    JG.Zusun = true;
    c.add(JG);
    const Box b = SelectionExtents(JG);
    EXPECT_EQ(b.empty, c.expected.empty) << c.what;
    if (b.empty) continue;
    EXPECT_DOUBLE_EQ(b.x1, c.expected.x1) << c.what;
    EXPECT_DOUBLE_EQ(b.y1, c.expected.y1) << c.what;
    EXPECT_DOUBLE_EQ(b.x2, c.expected.x2) << c.what;
    EXPECT_DOUBLE_EQ(b.y2, c.expected.y2) << c.what;
  }
}

// Without "bz" each entity is real size in its own layer group's scale; a
// dimension's line carries the group.
TEST(SelectionExtents, WithoutBzEachEntityInItsOwnGroupsScale) {
  JwwGaibu::TJGdata JG;
  JG.Zusun = false;
  JG.LGrpScale[1] = 10;
  JG.LGrpScale[2] = 100;
  JG.A_Line(0, 0, 100, 100);
  JG.EntLine[0].att.LGrp = 1;
  JG.A_Dim(0, 0, 3000, 4000, 0, 0, 1, 0, u"5000");
  JG.EntDim[0].lin.att.LGrp = 2;
  const Box b = SelectionExtents(JG);
  EXPECT_DOUBLE_EQ(b.x2, 30);
  EXPECT_DOUBLE_EQ(b.y2, 40);
  EXPECT_DOUBLE_EQ(b.x1, 0);
}

TEST(TableTitle, HeadingUnitAndDecimals) {
  EXPECT_EQ(TableTitle(2, {0, 0, 2, 3}), u"レイヤグループ別表示（単位 mm、小数点以下3桁）");
  EXPECT_EQ(TableTitle(0, {0, 1, 2, 0}), u"線長合計（単位 ｍ、小数点以下0桁）");
  EXPECT_EQ(TableTitle(5, {0, -1, 2, 9}), u"線幅別表示（単位 mm、小数点以下0桁）");
  EXPECT_EQ(TableTitle(6, {}), u"内訳・確認（単位 mm、小数点以下3桁）");
  EXPECT_EQ(TableTitle(tally::kPageCount, {}), u"");
}

std::vector<std::u16string> FirstColumn(const TableDrawing& t) {
  // The texts that stand at the left edge of the first column, title left out.
  std::vector<std::u16string> labels;
  const double margin = t.kind.h / 2;
  double lastY = 1e300;
  for (std::size_t i = 1; i < t.texts.size(); ++i) {
    const PlacedText& p = t.texts[i];
    if (p.y < lastY - 1e-9) {
      // A new row; an empty label shows as "".
      labels.push_back(std::abs(p.x - (t.frame.x1 + margin)) < 1e-9 ? p.text : u"");
      lastY = p.y;
    }
  }
  return labels;
}

class SampleTable : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto file = folder_.path() / "JWC_TEMP.TXT";
    q734_test::WriteFileBytes(
        file, q734_test::Encode(q734_test::SampleLines(), q734_test::Encoding::ShiftJis));
    q734_test::ReadAndTally(file, t_);
  }
  TableDrawing Table(int page) { return LayOutTable(t_.Sources(), page, t_.choices, t_.JG); }

  TempFolder folder_;
  q734_test::Tallied t_;
};

TEST_F(SampleTable, RowsWithoutLengthsAreLeftOutHeadingAndTotalKept) {
  const struct {
    int page;
    std::vector<std::u16string> labels;
  } cases[] = {
      {0, {u"線", u"円・円弧", u"線形ソリッド", u"円周ソリッド"}},
      {1,
       {u"", u"0-0", u"0-1", u"0-2", u"0-3", u"0－計", u"1-0", u"1-1", u"1-2", u"1－計", u"2-0",
        u"2-1", u"2－計", u"合計"}},
      {2, {u"", u"[0]", u"[1]", u"[2]", u"合計"}},
      {5, {u"", u"1", u"2", u"3", u"4", u"5", u"7", u"合計"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstColumn(Table(c.page)), c.labels) << "page index " << c.page;
  }
}

TEST_F(SampleTable, CellsRuledAndTextsInsideThem) {
  const TableDrawing t = Table(2);
  const JwwGaibu::TextKind& k = t.kind;
  ASSERT_EQ(k.kind, 3) << "the header's cn3";
  const double row = 2 * k.h;
  const double margin = k.h / 2;

  // A text height right of the selection's upper right; the title's row,
  // then the ruled block.
  const Box selection = SelectionExtents(t_.JG);
  EXPECT_DOUBLE_EQ(t.frame.x1, selection.x2 + k.h);
  EXPECT_DOUBLE_EQ(t.frame.y2, selection.y2 - row);
  ASSERT_FALSE(t.texts.empty());
  EXPECT_EQ(t.texts[0].text, u"レイヤグループ別表示（単位 mm、小数点以下3桁）");
  EXPECT_EQ(t.texts[0].cc, kLeftMiddle);
  EXPECT_DOUBLE_EQ(t.texts[0].y, selection.y2 - row / 2);

  // Five rows (heading, three groups, total), six columns.
  std::vector<double> ys, xs;
  for (const Segment& s : t.lines) {
    if (s.y1 == s.y2) {
      EXPECT_DOUBLE_EQ(s.x1, t.frame.x1);
      EXPECT_DOUBLE_EQ(s.x2, t.frame.x2);
      ys.push_back(s.y1);
    } else {
      EXPECT_DOUBLE_EQ(s.x1, s.x2);
      EXPECT_DOUBLE_EQ(s.y1, t.frame.y2);
      EXPECT_DOUBLE_EQ(s.y2, t.frame.y1);
      xs.push_back(s.x1);
    }
  }
  ASSERT_EQ(ys.size(), 6u);
  ASSERT_EQ(xs.size(), 7u);
  for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], t.frame.y2 - row * i, 1e-9);

  // Every cell text on the middle of its row, at its column's left edge
  // (labels, names) or right edge (numbers and their headings), with room
  // for a spacing after its last character; every column fits its widest
  // text so.
  std::vector<double> widest(xs.size() - 1, 0.0);
  for (std::size_t i = 1; i < t.texts.size(); ++i) {
    const PlacedText& p = t.texts[i];
    EXPECT_NEAR(std::fmod(t.frame.y2 - p.y, row), row / 2, 1e-9) << p.x;
    EXPECT_DOUBLE_EQ(p.width, JwwGaibu::TextWidth(p.text, k));
    std::size_t c = 0;
    if (p.cc == kLeftMiddle) {
      while (c < xs.size() && std::abs(xs[c] + margin - p.x) > 1e-9) ++c;
    } else {
      ASSERT_EQ(p.cc, kRightMiddle);
      while (c + 1 < xs.size() && std::abs(xs[c + 1] - margin - p.x) > 1e-9) ++c;
    }
    ASSERT_LT(c + 1, xs.size()) << "no column edge for text at x " << p.x;
    EXPECT_LE(JwwGaibu::TextRoom(p.text, k) + k.h, xs[c + 1] - xs[c] + 1e-9);
    widest[c] = std::max(widest[c], JwwGaibu::TextRoom(p.text, k));
    const bool number = p.text.find_first_not_of(u"0123456789.-") == std::u16string::npos;
    const bool heading = p.y > t.frame.y2 - row;
    EXPECT_EQ(p.cc == kRightMiddle, heading ? c >= 2 : number) << "text at x " << p.x;
  }
  for (std::size_t c = 0; c < widest.size(); ++c) {
    EXPECT_NEAR(xs[c + 1] - xs[c], widest[c] + 2 * margin, 1e-9) << "column " << c;
  }
}

// The breakdown keeps every row, zero counts and passed checks included,
// but not the blank rows between its sections, in four columns: labels and
// notes at the left edge of their column, counts and lengths and their
// headings at the right, each column as wide as its longest text.
TEST_F(SampleTable, BreakdownKeepsEveryRowInFourColumns) {
  const TableDrawing t = Table(6);
  const tally::Grid& grid = t_.pages.SG6;
  ASSERT_GT(grid.RowCount(), 20);
  std::vector<std::u16string> labels;
  int blank = 0;
  for (int r = 0; r < grid.RowCount(); ++r) {
    if (!grid.Cell(r, 0).empty()) labels.emplace_back(grid.Cell(r, 0));
    bool empty = true;
    for (int c = 0; c < grid.ColCount(); ++c) empty = empty && grid.Cell(r, c).empty();
    blank += empty ? 1 : 0;
  }
  EXPECT_EQ(FirstColumn(t), labels);
  EXPECT_GE(blank, 3) << "the sections stand apart on screen";

  std::vector<double> xs;
  std::size_t across = 0;
  for (const Segment& s : t.lines) {
    if (s.x1 == s.x2) xs.push_back(s.x1);
    if (s.y1 == s.y2) ++across;
  }
  EXPECT_EQ(across, static_cast<std::size_t>(grid.RowCount() - blank) + 1);
  ASSERT_EQ(xs.size(), 5u);
  const double margin = t.kind.h / 2;
  bool longNote = false;
  for (std::size_t i = 1; i < t.texts.size(); ++i) {
    const PlacedText& p = t.texts[i];
    const bool number = p.text.find_first_not_of(u"0123456789.") == std::u16string::npos;
    const bool note = p.x > xs[3] && p.x < xs[4];
    const bool numberHeading = p.text == u"個数" || p.text == u"長さ";
    EXPECT_EQ(p.cc == kRightMiddle, number || numberHeading) << "text at x " << p.x;
    if (note) {
      EXPECT_NEAR(p.x, xs[3] + margin, 1e-9);
      EXPECT_LE(p.x + p.width, xs[4] - margin + 1e-9);
      longNote = longNote || p.text.starts_with(u"Jw_cadはブロックの中身を");
    }
  }
  EXPECT_TRUE(longNote);
}

// A spacing larger than the text height, read as following the last
// character too, still leaves every text inside its cell.
TEST(LayOutTable, ALargeSpacingStaysInsideTheCells) {
  tally::ResultPages pages;
  for (int c = 1; c <= 4; ++c) pages.SG2.SetCell(tally::GroupRow(0), c, u"12.500");
  pages.SG2.SetRowHasLength(tally::GroupRow(0), true);
  pages.SG2.SetCell(tally::kSG2Rows - 1, 1, u"12.500");
  std::vector<std::u16string> names{u"壁"};
  names.resize(16);
  std::vector<std::u16string> layers(256);
  JwwGaibu::TJGdata JG;
  JG.CurMjs = 0;
  JG.CurMjsW = 2.0;
  JG.CurMjsH = 2.0;
  JG.CurMjsD = 5.0;
  const TableDrawing t = LayOutTable({pages, layers, names}, 2, tally::TallyChoices{}, JG);
  std::vector<double> xs;
  for (const Segment& s : t.lines) {
    if (s.x1 == s.x2) xs.push_back(s.x1);
  }
  ASSERT_GE(xs.size(), 3u);
  ASSERT_GT(t.texts.size(), 5u);
  for (std::size_t i = 1; i < t.texts.size(); ++i) {
    const PlacedText& p = t.texts[i];
    const double room = JwwGaibu::TextRoom(p.text, t.kind);
    const double from = p.cc == kLeftMiddle ? p.x : p.x - room;
    const double to = p.cc == kLeftMiddle ? p.x + room : p.x;
    const auto right = std::upper_bound(xs.begin(), xs.end(), from);
    ASSERT_NE(right, xs.begin());
    ASSERT_NE(right, xs.end()) << ::testing::PrintToString(p.text);
    EXPECT_GE(from, *(right - 1)) << ::testing::PrintToString(p.text);
    EXPECT_LE(to, *right) << ::testing::PrintToString(p.text);
  }
}

// The rows' own record decides, whatever the texts read: a non-finite
// length is other than zero, and a length shown as zero is not.
TEST(KeptRows, TheRowsRecordOfALengthOtherThanZeroDecides) {
  tally::ResultPages pages;
  const auto set = [&](int group, std::u16string_view v, bool nonZero) {
    for (int c = 1; c <= 4; ++c) pages.SG2.SetCell(tally::GroupRow(group), c, c == 1 ? v : u"0");
    pages.SG2.SetRowHasLength(tally::GroupRow(group), nonZero);
  };
  set(0, u"0.000", false);
  set(1, u"INF", true);
  set(2, u"-0.000", false);
  set(3, u"0.001", true);
  set(4, u"NAN", true);
  set(5, u"12.000", false);  // a text without the record of its length
  std::vector<std::u16string> names(16);
  std::vector<std::u16string> layers(256);
  JwwGaibu::TJGdata JG;
  const TableDrawing t = LayOutTable({pages, layers, names}, 2, tally::TallyChoices{}, JG);
  // Groups 6 to F hold nothing at all, group 0 and 2 only zeros.
  EXPECT_EQ(FirstColumn(t), (std::vector<std::u16string>{u"", u"[1]", u"[3]", u"[4]", u"合計"}));
}

}  // namespace
}  // namespace drawing
