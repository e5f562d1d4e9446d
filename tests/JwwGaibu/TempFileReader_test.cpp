// Header, name, attribute, state and indicated-point lines, and the order
// in which the keyword table is tried.
#include <gtest/gtest.h>

#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "TempReaderTestLines.h"

namespace JwwGaibu {
namespace {

// Header values are addressed by field position, with the keyword as field 0. The line set also
// keeps clear of four fields, because a line of exactly four is read as a drawn line whatever its
// keyword, and the final EntN check would then fail.
TEST(TempReaderHeader, HeaderLinesFillTheDrawingValues) {
  TJGdata g;
  ReadLines(g, {u"file=C:\\cad\\north wing.jww", u"hk 12.5",
                u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 99", u"hzs 420 297",
                u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 9.5 10.5",
                u"hcd 0 0 0 0 0 0 0 0 0 0.25", u"hcc 1 2 3 4 5 6 7 8 9 10", u"bz",
                u"hn -10 -20 30 40", u"hrgb 1 2 3 4 5 6 7 8"});
  EXPECT_EQ(g.ZumenFile, u"C:\\cad\\north wing.jww");
  EXPECT_EQ(g.Jikukaku, 12.5);
  // Sixteen scales fill groups 0 to 15, so group k gets k + 1. The seventeenth value, 99, is
  // surplus and must not disturb them.
  for (int k = 0; k <= 15; ++k) EXPECT_EQ(g.LGrpScale[k], k + 1) << k;
  EXPECT_EQ(g.ZumenXsize, 420.0);
  EXPECT_EQ(g.ZumenYsize, 297.0);
  // Text kinds count from 1, unlike groups: value k of hcw, hch, hcd and hcc lands in Mojisyu[k].
  // For k = 3 that is width 3, height 3.5 and colour 3.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(g.Mojisyu[k].MjsW, k);
    EXPECT_EQ(g.Mojisyu[k].MjsH, k + 0.5);
    EXPECT_EQ(g.Mojisyu[k].MjsC, k);
  }
  EXPECT_EQ(g.Mojisyu[9].MjsD, 0.0);
  EXPECT_EQ(g.Mojisyu[10].MjsD, 0.25);
  EXPECT_TRUE(g.Zusun);
  EXPECT_EQ(g.AreaX1, -10.0);
  EXPECT_EQ(g.AreaY1, -20.0);
  EXPECT_EQ(g.AreaX2, 30.0);
  EXPECT_EQ(g.AreaY2, 40.0);
  EXPECT_EQ(g.RGB[1], 1);
  EXPECT_EQ(g.RGB[8], 8);
  EXPECT_EQ(g.RGB[9], 0);
  EXPECT_EQ(g.EntN, 0);
}

// A short line is dropped whole, not applied as far as it goes: fifteen scales out of sixteen
// leave even LGrpScale[0] at its default of 1. The expected numbers here are therefore the
// defaults of a new store, and change with them.
TEST(TempReaderHeader, HeaderLinesWithTooFewFieldsChangeNothing) {
  TJGdata g;
  ReadLines(g, {u"hk", u"hs 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5", u"hzs 420", u"hcw 1 2 3 4 5 6 7 8 9",
                u"hcc 1 2 3 4 5 6 7 8 9", u"hn 1 2", u"hrgb 1 2 3 4 5 6 7"});
  EXPECT_EQ(g.Jikukaku, 0.0);
  EXPECT_EQ(g.LGrpScale[0], 1.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.Mojisyu[1].MjsW, 3.0);
  EXPECT_EQ(g.Mojisyu[1].MjsC, 2);
  EXPECT_EQ(g.AreaX1, 0.0);
  EXPECT_EQ(g.RGB[1], 0);
  EXPECT_EQ(g.EntN, 0);
}

// Each value is 1000 plus its index, so a shifted write would show. The line has 391 fields, under
// the 400 that TempLineFields keeps, so the surplus is not already cut off by the split.
TEST(TempReaderHeader, RgbValuesPastTheTableAreIgnored) {
  std::u16string line = u"hrgb";
  for (int k = 1; k <= 390; ++k) {
    line += u" ";
    for (char c : std::to_string(1000 + k)) line += static_cast<char16_t>(c);
  }
  TJGdata g;
  TJGdataProbe::ReadLine(g, line);
  EXPECT_EQ(g.RGB[1], 1001);
  EXPECT_EQ(g.RGB[356], 1356);
}

TEST(TempReaderNames, NamesGoToTheLatestGroupAndLayer) {
  TJGdata g;
  ReadLines(g, {u"lg2", u"ly1", u"lyn壁   仕上げ 線", u"lgn 1階平面図", u"lgA", u"lynA-0"});
  // Layer names sit at group * 16 + layer, here 2 * 16 + 1 = 33. The name spans several fields
  // joined again by one space each, which is why the run of three spaces shrinks to one.
  EXPECT_EQ(g.LayName[33], u"壁 仕上げ 線");
  EXPECT_EQ(g.LGrpName[2], u" 1階平面図");
  // The layer survives a change of group: after "lgA" it is still 1, giving 10 * 16 + 1 = 161.
  EXPECT_EQ(g.LayName[161], u"A-0");
  EXPECT_EQ(g.LayName[0], u"");
}

TEST(TempReaderLayers, GroupAndLayerTakeOneHexDigitAndTheirState) {
  struct Case {
    std::u16string line;
    Integer group;
  };
  // Just one character after "lg" counts, so "lg12" is group 1. A missing or non-hex character
  // gives group 0 instead of keeping the old group.
  const Case cases[] = {{u"lg0", 0}, {u"lg9", 9}, {u"lgA", 10}, {u"lgf", 15},
                        {u"lgG", 0}, {u"lg", 0},  {u"lg12", 1}, {u"lg-", 0}};
  for (const Case& c : cases) {
    TJGdata g;
    // Starting from 7 makes a result of 0 proof that the line wrote it, as 0 could otherwise be an
    // untouched default.
    TJGdataProbe::LGrp(g) = 7;
    TJGdataProbe::ReadLine(g, c.line);
    EXPECT_EQ(TJGdataProbe::LGrp(g), c.group) << Narrow(c.line);
    EXPECT_EQ(g.CurLGrp, c.group) << Narrow(c.line);
  }

  TJGdata g;
  // A second field is the state of that group or layer; the state of layer 4 is filed under group
  // 10, the group in force at that moment. CurLGrp and CurLay hold on to the first values seen, 10
  // and 3, while the probe's working values follow the latest lines to 1 and 5.
  ReadLines(g, {u"lgA 2", u"ly3", u"ly4 7", u"lg1", u"ly5"});
  EXPECT_EQ(g.LGrpStat[10], 2);
  EXPECT_EQ(g.LayStat[10 * 16 + 4], 7);
  EXPECT_EQ(g.CurLGrp, 10);
  EXPECT_EQ(g.CurLay, 3);
  EXPECT_EQ(TJGdataProbe::LGrp(g), 1);
  EXPECT_EQ(TJGdataProbe::Lay(g), 5);
}

TEST(TempReaderAttributes, ColourTypeAndWidthKeepTheFirstValueRead) {
  TJGdata g;
  // Every attribute comes at least twice because two sets of values are kept: the Cur fields stay
  // with the first line, and the working values that the probe reads follow the last one.
  ReadLines(g, {u"lc3", u"lt2", u"lw4", u"lc10 255", u"lt33", u"lw1", u"lc5 65280"});
  EXPECT_EQ(g.CurCol, 3);
  EXPECT_EQ(g.CurLtp, 2);
  EXPECT_EQ(g.CurWid, 4);
  EXPECT_EQ(TJGdataProbe::Col(g), 5);
  EXPECT_EQ(TJGdataProbe::SlCol(g), 255);  // only "lc10" sets the solid colour
  EXPECT_EQ(TJGdataProbe::Ltp(g), 33);
  EXPECT_EQ(TJGdataProbe::Wid(g), 1);
  EXPECT_TRUE(g.WidF);

  TJGdata fresh;
  TJGdataProbe::ReadLine(fresh, u"lc105");
  EXPECT_EQ(TJGdataProbe::Col(fresh), 105);
  EXPECT_FALSE(fresh.WidF);
}

TEST(TempReaderAttributes, TextKindFontAndPosition) {
  TJGdata g;
  // The bare "cn$" has an empty font name and must not use up the one chance to set CurFont. In
  // the next line the split drops the quote, so it reads as "cn$" too.
  ReadLines(g, {u"cn0 2.5 3.5 0.5 4", u"cn$", u"cn\"$ＭＳ 明朝", u"cn$Arial", u"cn3", u"cc5"});
  EXPECT_EQ(g.CurMjs, 0);
  EXPECT_EQ(g.CurMjsW, 2.5);
  EXPECT_EQ(g.CurMjsH, 3.5);
  EXPECT_EQ(g.CurMjsD, 0.5);
  EXPECT_EQ(g.CurMjsC, 4);
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");  // the first non-empty font
  EXPECT_EQ(TJGdataProbe::Font(g), u"Arial");
  EXPECT_EQ(TJGdataProbe::Mjs(g), 3);
  EXPECT_EQ(TJGdataProbe::Mbs(g), 5);

  // a kind other than 0 captures no sizes and leaves the kind-0 values alone
  TJGdata h;
  ReadLines(h, {u"cn2 9 9 9 9", u"cn0 1 1"});
  EXPECT_EQ(h.CurMjs, 2);
  EXPECT_EQ(h.CurMjsW, 2.0);
  EXPECT_EQ(TJGdataProbe::Mjs(h), 0);
}

TEST(TempReaderAttributes, PositionCodeIsOneDecimalDigitUpToEight) {
  struct Case {
    std::u16string line;
    Integer code;
  };
  const Case cases[] = {{u"cc8", 8}, {u"cc9", 0}, {u"cc", 0}, {u"cc12", 1}, {u"ccA", 0}};
  for (const Case& c : cases) {
    TJGdata g;
    // "cc4" goes first to show that an unusable code resets the position to 0; without it, a line
    // that was merely ignored would look the same.
    ReadLines(g, {u"cc4", c.line});
    EXPECT_EQ(TJGdataProbe::Mbs(g), c.code) << Narrow(c.line);
  }
}

TEST(TempReaderAttributes, AttributeBitsAddUpOnce) {
  struct Case {
    std::initializer_list<std::u16string> lines;
    Integer bits;
  };
  // Line zN sets bit N - 1, so z1 and z3 give 1 + 4 = 5 and all five give 31. Repeating z1 still
  // gives 1, since bits are set and not summed. The keyword must be the whole first field: "z5 x"
  // counts, "z1x" does not.
  const Case cases[] = {{{u"z1", u"z1"}, 1},
                        {{u"z1", u"z3"}, 5},
                        {{u"z1", u"z2", u"z3", u"z4", u"z5"}, 31},
                        {{u"z5 x"}, 16},
                        {{u"z6", u"z0", u"z1x"}, 0}};
  for (const Case& c : cases) {
    TJGdata g;
    ReadLines(g, c.lines);
    EXPECT_EQ(TJGdataProbe::Attr(g), c.bits) << Narrow(*c.lines.begin());
  }
}

TEST(TempReaderState, AttributeLinesEndAPolylineAndOthersDoNot) {
  struct Case {
    std::u16string line;
    bool ends;
  };
  const Case cases[] = {{u"lg1", true},   {u"ly1", true},   {u"lc2", true},      {u"lt2", true},
                        {u"lw2", true},   {u"cn$X", true},  {u"cn1", true},      {u"cc1", true},
                        {u"pn2", true},   {u"#", true},     {u"msg", true},      {u"z1", false},
                        {u"z5", false},   {u"hhp3", false}, {u"hp3 1 2", false}, {u"lgnA", false},
                        {u"lynB", false}, {u"hk 0", false}, {u"unknown", false}};
  for (const Case& c : cases) {
    TJGdata g;
    // "pl" opens the polyline, so the flag afterwards shows whether the second line closed it. A
    // row added to the reader that changes an attribute belongs in this table as well.
    ReadLines(g, {u"pl", c.line});
    EXPECT_EQ(TJGdataProbe::CrvFl(g), !c.ends) << Narrow(c.line);
  }
}

TEST(TempReaderState, PolylineAndDimensionModes) {
  TJGdata g;
  // A second "pl" needs no "#" between: it starts a new curve with the next number.
  ReadLines(g, {u"pl", u"pl"});
  EXPECT_EQ(TJGdataProbe::CrvNo(g), 2);
  EXPECT_TRUE(TJGdataProbe::CrvFl(g));
  TJGdataProbe::ReadLine(g, u"msg");
  EXPECT_TRUE(TJGdataProbe::DimFl(g));
  EXPECT_FALSE(TJGdataProbe::CrvFl(g));
  TJGdataProbe::ReadLine(g, u"#x");  // not "#": nothing
  EXPECT_TRUE(TJGdataProbe::DimFl(g));
  TJGdataProbe::ReadLine(g, u"# end");
  EXPECT_FALSE(TJGdataProbe::DimFl(g));
  // Polyline and dimension modes exclude each other, so "pl" ends the dimension that "msg" began.
  // The curve number carries on to 3, as neither "msg" nor "#" resets it.
  ReadLines(g, {u"msg", u"pl"});
  EXPECT_FALSE(TJGdataProbe::DimFl(g));
  EXPECT_TRUE(TJGdataProbe::CrvFl(g));
  EXPECT_EQ(TJGdataProbe::CrvNo(g), 3);
  TJGdataProbe::ReadLine(g, u"pn7");
  EXPECT_EQ(TJGdataProbe::PtCol(g), 7);
}

TEST(TempReaderIndPoints, NumberedPointsWithTheirSuffixCode) {
  struct Case {
    std::u16string line;
    int no;  // 0: nothing stored
    Integer code;
  };
  // The number must lie in 1 to 99 and both coordinates must be present, or nothing is stored. The
  // suffix after the number gives the code: none 0, "-" 1, "ln" 2, "ci" 3, "ch" 4.
  const Case cases[] = {
      {u"hp3ci 10 20", 3, 3}, {u"hp12 10 20", 12, 0},  {u"hp4- 10 20", 4, 1},
      {u"hp5ln 10 20", 5, 2}, {u"hp6ch 10 20", 6, 4},  {u"hp99 10 20", 99, 0},
      {u"hp100 10 20", 0, 0}, {u"hp0 10 20", 0, 0},    {u"hp7 10", 0, 0},
      {u"hp 10 20", 0, 0},    {u"hp1-ln 10 20", 0, 0},  // "1-" is no number
  };
  for (const Case& c : cases) {
    TJGdata g;
    TJGdataProbe::ReadLine(g, c.line);
    EXPECT_EQ(g.IPointN, c.no ? 1 : 0) << Narrow(c.line);
    int set = 0;
    // Adding up the flags of the whole table also catches a point stored under a wrong number.
    for (const TJwwIndPoint& p : g.IPoints) set += p.flg;
    EXPECT_EQ(set, c.no ? 1 : 0) << Narrow(c.line);
    if (c.no) {
      const TJwwIndPoint& p = g.IPoints[static_cast<std::size_t>(c.no)];
      EXPECT_TRUE(p.flg);
      EXPECT_EQ(p.x, 10.0);
      EXPECT_EQ(p.y, 20.0);
      EXPECT_EQ(p.sta, c.code) << Narrow(c.line);
    }
  }

  TJGdata g;
  ReadLines(g, {u"hp8 1 2", u"hp8ci 3 4"});
  // The second line for point 8 overwrites the first, yet both are counted. IPointN is thus the
  // number of lines taken, not of distinct points.
  EXPECT_EQ(g.IPointN, 2);
  EXPECT_EQ(g.IPoints[8].x, 3.0);
  EXPECT_EQ(g.IPoints[8].sta, 3);
}

TEST(TempReaderIndPoints, NextEntityPointNumber) {
  struct Case {
    std::u16string line;
    Integer no;
  };
  const Case cases[] = {{u"hhp12ln", 12},   {u"hhp7", 7}, {u"hhp3ci", 3},
                        {u"hhp5ch 1 2", 5}, {u"hhp", 0},  {u"hhpx", 0}};
  for (const Case& c : cases) {
    TJGdata g;
    // The seed of 99 shows that "hhp" without a readable number clears the pending number to 0.
    TJGdataProbe::IPNo(g) = 99;
    TJGdataProbe::ReadLine(g, c.line);
    EXPECT_EQ(TJGdataProbe::IPNo(g), c.no) << Narrow(c.line);
  }
}

// Which lines some row takes: a keyword whose field count does not fit
// falls through to the later rows, and only a plain line of four fields
// catches what nothing else took.
TEST(TempReaderOrder, KeywordsWithUnfittingCountsFallThrough) {
  struct Case {
    std::u16string line;
    bool taken;
  };
  // Field counts decide most of these. A trailing space begins an empty field, so "ci 0 0 5 " has
  // five fields and fits neither a circle nor a plain line. "hs 1 2 3" is too short for scales but
  // has four fields, so it is taken as a line.
  const Case cases[] = {
      {u"", false},
      {u"   ", false},
      {u"ci 0 0 5", true},
      {u"ci 0 0 5 ", false},
      {u"ci 0 0 5 0 90", false},
      {u"ci 0 0 5 0 90 1", false},
      {u"pt 1 2 3 4", false},
      {u"pt 1 2 3", true},
      {u"sl 1 2 3 4 5", false},
      {u"sl 1 2 3 4 5 6 7", false},
      {u"BL 1 2", false},
      {u"ch 0 0 1 0", false},
      {u"hk", false},
      {u"hs 1 2 3", true},
      {u"z1 1 2 3", true},
      // attribute keywords by their first two letters, and what only looks like one
      {u"z12", false},
      {u"z6", false},
      {u"z", false},
      {u"l", false},
      {u"lx1", false},
      {u"cc", true},
      {u"cx5", false},
      {u"pn3", true},
      {u"p", false},
      {u"# 1 2 3", true},
      {u"#x", false},
      {u"xyz", false},
      {u"1 2 3", false},
      {u"1 2 3 4", true},
      {u"1 2 3 4 5", false},
      {u"hp7 1", false},
      {u"hp 1 2 3", true},
      {u"sc 1 2 3 4 5 6 7", false},
  };
  for (const Case& c : cases) {
    TJGdata g;
    EXPECT_EQ(TJGdataProbe::TakesLine(g, c.line), c.taken) << Narrow(c.line);
  }
}

TEST(TempReaderOrder, EarlierRowsWinOverLaterOnes) {
  TJGdata g;
  // "file=" anywhere in field 0 comes before the names
  TJGdataProbe::ReadLine(g, u"lgnprofile=x");
  // The name is cut at a fixed place, which suits a line that starts with "file=". Here "file="
  // starts one character later, so the "o" before it is kept.
  EXPECT_EQ(g.ZumenFile, u"ofile=x");  // from the sixth character on
  EXPECT_EQ(g.LGrpName[0], u"");
  // in a later field it is the name's, and without "=" there is no file
  ReadLines(g, {u"lgn a file=y", u"lgn file"});
  EXPECT_EQ(g.ZumenFile, u"ofile=x");
  EXPECT_EQ(g.LGrpName[0], u" file");
  // "cn$" before "cn", "lgn" before "lg"
  ReadLines(g, {u"cn$5", u"lgn7"});
  EXPECT_EQ(TJGdataProbe::Font(g), u"5");
  // The kind stays at its default of 1: had the "cn" row seen "cn$5" first, the font would be
  // lost. Likewise "lgn7" names group 0 and does not touch the current group.
  EXPECT_EQ(TJGdataProbe::Mjs(g), 1);
  EXPECT_EQ(g.LGrpName[0], u"7");
  EXPECT_EQ(TJGdataProbe::LGrp(g), 0);
  // a header keyword with four fields is read as a line, keyword as 0
  TJGdataProbe::ReadLine(g, u"hs 1 2 3");
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].x1, 0.0);
  EXPECT_EQ(g.EntLine[0].y1, 1.0);
  EXPECT_EQ(g.EntLine[0].y2, 3.0);
  EXPECT_EQ(g.LGrpScale[0], 1.0);
}

}  // namespace
}  // namespace JwwGaibu
