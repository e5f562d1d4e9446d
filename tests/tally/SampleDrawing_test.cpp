// The tally of the sample that Jw_cad writes with our batch file, against
// lengths worked out by hand from the drawing.
#include <gtest/gtest.h>

#include <string>

#include "../common/SourcePath.h"
#include "Breakdown.h"
#include "BreakdownTexts.h"
#include "CalcTotals.h"
#include "TJGdata.h"

namespace tally {
namespace {

using testing::CellsOf;

using q734_test::SourcePath;

// One grid row as "label|c1|c2|c3|c4".
std::u16string RowText(const Grid& grid, int row) {
  std::u16string s(grid.Cell(row, 0));
  for (int c = 1; c <= 4; ++c) {
    s += u'|';
    s += grid.Cell(row, c);
  }
  return s;
}

// Coordinates are paper mm ("bz"); each length is multiplied by its layer
// group's scale (hs 100 50 1 ...), so the totals are real mm:
//
//   layer        what                                  paper mm        x scale   real mm
//   0-0 通り芯   4 grid lines 180+180+110+110           580 lines       100      58000
//   0-1 壁       walls 160+90+160+90, curve 5+13+13+5,  626 lines       100      62600
//                inner wall 90
//   0-2 柱       4 circles r 2.5: 4 x 2 pi x 2.5        20 pi           100      2000 pi  =
//   6283.185 0-3 建具     door leaves 15 + 12                    27 lines        100      2700
//                quarter arcs r 15 and r 12             13.5 pi         100      1350 pi  =
//                4241.150
//   0-4..0-6     texts, a block, a dimension            -                        -
//   1-0 躯体     80+80+60+60                            280 lines       50       14000
//   1-1 仕上     two 30-40-50 lines                     100 lines       50       5000
//   1-2 ハッチ   linear solid (230,50)-(270,80)         50              50       2500
//                circumference solid r 5, full turn     10 pi           50       500 pi  = 1570.796
//                circumference solid r 4, da -1.5       6               50       300
//                a four-point, a circle and a ring solid: no length
//   2-0 枠       frame 400+277+400+277                  1354 lines      1        1354
//   2-1 表題欄   30 + 100                               130 lines       1        130
//
// Lines 58000 + 62600 + 2700 + 14000 + 5000 + 1354 + 130 = 143784;
// circles and arcs 3350 pi = 10524.335; linear solids 2500;
// circumference solids 500 pi + 300 = 1870.796.
TEST(SampleDrawing, JwcadSampleTotalsAreRealSizes) {
  JwwGaibu::TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(SourcePath("examples/JWC_TEMP_BZ.TXT")));
  ResultPages p;
  ASSERT_TRUE(CalcTotals(g, TallyChoices{}, p));  // mm, half, 3 decimals

  EXPECT_EQ(p.Label(1), u"線の合計長さ：143784.000");
  EXPECT_EQ(p.Label(2), u"円・円弧の合計長さ：10524.335");
  EXPECT_EQ(p.Label(3), u"線形ソリッドの合計長さ：2500.000");
  EXPECT_EQ(p.Label(4), u"円周ソリッドの合計長さ：1870.796");

  const struct {
    const Grid& grid;
    int row;
    const char16_t* text;
  } rows[] = {
      // by layer group and layer
      {p.SG1, LayerRow(0, 0), u"0-0|58000.000|0.000|0.000|0.000"},
      {p.SG1, LayerRow(0, 1), u"0-1|62600.000|0.000|0.000|0.000"},
      {p.SG1, LayerRow(0, 2), u"0-2|0.000|6283.185|0.000|0.000"},
      {p.SG1, LayerRow(0, 3), u"0-3|2700.000|4241.150|0.000|0.000"},
      {p.SG1, LayerRow(0, 4), u"0-4|0.000|0.000|0.000|0.000"},
      {p.SG1, GroupSubtotalRow(0), u"0－計|123300.000|10524.335|0.000|0.000"},
      {p.SG1, LayerRow(1, 0), u"1-0|14000.000|0.000|0.000|0.000"},
      {p.SG1, LayerRow(1, 1), u"1-1|5000.000|0.000|0.000|0.000"},
      {p.SG1, LayerRow(1, 2), u"1-2|0.000|0.000|2500.000|1870.796"},
      {p.SG1, LayerRow(2, 0), u"2-0|1354.000|0.000|0.000|0.000"},
      {p.SG1, LayerRow(2, 1), u"2-1|130.000|0.000|0.000|0.000"},
      {p.SG1, kSG1TotalRow, u"合計|143784.000|10524.335|2500.000|1870.796"},
      // by layer group
      {p.SG2, GroupRow(0), u"[0]|123300.000|10524.335|0.000|0.000"},
      {p.SG2, GroupRow(1), u"[1]|19000.000|0.000|2500.000|1870.796"},
      {p.SG2, GroupRow(2), u"[2]|1484.000|0.000|0.000|0.000"},
      {p.SG2, kSG2TotalRow, u"合計|143784.000|10524.335|2500.000|1870.796"},
      // by line colour: 1 columns, 2 walls, 3 doors, 6 grid, 7 frame,
      // 8 title, 10 the solids' own colour, SXF 1 the finish
      {p.SG3, 1, u"線色1|0.000|6283.185|0.000|0.000"},
      {p.SG3, 2, u"線色2|76600.000|0.000|0.000|0.000"},
      {p.SG3, 3, u"線色3|2700.000|4241.150|0.000|0.000"},
      {p.SG3, 6, u"線色6|58000.000|0.000|0.000|0.000"},
      {p.SG3, 7, u"線色7|1354.000|0.000|0.000|0.000"},
      {p.SG3, 8, u"線色8|130.000|0.000|0.000|0.000"},
      {p.SG3, 10, u"線色10|0.000|0.000|2500.000|1870.796"},
      {p.SG3, 11, u"SXF1|5000.000|0.000|0.000|0.000"},
      {p.SG3, kSG3TotalRow, u"合計|143784.000|10524.335|2500.000|1870.796"},
      // by line type: 5 the grid, SXF 1 the finish, 1 the rest
      {p.SG4, 1, u"線種1|80784.000|10524.335|2500.000|1870.796"},
      {p.SG4, 5, u"線種5|58000.000|0.000|0.000|0.000"},
      {p.SG4, 20, u"SXF1|5000.000|0.000|0.000|0.000"},
      {p.SG4, kSG4TotalRow, u"合計|143784.000|10524.335|2500.000|1870.796"},
      // by line width, row = width + 1
      {p.SG5, 2, u"1|58130.000||2500.000|1870.796"},
      {p.SG5, 3, u"2|2700.000|10524.335||"},
      {p.SG5, 4, u"3|62600.000|||"},
      {p.SG5, 5, u"4|14000.000|||"},
      {p.SG5, 6, u"5|5000.000|||"},
      {p.SG5, 8, u"7|1354.000|||"},
      {p.SG5, kSG5TotalRow, u"合計|143784.000|10524.335|2500.000|1870.796"},
  };
  for (const auto& r : rows) EXPECT_EQ(RowText(r.grid, r.row), r.text);
}

// The same drawing with what the breakdown page is there to catch: a wall
// of the 1:50 detail copied onto itself (80 on paper, 4000 real), an
// elliptic frame there (radius 10, flattening 0.6: 500 x 4 E(0.64) real),
// two more block insertions, and a dimension whose text says 8,000 where
// the line measures 80 x 50 = 4000.
TEST(SampleDrawing, ChecksSampleShowsWhatToLookAt) {
  JwwGaibu::TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(SourcePath("examples/JWC_TEMP_CHECKS.TXT")));
  ResultPages p;
  Breakdown b;
  ASSERT_TRUE(CalcTotals(g, TallyChoices{}, p, {}, &b));

  // Only the copied wall changes the totals.
  EXPECT_EQ(p.Label(1), u"線の合計長さ：147784.000");
  EXPECT_EQ(p.Label(2), u"円・円弧の合計長さ：10524.335");
  EXPECT_EQ(p.Label(3), u"線形ソリッドの合計長さ：2500.000");
  EXPECT_EQ(p.Label(4), u"円周ソリッドの合計長さ：1870.796");
  EXPECT_TRUE(NeedsAttention(b));

  const std::vector<BreakdownRow> rows = BreakdownRows(b);
  const std::vector<BreakdownRow::Cells> expected = {
      {u"集計した図形", u"", u"", u""},
      {u"線", u"28", u"147784.000", u""},
      {u"円・円弧", u"6", u"10524.335", u""},
      {u"線形ソリッド", u"1", u"2500.000", u""},
      {u"円周ソリッド", u"2", u"1870.796", u""},
      {u"", u"", u"", u""},
      {u"集計しなかった図形", u"", u"", u""},
      {u"楕円・楕円弧", u"1", u"2552.700", u"合計に含みません（長さは楕円の実長）"},
      {u"楕円の円周ソリッド", u"0", u"0.000", u"合計に含みません（長さは楕円の実長）"},
      {u"ブロック", u"3", u"", u"Jw_cadはブロックの中身を書き出さないため、長さは分かりません"},
      {u"寸法", u"2", u"", u""},
      {u"文字", u"5", u"", u""},
      {u"点", u"0", u"", u""},
      {u"その他のソリッド", u"3", u"", u""},
      {u"", u"", u"", u""},
      {u"ブロック別個数", u"", u"", u""},
      {u"ダウンライト", u"2", u"", u""},
      {u"ﾕﾆｯﾄﾊﾞｽ", u"1", u"", u""},
      {u"", u"", u"", u""},
      {u"確認", u"", u"", u""},
      {u"重複した線", u"2", u"4000.000", u"他の線と重なっている線の数と、二重に数えた長さ"},
      {u"重複した円・円弧", u"0", u"0.000", u"なし"},
      {u"負の半径", u"0", u"0.000", u"なし"},
      {u"縮尺", u"1", u"", u"長さ×縮尺が寸法値と0.5%を超えて違う寸法"},
      {u"縮尺 [1]", u"", u"4000.000", u"寸法値 8,000（縮尺 1/50）"},
      {u"縮尺が0以下", u"0", u"", u"なし"},
      {u"実寸のデータ", u"0", u"", u"なし"},
  };
  EXPECT_EQ(CellsOf(rows), expected);

  // One mark per finding, in file order, then the copied wall.
  std::vector<int> kinds;
  for (const PlaceMark& m : p.SG6Marks) kinds.push_back(m.kind);
  EXPECT_EQ(kinds, (std::vector<int>{kMarkScale, kMarkEllipse, kMarkLines}));
  ASSERT_EQ(p.SG6Marks.size(), 3u);
  EXPECT_EQ(p.SG6Marks[0].x, 260);  // the text "8,000"
  EXPECT_EQ(p.SG6Marks[0].y, 31);
  EXPECT_EQ(p.SG6Marks[1].x, 260);  // the ellipse's centre
  EXPECT_EQ(p.SG6Marks[1].y, 70);
}

}  // namespace
}  // namespace tally
