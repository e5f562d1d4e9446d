// Writing stored entities back: attribute commands, overrides, curve groups
// and the ESC stop.
#include <string>

#include <gtest/gtest.h>

#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "WriterTestUtil.h"

namespace JwwGaibu {
namespace {

using testing::Lines;
using testing::Written;

// Adds a line and puts it into curve crv, as the reader does inside "pl".
void AddCurveLine(TJGdata& g, Integer crv, double x1, double y1, double x2, double y2) {
  // The curve number is set on the stored record afterwards, so the line must be long enough to be
  // stored; otherwise the last existing line would be changed.
  g.A_Line(x1, y1, x2, y2);
  g.EntLine[static_cast<std::size_t>(g.EntLineN - 1)].CrvNo = crv;
}

// The order list entry is made first, while EntBlkN is still the index the new block will get.
void AddBlock(TJGdata& g) {
  g.SetEntNo(kBlock, g.EntBlkN);
  TJwwEntBlk& b = GrowAppend(g.EntBlk, g.EntBlkN);
  b.px = 1;
  b.py = 2;
  b.nam = u"部品";
}

// Even with no entities a run ends by selecting CurLGrp and CurLay, so the host is left on the
// drawing's own layer. Zusun adds bz in front of everything.
TEST(EmitAll, EmptyStoreWritesOnlyTheDrawingsLayer) {
  TJGdata g;
  g.Zusun = true;
  g.S_EntAll();
  EXPECT_EQ(Written(g), (Lines{u"bz", u"lg0", u"ly0"}));

  TJGdata h;
  h.CurLGrp = 2;
  h.CurLay = 11;
  h.S_EntAllp();
  EXPECT_EQ(Written(h), (Lines{u"lg2", u"lyB"}));
}

// Attributes come before the geometry in a fixed order: group, layer, colour, line type, width, z
// lines. Attribute 5 is 4 + 1 and gives z3 and z1. The last two lines are the closing commands
// back to group 0 and layer 0.
TEST(EmitAll, LineWithEveryAttribute) {
  TJGdata g;
  g.WidF = true;
  g.A_LGrp(1);
  g.A_Lay(2);
  g.A_Col(3);
  g.A_Ltp(4);
  g.A_Wid(2);
  g.A_Attr(5);
  g.A_Line(0, 0, 1, 0);
  g.S_Init();
  g.S_EntAll();
  EXPECT_EQ(Written(g), (Lines{u"lg1", u"ly2", u"lc3", u"lt4", u"lw2", u"z1", u"z3", u"0 0 1 0",
                               u"lg0", u"ly0"}));
}

// A_ settings hold for every entity added after them, so the arc and the last line share colour 2.
// At the end only the layer differs from the drawing's, so ly0 stands alone.
TEST(EmitAll, OnlyChangedAttributesAreWrittenBetweenEntities) {
  TJGdata g;
  g.A_Line(0, 0, 1, 0);
  g.A_Circle(0, 0, 5);
  g.A_Col(2);
  g.A_Arc(0, 0, 5, 0, 90, 1, 0);
  g.A_Lay(1);
  g.A_Line(0, 0, 0, 1);
  g.S_Init();
  g.S_EntAll();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"ci 0 0 5", u"lc2",
                               u"ci 0 0 5 0 90 1 0", u"ly1", u"0 0 0 1", u"ly0"}));
}

// The pairs tried are -1 with 16 and 16 with -5. All lie outside 0 to 15, so the line keeps group
// 3 and layer 4.
TEST(EmitAll, LayerOverridesOnlyForRealLayers) {
  for (Integer a1 : {-1, 16}) {
    TJGdata g;
    g.A_LGrp(3);
    g.A_Lay(4);
    g.A_Line(0, 0, 1, 0);
    g.S_Init();
    g.S_EntAll(a1, a1 == 16 ? -5 : 16);
    EXPECT_EQ(Written(g), (Lines{u"lg3", u"ly4", u"lc1", u"lt1", u"0 0 1 0", u"lg0", u"ly0"}))
        << a1;
  }
  TJGdata g;
  g.A_LGrp(3);
  g.A_Line(0, 0, 1, 0);
  g.S_Init();
  g.S_EntAll(15, 0);
  EXPECT_EQ(Written(g), (Lines{u"lgF", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"lg0", u"ly0"}));
}

// Unlike the layer overrides, colour, line type and width are not checked for range: -2 and 0 go
// straight into the commands.
TEST(EmitAll, OnlyMinusOneKeepsTheOwnValue) {
  TJGdata g;
  g.WidF = true;
  g.A_Col(3);
  g.A_Line(0, 0, 1, 0);
  g.S_Init();
  g.S_EntAll(-1, -1, -2, 0, 7);
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"lc-2", u"lt0", u"lw7", u"0 0 1 0"}));
}

// Points and marks write pn and neither lc nor lt. The third argument, the line colour for other
// entities, replaces their point colour.
TEST(EmitAll, PointsAndMarksUsePointColour) {
  TJGdata g;
  g.A_PCol(6);
  g.A_Ten(1, 2);
  g.A_Mark(3, 4, 2, 30, 5);
  g.S_Init();
  g.S_EntAll();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"pn6", u"pt 1 2", u"pt 3 4 2 30 5"}));

  TJGdata h;
  h.A_Ten(1, 2);
  h.S_Init();
  h.S_EntAll(-1, -1, 9);
  EXPECT_EQ(Written(h), (Lines{u"lg0", u"ly0", u"pn9", u"pt 1 2"}));
}

TEST(EmitAll, TextWithItsOwnKindFontAndPosition) {
  TJGdata g;
  g.A_Mjs(3, 0, 0, 0, 0);
  g.A_Mbs(5);
  g.A_Font(u"<ＭＳ 明朝>");
  g.A_Text(1, 10, 20, 1, 0, u"あ い");
  g.S_Init();
  g.S_EntAll();
  EXPECT_EQ(Written(g),
            (Lines{u"lg0", u"ly0", u"cn3", u"cc5", u"cn\"$<ＭＳ 明朝>", u"cv 10 20 1 0 \"あ い"}));

  // a7 replaces the position code.
  g.S_Init();
  // StopJwwGaibu empties the output list but keeps the entities, while S_Init sets the first flags
  // but keeps the list. Both are needed to write the same store again from a clean start.
  g.StopJwwGaibu();
  g.S_EntText(0, -1, -1, -1, 2);
  EXPECT_EQ(Written(g),
            (Lines{u"lg0", u"ly0", u"cn3", u"cc2", u"cn\"$<ＭＳ 明朝>", u"cv 10 20 1 0 \"あ い"}));
}

// A numbered kind has no place for a colour, so an override turns it into kind 0 with the sizes
// from Mojisyu: kind 3 gives 2.5 3.5 0.5 with colour 5 in place of 4. The third text resolves to
// the same values as the second and needs no new cn line.
TEST(EmitAll, TextColourOverrideWritesFreeKindWithOwnSizes) {
  TJGdata g;
  g.Mojisyu[3] = TJwwMojisyu{2.5, 3.5, 0.5, 4};
  g.Mojisyu[4] = TJwwMojisyu{5, 5, 1, 2};
  g.A_Mjs(3, 0, 0, 0, 0);
  g.A_Text(0, 0, 0, 1, 0, u"a");
  g.A_Mjs(4, 0, 0, 0, 0);
  g.A_Text(0, 0, 0, 1, 0, u"b");
  g.A_Text(0, 0, 0, 1, 0, u"c");
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, 5, -1);
  EXPECT_EQ(Written(g),
            (Lines{u"lg0", u"ly0", u"cn0 2.5 3.5 0.5 5", u"cc0", u"cn\"$<ＭＳ ゴシック>",
                   u"ch 0 0 1 0 \"a", u"cn0 5 5 1 5", u"ch 0 0 1 0 \"b", u"ch 0 0 1 0 \"c"}));
}

TEST(EmitAll, DimensionTakesLineAndTextAttributesApart) {
  TJGdata g;
  g.WidF = true;
  g.A_LGrp(2);
  g.A_Col(4);
  g.A_Ltp(2);
  g.A_Wid(1);
  g.A_Mjs(0, 2.5, 2.5, 0, 6);
  g.A_Dim(0, 0, 100, 0, 50, 5, 1, 0, u"");
  // The line's and the text's own records differ from the dimension's.
  TJwwEntDim& d = g.EntDim[0];
  // Three different records feed the output: lc7 comes from the line, colour 8 in the cn0 line
  // from the text, and z2 from the dimension itself. The empty text is replaced by the measured
  // length, 100.
  d.lin.att.Col = 7;
  d.txt.att.Col = 8;
  d.att.Attr = 2;
  g.S_Init();
  g.S_EntAll();
  EXPECT_EQ(Written(g), (Lines{u"lg2", u"ly0", u"lc7", u"lt2", u"lw1", u"cn0 2.5 2.5 0 8", u"cc0",
                               u"cn\"$<ＭＳ ゴシック>", u"z2", u"msg", u"0 0 100 0",
                               u"cs 50 5 1 0 \"100", u"lg0", u"ly0"}));

  g.S_Init();
  g.StopJwwGaibu();
  // The overrides after the two layers are line colour, line type, width, text colour and text
  // position. Writing a single entity adds no closing commands, so the output stays on group 2.
  g.S_EntDim(0, -1, -1, 3, 5, 0, 9, 4);
  EXPECT_EQ(Written(g),
            (Lines{u"lg2", u"ly0", u"lc3", u"lt5", u"lw0", u"cn0 2.5 2.5 0 9", u"cc4",
                   u"cn\"$<ＭＳ ゴシック>", u"z2", u"msg", u"0 0 100 0", u"cs 50 5 1 0 \"100"}));
}

// With line colour 10 the packed colour follows on the lc line; with another colour it is left
// out. The two-point solid writes a width here, while the four-point solid in the next test writes
// none.
TEST(EmitAll, SolidColours) {
  TJGdata g;
  g.WidF = true;
  g.A_Col(10);
  g.A_SCol(16711680);
  g.A_Solid2(0, 0, 1, 1);
  g.A_Col(3);
  g.A_Solid3(0, 0, 1, 0, 1, 1);
  g.S_Init();
  g.S_EntAll();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"lc10 16711680", u"lw0", u"sl 0 0 1 1", u"lc3",
                               u"sl 0 0 1 0 1 1"}));

  g.S_Init();
  g.StopJwwGaibu();
  // The last argument supplies the packed colour for the override 10. Both solids then share one
  // lc10 line, although the second was stored with colour 3.
  g.S_EntAll(-1, -1, 10, -1, -1, -1, -1, 255);
  EXPECT_EQ(Written(g),
            (Lines{u"lg0", u"ly0", u"lc10 255", u"lw0", u"sl 0 0 1 1", u"sl 0 0 1 0 1 1"}));

  g.S_Init();
  g.StopJwwGaibu();
  g.S_EntAll(-1, -1, 3);
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"lc3", u"lw0", u"sl 0 0 1 1", u"sl 0 0 1 0 1 1"}));
}

TEST(EmitAll, EveryCircularSolidKind) {
  TJGdata g;
  g.WidF = true;
  g.A_Wid(3);
  g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  g.A_SolidC(0, 0, 2, 1, 0, 0, 1, 5);
  g.A_SolidD(0, 0, 2, 1, 0, 0, 1, 100);
  g.A_SolidO(0, 0, 2, 1, 0, 0, 1, 1);
  g.A_SolidG(0, 0, 2, 1, 0, 0, 1, 0.5);
  g.S_Init();
  g.S_EntAll();
  // Only the "se" solid carries a width.
  EXPECT_EQ(Written(g),
            (Lines{u"lg0", u"ly0", u"lc1", u"sl 0 0 1 0 1 1 0 1", u"sc 0 0 2 1 0 0 1 5", u"lw3",
                   u"se 0 0 2 1 0 0 1 100", u"so 0 0 2 1 0 0 1 1", u"sg 0 0 2 1 0 0 1 0.5"}));
}

// The block is in the order list but adds neither geometry nor attribute lines; what remains are
// the closing commands.
TEST(EmitAll, BlocksAreNeverWritten) {
  TJGdata g;
  g.A_LGrp(1);
  AddBlock(g);
  g.S_Init();
  g.S_EntAll();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0"}));
  g.S_Init();
  g.StopJwwGaibu();
  g.S_EntAllp();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0"}));
}

// The index is checked before any attribute is written, so a bad one leaves no stray lg or ly
// line. With one line stored, 1 is just past the end.
TEST(EmitAll, IndexOutsideTheArrayWritesNothing) {
  TJGdata g;
  g.A_Line(0, 0, 1, 0);
  g.S_EntLine(1, -1, -1, -1, -1, -1);
  g.S_EntLine(-1, -1, -1, -1, -1, -1);
  g.S_EntCircle(0, -1, -1, -1, -1, -1);
  g.S_EntSolidG(0, -1, -1, -1, -1);
  EXPECT_EQ(g.t_MemN, 0);
}

// Order list: line of curve 1, point, line of curve 1.
TJGdata* CurveAroundPoint(TJGdata& g) {
  AddCurveLine(g, 1, 0, 0, 1, 0);
  g.A_Ten(5, 5);
  AddCurveLine(g, 1, 1, 0, 1, 1);
  g.S_Init();
  return &g;
}

// S_EntAllp first writes everything that has no curve number, then each curve between pl and #.
// The attributes of a curve's first line go before pl.
TEST(EmitCurves, CurveLinesComeLastAsOneGroup) {
  TJGdata g;
  CurveAroundPoint(g)->S_EntAllp();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"pn1", u"pt 5 5", u"lc1", u"lt1", u"pl", u"0 0 1 0",
                               u"1 0 1 1", u"#"}));
}

TEST(EmitCurves, PlainRunIgnoresCurveNumbers) {
  TJGdata g;
  CurveAroundPoint(g)->S_EntAll();
  EXPECT_EQ(Written(g),
            (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"pn1", u"pt 5 5", u"1 0 1 1"}));
}

// Groups come in order of curve number, and lines within a group keep their stored order.
TEST(EmitCurves, InterleavedCurvesAreSeparated) {
  TJGdata g;
  AddCurveLine(g, 1, 0, 0, 1, 0);
  AddCurveLine(g, 2, 10, 0, 11, 0);
  g.A_Line(5, 5, 6, 6);
  AddCurveLine(g, 1, 1, 0, 2, 0);
  AddCurveLine(g, 2, 11, 0, 12, 0);
  g.S_Init();
  g.S_EntAllp();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"5 5 6 6", u"pl", u"0 0 1 0",
                               u"1 0 2 0", u"#", u"pl", u"10 0 11 0", u"11 0 12 0", u"#"}));
}

// A curve of one line still gets its frame, unlike a single segment in the polyline buffer. Curve
// 3 precedes 7 although it was stored later, and unused numbers leave no empty frames.
TEST(EmitCurves, SingleLineCurveAndGapsInNumbers) {
  TJGdata g;
  AddCurveLine(g, 7, 0, 0, 1, 0);
  AddCurveLine(g, 3, 2, 0, 3, 0);
  g.S_Init();
  g.S_EntAllp();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"2 0 3 0", u"#", u"pl",
                               u"0 0 1 0", u"#"}));
}

TEST(EmitCurves, AttributesOfLaterLinesGoInsideTheGroup) {
  TJGdata g;
  g.A_LGrp(1);
  AddCurveLine(g, 1, 0, 0, 1, 0);
  g.A_Col(2);
  g.A_Attr(16);
  AddCurveLine(g, 1, 1, 0, 1, 1);
  g.S_Init();
  g.S_EntAllp(-1, -1, -1, 6);
  EXPECT_EQ(Written(g), (Lines{u"lg1", u"ly0", u"lc1", u"lt6", u"pl", u"0 0 1 0", u"lc2", u"z5",
                               u"1 0 1 1", u"#", u"lg0", u"ly0"}));
}

TEST(EmitCurves, ZeroLengthCurveLineKeepsTheFrame) {
  TJGdata g;
  AddCurveLine(g, 1, 0, 0, 1, 0);
  // The line is added with a real length and shrunk afterwards. Its geometry is then dropped on
  // writing, but pl and # are still written.
  g.A_Line(0, 0, 2, 2);
  g.EntLine[1].x2 = 0;  // degenerate after the fact
  g.EntLine[1].y2 = 0;
  g.EntLine[1].CrvNo = 1;
  g.S_Init();
  g.S_EntAllp();
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 1 0", u"#"}));
}

// The key is polled before the first entity. A stop empties the whole list, including lines sent
// before the run, and the closing commands are still written. The grouped run polls once as well,
// so its curve pass does not start.
TEST(EmitStop, EscAtTheStartDiscardsEverything) {
  for (bool grouped : {false, true}) {
    TJGdata g;
    g.A_LGrp(4);
    g.A_Line(0, 0, 1, 0);
    g.S_Init();
    g.SendMem(u"h#written before the run");
    int polls = 0;
    TJGdataProbe::SetEscTest(g, [&] {
      ++polls;
      return true;
    });
    grouped ? g.S_EntAllp() : g.S_EntAll();
    EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0"})) << grouped;
    EXPECT_EQ(polls, 1) << grouped;
  }
}

TEST(EmitStop, AfterAStopOnlyChangedClosingCommandsRemain) {
  TJGdata g;
  for (int k = 0; k < 150; ++k) g.A_Ten(k, 0);
  g.S_Init();
  int polls = 0;
  // Polls come at positions 0 and 100, so 100 points are already on the list when this one stops
  // the run.
  TJGdataProbe::SetEscTest(g, [&] { return ++polls == 2; });
  g.S_EntAll();
  // Stopped at position 100: the lines written were on layer group 0 and
  // layer 0, so the closing commands have nothing to say.
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(polls, 2);
}

TEST(EmitStop, KeyIsPolledEveryHundredEntities) {
  TJGdata g;
  for (int k = 0; k < 250; ++k) g.A_Ten(k, 0);
  g.S_Init();
  int polls = 0;
  TJGdataProbe::SetEscTest(g, [&] {
    ++polls;
    return false;
  });
  g.S_EntAll();
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(g.t_MemN, 2 + 1 + 250);  // lg0, ly0, pn1, the points
}

TEST(EmitStop, EscBetweenCurvesDiscardsTheGroupsWritten) {
  TJGdata g;
  g.A_LGrp(1);
  AddCurveLine(g, 1, 0, 0, 1, 0);
  AddCurveLine(g, 2, 0, 0, 1, 1);
  AddCurveLine(g, 3, 0, 0, 1, 2);
  g.S_Init();
  int polls = 0;
  // Once in the first pass, then once before each curve.
  TJGdataProbe::SetEscTest(g, [&] { return ++polls == 3; });
  // Curve 1 was already written when the poll before curve 2 stops the run. Its group 1 is still
  // the remembered one, so returning to group 0 is a change and both closing lines appear.
  g.S_EntAllp();
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(Written(g), (Lines{u"lg0", u"ly0"}));

  TJGdata h;
  AddCurveLine(h, 1, 0, 0, 1, 0);
  AddCurveLine(h, 2, 0, 0, 1, 1);
  h.S_Init();
  polls = 0;
  TJGdataProbe::SetEscTest(h, [&] {
    ++polls;
    return false;
  });
  h.S_EntAllp();
  EXPECT_EQ(polls, 3);
  // Four attribute lines, lg0, ly0, lc1 and lt1, plus two groups of three lines each.
  EXPECT_EQ(h.t_MemN, 10);
}

}  // namespace
}  // namespace JwwGaibu
