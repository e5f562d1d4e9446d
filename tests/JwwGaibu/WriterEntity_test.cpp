// Entity commands: the lines each geometry gives, and what is dropped.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "TJGdata.h"
#include "WriterTestUtil.h"

namespace JwwGaibu {
namespace {

using testing::CallCase;
using testing::Lines;
using testing::Written;

// Calls the geometry commands directly and compares the lines they write, with degenerate input
// expected to write nothing. Each table case runs on a fresh TJGdata after S_Init, and a check on
// EntN confirms that writing does not add to the stored entities. The tests after the table cover
// the polyline buffer, which works in steps: S_PLineSet collects segments, S_PLine writes them,
// and S_PLineReset must be called before the next polyline.
class EntityCommands : public ::testing::TestWithParam<CallCase> {};

TEST_P(EntityCommands, WriteTheExpectedLines) {
  TJGdata g;
  g.S_Init();
  GetParam().calls(g);
  EXPECT_EQ(Written(g), GetParam().expected);
  // Entity commands never touch the store's entities.
  EXPECT_EQ(g.EntN, 0);
}

// No case expects attribute lines: geometry commands write only their own lines and leave layer,
// colour and text kind to the caller.
const CallCase kEntityCases[] = {
    {"Line", [](TJGdata& g) { g.S_Line(1, 2, 3, 4); }, {u"1 2 3 4"}},
    {"LineRealsAndSigns",
     [](TJGdata& g) { g.S_Line(-0.5, 1e-5, 123456.789, 1e15); },
     {u"-0.5 1E-5 123456.789 1E15"}},
    {"ZeroLengthLine",
     [](TJGdata& g) {
       g.S_Line(0, 0, 0, 0);
       // Differences of 5e-11 count as zero, while the next case shows that 1e-10 is enough for a
       // line.
       g.S_Line(0, 0, 5e-11, 0);
       g.S_Line(0, 0, 0, -5e-11);
     },
     {}},
    {"LineJustLongEnough", [](TJGdata& g) { g.S_Line(0, 0, 0, 1e-10); }, {u"0 0 0 1E-10"}},
    {"PolylineMarkers",
     [](TJGdata& g) {
       g.S_PLineStart();
       g.S_PLineEnd();
     },
     {u"pl", u"#"}},
    {"Point", [](TJGdata& g) { g.S_Ten(1.25, -2); }, {u"pt 1.25 -2"}},
    {"Mark", [](TJGdata& g) { g.S_Mark(1, 2, 0.5, 45, 11); }, {u"pt 1 2 0.5 45 11"}},
    {"MarkCodeAndScaleCorrected",
     [](TJGdata& g) {
       // Codes 20 and -8 are replaced by -3, while -7 is kept. A scale of zero, or as close to it
       // as -1e-11, becomes 1, but a real negative scale stays.
       g.S_Mark(1, 2, 0, 45, 20);
       g.S_Mark(1, 2, -1e-11, 0, -8);
       g.S_Mark(1, 2, -2, 0, -7);
     },
     {u"pt 1 2 1 45 -3", u"pt 1 2 1 0 -3", u"pt 1 2 -2 0 -7"}},
    {"Circle",
     [](TJGdata& g) {
       g.S_Circle(1, 2, 0);
       // A radius of exactly 1e-10 is still dropped, although a line of that length is written.
       // Negative radii are dropped too.
       g.S_Circle(1, 2, 1e-10);
       g.S_Circle(1, 2, -3);
       g.S_Circle(1, 2, 3);
     },
     {u"ci 1 2 3"}},
    {"ArcAlwaysWithAllSevenValues",
     [](TJGdata& g) {
       // A full turn with flatness 1 is not shortened to the three-value circle form. Zero
       // flatness or zero radius drops the arc.
       g.S_Arc(0, 0, 5, 0, 360, 1, 0);
       g.S_Arc(0, 0, 5, 0, 360, 0, 0);
       g.S_Arc(0, 0, 0, 0, 90, 1, 0);
       g.S_Arc(1, 2, 3, 10, 80, -0.5, 30);
     },
     {u"ci 0 0 5 0 360 1 0", u"ci 1 2 3 10 80 -0.5 30"}},
    {"TextKeywordsByLineKind",
     [](TJGdata& g) {
       // Kinds 0 to 9 each have a keyword; 12 and -1 fall back to ch, the keyword of kind 0. The
       // text follows an opening quote and runs to the end of the line, so no closing quote is
       // written.
       for (Integer no : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, -1}) g.S_Text(no, 10, 20, 1, 0, u"A");
     },
     {u"ch 10 20 1 0 \"A", u"cv 10 20 1 0 \"A", u"cs 10 20 1 0 \"A", u"cr 10 20 1 0 \"A",
      u"co 10 20 1 0 \"A", u"cp 10 20 1 0 \"A", u"ct 10 20 1 0 \"A", u"ck 10 20 1 0 \"A",
      u"cz 10 20 1 0 \"A", u"c2 10 20 1 0 \"A", u"ch 10 20 1 0 \"A", u"ch 10 20 1 0 \"A"}},
    {"TextKeepsItsSpacesAndQuotes",
     [](TJGdata& g) { g.S_Text(0, 0, 0, 0, 1, u"  A  \"B\" =C "); },
     {u"ch 0 0 0 1 \"  A  \"B\" =C "}},
    {"TextOfSpacesOnlyOrWithoutDirection",
     [](TJGdata& g) {
       // The ideographic space and the tab count as blank. The direction needs at least one
       // component clearly different from zero, and 5e-11 is not.
       g.S_Text(0, 0, 0, 1, 0, u" \u3000\t ");
       g.S_Text(0, 0, 0, 1, 0, u"");
       g.S_Text(0, 0, 0, 0, 5e-11, u"A");
       g.S_Text(0, 0, 0, -5e-11, 0, u"A");
     },
     {}},
    {"LineBreaksCannotStartACommandOfTheirOwn",
     [](TJGdata& g) {
       // Removing the breaks keeps lc5 inside the text instead of on a line of its own. A text
       // made only of breaks is empty afterwards and is dropped.
       g.S_Text(0, 0, 0, 1, 0, u"a\r\nlc5\rb\nc");
       g.S_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"1\r\n0 0 9 9");
       g.S_Text(0, 0, 0, 1, 0, u"\r\n");
     },
     {u"ch 0 0 1 0 \"alc5bc", u"msg", u"0 0 1 0", u"cs 0 0 1 0 \"10 0 9 9"}},
    {"JapaneseText",
     [](TJGdata& g) { g.S_Text(2, 0, 0, 1, 0, u"線長　集計"); },
     {u"cs 0 0 1 0 \"線長　集計"}},
    {"DimensionWithMeasuredText",
     [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u""); },
     {u"msg", u"0 0 3 4", u"cs 1 1 1 0 \"5"}},
    {"DimensionMeasuredTextRoundedToTenDecimals",
     [](TJGdata& g) { g.S_Dim(0, 0, 0.1, 0.2, 0, 0, 1, 0, u" "); },
     {u"msg", u"0 0 0.1 0.2", u"cs 0 0 1 0 \"0.2236067977"}},
    {"DimensionWithGivenText",
     [](TJGdata& g) { g.S_Dim(0, 0, 100, 0, 50, 5, 1, 0, u" 100 mm"); },
     {u"msg", u"0 0 100 0", u"cs 50 5 1 0 \" 100 mm"}},
    {"DegenerateDimensions",
     [](TJGdata& g) {
       // Equal end points or a missing text direction drop the whole dimension, including its msg
       // line, so no msg is left without the two lines that belong to it.
       g.S_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"x");
       g.S_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"x");
     },
     {}},
    {"TwoPointSolid",
     [](TJGdata& g) {
       g.S_Solid2(0, 0, 5, 5);
       g.S_Solid2(1, 1, 1, 1);
     },
     {u"sl 0 0 5 5"}},
    {"ThreePointSolid",
     [](TJGdata& g) {
       g.S_Solid3(0, 0, 1, 0, 1, 1);
       // One coinciding pair among the three points is enough to drop the solid.
       g.S_Solid3(0, 0, 0, 0, 1, 1);
       g.S_Solid3(0, 0, 1, 0, 1, 0);
       g.S_Solid3(0, 0, 1, 0, 0, 0);
     },
     {u"sl 0 0 1 0 1 1"}},
    {"FourPointSolidReduction",
     [](TJGdata& g) {
       // Equal neighbours, with 4 and 1 counted as neighbours, leave a triangle that goes through
       // the three-point checks. Equal opposite corners, 1 and 3 or 2 and 4, drop the solid.
       g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1);  // all distinct
       g.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1);  // 2 = 1: points 1, 3, 4
       g.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1);  // 3 = 1: nothing
       g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0);  // 4 = 1: points 1, 2, 3
       g.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1);  // 3 = 2: points 1, 2, 4
       g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0);  // 4 = 2: nothing
       g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1);  // 4 = 3: points 1, 2, 3
       g.S_Solid4(0, 0, 0, 0, 0, 0, 3, 3);  // 2 = 1, then 1 = 3 in the triangle: nothing
     },
     {u"sl 0 0 1 0 1 1 0 1", u"sl 0 0 1 1 0 1", u"sl 0 0 1 0 1 1", u"sl 0 0 1 0 0 1",
      u"sl 0 0 1 0 1 1"}},
    {"CircularSolidCodes",
     [](TJGdata& g) {
       // 0, 5, 100 and -1 are accepted, while 1 and 6 write nothing; a bad code is not replaced as
       // it is for marks.
       for (Integer cod : {0, 5, 100, -1, 1, 6}) g.S_SolidC(1, 2, 3, 1, 0, 0.5, 6.25, cod);
     },
     {u"sc 1 2 3 1 0 0.5 6.25 0", u"sc 1 2 3 1 0 0.5 6.25 5", u"sc 1 2 3 1 0 0.5 6.25 100",
      u"sc 1 2 3 1 0 0.5 6.25 -1"}},
    {"CircumferenceSolidCodes",
     [](TJGdata& g) {
       // This command accepts fewer codes than S_SolidC: 5 and -1 are dropped here.
       for (Integer cod : {0, 100, 5, -1}) g.S_SolidD(1, 2, 3, 1, 0, 0.5, 6.25, cod);
     },
     {u"se 1 2 3 1 0 0.5 6.25 0", u"se 1 2 3 1 0 0.5 6.25 100"}},
    {"CircularSolidsNeedRadiusAndFlatness",
     [](TJGdata& g) {
       g.S_SolidC(0, 0, 0, 1, 0, 0, 1, 0);
       g.S_SolidC(0, 0, 1, 0, 0, 0, 1, 0);
       g.S_SolidD(0, 0, 1e-10, 1, 0, 0, 1, 0);
       g.S_SolidD(0, 0, 1, 1e-11, 0, 0, 1, 0);
       g.S_SolidO(0, 0, 1, 0, 0, 0, 1, 0.5);
       g.S_SolidG(0, 0, 0, 1, 0, 0, 1, 0.5);
     },
     {}},
    {"RingSolids",
     [](TJGdata& g) {
       // The last value must lie strictly between 0 and the radius. With radius 3, both 3 and 3 -
       // 1e-11 count as equal to it and are dropped. A negative flatness is allowed.
       g.S_SolidO(1, 2, 3, 1, 0, 0, 1, 1.5);
       g.S_SolidO(1, 2, 3, 1, 0, 0, 1, 3);
       g.S_SolidO(1, 2, 3, 1, 0, 0, 1, 0);
       g.S_SolidO(1, 2, 3, 1, 0, 0, 1, 4);
       g.S_SolidG(1, 2, 3, -1, 0.5, 0, 1, 2.5);
       g.S_SolidG(1, 2, 3, 1, 0, 0, 1, 3 - 1e-11);
     },
     {u"so 1 2 3 1 0 0 1 1.5", u"sg 1 2 3 -1 0.5 0 1 2.5"}},
};

INSTANTIATE_TEST_SUITE_P(Writer, EntityCommands, ::testing::ValuesIn(kEntityCases),
                         [](const auto& p) { return std::string(p.param.name); });

// S_PLine goes by the number of buffered segments: a single one is written without pl and #.
TEST(PolylineBuffer, OneSegmentIsAPlainLine) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLine();
  EXPECT_EQ(Written(g), (Lines{u"0 0 1 0"}));
}

TEST(PolylineBuffer, EmptyBufferWritesNothing) {
  TJGdata g;
  g.S_PLine();
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineReset();
  g.S_PLine();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(g.t_PLineN, 0);
}

TEST(PolylineBuffer, GroupIsFramedAndDropsZeroSegments) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 1, 0);
  g.S_PLineSet(1, 0, 1, 1);
  // A zero-length segment is buffered and counted; it is left out only when the group is written.
  EXPECT_EQ(g.t_PLineN, 3);
  g.S_PLine();
  g.S_PLine();  // the buffer stays until it is reset
  EXPECT_EQ(Written(g),
            (Lines{u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}));
}

// The frame depends on the two buffered segments, not on how many survive, so pl and # appear with
// nothing between them.
TEST(PolylineBuffer, AllZeroSegmentsLeaveOnlyTheFrame) {
  TJGdata g;
  g.S_PLineSet(2, 2, 2, 2);
  g.S_PLineSet(3, 3, 3, 3);
  g.S_PLine();
  EXPECT_EQ(Written(g), (Lines{u"pl", u"#"}));
}

TEST(PolylineBuffer, ResetStartsTheNextPolyline) {
  TJGdata g;
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 2, 0);
  // Without this reset the buffer would hold three segments, and S_PLine would write them all as
  // one framed group.
  g.S_PLineReset();
  g.S_PLineSet(5, 5, 6, 6);
  g.S_PLine();
  EXPECT_EQ(Written(g), (Lines{u"5 5 6 6"}));
}

}  // namespace
}  // namespace JwwGaibu
