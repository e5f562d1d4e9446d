// Entity lines: the records they add, the polyline and dimension modes and
// the reduction of solids whose points coincide.
#include <gtest/gtest.h>

#include <vector>

#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "TempReaderTestLines.h"

namespace JwwGaibu {
namespace {

// EntNo is allocated in blocks, so the list is cut at EntN. Comparing the whole array would
// include the unused places.
std::vector<TJwwEntNo> OrderOf(const TJGdata& g) {
  return {g.EntNo.begin(), g.EntNo.begin() + g.EntN};
}

TEST(TempEntityLines, CirclesAndArcs) {
  TJGdata g;
  // The number of values decides what a ci line means: three make a circle and seven an arc, and a
  // further word is ignored. The line with five values fits neither form and adds nothing.
  ReadLines(g, {u"ci 1 2 5", u"ci 0 0 5 0 90", u"ci 3 4 6 0 90 1 0", u"ci 0 0 5 10 20 0.5 30 x"});
  ASSERT_EQ(g.EntCircN, 1);
  EXPECT_EQ(g.EntCirc[0].cx, 1.0);
  EXPECT_EQ(g.EntCirc[0].cy, 2.0);
  EXPECT_EQ(g.EntCirc[0].cr, 5.0);
  ASSERT_EQ(g.EntArcN, 2);
  const TJwwEntArc& a = g.EntArc[0];
  EXPECT_EQ(a.cx, 3.0);
  EXPECT_EQ(a.cy, 4.0);
  EXPECT_EQ(a.cr, 6.0);
  EXPECT_EQ(a.sa, 0.0);
  EXPECT_EQ(a.ea, 90.0);
  EXPECT_EQ(a.he, 1.0);
  EXPECT_EQ(a.ka, 0.0);
  EXPECT_EQ(g.EntArc[1].he, 0.5);
  EXPECT_EQ(g.EntArc[1].ka, 30.0);
  EXPECT_EQ(OrderOf(g), (std::vector<TJwwEntNo>{{kCircle, 0}, {kArc, 0}, {kArc, 1}}));
}

TEST(TempEntityLines, EntitiesTakeTheAttributesInForce) {
  TJGdata g;
  // The layer is a hexadecimal digit, so F gives 15. z2 and z5 set the bits 2 and 16, which add up
  // to 18, and hhp4 sets the point number.
  ReadLines(g, {u"lg3", u"lyF", u"lc105", u"lt33", u"lw4", u"z2", u"z5", u"hhp4", u"ci 0 0 1",
                u"ci 0 0 2"});
  ASSERT_EQ(g.EntCircN, 2);
  EXPECT_EQ(g.EntCirc[0].att, (TJwwEntAttr{4, 3, 15, 105, 33, 4, 18}));
  // bits and point number are spent by the first entity
  EXPECT_EQ(g.EntCirc[1].att, (TJwwEntAttr{0, 3, 15, 105, 33, 4, 0}));
}

TEST(TempEntityLines, OrderListFollowsTheFile) {
  TJGdata g;
  ReadLines(g, {u"0 0 1 0", u"0 0 0 1", u"ci 0 0 5", u"pt 1 2"});
  EXPECT_EQ(OrderOf(g),
            (std::vector<TJwwEntNo>{{kLine, 0}, {kLine, 1}, {kCircle, 0}, {kPoint, 0}}));
}

TEST(TempEntityLines, PlainLinesReadAllFourFieldsAsNumbers) {
  TJGdata g;
  // A line of four fields is read as a plain line even if it starts with a keyword. In the second
  // one pt is not a number and counts as 0, giving (0,1) to (2,3) and no point.
  ReadLines(g, {u" -1.5 2 3e2 4", u"pt 1 2 3"});
  ASSERT_EQ(g.EntLineN, 2);
  EXPECT_EQ(g.EntLine[0].x1, -1.5);
  EXPECT_EQ(g.EntLine[0].y1, 2.0);
  EXPECT_EQ(g.EntLine[0].x2, 300.0);
  EXPECT_EQ(g.EntLine[0].y2, 4.0);
  EXPECT_EQ(g.EntLine[1].x1, 0.0);
  EXPECT_EQ(g.EntLine[1].y1, 1.0);
  EXPECT_EQ(g.EntLine[1].x2, 2.0);
  EXPECT_EQ(g.EntLine[1].y2, 3.0);
  EXPECT_EQ(g.EntPntN, 0);
}

TEST(TempEntityLines, TextsKeepTheirWordsAndTakeTheirKind) {
  TJGdata g;
  // The letter after c selects the text number. After an opening quote the rest of the line is
  // kept, with double blanks and inner quotes; without one just the next word is taken. Kind, base
  // point and font stay in force for the texts that follow.
  ReadLines(g, {u"ch 10 20 1 0 \"A  B", u"cs 1 2 3 4 word more", u"c2 0 0 0 1 \"x \"y\" =z", u"cn3",
                u"cc4", u"cn$Arial", u"ck 0 0 1 0 k", u"cn0 2.5 2.5 0 4", u"lc7", u"cz 0 0 1 0 z",
                u"cn12", u"co 0 0 1 0 o"});
  ASSERT_EQ(g.EntTextN, 6);
  const TJwwEntText& t0 = g.EntText[0];
  EXPECT_EQ(t0.st, u"A  B");
  EXPECT_EQ(t0.no, 0);
  EXPECT_EQ(t0.x1, 10.0);
  EXPECT_EQ(t0.y1, 20.0);
  EXPECT_EQ(t0.x2, 1.0);
  EXPECT_EQ(t0.y2, 0.0);
  EXPECT_EQ(t0.cn, 1);
  EXPECT_EQ(t0.mw, 3.0);
  EXPECT_EQ(t0.att.Col, 2);  // colour of text kind 1, not the line colour
  EXPECT_EQ(t0.fo, u"<ＭＳ ゴシック>");
  EXPECT_EQ(g.EntText[1].st, u"word");
  EXPECT_EQ(g.EntText[1].no, 2);
  EXPECT_EQ(g.EntText[2].st, u"x \"y\" =z");
  EXPECT_EQ(g.EntText[2].no, 9);

  const TJwwEntText& k = g.EntText[3];
  EXPECT_EQ(k.no, 7);
  EXPECT_EQ(k.cn, 3);
  EXPECT_EQ(k.cc, 4);
  EXPECT_EQ(k.fo, u"Arial");

  const TJwwEntText& z = g.EntText[4];
  EXPECT_EQ(z.no, 8);
  EXPECT_EQ(z.cn, 0);
  EXPECT_EQ(z.mw, 2.5);
  EXPECT_EQ(z.mh, 2.5);
  EXPECT_EQ(z.md, 0.0);
  EXPECT_EQ(z.att.Col, 4);  // kind 0's colour, whatever the line colour is

  // a kind outside 1 to 10 uses the kind-0 values too
  EXPECT_EQ(g.EntText[5].cn, 12);
  EXPECT_EQ(g.EntText[5].mw, 2.5);
  EXPECT_EQ(g.EntText[5].att.Col, 4);
}

TEST(TempEntityLines, TextKindTakesItsHeaderValues) {
  TJGdata g;
  // The third column belongs to kind 3. The neighbouring columns hold other values, so reading one
  // column too far would give 4 and not 3.5.
  ReadLines(g,
            {u"hcw 1 2 3.5 4 5 6 7 8 9 10", u"hch 1 2 4.5 4 5 6 7 8 9 10",
             u"hcd 1 2 0.5 4 5 6 7 8 9 10", u"hcc 1 2 6 4 5 6 7 8 9 10", u"cn3", u"cp 0 0 1 0 t"});
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].no, 5);
  EXPECT_EQ(g.EntText[0].mw, 3.5);
  EXPECT_EQ(g.EntText[0].mh, 4.5);
  EXPECT_EQ(g.EntText[0].md, 0.5);
  EXPECT_EQ(g.EntText[0].att.Col, 6);
}

TEST(TempEntityLines, PointsMarksAndBlocks) {
  TJGdata g;
  // Points and marks take the colour from pn, the block takes the one from lc. A pt line with five
  // values is a mark. For a block just the first word of the name is kept, and a block without a
  // name adds nothing.
  ReadLines(g, {u"lc3", u"pn6", u"pt 1 2", u"pt 3 4 2 45 7", u"BL 5 6 ドア 片開き", u"BL 7 8"});
  ASSERT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntPnt[0].px, 1.0);
  EXPECT_EQ(g.EntPnt[0].py, 2.0);
  EXPECT_EQ(g.EntPnt[0].att.Col, 6);
  ASSERT_EQ(g.EntMarkN, 1);
  const TJwwEntMark& m = g.EntMark[0];
  EXPECT_EQ(m.px, 3.0);
  EXPECT_EQ(m.py, 4.0);
  EXPECT_EQ(m.bai, 2.0);
  EXPECT_EQ(m.ang, 45.0);
  EXPECT_EQ(m.cod, 7);
  EXPECT_EQ(m.att.Col, 6);
  ASSERT_EQ(g.EntBlkN, 1);
  EXPECT_EQ(g.EntBlk[0].px, 5.0);
  EXPECT_EQ(g.EntBlk[0].py, 6.0);
  EXPECT_EQ(g.EntBlk[0].nam, u"ドア");
  EXPECT_EQ(g.EntBlk[0].att.Col, 3);
}

TEST(TempEntityLines, CircularSolids) {
  TJGdata g;
  // The second value of lc10 is the RGB colour stored in Color, while 10 goes into the attributes.
  // A further word is ignored, but the last line has seven values, one too few, and adds nothing.
  ReadLines(g, {u"lc10 16711680", u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 9 x",
                u"so 1 2 3 4 5 6 7 8.5", u"sg 1 2 3 4 5 6 7 0.25", u"sc 1 2 3 4 5 6 7"});
  ASSERT_EQ(g.EntSldCN, 1);
  const TJwwEntSldC& c = g.EntSldC[0];
  EXPECT_EQ(c.Color, 16711680);
  EXPECT_EQ(c.att.Col, 10);
  EXPECT_EQ(c.cx, 1.0);
  EXPECT_EQ(c.cy, 2.0);
  EXPECT_EQ(c.cr, 3.0);
  EXPECT_EQ(c.he, 4.0);
  EXPECT_EQ(c.ka, 5.0);
  EXPECT_EQ(c.sa, 6.0);
  EXPECT_EQ(c.da, 7.0);
  EXPECT_EQ(c.fl, 8);
  ASSERT_EQ(g.EntSldEN, 1);
  EXPECT_EQ(g.EntSldE[0].fl, 9);
  ASSERT_EQ(g.EntSldON, 1);
  EXPECT_EQ(g.EntSldO[0].ri, 8.5);
  EXPECT_EQ(g.EntSldO[0].da, 7.0);
  ASSERT_EQ(g.EntSldGN, 1);
  EXPECT_EQ(g.EntSldG[0].ri, 0.25);
  EXPECT_EQ(g.EntSldG[0].Color, 16711680);
  EXPECT_EQ(OrderOf(g),
            (std::vector<TJwwEntNo>{{kSolidC, 0}, {kSolidE, 0}, {kSolidO, 0}, {kSolidG, 0}}));
}

// Solids are stored with as many corners as are really distinct.
TEST(TempEntityLines, SolidsWithCoincidingPointsAreReduced) {
  struct Case {
    std::u16string line;
    Integer kind;
    std::vector<double> points;
  };
  // Neighbouring corners that coincide are merged, and so is a fourth corner that returns to the
  // first or a third that does so among four. A three-corner line is different: if its third
  // corner equals the first, it is kept with three corners, where the builder rejects it. Merging
  // can go on down to two points: 0 0, 0 0, 5 5, 5 5 becomes 0 0, 5 5.
  const Case cases[] = {
      {u"sl 1 2 3 4", kSolid2, {1, 2, 3, 4}},
      {u"sl 0 0 0 0 5 5", kSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 4 0 4 0", kSolid2, {0, 0, 4, 0}},
      {u"sl 0 0 4 0 0 0", kSolid3, {0, 0, 4, 0, 0, 0}},
      {u"sl 0 0 1 0 1 1", kSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 0 1", kSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
      {u"sl 0 0 1 0 1 1 1 1", kSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 0 0 0 0 3 3", kSolid2, {0, 0, 3, 3}},
      {u"sl 0 0 2 2 2 2 2 2", kSolid2, {0, 0, 2, 2}},
      {u"sl 0 0 0 0 5 5 5 5", kSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 1 0 1 1 0 0", kSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 0 0 2 2", kSolid3, {0, 0, 1, 0, 2, 2}},
      {u"sl 0 0 1 0 1 0 2 2", kSolid3, {0, 0, 1, 0, 2, 2}},
      {u"sl 0 0 0 0 1 0 2 2", kSolid3, {0, 0, 1, 0, 2, 2}},
      // within 1e-12 counts as the same point
      {u"sl 0 0 1e-13 -1e-13 1 0 2 2", kSolid3, {0, 0, 1, 0, 2, 2}},
      {u"sl 0 0 1e-11 0 1 0 2 2", kSolid4, {0, 0, 1e-11, 0, 1, 0, 2, 2}},
      {u"sl 0 0 1 0 1 1 0 1 9 9", kSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    TJGdata g;
    ReadLines(g, {u"lc10 255", c.line});
    // The assertion stops before EntNo[0] is read, which would not exist if the line had added
    // nothing.
    ASSERT_EQ(g.EntN, 1) << Narrow(c.line);
    EXPECT_EQ(g.EntNo[0], (TJwwEntNo{c.kind, 0})) << Narrow(c.line);
    std::vector<double> got;
    Integer color = 0;
    // The counter is tested too, since the array is empty when the solid was filed under another
    // kind. The collected points then stay empty and the comparison names the failing line.
    if (c.kind == kSolid2 && g.EntSld2N == 1) {
      const TJwwEntSld2& s = g.EntSld2[0];
      got = {s.x1, s.y1, s.x2, s.y2};
      color = s.Color;
    } else if (c.kind == kSolid3 && g.EntSld3N == 1) {
      const TJwwEntSld3& s = g.EntSld3[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      color = s.Color;
    } else if (c.kind == kSolid4 && g.EntSld4N == 1) {
      const TJwwEntSld4& s = g.EntSld4[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      color = s.Color;
    }
    // The comparison is exact: 1e-11 must be stored unrounded, and in a merged pair the first
    // point's values stay, 0 and not 1e-13.
    EXPECT_EQ(got, c.points) << Narrow(c.line);
    EXPECT_EQ(color, 255) << Narrow(c.line);
  }
}

TEST(TempEntityLines, SolidsWithAnUnfittingCountAddNothing) {
  TJGdata g;
  // None of these lines has four fields, as pt 1 2 3 above has, which would be read as a plain
  // line. The blank after the radius in the ci line counts as another field, so the circle does
  // not fit either.
  ReadLines(
      g, {u"sl 1 2 3 4 5", u"sl 1 2 3 4 5 6 7", u"sl 1 2", u"BL 1 2", u"ci 0 0 5 ", u"pt 1 2 3 4"});
  EXPECT_EQ(g.EntN, 0);
}

TEST(TempEntityLines, PolylinesNumberTheirLines) {
  TJGdata g;
  // pl starts a new number and # ends the polyline. Lines carry the number of their polyline, 1
  // and then 2, and the line after the last # has 0.
  ReadLines(g,
            {u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 1", u"#", u"pl", u"0 0 2 0", u"#", u"0 0 3 0"});
  ASSERT_EQ(g.EntLineN, 5);
  const Integer expected[] = {1, 1, 1, 2, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.EntLine[static_cast<std::size_t>(i)].CrvNo, expected[i]);
}

TEST(TempEntityLines, WhatEndsAPolylineBetweenTwoLines) {
  struct Case {
    std::u16string between;
    Integer second;  // CrvNo of the line after it
    Integer attr;
  };
  // A colour change or another entity ends the polyline. Attribute bits, point numbers and unknown
  // words do not, so the next line keeps number 1. A second pl starts number 2 without needing a #
  // before it. After msg the line belongs to a dimension, marked by -1 in this table.
  const Case cases[] = {{u"lc2", 0, 0},     {u"z1", 1, 1},       {u"hhp3", 1, 0},
                        {u"hp3 1 2", 1, 0}, {u"ci 0 0 1", 0, 0}, {u"pt 1 1", 0, 0},
                        {u"pl", 2, 0},      {u"msg", -1, 0},     {u"xyz", 1, 0}};
  for (const Case& c : cases) {
    TJGdata g;
    ReadLines(g, {u"pl", u"0 0 1 0", c.between, u"1 0 1 1"});
    ASSERT_GE(g.EntLineN, 1);
    EXPECT_EQ(g.EntLine[0].CrvNo, 1);
    if (c.second < 0) {  // a dimension took the line
      EXPECT_EQ(g.EntLineN, 1) << Narrow(c.between);
      continue;
    }
    ASSERT_EQ(g.EntLineN, 2) << Narrow(c.between);
    EXPECT_EQ(g.EntLine[1].CrvNo, c.second) << Narrow(c.between);
    EXPECT_EQ(g.EntLine[1].att.Attr, c.attr) << Narrow(c.between);
  }
}

TEST(TempEntityLines, DimensionJoinsItsLineAndText) {
  TJGdata g;
  // msg opens dimension mode. The next plain line is put aside in EntSunLine with colour 3 and bit
  // 4, using up the bit. The cs text then closes the dimension, so the record itself gets colour
  // 4, in force at that moment.
  ReadLines(g, {u"lc2", u"msg", u"lc3", u"z3", u"0 0 100 0", u"lc4", u"cn3", u"cs 50 5 1 0 \"100"});
  EXPECT_EQ(g.EntLineN, 0);
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(OrderOf(g), (std::vector<TJwwEntNo>{{kDim, 0}}));
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.att.Col, 4);
  EXPECT_EQ(d.lin.att.Col, 3);  // attributes in force when the line was read
  EXPECT_EQ(d.lin.att.Attr, 4);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x1, 0.0);
  EXPECT_EQ(d.lin.x2, 100.0);
  EXPECT_EQ(d.lin.y2, 0.0);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cn, 3);
  EXPECT_EQ(d.txt.x1, 50.0);
  EXPECT_EQ(d.txt.y1, 5.0);
  EXPECT_EQ(d.txt.att.Col, 2);   // colour of text kind 3
  EXPECT_EQ(d.txt.att.Attr, 0);  // the bits went with the line
  EXPECT_FALSE(TJGdataProbe::DimFl(g));

  // the dimension line stays for a later dimension without its own line
  ReadLines(g, {u"msg", u"cs 1 1 1 0 again", u"0 0 5 5"});
  ASSERT_EQ(g.EntDimN, 2);
  EXPECT_EQ(g.EntDim[1].lin.x2, 100.0);
  EXPECT_EQ(g.EntDim[1].txt.st, u"again");
  EXPECT_EQ(g.EntLineN, 1);  // dimension mode ended with it
  EXPECT_EQ(g.EntSunLine.x2, 100.0);
}

TEST(TempEntityLines, DimensionModeEndsWithoutItsText) {
  struct Case {
    std::u16string line;
    Integer kind;  // what the line added, 0 for nothing
  };
  // A dimension needs its text as a cs line. A ch text does not complete it: it is added as an
  // ordinary text and ends the mode, just as a circle, a solid, # or pl does.
  const Case cases[] = {{u"ch 0 0 1 0 t", kText},
                        {u"ci 0 0 1", kCircle},
                        {u"#", 0},
                        {u"pl", 0},
                        {u"sl 1 2 3 4", kSolid2}};
  for (const Case& c : cases) {
    TJGdata g;
    ReadLines(g, {u"msg", u"0 0 7 0", c.line});
    EXPECT_EQ(g.EntN, c.kind ? 1 : 0) << Narrow(c.line);
    if (c.kind) EXPECT_EQ(g.EntNo[0].yn, c.kind) << Narrow(c.line);
    EXPECT_FALSE(TJGdataProbe::DimFl(g)) << Narrow(c.line);
    // The line put aside before the mode ended is kept, but it is not added to the drawing.
    EXPECT_EQ(g.EntSunLine.x2, 7.0);
    // If the mode were still on, this line would go into EntSunLine and EntLineN would stay 0.
    TJGdataProbe::ReadLine(g, u"0 0 1 1");
    EXPECT_EQ(g.EntLineN, 1) << Narrow(c.line);
  }

  // without any dimension line the default one is used
  TJGdata g;
  // A new store has its default line from (0,0) to (1,0), so a text right after msg still gives a
  // complete dimension.
  ReadLines(g, {u"msg", u"cs 0 0 1 0 x"});
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntDim[0].lin.att, (TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(g.EntDim[0].lin.x2, 1.0);
}

TEST(TempEntityLines, ArraysGrowInBlocksAsEntitiesArrive) {
  TJGdata g;
  // The reader's records go through the same block growth as the builder's: the 1001st circle
  // makes the array 2000 long, and its order entry holds index 1000.
  for (int i = 0; i < 1001; ++i) TJGdataProbe::ReadLine(g, u"ci 0 0 1");
  EXPECT_EQ(g.EntCircN, 1001);
  EXPECT_EQ(g.EntCirc.size(), 2000u);
  EXPECT_EQ(g.EntN, 1001);
  EXPECT_EQ(g.EntNo[1000], (TJwwEntNo{kCircle, 1000}));
}

}  // namespace
}  // namespace JwwGaibu
