// The breakdown page: small drawings in the form Jw_cad writes, read by the
// program's reader, tallied, and the page's rows checked.
#include "Breakdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "BreakdownCollector.h"
#include "BreakdownTexts.h"
#include "CalcTotals.h"
#include "DrawingText.h"
#include "MyFunc.h"
#include "QuadratureLength.h"
#include "ScaleCheck.h"
#include "StoreBuilder.h"

namespace tally {
namespace {

using testing::CellsOf;

using testing::QuadratureLength;
using testing::ReadDrawing;

constexpr double kPi = std::numbers::pi;

struct Run {
  JwwGaibu::TJGdata g;
  ResultPages pages;
  Breakdown b;
  std::vector<BreakdownRow> rows;
};

// The drawing's lines ending in CR LF, as Jw_cad writes them.
std::string Crlf(std::string_view text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// Tallies a drawing with the breakdown.
std::unique_ptr<Run> Tally(std::string_view text, TallyChoices choices = {},
                           const ProgressCallback& progress = {}) {
  auto r = std::make_unique<Run>();
  ReadDrawing(Crlf(text), r->g);
  CalcTotals(r->g, choices, r->pages, progress, &r->b);
  r->rows = BreakdownRows(r->b);
  return r;
}

// A header with the scales of groups 0 to 15, in paper sizes ("bz").
std::string Header(const std::string& scales = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                   bool paper = true) {
  return "hq\nhs " + scales + "\n" + (paper ? "bz\n" : "");
}

// The first row whose 区分 is label; an empty row when there is none.
BreakdownRow RowOf(const Run& r, std::u16string_view label) {
  for (const BreakdownRow& row : r.rows) {
    if (row[0] == label) return row;
  }
  ADD_FAILURE() << "no row " << std::string(label.begin(), label.end());
  return {};
}

std::u16string LabelNumber(const ResultPages& p, int k) {
  return p.Label(k).substr(kLabelCaptions[static_cast<std::size_t>(k - 1)].size());
}

::testing::AssertionResult NearRelative(double actual, double expected, double tolerance) {
  if (std::fabs(actual - expected) <= tolerance * std::fabs(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not " << expected;
}

TEST(Breakdown, CountedRowsReadAsThePageOneTotals) {
  const std::string drawing = Header("2 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1") +
                              "lg0\n"
                              " 0 0 30 40\n"
                              " 10 10 10 20\n"
                              "ci 0 0 1\n"
                              "ci 0 0 2 0 90 1 0\n"
                              "lg1\n"
                              "sl 0 0 0 2.5\n"
                              "se 0 0 2 1 0 0 1.5 0\n";
  const TallyChoices choices[] = {
      {},            // mm, half, 3 decimals
      {0, 0, 0, 0},  // cut, no decimals
      {0, 1, 2, 5},  // metres
      {1, 0, 1, 1},  // each value rounded up to one decimal
  };
  const std::u16string_view labels[] = {u"線", u"円・円弧", u"線形ソリッド", u"円周ソリッド"};
  const char16_t* counts[] = {u"2", u"2", u"1", u"1"};
  for (const TallyChoices& c : choices) {
    const auto r = Tally(drawing, c);
    for (int k = 1; k <= 4; ++k) {
      const BreakdownRow row = RowOf(*r, labels[k - 1]);
      EXPECT_EQ(row[1], counts[k - 1]);
      EXPECT_EQ(row[2], LabelNumber(r->pages, k)) << "column " << k << ", digits " << c.digits;
    }
    EXPECT_FALSE(NeedsAttention(r->b));
  }
}

TEST(Breakdown, PassedOverEntitiesAreCountedByKind) {
  const auto r = Tally(Header() +
                       "ci 0 0 10 0 360 0.5 0\n"
                       "ci 0 0 10 0 90 0.5 30\n"
                       "se 0 0 5 0.5 0 0 3 0\n"
                       "ch 0 0 1 0 \"文字\n"
                       "cv 0 0 0 1 \"縦書き\n"
                       "pt 1 1\n"
                       "pt 1 1 1 0 3\n"
                       "msg\n"
                       " 0 0 100 0\n"
                       "cs 50 1 1 0 \"100\n"
                       "BL 0 0 \"窓\n"
                       "BL 5 5 \"ドア W800\n"
                       "BL 9 9 \"窓\n"
                       "sl 0 0 1 0 1 1\n"
                       "sl 0 0 1 0 1 1 0 1\n"
                       "sc 0 0 5 1 0 0 6.28 0\n"
                       "so 0 0 5 1 0 0 6.28 0.5\n"
                       "sg 0 0 5 1 0 0 6.28 0.5\n");
  EXPECT_EQ(RowOf(*r, u"楕円・楕円弧")[1], u"2");
  EXPECT_EQ(RowOf(*r, u"楕円の円周ソリッド")[1], u"1");
  EXPECT_EQ(RowOf(*r, u"ブロック").cells,
            (BreakdownRow::Cells{u"ブロック", u"3", u"",
                                 u"Jw_cadはブロックの中身を書き出さないため、長さは分かりません"}));
  EXPECT_EQ(RowOf(*r, u"寸法")[1], u"1");
  EXPECT_EQ(RowOf(*r, u"文字")[1], u"2");
  EXPECT_EQ(RowOf(*r, u"点")[1], u"2");
  EXPECT_EQ(RowOf(*r, u"その他のソリッド")[1], u"5");
  for (const auto label : {u"線", u"円・円弧", u"線形ソリッド", u"円周ソリッド"}) {
    EXPECT_EQ(RowOf(*r, label)[1], u"0");
  }

  // One row per block name, in name order, after the section's heading.
  const auto heading = std::find_if(r->rows.begin(), r->rows.end(), [](const BreakdownRow& row) {
    return row[0] == u"ブロック別個数";
  });
  ASSERT_LT(heading + 2, r->rows.end());
  EXPECT_EQ(heading[1].cells, (BreakdownRow::Cells{u"ドア W800", u"1", u"", u""}));
  EXPECT_EQ(heading[2].cells, (BreakdownRow::Cells{u"窓", u"2", u"", u""}));
  EXPECT_EQ(heading[3][0], u"");
  EXPECT_TRUE(NeedsAttention(r->b));  // ellipses were left out
}

TEST(Breakdown, EllipsesHaveTheirTrueLengthAndStayOutOfTheTotals) {
  const double deg = kPi / 180;
  const struct {
    const char* name;
    std::string entity;
    double expected;
  } cases[] = {
      // scale 2 in every case
      {"full ellipse", "ci 0 0 10 0 360 0.5 0", 2 * QuadratureLength(10, 0.5, 0, 2 * kPi)},
      {"closed arc", "ci 0 0 10 30 30 0.5 0", 2 * QuadratureLength(10, 0.5, 0, 2 * kPi)},
      // The angles are parametric: 45 degrees on the circle before it is
      // flattened.
      {"eighth", "ci 0 0 10 0 45 0.5 0", 2 * QuadratureLength(10, 0.5, 0, 45 * deg)},
      // They are measured from the tilt, so the tilt changes no length.
      {"eighth, tilted", "ci 5 5 10 0 45 0.5 30", 2 * QuadratureLength(10, 0.5, 0, 45 * deg)},
      {"across the axis", "ci 0 0 10 350 10 0.5 0",
       2 * QuadratureLength(10, 0.5, 350 * deg, 20 * deg)},
      {"longer across", "ci 0 0 4 10 100 2 0", 2 * QuadratureLength(4, 2, 10 * deg, 90 * deg)},
      // Circumference solids: radians, the sweep running back when negative.
      {"solid", "se 0 0 10 0.5 0 0.2 1 0", 2 * QuadratureLength(10, 0.5, 0.2, 1)},
      {"solid backwards", "se 0 0 10 0.5 0 1 -1 0", 2 * QuadratureLength(10, 0.5, 0, 1)},
      {"solid, full turn", "se 0 0 10 0.5 0 0.3 0 0", 2 * QuadratureLength(10, 0.5, 0, 2 * kPi)},
  };
  for (const auto& c : cases) {
    const auto r = Tally(Header("2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") + c.entity + "\n");
    const bool solid = c.entity[0] == 's';
    const KindTally& k = solid ? r->b.ellipticSolids : r->b.ellipses;
    EXPECT_EQ(k.count, 1) << c.name;
    EXPECT_TRUE(NearRelative(k.length, c.expected, 1e-12)) << c.name;
    EXPECT_EQ(RowOf(*r, solid ? u"楕円の円周ソリッド" : u"楕円・楕円弧")[2],
              MyFunc::FloatToStrFix(MyFunc::RoundDigits(c.expected, 3, 2), 3))
        << c.name;
    EXPECT_EQ(LabelNumber(r->pages, 2), u"0.000") << c.name;
    EXPECT_EQ(LabelNumber(r->pages, 4), u"0.000") << c.name;
    EXPECT_TRUE(NeedsAttention(r->b)) << c.name;
  }
}

// Page 1's red line names the breakdown's page as its tab does.
TEST(Breakdown, AttentionTextNamesThePageAsItsTab) {
  EXPECT_EQ(AttentionText(), u"確認事項があります（Page(7)）");
}

// Two or three lines or curves, and what the check must make of them.
struct OverlapCase {
  const char* name;
  std::string drawing;      // after the header
  JwwGaibu::Integer count;  // lying on top of another
  std::u16string_view length;
  TallyChoices choices{};
  std::string scales = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
};

void ExpectOverlaps(const OverlapCase& c, std::u16string_view label, bool lines) {
  const auto r = Tally(Header(c.scales) + c.drawing, c.choices);
  const OverlapFinding& found = lines ? r->b.lines : r->b.curves;
  EXPECT_EQ(found.count, c.count) << c.name;
  const BreakdownRow row = RowOf(*r, label);
  EXPECT_EQ(row[1], MyFunc::IntToStrEx(c.count)) << c.name;
  EXPECT_EQ(row[2], c.length) << c.name;
  EXPECT_EQ(row[3] == u"なし", c.count == 0) << c.name;
  EXPECT_EQ(NeedsAttention(r->b), c.count > 0 || r->b.ellipses.count > 0) << c.name;
}

TEST(Breakdown, LinesLyingOnTopOfEachOther) {
  const OverlapCase cases[] = {
      {"copy", " 0 0 100 0\n 0 0 100 0\n", 2, u"100.000"},
      {"copy drawn backwards", " 0 0 100 0\n 100 0 0 0\n", 2, u"100.000"},
      {"partly", " 0 0 100 0\n 50 0 150 0\n", 2, u"50.000"},
      {"inside", " 0 0 100 0\n 20 0 30 0\n", 2, u"10.000"},
      {"three copies", " 0 0 100 0\n 0 0 100 0\n 0 0 100 0\n", 3, u"200.000"},
      {"slanting, rounded digits", " 0 0 70 70\n 10.0000000000001 10 40 40.0000000000001\n", 2,
       u"42.426"},
      {"apart by less than the tolerance", " 0 0 0 100\n 1.5e-005 50 1.5e-005 150\n", 2, u"50.000"},
      {"one of three", " 0 0 100 0\n 0 10 100 10\n 0 0 100 0\n", 2, u"100.000"},
      {"in a polyline", "pl\n 0 0 50 0\n 50 0 50 50\n#\n 0 0 100 0\n", 2, u"50.000"},
      {"scale 1:100",
       " 0 0 10 0\n 0 0 10 0\n",
       2,
       u"1000.000",
       {},
       "100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
      {"in metres",
       " 0 0 10 0\n 0 0 10 0\n",
       2,
       u"1.000",
       {0, 1, 2, 3},
       "100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
      // near misses
      {"parallel 0.01 apart", " 0 0 100 0\n 0 0.01 100 0.01\n", 0, u"0.000"},
      {"ends meeting", " 0 0 100 0\n 100 0 200 0\n", 0, u"0.000"},
      {"one straight line, apart", " 0 0 100 0\n 150 0 250 0\n", 0, u"0.000"},
      {"turned a little", " 0 0 100 0\n 0 0 100 0.001\n", 0, u"0.000"},
      {"crossing", " 0 0 100 100\n 0 100 100 0\n", 0, u"0.000"},
      {"other layer group", "lg0\n 0 0 100 0\nlg1\n 0 0 100 0\n", 0, u"0.000"},
      {"other layer", "ly0\n 0 0 100 0\nly1\n 0 0 100 0\n", 0, u"0.000"},
      {"a dimension's line", " 0 0 100 0\nmsg\n 0 0 100 0\ncs 50 1 1 0 \"100\n", 0, u"0.000"},
  };
  for (const auto& c : cases) ExpectOverlaps(c, u"重複した線", true);
}

TEST(Breakdown, CirclesAndArcsLyingOnTopOfEachOther) {
  const OverlapCase cases[] = {
      {"circle copied", "ci 0 0 10\nci 0 0 10\n", 2, u"62.832"},
      {"arc on a circle", "ci 0 0 10\nci 0 0 10 0 90 1 0\n", 2, u"15.708"},
      {"arcs sharing 45 degrees", "ci 0 0 10 0 90 1 0\nci 0 0 10 45 135 1 0\n", 2, u"7.854"},
      {"across the axis", "ci 0 0 10 350 10 1 0\nci 0 0 10 0 20 1 0\n", 2, u"1.745"},
      // The angles are measured from the tilt: 180 to 270 turned by 180.
      {"tilted", "ci 0 0 10 180 270 1 180\nci 0 0 10 0 90 1 0\n", 2, u"15.708"},
      // near misses
      {"radius 0.01 larger", "ci 0 0 10\nci 0 0 10.01\n", 0, u"0.000"},
      {"centre 0.01 away", "ci 0 0 10\nci 0 0.01 10\n", 0, u"0.000"},
      {"arcs meeting", "ci 0 0 10 0 90 1 0\nci 0 0 10 90 180 1 0\n", 0, u"0.000"},
      {"tilted apart", "ci 0 0 10 0 90 1 90\nci 0 0 10 0 90 1 0\n", 0, u"0.000"},
      {"an ellipse, not counted", "ci 0 0 10\nci 0 0 10 0 360 0.5 0\n", 0, u"0.000"},
      {"other layer group", "lg0\nci 0 0 10\nlg1\nci 0 0 10\n", 0, u"0.000"},
      {"other layer", "ly0\nci 0 0 10\nly3\nci 0 0 10\n", 0, u"0.000"},
  };
  for (const auto& c : cases) ExpectOverlaps(c, u"重複した円・円弧", false);
}

// What the page counts as a finding is marked where it lies, one mark per
// finding, in the file's coordinates: ellipses and elliptic solids at their
// centres, dimensions failing the scale check at their text's base point,
// each stretch counted twice at its middle.
TEST(Breakdown, EachFindingIsMarkedWhereItLies) {
  struct Want {
    int kind;
    double x, y;
  };
  const struct {
    const char* name;
    std::string drawing;
    std::vector<Want> marks;
  } cases[] = {
      {"nothing to report", " 0 0 100 0\nci 0 0 10\nlg1\nmsg\n 0 0 80 0\ncs 40 1 1 0 \"80\n", {}},
      {"ellipses",
       "ci 5 6 10 0 360 0.5 0\nci -3 4 10 0 90 0.5 30\nse 7 8 5 0.5 0 0 3 0\n",
       {{kMarkEllipse, 5, 6}, {kMarkEllipse, -3, 4}, {kMarkEllipticSolid, 7, 8}}},
      {"dimensions",
       "msg\n 0 0 80 0\ncs 40 1 1 0 \"8,000\nmsg\n 0 9 80 9\ncs 41 10 1 0 \"4,000\n",
       {{kMarkScale, 40, 1}}},
      {"lines partly on top", " 0 0 100 0\n 50 0 150 0\n", {{kMarkLines, 75, 0}}},
      {"one stretch of three lines",
       " 0 0 100 0\n 60 0 200 0\n 90 0 120 0\n",
       {{kMarkLines, 90, 0}}},
      {"two stretches of one line",
       " 0 5 0 100\n 0 10 0 20\n 0 50 0 60\n",
       {{kMarkLines, 0, 15}, {kMarkLines, 0, 55}}},
      {"slanting", " 0 0 60 80\n 30 40 0 0\n", {{kMarkLines, 15, 20}}},
      {"circles", "ci 1 2 10\nci 1 2 10\n", {{kMarkCurves, -9, 2}}},
      {"arcs",
       "ci 0 0 10 0 90 1 0\nci 0 0 10 0 180 1 0\n",
       {{kMarkCurves, 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)}}},
      {"arcs across the axis",
       "ci 0 0 10 340 20 1 0\nci 0 0 10 350 10 1 0\n",
       {{kMarkCurves, 10, 0}}},
  };
  for (const auto& c : cases) {
    const auto r = Tally(Header("50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") + c.drawing);
    ASSERT_EQ(r->b.marks.size(), c.marks.size()) << c.name;
    ASSERT_EQ(r->pages.SG6Marks.size(), c.marks.size()) << c.name;
    for (std::size_t i = 0; i < c.marks.size(); ++i) {
      const PlaceMark& m = r->pages.SG6Marks[i];
      EXPECT_EQ(m.kind, c.marks[i].kind) << c.name << " " << i;
      EXPECT_NEAR(m.x, c.marks[i].x, 1e-9) << c.name << " " << i;
      EXPECT_NEAR(m.y, c.marks[i].y, 1e-9) << c.name << " " << i;
    }
  }
}

TEST(Breakdown, DimensionsThatDisagreeWithTheScale) {
  // Layer group 0 at 1:50: the line of 80 on paper is 4000 real.
  std::string drawing = Header("50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
  for (const char* text : {"4,000", "8,000", "4", "4,024", "4,016", "R40", "4.0"}) {
    drawing += "msg\n 0 0 80 0\ncs 40 1 1 0 \"" + std::string(text) + "\n";
  }
  drawing += "lg1\nmsg\n 0 0 80 0\ncs 40 1 1 0 \"80\n";  // 1:1
  const auto r = Tally(drawing);
  EXPECT_EQ(r->b.dimensions, 8);
  EXPECT_EQ(r->b.scaleMismatches, 2);
  const auto at = std::find_if(r->rows.begin(), r->rows.end(),
                               [](const BreakdownRow& row) { return row[0] == u"縮尺"; });
  ASSERT_LT(at + 2, r->rows.end());
  EXPECT_EQ(at[0].cells,
            (BreakdownRow::Cells{u"縮尺", u"2", u"", u"長さ×縮尺が寸法値と0.5%を超えて違う寸法"}));
  EXPECT_EQ(at[1].cells,
            (BreakdownRow::Cells{u"縮尺 [0]", u"", u"4000.000", u"寸法値 8,000（縮尺 1/50）"}));
  EXPECT_EQ(at[2].cells,
            (BreakdownRow::Cells{u"縮尺 [0]", u"", u"4000.000", u"寸法値 4,024（縮尺 1/50）"}));
  EXPECT_EQ(at[3][0], u"縮尺が0以下");
  EXPECT_TRUE(NeedsAttention(r->b));
}

TEST(Breakdown, ManyDisagreeingDimensionsAreListedUpToAHundred) {
  std::string drawing = Header("50 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
  for (int i = 0; i < 105; ++i) drawing += "msg\n 0 0 80 0\ncs 40 1 1 0 \"8000\n";
  const auto r = Tally(drawing);
  EXPECT_EQ(RowOf(*r, u"縮尺")[1], u"105");
  const auto listed = std::count_if(r->rows.begin(), r->rows.end(),
                                    [](const BreakdownRow& row) { return row[0] == u"縮尺 [0]"; });
  EXPECT_EQ(listed, 100);
  const auto rest = std::find_if(r->rows.begin(), r->rows.end(),
                                 [](const BreakdownRow& row) { return row[3] == u"ほか 5 件"; });
  ASSERT_NE(rest, r->rows.end());
  EXPECT_EQ((*rest)[0], u"縮尺");
}

// A check of layer groups: a drawing, and the check's count and note.
struct GroupCheckCase {
  const char* name;
  std::string drawing;
  std::u16string_view count, note;
};

void ExpectGroupCheck(std::u16string_view label, const std::vector<GroupCheckCase>& cases) {
  for (const auto& c : cases) {
    const auto r = Tally(c.drawing);
    const BreakdownRow row = RowOf(*r, label);
    EXPECT_EQ(row[1], c.count) << c.name;
    EXPECT_EQ(row[3], c.note) << c.name;
    EXPECT_EQ(NeedsAttention(r->b), c.count != u"0") << c.name;
  }
}

TEST(Breakdown, RealSizeDataWithScales) {
  ExpectGroupCheck(
      u"実寸のデータ",
      {
          {"no bz, 1:100", Header("100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", false) + " 0 0 10 0\n", u"1",
           u"bzがなく座標が実寸のため、長さに縮尺が掛かっています（[0] 1/100）"},
          {"two groups",
           Header("100 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1", false) +
               "lg0\n 0 0 10 0\nlg1\n 0 0 10 0\nlg2\nci 0 0 1\n",
           u"2", u"bzがなく座標が実寸のため、長さに縮尺が掛かっています（[0] 1/100、[2] 1/50）"},
          {"bz", Header("100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") + " 0 0 10 0\n", u"0", u"なし"},
          {"no bz, every scale 1", Header("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", false) + " 0 0 10 0\n",
           u"0", u"なし"},
          {"no bz, nothing counted at 1:100",
           Header("100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", false) +
               "lg1\n 0 0 10 0\nlg0\nch 0 0 1 0 \"a\n",
           u"0", u"なし"},
      });
}

// A scale of 0, below 0 or one the reader could not read (taken as 0)
// makes a group's lengths zero or negative.
TEST(Breakdown, LayerGroupsWhoseScaleGivesNoLength) {
  ExpectGroupCheck(
      u"縮尺が0以下",
      {
          {"scale 0", Header("0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") + " 0 0 10 0\n", u"1",
           u"縮尺が0以下か読めないため、長さが0か負になっています（[0] 1/0）"},
          {"below 0 and unreadable",
           Header("1 -50 1 1 1 1 1 1 1 1 1 1 1 1 x 1") + "lg1\n 0 0 10 0\nlgE\nci 0 0 1\n", u"2",
           u"縮尺が0以下か読めないため、長さが0か負になっています（[1] 1/-50、[E] 1/0）"},
          {"nothing counted there", Header("0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") + "lg1\n 0 0 10 0\n",
           u"0", u"なし"},
          {"only a text there", Header("0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") + "ch 0 0 1 0 \"a\n",
           u"0", u"なし"},
      });
}

// A negative radius counts a negative length; the page says how many and
// how much, so that a total smaller than what was counted twice explains
// itself.
TEST(Breakdown, CurvesWithANegativeRadius) {
  const struct {
    const char* name;
    std::string drawing;
    std::u16string_view count, length;
  } cases[] = {
      {"circle", "ci 0 0 -10\n", u"1", u"-62.832"},
      {"arc", "ci 0 0 -10 0 90 1 0\n", u"1", u"-15.708"},
      {"circumference solid", "se 0 0 -2 1 0 0 1.5 0\n", u"1", u"-3.000"},
      {"beside copies", "ci 0 0 10\nci 0 0 10\nci 5 5 -20\n", u"1", u"-125.664"},
      {"positive radii", "ci 0 0 10\nci 0 0 10 0 90 1 0\n", u"0", u"0.000"},
  };
  for (const auto& c : cases) {
    const auto r = Tally(Header() + c.drawing);
    const BreakdownRow row = RowOf(*r, u"負の半径");
    EXPECT_EQ(row[1], c.count) << c.name;
    EXPECT_EQ(row[2], c.length) << c.name;
    EXPECT_EQ(row[3] == u"なし", c.count == u"0") << c.name;
  }
  const auto copies = Tally(Header() + "ci 0 0 10\nci 0 0 10\nci 5 5 -20\n");
  EXPECT_EQ(LabelNumber(copies->pages, 2), u"0.000");
  EXPECT_EQ(RowOf(*copies, u"重複した円・円弧")[2], u"62.832");
  EXPECT_TRUE(NeedsAttention(copies->b));
}

TEST(Breakdown, ADrawingWithNothingToReportLaysOutEveryRow) {
  const auto r = Tally(Header() +
                       " 0 0 10 0\n"
                       "ci 0 0 1\n"
                       "msg\n 0 0 10 0\ncs 5 1 1 0 \"10\n");
  EXPECT_FALSE(NeedsAttention(r->b));
  const std::vector<BreakdownRow::Cells> expected = {
      {u"集計した図形", u"", u"", u""},
      {u"線", u"1", u"10.000", u""},
      {u"円・円弧", u"1", u"6.283", u""},
      {u"線形ソリッド", u"0", u"0.000", u""},
      {u"円周ソリッド", u"0", u"0.000", u""},
      {u"", u"", u"", u""},
      {u"集計しなかった図形", u"", u"", u""},
      {u"楕円・楕円弧", u"0", u"0.000", u"合計に含みません（長さは楕円の実長）"},
      {u"楕円の円周ソリッド", u"0", u"0.000", u"合計に含みません（長さは楕円の実長）"},
      {u"ブロック", u"0", u"", u"Jw_cadはブロックの中身を書き出さないため、長さは分かりません"},
      {u"寸法", u"1", u"", u""},
      {u"文字", u"0", u"", u""},
      {u"点", u"0", u"", u""},
      {u"その他のソリッド", u"0", u"", u""},
      {u"", u"", u"", u""},
      {u"ブロック別個数", u"", u"", u""},
      {u"", u"", u"", u""},
      {u"確認", u"", u"", u""},
      {u"重複した線", u"0", u"0.000", u"なし"},
      {u"重複した円・円弧", u"0", u"0.000", u"なし"},
      {u"負の半径", u"0", u"0.000", u"なし"},
      {u"縮尺", u"0", u"", u"なし"},
      {u"縮尺が0以下", u"0", u"", u"なし"},
      {u"実寸のデータ", u"0", u"", u"なし"},
  };
  EXPECT_EQ(CellsOf(r->rows), expected);
}

// The page the window, the export and the command line show: the heading
// row, then the rows cell for cell, as many as this drawing needs; a tally
// without a breakdown leaves the headings alone, never an earlier drawing's rows.
TEST(Breakdown, ThePageHoldsTheRowsOfTheLastTallyUnderItsHeadings) {
  const auto r = Tally(Header() + " 0 0 10 0\nBL 0 0 \"窓\nBL 5 0 \"ドア\nBL 9 0 \"窓\n");
  const Grid& page = r->pages.SG6;
  ASSERT_EQ(page.RowCount(), static_cast<int>(r->rows.size()) + 1);
  ASSERT_EQ(page.ColCount(), 4);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(page.Cell(0, c), kBreakdownHeadings[c]);
  for (std::size_t i = 0; i < r->rows.size(); ++i) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(page.Cell(static_cast<int>(i) + 1, c), r->rows[i][static_cast<std::size_t>(c)])
          << i << " " << c;
    }
  }

  // Another drawing into the same pages: one block name fewer, one row fewer.
  JwwGaibu::TJGdata other;
  ReadDrawing(Crlf(Header() + " 0 0 10 0\nBL 0 0 \"窓\n"), other);
  Breakdown b;
  CalcTotals(other, {}, r->pages, {}, &b);
  EXPECT_EQ(page.RowCount(), static_cast<int>(r->rows.size()));
  EXPECT_EQ(page.Cell(page.RowCount() - 1, 0), u"実寸のデータ");

  CalcTotals(other, {}, r->pages);
  EXPECT_EQ(page.RowCount(), 1);
  EXPECT_EQ(page.Cell(0, 3), u"備考");
}

TEST(Breakdown, AStoppedTallyBreaksDownWhatItCounted) {
  std::string drawing = Header();
  for (int i = 0; i < 250; ++i) drawing += " 0 0 1 0\n";
  const auto r = Tally(drawing, {}, [](int current, int) {
    return current > 100 ? ProgressReply::Stop : ProgressReply::Continue;
  });
  EXPECT_EQ(RowOf(*r, u"線").cells, (BreakdownRow::Cells{u"線", u"100", u"100.000", u""}));
  EXPECT_EQ(LabelNumber(r->pages, 1), u"100.000");
  EXPECT_EQ(r->b.lines.count, 100);
  EXPECT_EQ(RowOf(*r, u"重複した線")[2], u"99.000");
}

// A store built by program may list its lines in any order, or one line
// twice; the tally counts what the order list says, and so does the check.
TEST(Breakdown, LinesListedOutOfOrderOrTwice) {
  JwwGaibu::TJGdata g;
  testing::StoreBuilder b(g);
  b.Line(0, 0, 10, 0);
  b.Line(0, 5, 10, 5);
  b.Line(0, 9, 10, 9);
  g.SetEntNo(JwwGaibu::kLine, 0);  // the first line once more, at the end
  std::swap(g.EntNo[0], g.EntNo[2]);
  ResultPages pages;
  Breakdown found;
  CalcTotals(g, {}, pages, {}, &found);
  EXPECT_EQ(pages.Label(1), u"線の合計長さ：40.000");
  EXPECT_EQ(found.counted[0].count, 4);
  EXPECT_EQ(found.lines.count, 2);
  EXPECT_DOUBLE_EQ(found.lines.length, 10);
}

TEST(Breakdown, DimensionValues) {
  const struct {
    std::u16string_view text;
    bool ok;
    double value;
    int decimals;
  } cases[] = {
      {u"16,000", true, 16000, 0},
      {u"1,820.5", true, 1820.5, 1},
      {u"910", true, 910, 0},
      {u" 3.64 ", true, 3.64, 2},
      {u"　455　", true, 455, 0},
      {u".5", true, 0.5, 1},
      {u"1.50", true, 1.5, 2},
      {u"3.", true, 3, 0},
      {u"R500", false, 0, 0},
      {u"W=800", false, 0, 0},
      {u"1,82", false, 0, 0},
      {u"1,8200", false, 0, 0},
      {u"12,345,678", true, 12345678, 0},
      {u",100", false, 0, 0},
      {u"100,", false, 0, 0},
      {u"1.2.3", false, 0, 0},
      {u"", false, 0, 0},
      {u"1 000", false, 0, 0},
      {u"φ100", false, 0, 0},
  };
  for (const auto& c : cases) {
    DimensionNumber number{-1, -1};
    const std::string name(c.text.begin(), c.text.end());
    EXPECT_EQ(DimensionValue(c.text, number), c.ok) << name;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(number.value, c.value) << name;
      EXPECT_EQ(number.decimals, c.decimals) << name;
    }
  }
}

// Jw_cad writes dimension texts rounded, often to whole millimetres: a text
// is right when the length rounds to it, whatever share of it that is.
TEST(Breakdown, RoundedDimensionTextsAgreeWithTheScale) {
  const struct {
    const char* scale;
    const char* paper;  // the dimension line's length on paper
    const char* text;
    bool finding;
  } cases[] = {
      // 1:1
      {"1", "2.4", "2", false},
      {"1", "2.5", "3", false},
      {"1", "2.5", "2", false},  // half a unit, whichever way it was rounded
      {"1", "0.6", "1", false},
      {"1", "2.6", "2", true},
      {"1", "1820", "3640", true},
      {"1", "1820", "1.82", false},  // metres
      // 1:50
      {"50", "0.25", "13", false},   // 12.5 mm
      {"50", "0.908", "45", false},  // 45.4 mm
      {"50", "0.25", "12.5", false},
      {"50", "18.2", "0.9", false},  // 910 mm in metres
      {"50", "18.2", "0.91", false},
      {"50", "18.2", "0.92", true},
      {"50", "0.5", "13", true},  // 25 mm: drawn for 1:100
      // 1:100
      {"100", "18.2", "1,820", false},
      {"100", "18.2", "1.8", false},
      {"100", "18.2", "1.82", false},
      {"100", "18.2", "3640", true},
      {"100", "18.2", "3,640", true},
      {"100", "12.345", "1234", false},  // 1234.5 mm
      {"100", "12.345", "1.23", false},
      {"100", "0.125", "13", false},
      {"100", "0.125", "12.4", true},  // a decimal shown is a decimal meant
  };
  for (const auto& c : cases) {
    const std::string name = std::string("1:") + c.scale + " " + c.paper + " \"" + c.text + "\"";
    const auto r = Tally(Header(std::string(c.scale) + " 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") +
                         "msg\n 0 0 " + c.paper + " 0\ncs 0 1 1 0 \"" + c.text + "\n");
    EXPECT_EQ(r->b.dimensions, 1) << name;
    EXPECT_EQ(r->b.scaleMismatches, c.finding ? 1 : 0) << name;
    EXPECT_EQ(NeedsAttention(r->b), c.finding) << name;
  }
}

// Random lines, many of them on a coarse grid so that collinear ones meet
// by chance, and some copied with the noise of rounded digits, against a
// check of every pair.
TEST(Breakdown, LineOverlapsAgreeWithCheckingEveryPair) {
  std::mt19937 rnd(734);
  std::uniform_int_distribution<int> grid(0, 40);
  std::uniform_real_distribution<double> anywhere(-500, 500), noise(-1e-11, 1e-11);
  struct Seg {
    int group;  // layer group * 16 + layer
    double x1, y1, x2, y2;
  };
  std::vector<Seg> segs;
  for (int i = 0; i < 1500; ++i) {
    const int group = static_cast<int>(rnd() % 2 * 16 + rnd() % 2);
    switch (rnd() % 4) {
      case 0: {  // horizontal on the grid
        const double y = grid(rnd), a = grid(rnd), b = grid(rnd);
        segs.push_back({group, a, y, b, y});
        break;
      }
      case 1: {  // vertical on the grid
        const double x = grid(rnd), a = grid(rnd), b = grid(rnd);
        segs.push_back({group, x, a, x, b});
        break;
      }
      default: {  // anywhere, now and then copied with noise, partly
        const Seg s{group, anywhere(rnd), anywhere(rnd), anywhere(rnd), anywhere(rnd)};
        segs.push_back(s);
        if (rnd() % 5 == 0) {
          const double t = (rnd() % 3) / 4.0;
          segs.push_back({group, s.x1 + t * (s.x2 - s.x1) + noise(rnd), s.y1 + t * (s.y2 - s.y1),
                          s.x2 + noise(rnd), s.y2 + noise(rnd)});
        }
      }
    }
  }

  // Every pair: on one layer, nearly parallel, each one's ends within the
  // tolerance of the other's line, and sharing more than it.
  const auto shares = [](const Seg& a, const Seg& b) {
    if (a.group != b.group) return false;
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, la = std::hypot(ax, ay);
    const double bx = b.x2 - b.x1, by = b.y2 - b.y1, lb = std::hypot(bx, by);
    if (la <= kOverlapTolerance || lb <= kOverlapTolerance) return false;
    const double ux = ax / la, uy = ay / la;
    if (std::fabs(ux * by - uy * bx) / lb > 1e-9) return false;
    const double off1 = ux * (b.y1 - a.y1) - uy * (b.x1 - a.x1);
    const double off2 = ux * (b.y2 - a.y1) - uy * (b.x2 - a.x1);
    if (std::fabs(off1) > kOverlapTolerance || std::fabs(off2) > kOverlapTolerance) return false;
    const double t1 = ux * (b.x1 - a.x1) + uy * (b.y1 - a.y1);
    const double t2 = ux * (b.x2 - a.x1) + uy * (b.y2 - a.y1);
    return std::min(la, std::max(t1, t2)) - std::max(0.0, std::min(t1, t2)) > kOverlapTolerance;
  };
  int expected = 0;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    for (std::size_t j = 0; j < segs.size(); ++j) {
      if (i != j && shares(segs[i], segs[j])) {
        ++expected;
        break;
      }
    }
  }
  ASSERT_GT(expected, 100);  // the drawing does have some

  JwwGaibu::TJGdata g;
  testing::StoreBuilder b(g);
  for (const Seg& s : segs) {
    b.at.LGrp = s.group / 16;
    b.at.Lay = s.group % 16;
    b.Line(s.x1, s.y1, s.x2, s.y2);
  }
  ResultPages pages;
  Breakdown found;
  CalcTotals(g, {}, pages, {}, &found);
  EXPECT_EQ(found.lines.count, expected);
}

}  // namespace
}  // namespace tally
