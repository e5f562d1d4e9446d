// Adding entities to the store by program.
#include <string>

#include <gtest/gtest.h>

#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "WriterTestUtil.h"

namespace JwwGaibu {
namespace {

// The seven values are point number, layer group, layer, colour, line type, width and attribute
// bits. They differ from each other and from a new store's values (0, 0, 0, 1, 1, 0, 0), so a
// swapped field or one left over from the current state shows up in a comparison.
constexpr TJwwEntAttr kGiven{7, 3, 4, 5, 6, 2, 16};

// A colour setter changes two things: the private number stored in entities and the public RGB
// value in aCol or aSCol. Both are checked after a call, because they can drift apart. The
// optional second argument selects another numbering, in which 12 is stored as 103.
TEST(BuilderSetters, ColoursAndScreenColours) {
  TJGdata g;
  g.A_Col(12, 1);
  EXPECT_EQ(TJGdataProbe::Col(g), 103);
  EXPECT_EQ(g.aCol, 65280);
  g.A_Col(10, 0);
  EXPECT_EQ(TJGdataProbe::Col(g), 10);
  EXPECT_EQ(g.aCol, 0);
  g.A_PCol(1);
  EXPECT_EQ(TJGdataProbe::PtCol(g), 1);
  EXPECT_EQ(g.aCol, 12632064);
  g.A_Mjs(2, 1, 1, 1, 8);
  EXPECT_EQ(g.aCol, 8388863);
  g.A_SCol(255);
  EXPECT_EQ(TJGdataProbe::SlCol(g), 255);
  EXPECT_EQ(g.aSCol, 255);
  // 16777216 is 2^24, one more than three colour bytes can hold, so the colour falls back to 0.
  g.A_SCol(16777216);
  EXPECT_EQ(TJGdataProbe::SlCol(g), 0);
  EXPECT_EQ(g.aSCol, 0);
  // Red is the lowest byte: 1 + 2*256 + 3*65536 = 197121.
  g.A_SColRGB(1, 2, 3);
  EXPECT_EQ(TJGdataProbe::SlCol(g), 197121);
  EXPECT_EQ(g.aSCol, 197121);
  // A component outside 0 to 255 counts as 0 without spoiling the others, so just 2*256 = 512
  // remains.
  g.A_SColRGB(256, 2, -3);
  EXPECT_EQ(g.aSCol, 512);
  // Setters write no lines and leave the force-write flags alone.
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(TJGdataProbe::AllFirstFlags(g));
}

TEST(BuilderSetters, RangesAndPickLists) {
  TJGdata g;
  g.CurWid = 4;
  g.CurLtp = 9;
  g.CurFont = u"<ＭＳ 明朝>";
  // A width of -1 means the current width, here 4. Other values outside 0 to 30000 become 0, and
  // 30000 itself is still accepted.
  const struct {
    Integer in, out;
  } widths[] = {{-1, 4}, {-2, 0}, {30001, 0}, {30000, 30000}, {0, 0}};
  for (const auto& w : widths) {
    g.A_Wid(w.in);
    EXPECT_EQ(TJGdataProbe::Wid(g), w.out) << w.in;
  }
  // With the second argument 1, the line type is a position in a list: 19 is stored as 31, and 0
  // picks CurLtp. Without that argument 0 is stored as it stands.
  g.A_Ltp(19, 1);
  EXPECT_EQ(TJGdataProbe::Ltp(g), 31);
  g.A_Ltp(0, 1);
  EXPECT_EQ(TJGdataProbe::Ltp(g), 9);
  g.A_Ltp(0);
  EXPECT_EQ(TJGdataProbe::Ltp(g), 0);
  // Group and layer are stored without a range check, so even 20 and -3 come back unchanged.
  g.A_LGrp(20);
  g.A_Lay(-3);
  EXPECT_EQ(TJGdataProbe::LGrp(g), 20);
  EXPECT_EQ(TJGdataProbe::Lay(g), -3);
  g.A_Mbs(9);
  EXPECT_EQ(TJGdataProbe::Mbs(g), 0);
  g.A_Mbs(8);
  EXPECT_EQ(TJGdataProbe::Mbs(g), 8);
  // Both an empty name and a bare pair of brackets select CurFont.
  g.A_Font(u"<>");
  EXPECT_EQ(TJGdataProbe::Font(g), u"<ＭＳ 明朝>");
  g.A_Font(u"Arial");
  EXPECT_EQ(TJGdataProbe::Font(g), u"Arial");
  g.A_Font(u"");
  EXPECT_EQ(TJGdataProbe::Font(g), u"<ＭＳ 明朝>");
  // Bit 8 is dropped when bit 16 is also set: 24 becomes 16 and 31 becomes 23, while 15 keeps its
  // 8. Bit 32 is masked off, so 32 | 2 leaves 2.
  const struct { Integer in, out; } bits[] = {{24, 16}, {15, 15}, {31, 23}, {32 | 2, 2}, {0, 0}};
  for (const auto& b : bits) {
    g.A_Attr(b.in);
    EXPECT_EQ(TJGdataProbe::Attr(g), b.out) << b.in;
  }
}

TEST(BuilderSetters, TextKindSetsAllFiveValues) {
  TJGdata g;
  g.A_Mjs(3, 2.5, 3.5, 0.5, 12, 1);
  EXPECT_EQ(TJGdataProbe::Mjs(g), 3);
  EXPECT_EQ(TJGdataProbe::MjsW(g), 2.5);
  EXPECT_EQ(TJGdataProbe::MjsH(g), 3.5);
  EXPECT_EQ(TJGdataProbe::MjsD(g), 0.5);
  EXPECT_EQ(TJGdataProbe::MjsC(g), 103);
  g.CurMjs = 0;
  g.CurMjsW = 4;
  g.CurMjsH = 5;
  g.CurMjsD = 6;
  g.CurMjsC = 7;
  // Kind 11 is outside the accepted range, so the passed sizes and colour are ignored and the Cur
  // values are taken together. aCol follows: it is not the 12632064 that the first test sees for
  // colour 1.
  g.A_Mjs(11, 1, 1, 1, 1);
  EXPECT_EQ(TJGdataProbe::Mjs(g), 0);
  EXPECT_EQ(TJGdataProbe::MjsW(g), 4);
  EXPECT_EQ(TJGdataProbe::MjsC(g), 7);
  EXPECT_EQ(g.aCol, 8421376);
}

TEST(BuilderAdd, LineWithCurrentAttributesAndOrderEntry) {
  TJGdata g;
  // The circle goes first so that the line's two positions differ: it is entry 1 in the common
  // order list but index 0 among the lines.
  g.A_Circle(0, 0, 1);
  g.A_LGrp(2);
  g.A_Lay(5);
  g.A_Col(3);
  g.A_Ltp(4);
  g.A_Wid(6);
  g.A_Attr(2);
  g.A_Line(1, 2, 3, 4);
  ASSERT_EQ(g.EntLineN, 1);
  ASSERT_EQ(g.EntN, 2);
  EXPECT_EQ(g.EntNo[1], (TJwwEntNo{kLine, 0}));
  const TJwwEntLine& l = g.EntLine[0];
  EXPECT_EQ(l.att, (TJwwEntAttr{0, 2, 5, 3, 4, 6, 2}));
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ(l.x1, 1);
  EXPECT_EQ(l.y2, 4);
  // The attribute bits stay for the next entity.
  g.A_Ten(0, 0);
  EXPECT_EQ(g.EntPnt[0].att.Attr, 2);
}

// Bad geometry is dropped silently, before an order entry or a record is made. Points less than
// about 1e-10 apart count as equal here, a wider tolerance than the temp file reader uses for its
// solids.
TEST(BuilderAdd, RejectedGeometryChangesNothing) {
  TJGdata g;
  g.A_Line(0, 0, 0, 0);
  g.A_Line(0, 0, 5e-11, -5e-11);
  g.A_Circle(0, 0, 1e-10);
  g.A_Arc(0, 0, 0, 0, 90, 1, 0);
  // The last two numbers of a text are its direction. One of length 5e-11 is too short to give an
  // angle. The next call has a good direction but a text of blanks alone, the ideographic space
  // included.
  g.A_Text(0, 0, 0, 0, 5e-11, u"A");
  g.A_Text(0, 0, 0, 1, 0, u" \u3000 ");
  // The first dimension has no length. The second has a length but no text direction.
  g.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"");
  g.A_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"");
  g.A_Solid2(1, 1, 1, 1);
  // The third corner falls on the first. In the four-corner calls below, opposite corners
  // coincide, which is rejected, whereas equal neighbours are reduced to a triangle.
  g.A_Solid3(0, 0, 1, 0, 0, 0);
  g.A_Solid4(0, 0, 1, 0, 0, 0, 3, 3);
  g.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0);
  // The circular solids are refused for a flag outside the accepted values (1 or 5 here), for a
  // flatness of 0, or for an inner radius that is 0 or equal to the outer one.
  g.A_SolidC(0, 0, 1, 1, 0, 0, 1, 1);
  g.A_SolidC(0, 0, 1, 0, 0, 0, 1, 0);
  g.A_SolidD(0, 0, 1, 1, 0, 0, 1, 5);
  g.A_SolidO(0, 0, 1, 1, 0, 0, 1, 1);
  g.A_SolidO(0, 0, 1, 1, 0, 0, 1, 0);
  g.A_SolidG(0, 0, 1, 0, 0, 0, 1, 0.5);
  g.A_Line(kGiven, 2, 2, 2, 2);
  EXPECT_EQ(g.EntN, 0);
  // An empty EntNo shows that not even the first block of 1000 entries was allocated.
  EXPECT_TRUE(g.EntNo.empty());
  EXPECT_EQ(g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntDimN + g.EntSld2N + g.EntSld3N +
                g.EntSld4N + g.EntSldCN + g.EntSldEN + g.EntSldON + g.EntSldGN,
            0);
}

TEST(BuilderAdd, FlatArcIsStoredAsCircularArc) {
  TJGdata g;
  // A flatness of 0 is replaced by 1, a full circle's shape, while a negative one such as -0.5 is
  // kept.
  g.A_Arc(0, 0, 5, 0, 90, 0, 0);
  ASSERT_EQ(g.EntArcN, 1);
  EXPECT_EQ(g.EntArc[0].he, 1.0);
  g.A_Arc(0, 0, 5, 0, 90, -0.5, 30);
  EXPECT_EQ(g.EntArc[1].he, -0.5);
  EXPECT_EQ(g.EntArc[1].ka, 30);
  // The arc command refuses the flat form.
  g.S_Arc(0, 0, 5, 0, 90, 0, 0);
  EXPECT_EQ(g.t_MemN, 0);
}

TEST(BuilderAdd, TextTakesItsKindsSizesAndColour) {
  TJGdata g;
  g.Mojisyu[3] = TJwwMojisyu{4, 5, 0.5, 6};
  g.A_Col(9);
  // For kind 3 the zeros passed here have no effect on the text: sizes and colour come from
  // Mojisyu[3]. The line colour 9 set above must not reach the text either.
  g.A_Mjs(3, 0, 0, 0, 0);
  g.A_Mbs(4);
  g.A_Font(u"Arial");
  // Text number 12 is not accepted and becomes 0, while 9 is kept further down. Blanks around the
  // words are preserved.
  g.A_Text(12, 1, 2, 0, 1, u"  線 長 ");
  ASSERT_EQ(g.EntTextN, 1);
  const TJwwEntText& t = g.EntText[0];
  EXPECT_EQ(t.no, 0);
  EXPECT_EQ(t.cc, 4);
  EXPECT_EQ(t.cn, 3);
  EXPECT_EQ(t.mw, 4);
  EXPECT_EQ(t.mh, 5);
  EXPECT_EQ(t.md, 0.5);
  EXPECT_EQ(t.att.Col, 6);
  EXPECT_EQ(t.fo, u"Arial");
  EXPECT_EQ(t.st, u"  線 長 ");
  EXPECT_EQ(t.x2, 0);
  EXPECT_EQ(t.y2, 1);

  // Kind 0 has no row of its own in the table, so the text takes the sizes and colour given in
  // this call.
  g.A_Mjs(0, 2.5, 2.5, 0, 4);
  g.A_Text(9, 1, 2, 1, 0, u"b");
  const TJwwEntText& u = g.EntText[1];
  EXPECT_EQ(u.no, 9);
  EXPECT_EQ(u.cn, 0);
  EXPECT_EQ(u.mw, 2.5);
  EXPECT_EQ(u.mh, 2.5);
  EXPECT_EQ(u.md, 0);
  EXPECT_EQ(u.att.Col, 4);
}

TEST(BuilderAdd, PointsAndMarks) {
  TJGdata g;
  g.A_Col(3);
  g.A_PCol(5);
  g.A_Ten(1, 2);
  // A mark scale of 0 is replaced by 1 and the code 12 by -3. The second mark shows that a
  // negative scale and the code -7 pass unchanged.
  g.A_Mark(1, 2, 0, 0, 12);
  g.A_Mark(1, 2, -2, 45, -7);
  EXPECT_EQ(g.EntPnt[0].att.Col, 5);
  EXPECT_EQ(g.EntMark[0].att.Col, 5);
  EXPECT_EQ(g.EntMark[0].bai, 1);
  EXPECT_EQ(g.EntMark[0].cod, -3);
  EXPECT_EQ(g.EntMark[1].bai, -2);
  EXPECT_EQ(g.EntMark[1].cod, -7);
  EXPECT_EQ(g.EntMark[1].ang, 45);
}

TEST(BuilderAdd, DimensionTextAndLine) {
  TJGdata g;
  g.A_LGrp(1);
  g.A_Col(2);
  g.A_Mjs(2, 0, 0, 0, 0);
  // With an empty text the measured length is written: from (0,0) to (3,4) it is 5. The second
  // dimension has its own text, which wins over the measured 100.
  g.A_Dim(0, 0, 3, 4, 1, 1, 1, 0, u"");
  g.A_Dim(0, 0, 100, 0, 50, 5, 1, 0, u"百");
  ASSERT_EQ(g.EntDimN, 2);
  // A dimension owns its line and text inside its record, so neither is counted or listed as a
  // separate entity.
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(g.EntNo[0], (TJwwEntNo{kDim, 0}));
  EXPECT_EQ(g.EntNo[1], (TJwwEntNo{kDim, 1}));
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.att, (TJwwEntAttr{0, 1, 0, 2, 1, 0, 0}));
  EXPECT_EQ(d.lin.att, d.att);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x2, 3);
  EXPECT_EQ(d.lin.y2, 4);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"5");
  EXPECT_EQ(d.txt.cn, 2);
  EXPECT_EQ(d.txt.att.Col, g.Mojisyu[2].MjsC);
  EXPECT_EQ(d.txt.x1, 1);
  EXPECT_EQ(g.EntDim[1].txt.st, u"百");
}

TEST(BuilderAdd, FourPointSolidReducesLikeTheCommand) {
  TJGdata g;
  g.A_SCol(123);
  // The fourth corner equals the third, so a triangle is stored with its own kind in the order
  // list.
  g.A_Solid4(0, 0, 1, 0, 1, 1, 1, 1);
  EXPECT_EQ(g.EntSld4N, 0);
  ASSERT_EQ(g.EntSld3N, 1);
  EXPECT_EQ(g.EntNo[0], (TJwwEntNo{kSolid3, 0}));
  EXPECT_EQ(g.EntSld3[0].Color, 123);
  EXPECT_EQ(g.EntSld3[0].x3, 1);
  EXPECT_EQ(g.EntSld3[0].y3, 1);
  // The first two corners coincide. One is dropped and the rest move up, giving (0,0), (1,1),
  // (0,1).
  g.A_Solid4(0, 0, 0, 0, 1, 1, 0, 1);
  EXPECT_EQ(g.EntSld3[1].x2, 1);
  EXPECT_EQ(g.EntSld3[1].y3, 1);
  EXPECT_EQ(g.EntSld3[1].x3, 0);
  g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  ASSERT_EQ(g.EntSld4N, 1);
  EXPECT_EQ(g.EntSld4[0].y4, 1);

  g.A_Solid4(kGiven, 0, 0, 1, 0, 1, 1, 1, 1);
  ASSERT_EQ(g.EntSld3N, 3);
  EXPECT_EQ(g.EntSld3[2].att, kGiven);
  EXPECT_EQ(g.EntSld3[2].Color, 123);
}

TEST(BuilderAdd, CircularSolids) {
  TJGdata g;
  g.A_SColRGB(0, 0, 255);
  g.A_SolidC(1, 2, 3, 0.5, 10, 0.25, 3, -1);
  // A_SolidD files its record under kSolidE in EntSldE, so the names of call and array differ. Its
  // flag accepts 100.
  g.A_SolidD(1, 2, 3, 1, 0, 0, 6, 100);
  g.A_SolidO(1, 2, 3, 1, 0, 0, 6, 2);
  g.A_SolidG(1, 2, 3, 1, 0, 0, 6, 0.5);
  ASSERT_EQ(g.EntN, 4);
  EXPECT_EQ(g.EntNo[1], (TJwwEntNo{kSolidE, 0}));
  EXPECT_EQ(g.EntSldC[0].fl, -1);
  EXPECT_EQ(g.EntSldC[0].he, 0.5);
  EXPECT_EQ(g.EntSldC[0].ka, 10);
  EXPECT_EQ(g.EntSldC[0].sa, 0.25);
  EXPECT_EQ(g.EntSldC[0].da, 3);
  EXPECT_EQ(g.EntSldC[0].Color, 16711680);
  EXPECT_EQ(g.EntSldE[0].fl, 100);
  EXPECT_EQ(g.EntSldO[0].ri, 2);
  EXPECT_EQ(g.EntSldG[0].ri, 0.5);
  EXPECT_EQ(g.EntSldG[0].Color, 16711680);
}

TEST(BuilderAdd, GivenRecordReplacesAllSevenAttributes) {
  TJGdata g;
  // The point colour 9 must lose to the record's colour, whereas the solid colour 77 must survive,
  // because the record has no RGB field.
  g.A_PCol(9);
  g.A_SCol(77);
  g.A_Line(kGiven, 0, 0, 1, 0);
  g.A_Circle(kGiven, 0, 0, 1);
  g.A_Arc(kGiven, 0, 0, 1, 0, 90, 1, 0);
  g.A_Ten(kGiven, 0, 0);
  g.A_Mark(kGiven, 0, 0, 1, 0, 1);
  g.A_Solid2(kGiven, 0, 0, 1, 0);
  g.A_Solid3(kGiven, 0, 0, 1, 0, 1, 1);
  g.A_SolidC(kGiven, 0, 0, 1, 1, 0, 0, 1, 0);
  g.A_SolidD(kGiven, 0, 0, 1, 1, 0, 0, 1, 0);
  g.A_SolidO(kGiven, 0, 0, 1, 1, 0, 0, 1, 0.5);
  g.A_SolidG(kGiven, 0, 0, 1, 1, 0, 0, 1, 0.5);
  EXPECT_EQ(g.EntN, 11);
  EXPECT_EQ(g.EntLine[0].att, kGiven);
  EXPECT_EQ(g.EntCirc[0].att, kGiven);
  EXPECT_EQ(g.EntArc[0].att, kGiven);
  EXPECT_EQ(g.EntPnt[0].att, kGiven);  // its colour replaces the point colour
  EXPECT_EQ(g.EntMark[0].att, kGiven);
  EXPECT_EQ(g.EntSld2[0].att, kGiven);
  EXPECT_EQ(g.EntSld3[0].att, kGiven);
  EXPECT_EQ(g.EntSldC[0].att, kGiven);
  EXPECT_EQ(g.EntSldE[0].att, kGiven);
  EXPECT_EQ(g.EntSldO[0].att, kGiven);
  EXPECT_EQ(g.EntSldG[0].att, kGiven);
  EXPECT_EQ(g.EntSldG[0].Color, 77);  // a solid keeps the current RGB
}

TEST(BuilderAdd, GivenRecordOnTextAndDimensionColours) {
  TJGdata g;
  g.A_Mjs(2, 0, 0, 0, 0);
  g.A_Dim(kGiven, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  g.A_Text(kGiven, 0, 0, 0, 1, 0, u"t");
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.att, kGiven);
  EXPECT_EQ(d.lin.att, kGiven);
  // A dimension text of kind 1 to 10 takes the colour of its kind in place of the record's colour.
  // A single text added with the same record keeps the record's colour.
  TJwwEntAttr textAttr = kGiven;
  textAttr.Col = g.Mojisyu[2].MjsC;
  EXPECT_EQ(d.txt.att, textAttr);
  EXPECT_EQ(g.EntText[0].att, kGiven);

  // Kind 0 has no table colour to apply, so the dimension text keeps the record's colour 5 and not
  // the 8 passed here.
  g.A_Mjs(0, 1, 1, 0, 8);
  g.A_Dim(kGiven, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  EXPECT_EQ(g.EntDim[1].txt.att, kGiven);
}

TEST(BuilderAdd, ArraysGrowInBlocksOfAThousand) {
  TJGdata g;
  // The running y2 makes each line recognisable, so the last checks can tell that entries on both
  // sides of the block boundary survived the move. Note that size() counts allocated places;
  // EntLineN is the number in use.
  for (int k = 0; k < 1000; ++k) g.A_Line(0, 0, 1, k);
  EXPECT_EQ(g.EntLine.size(), 1000u);
  EXPECT_EQ(g.EntNo.size(), 1000u);
  g.A_Line(0, 0, 1, 1000);
  EXPECT_EQ(g.EntLineN, 1001);
  EXPECT_EQ(g.EntLine.size(), 2000u);
  EXPECT_EQ(g.EntNo[1000], (TJwwEntNo{kLine, 1000}));
  EXPECT_EQ(g.EntLine[1000].y2, 1000);
  EXPECT_EQ(g.EntLine[999].y2, 999);
}

}  // namespace
}  // namespace JwwGaibu
