// Output list, change detection of the attribute commands, and the lookups.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "WriterTestUtil.h"

namespace JwwGaibu {
namespace {

using testing::CallCase;
using testing::Lines;
using testing::TakeWritten;
using testing::Written;

// Runs attribute commands on a TJGdata and compares the exact lines they leave on its output list.
// Each table case gets a fresh object after S_Init, so it starts with the default values
// remembered and the first flags set, and its calls then build on one another. A command corrects
// its argument, compares the result with the remembered value and adds a line if the two differ or
// the first flag is still set. The tests after the table read that remembered state through
// TJGdataProbe, then check how the list grows and what the colour and line type lookups return.
class AttributeCommands : public ::testing::TestWithParam<CallCase> {};

TEST_P(AttributeCommands, WriteTheExpectedLines) {
  TJGdata g;
  g.S_Init();
  GetParam().calls(g);
  EXPECT_EQ(Written(g), GetParam().expected);
}

// The expected lists show dropped calls only by their absence, so compare the number of calls with
// the number of lines. Solid colours pack the first component lowest: 1, 2, 3 gives 1 + 2 * 256 +
// 3 * 65536 = 197121.
const CallCase kAttributeCases[] = {
    {"FirstColourIsWrittenEvenWhenRemembered",
     [](TJGdata& g) {
       // S_Init already remembers colour 1, so only the first flag makes this call write; the
       // repeat finds the flag cleared and is dropped.
       g.S_Col(1, 0);
       g.S_Col(1, 0);
     },
     {u"lc1"}},
    {"ColourChangesAreWritten",
     [](TJGdata& g) {
       g.S_Col(2);
       g.S_Col(2);
       g.S_Col(3);
     },
     {u"lc2", u"lc3"}},
    {"LayerGroupForcesTheNextLayer",
     [](TJGdata& g) {
       g.S_Lay(0);
       g.S_Lay(0);
       // Changing the group sets the layer flag again, so layer 0 is repeated although it is still
       // the remembered number.
       g.S_LGrp(3);
       g.S_Lay(0);
       g.S_Lay(0);
     },
     {u"ly0", u"lg3", u"ly0"}},
    {"LayerNumbersAreUpperCaseHex",
     [](TJGdata& g) {
       g.S_LGrp(10);
       g.S_Lay(15);
       // Negative numbers are not corrected here: -1 comes out as the eight hex digits of its
       // 32-bit pattern.
       g.S_LGrp(-1);
     },
     {u"lgA", u"lyF", u"lgFFFFFFFF"}},
    {"PickListColoursAndLineTypes",
     [](TJGdata& g) {
       g.CurCol = 7;
       g.CurLtp = 4;
       // With 1 as second argument the number is a list position: colour 12 becomes 12 + 91 = 103,
       // line type 19 becomes 19 + 12 = 31, and 0 takes the current value. With 0 the number is
       // written unchanged, hence the final lc12.
       g.S_Col(12, 1);
       g.S_Col(0, 1);
       g.S_Ltp(19, 1);
       g.S_Ltp(10, 1);
       g.S_Ltp(0, 1);
       g.S_Col(12, 0);
     },
     {u"lc103", u"lc7", u"lt31", u"lt11", u"lt4", u"lc12"}},
    {"WidthNormalisedWhenTheInputHadWidths",
     [](TJGdata& g) {
       g.WidF = true;
       g.CurWid = 3;
       // -1 takes CurWid, while 30001 and -7 both become 0. The comparison uses the corrected
       // value, so 3 after -1 and -7 after 30001 add nothing.
       g.S_Wid(-1);
       g.S_Wid(3);
       g.S_Wid(30001);
       g.S_Wid(-7);
       g.S_Wid(30000);
     },
     {u"lw3", u"lw0", u"lw30000"}},
    {"FreeTextKindTravelsWithItsSizes",
     [](TJGdata& g) {
       g.S_Mjs(0, 2.5, 2.5, 0, 3, 0);
       g.S_Mjs(0, 2.5, 2.5, 0, 3, 0);
       g.S_Mjs(0, 2.6, 2.5, 0, 3, 0);
       g.S_Mjs(0, 2.6, 2.5, 0, 4, 0);
       g.S_Mjs(0, 2.6, 2.5, 0.5, 4, 0);
     },
     {u"cn0 2.5 2.5 0 3", u"cn0 2.6 2.5 0 3", u"cn0 2.6 2.5 0 4", u"cn0 2.6 2.5 0.5 4"}},
    {"NumberedKindLeavesFreeKindValuesAlone",
     [](TJGdata& g) {
       g.S_Mjs(0, 2.5, 2.5, 0, 3, 0);
       // For kinds 1 to 10 the sizes and colour are ignored, so the next call with other sizes is
       // no change. Going back to kind 0 writes again because the kind differs.
       g.S_Mjs(4, 9, 9, 9, 9, 0);
       g.S_Mjs(4, 1, 1, 1, 1, 0);
       g.S_Mjs(0, 2.5, 2.5, 0, 3, 0);
     },
     {u"cn0 2.5 2.5 0 3", u"cn4", u"cn0 2.5 2.5 0 3"}},
    {"TextKindOutOfRangeTakesTheCurrentKind",
     [](TJGdata& g) {
       g.CurMjs = 4;
       // Kinds run from 0 to 10. When the replacement kind is itself 0, sizes and colour come from
       // the CurMjs fields and not from the arguments.
       g.S_Mjs(11, 1, 1, 1, 1, 0);
       g.CurMjs = 0;
       g.CurMjsW = 1.5;
       g.CurMjsH = 3;
       g.CurMjsD = 0.25;
       g.CurMjsC = 6;
       g.S_Mjs(-1, 9, 9, 9, 9, 0);
     },
     {u"cn4", u"cn0 1.5 3 0.25 6"}},
    {"TextKindColourFromThePickList",
     [](TJGdata& g) { g.S_Mjs(0, 1, 1, 0, 12, 1); },
     {u"cn0 1 1 0 103"}},
    {"TextPositionCodeOutOfRangeIsZero",
     [](TJGdata& g) {
       g.S_Mbs(9);
       g.S_Mbs(0);
       g.S_Mbs(3);
       g.S_Mbs(-1);
     },
     {u"cc0", u"cc3", u"cc0"}},
    {"FontEmptyOrBracketsTakeTheCurrentFont",
     [](TJGdata& g) {
       g.CurFont = u"<ＭＳ 明朝>";
       g.S_Font(u"");
       // Both an empty name and bare brackets resolve to CurFont, so this call is a repeat. Names
       // are compared with case, so the lower-case Arial Narrow below counts as a change.
       g.S_Font(u"<>");
       g.S_Font(u"Arial Narrow");
       g.S_Font(u"arial narrow");
     },
     {u"cn\"$<ＭＳ 明朝>", u"cn\"$Arial Narrow", u"cn\"$arial narrow"}},
    {"LineBreaksInCommentAndFontAreDropped",
     [](TJGdata& g) {
       g.S_Comment(u"a\r\nhq");
       g.S_Font(u"Arial\nlc5");
       // Breaks are removed before the comparison, so this name equals the previous one and gives
       // no second line.
       g.S_Font(u"Arial\r\nlc5");
     },
     {u"h#ahq", u"cn\"$Ariallc5"}},
    {"FirstFontIsWrittenEvenWhenRemembered",
     [](TJGdata& g) {
       g.S_Font(u"<ＭＳ ゴシック>");
       g.S_Font(u"<ＭＳ ゴシック>");
     },
     {u"cn\"$<ＭＳ ゴシック>"}},
    {"PointColour",
     [](TJGdata& g) {
       g.S_PCol(12, 1);
       g.S_PCol(103, 0);
       g.S_PCol(2);
     },
     {u"pn103", u"pn2"}},
    {"SolidColourIsLineColourTen",
     [](TJGdata& g) {
       g.S_Col(5, 0);
       g.S_SCol(255);
       g.S_SCol(255);
       // S_SCol leaves 10 as the remembered line colour, so colour 5 has to be written again, and
       // after it the same solid colour too.
       g.S_Col(5, 0);
       g.S_SCol(255);
       g.S_SCol(256);
     },
     {u"lc5", u"lc10 255", u"lc5", u"lc10 255", u"lc10 256"}},
    {"SolidColourRangeAfterInit", [](TJGdata& g) { g.S_SCol(-5); }, {u"lc10 0"}},
    {"SolidColourAboveRangeAfterInit", [](TJGdata& g) { g.S_SCol(16777216); }, {u"lc10 0"}},
    {"SolidColourTopOfRange", [](TJGdata& g) { g.S_SCol(16777215); }, {u"lc10 16777215"}},
    {"RgbComponentOutOfRangeIsZero", [](TJGdata& g) { g.S_SColRGB(300, 0, 0); }, {u"lc10 0"}},
    {"RgbPacked", [](TJGdata& g) { g.S_SColRGB(1, 2, 3); }, {u"lc10 197121"}},
    {"RgbOneBadComponent", [](TJGdata& g) { g.S_SColRGB(1, -2, 3); }, {u"lc10 196609"}},
    {"LineColourTenClearsTheSolidFlag",
     [](TJGdata& g) {
       g.S_Col(10);
       // Nothing is written: the line colour is already 10, the solid colour remembered since
       // S_Init is 0, and S_Col(10) has cleared the first flag.
       g.S_SCol(0);
       g.S_SCol(7);
     },
     {u"lc10", u"lc10 7"}},
    {"AttributeBits",
     [](TJGdata& g) {
       // 24 is 16 + 8, but only z5 appears: bit 16 suppresses the z4 of bit 8. Bit 32 in the last
       // call has no line.
       g.S_Attr(24);
       g.S_Attr(7);
       g.S_Attr(0);
       g.S_Attr(8);
       g.S_Attr(32 | 1);
     },
     {u"z5", u"z1", u"z2", u"z3", u"z4", u"z1"}},
    {"AttributeBooleans",
     [](TJGdata& g) {
       g.S_Attr(false, true, false, true, true);
       g.S_Attr(true, false, false, true, false);
     },
     {u"z2", u"z5", u"z1", u"z4"}},
    {"AttributeIntegersNonZeroIsSet",
     [](TJGdata& g) { g.S_Attr(Integer{-1}, Integer{0}, Integer{2}, Integer{1}, Integer{0}); },
     {u"z1", u"z3", u"z4"}},
    {"CommentAndArea",
     [](TJGdata& g) {
       g.AreaX1 = 1;
       g.AreaY1 = 2.5;
       g.AreaX2 = -3;
       g.AreaY2 = 1e20;
       g.S_Comment(u" 集計 ");
       g.S_Area();
       // The area is not compared with an earlier one, so an identical call writes its line again.
       g.S_Area();
     },
     {u"h# 集計 ", u"hn 1 2.5 -3 1E20", u"hn 1 2.5 -3 1E20"}},
    {"InitRearmsWithoutEmptyingTheList",
     [](TJGdata& g) {
       g.S_Col(5);
       g.S_LGrp(2);
       g.S_Init();
       g.S_Col(5);
       g.S_LGrp(2);
     },
     {u"lc5", u"lg2", u"lc5", u"lg2"}},
};

// The case name becomes part of the test name, so it must be unique and contain only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Writer, AttributeCommands, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WriterState, InitRestoresTheWritersDefaultsAndNothingElse) {
  TJGdata g;
  g.S_Col(4);
  g.S_LGrp(3);
  g.S_Lay(2);
  g.S_Ltp(5);
  // Without WidF the next call would be ignored, the width flag would stay set and the
  // NoFirstFlags check below would fail.
  g.WidF = true;
  g.S_Wid(7);
  g.S_Mjs(0, 5, 6, 7, 8);
  g.S_Mbs(4);
  g.S_Font(u"Arial");
  g.S_PCol(9);
  g.S_SCol(99);
  TJGdataProbe::Attr(g) = 3;
  TJGdataProbe::IPNo(g) = 12;
  EXPECT_TRUE(TJGdataProbe::NoFirstFlags(g));

  g.S_Init();
  EXPECT_TRUE(TJGdataProbe::AllFirstFlags(g));
  EXPECT_EQ(TJGdataProbe::LGrp(g), 0);
  EXPECT_EQ(TJGdataProbe::Lay(g), 0);
  EXPECT_EQ(TJGdataProbe::Col(g), 1);
  EXPECT_EQ(TJGdataProbe::Ltp(g), 1);
  EXPECT_EQ(TJGdataProbe::Wid(g), 0);
  EXPECT_EQ(TJGdataProbe::Mjs(g), 1);
  EXPECT_EQ(TJGdataProbe::MjsW(g), 2.0);
  EXPECT_EQ(TJGdataProbe::MjsH(g), 2.0);
  EXPECT_EQ(TJGdataProbe::MjsD(g), 0.0);
  EXPECT_EQ(TJGdataProbe::MjsC(g), 1);
  EXPECT_EQ(TJGdataProbe::Mbs(g), 0);
  EXPECT_EQ(TJGdataProbe::PtCol(g), 1);
  EXPECT_EQ(TJGdataProbe::SlCol(g), 0);
  // Full-width letters, one half-width space, katakana.
  EXPECT_EQ(TJGdataProbe::Font(g), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  const TJGdata fresh;
  EXPECT_EQ(TJGdataProbe::Font(g), TJGdataProbe::Font(fresh));
  // Not writer state: left as they were.
  EXPECT_EQ(TJGdataProbe::Attr(g), 3);
  EXPECT_EQ(TJGdataProbe::IPNo(g), 12);
  // Ten commands wrote one line each before S_Init, and the list still holds them.
  EXPECT_EQ(g.t_MemN, 10);
}

// With WidF false the call returns before it stores the width or clears the flag, so a later call
// with WidF set still counts as the first.
TEST(WriterState, WidthWithoutInputWidthsChangesNothing) {
  TJGdata g;
  g.S_Init();
  g.S_Wid(5);
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(TJGdataProbe::Wid(g), 0);
  EXPECT_TRUE(TJGdataProbe::FlgWid(g));
}

TEST(WriterState, LayerGroupSetsTheLayerFlagAgain) {
  TJGdata g;
  g.S_Lay(4);
  EXPECT_FALSE(TJGdataProbe::FlgLay(g));
  g.S_LGrp(1);
  EXPECT_TRUE(TJGdataProbe::FlgLay(g));
  // A repeated group is no change, yet the layer flag set by the first call stays set until a
  // layer is written.
  g.S_LGrp(1);
  g.S_Lay(4);
  EXPECT_FALSE(TJGdataProbe::FlgLay(g));
  EXPECT_EQ(TakeWritten(g), (Lines{u"ly4", u"lg1", u"ly4"}));
}

TEST(WriterState, FreeTextKindValuesAreStoredOnlyWhenWritten) {
  TJGdata g;
  g.S_Mjs(0, 2.5, 3.5, 0.5, 6);
  EXPECT_EQ(TJGdataProbe::Mjs(g), 0);
  EXPECT_EQ(TJGdataProbe::MjsW(g), 2.5);
  EXPECT_EQ(TJGdataProbe::MjsH(g), 3.5);
  EXPECT_EQ(TJGdataProbe::MjsD(g), 0.5);
  EXPECT_EQ(TJGdataProbe::MjsC(g), 6);
  g.S_Mjs(3, 9, 9, 9, 9);
  EXPECT_EQ(TJGdataProbe::Mjs(g), 3);
  EXPECT_EQ(TJGdataProbe::MjsW(g), 2.5);
  EXPECT_EQ(TJGdataProbe::MjsC(g), 6);
}

TEST(OutputList, GrowsInBlocksOfAThousandLines) {
  TJGdata g;
  for (int k = 0; k < 1000; ++k) g.SendMem(u"x" + std::u16string(1, u'a' + k % 26));
  EXPECT_EQ(g.t_MemN, 1000);
  EXPECT_EQ(g.t_Mem.size(), 1000u);
  g.SendMem(u"last");
  EXPECT_EQ(g.t_MemN, 1001);
  EXPECT_EQ(g.t_Mem.size(), 2000u);
  EXPECT_EQ(g.t_Mem[0], u"xa");
  EXPECT_EQ(g.t_Mem[999], u"xl");
  EXPECT_EQ(g.t_Mem[1000], u"last");
}

TEST(OutputList, SendMemKeepsTheLineAsGiven) {
  TJGdata g;
  g.SendMem(u"");
  g.SendMem(u"  ch 1 2 \"a\"b ");
  EXPECT_EQ(Written(g), (Lines{u"", u"  ch 1 2 \"a\"b "}));
}

// Numbers below 1 give CurCol, 1 to 9 stay, and from 10 on 91 is added, with no upper limit: 1000
// gives 1091.
TEST(Lookups, ColourItems) {
  TJGdata g;
  g.CurCol = 6;
  const struct {
    Integer in, out;
  } cases[] = {{-3, 6}, {0, 6}, {1, 1}, {9, 9}, {10, 101}, {11, 102}, {265, 356}, {1000, 1091}};
  for (const auto& c : cases) EXPECT_EQ(g.GetColorItems(c.in), c.out) << c.in;
}

// The offset changes at 19: 10 to 18 gain 1, and from 19 on 12 is added, so 18 gives 19 but 19
// gives 31.
TEST(Lookups, LineTypeItems) {
  TJGdata g;
  g.CurLtp = 5;
  const struct {
    Integer in, out;
  } cases[] = {{-1, 5}, {0, 5}, {1, 1}, {9, 9}, {10, 11}, {18, 19}, {19, 31}, {50, 62}};
  for (const auto& c : cases) EXPECT_EQ(g.GetLtypeItems(c.in), c.out) << c.in;
}

// Unknown numbers such as 10 or 117 give 0, which is also the value of 2, 101 and 108, so a result
// of 0 does not tell whether the number is known.
TEST(Lookups, ScreenColours) {
  const struct {
    Integer col, rgb;
  } cases[] = {{1, 12632064},   {2, 0},          {3, 49152},      {4, 49344},      {5, 12583104},
               {6, 16711680},   {7, 8421376},    {8, 8388863},    {9, 16744703},   {101, 0},
               {102, 255},      {103, 65280},    {104, 16711680}, {105, 65535},    {106, 16711935},
               {107, 16776960}, {108, 0},        {109, 8388800},  {110, 4227264},  {111, 33023},
               {112, 8437888},  {113, 16744448}, {114, 16728192}, {115, 12632256}, {116, 8421504},
               {0, 0},          {10, 0},         {100, 0},        {117, 0},        {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(TJGdata::GetColorDisp(c.col), c.rgb) << c.col;
}

}  // namespace
}  // namespace JwwGaibu
