// Opening the temp file: its encodings, files that cannot be read, and the
// sample drawing that ships in examples/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "../common/SourcePath.h"
#include "MyFunc.h"
#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "TextFile.h"

namespace JwwGaibu {
namespace {

using q734_test::SourcePath;

std::u16string Fixture(const std::string& name) {
  return SourcePath("tests/fixtures/reader/" + name);
}

// What a file leaves in the store, as one text, so stores can be compared.
std::u16string Summary(const TJGdata& g) {
  std::u16string s;
  auto num = [&s](double v) {
    for (char c : std::to_string(v)) s += static_cast<char16_t>(c);
    s += u' ';
  };
  s += g.ZumenFile + u'|';
  for (int k = 0; k <= 15; ++k) num(g.LGrpScale[k]);
  for (const std::u16string& n : g.LGrpName) s += n + u'|';
  for (const std::u16string& n : g.LayName) s += n + u'|';
  num(g.EntN);
  for (Integer i = 0; i < g.EntN; ++i) {
    num(g.EntNo[static_cast<std::size_t>(i)].yn);
    num(g.EntNo[static_cast<std::size_t>(i)].no);
  }
  for (Integer i = 0; i < g.EntLineN; ++i) {
    const TJwwEntLine& l = g.EntLine[static_cast<std::size_t>(i)];
    for (double v : {double(l.att.LGrp), double(l.att.Lay), double(l.att.Col), double(l.CrvNo),
                     l.x1, l.y1, l.x2, l.y2})
      num(v);
  }
  for (Integer i = 0; i < g.EntTextN; ++i) s += g.EntText[static_cast<std::size_t>(i)].st + u'|';
  for (Integer i = 0; i < g.EntBlkN; ++i) s += g.EntBlk[static_cast<std::size_t>(i)].nam + u'|';
  return s;
}

TEST(TempFileOpen, EveryEncodingGivesTheSameStore) {
  struct Case {
    std::string file;
    bool utf8;
  };
  const Case cases[] = {{"utf8-signature.txt", true},
                        {"utf16le.txt", false},
                        {"utf16be.txt", false},
                        {"shift-jis.txt", false}};
  std::u16string first;
  for (const Case& c : cases) {
    TJGdata g;
    ASSERT_TRUE(g.OpenTempFile(Fixture(c.file))) << c.file;
    EXPECT_EQ(g.MojiCode, c.utf8) << c.file;
    EXPECT_EQ(g.ZumenFile, u"C:\\図面\\テスト 1.jww") << c.file;
    EXPECT_EQ(g.LGrpScale[1], 100.0) << c.file;
    EXPECT_EQ(g.LGrpName[1], u"１階平面図") << c.file;
    EXPECT_EQ(g.LayName[1 * 16 + 2], u"壁 下地") << c.file;
    ASSERT_EQ(g.EntLineN, 2) << c.file;
    EXPECT_EQ(g.EntLine[1].CrvNo, 1) << c.file;
    EXPECT_EQ(g.EntLine[1].y2, 50.0) << c.file;
    EXPECT_EQ(g.EntLine[1].att, (TJwwEntAttr{0, 1, 2, 3, 1, 0, 0})) << c.file;
    ASSERT_EQ(g.EntTextN, 1) << c.file;
    EXPECT_EQ(g.EntText[0].st, u"洋室 ６帖　(南)") << c.file;
    ASSERT_EQ(g.EntBlkN, 1) << c.file;
    EXPECT_EQ(g.EntBlk[0].nam, u"ドア") << c.file;
    EXPECT_EQ(g.EntN, 4) << c.file;
    if (first.empty()) first = Summary(g);
    EXPECT_EQ(Summary(g), first) << c.file;
  }
}

TEST(TempFileOpen, UnreadableFilesLeaveTheDefaults) {
  const std::u16string names[] = {Fixture("no-such-file.txt"), SourcePath("tests/fixtures/reader"),
                                  u""};
  for (const std::u16string& name : names) {
    TJGdata g;
    g.MojiCode = true;
    EXPECT_FALSE(g.OpenTempFile(name)) << std::string(name.begin(), name.end());
    EXPECT_FALSE(g.MojiCode);
    EXPECT_EQ(g.EntN, 0);
    EXPECT_EQ(TJGdataProbe::Col(g), 1);
    EXPECT_TRUE(TJGdataProbe::AllFirstFlags(g));
  }
}

// A byte that does not belong (a name pasted from elsewhere, a file cut
// short) costs only itself: it reads as U+FFFD and every other line stays.
TEST(TempFileOpen, UncleanTextKeepsTheDrawing) {
  struct Case {
    std::string file;
    bool utf8;
    double x2, y2;
  };
  // bad-utf8.txt: "lc5", a line, then a line of two invalid bytes.
  // odd-utf16.txt: "lc5" and a line, then half a unit.
  const Case cases[] = {{"bad-utf8.txt", true, 1, 0}, {"odd-utf16.txt", false, 1, 0}};
  for (const Case& c : cases) {
    TJGdata g;
    ASSERT_TRUE(g.OpenTempFile(Fixture(c.file))) << c.file;
    EXPECT_EQ(g.MojiCode, c.utf8) << c.file;
    ASSERT_EQ(g.EntLineN, 1) << c.file;
    EXPECT_EQ(g.EntLine[0].att.Col, 5) << c.file;
    EXPECT_EQ(g.EntLine[0].x2, c.x2) << c.file;
    EXPECT_EQ(g.EntLine[0].y2, c.y2) << c.file;
    EXPECT_EQ(g.EntN, 1) << c.file;
  }

  // UTF-8 with a group name in good order and a layer name holding a
  // Latin-1 byte; the line after them keeps its layer and colour.
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(Fixture("unclean-utf8.txt")));
  EXPECT_TRUE(g.MojiCode);
  EXPECT_EQ(g.LGrpName[1], u"1階");
  EXPECT_EQ(g.LayName[1 * 16 + 2], u"B\uFFFDton 壁");
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].att, (TJwwEntAttr{0, 1, 2, 3, 1, 0, 0}));
  EXPECT_EQ(g.EntLine[0].y2, 40.0);
}

// A drawing larger than one read window, its circles all at the start: read
// from the file, the store holds what reading line by line gives, with the
// lengths the growth rule sets, however far ahead the arrays were reserved.
TEST(TempFileOpen, LargeFileKeepsTheGrowthRule) {
  std::string text = "hq\r\n";
  for (int i = 0; i < 1500; ++i) text += "ci " + std::to_string(i) + " 0 5\r\n";
  for (int i = 0; i < 60000; ++i) {
    text += std::to_string(i) + " 0.125 " + std::to_string(i + 1) + ".5 1e-005\r\n";
  }
  std::random_device rd;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("q734_large_" + std::to_string(rd()) + ".txt");
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good());
  }
  TJGdata read;
  const bool opened = read.OpenTempFile(path.u16string());
  std::filesystem::remove(path);
  ASSERT_TRUE(opened);

  TJGdata stepwise;
  const std::u16string wide(text.begin(), text.end());
  MyFunc::LineReader lines(wide);
  for (std::u16string_view line; lines.Next(line);) TJGdataProbe::ReadLine(stepwise, line);
  EXPECT_EQ(Summary(read), Summary(stepwise));
  EXPECT_EQ(read.EntCircN, 1500);
  EXPECT_EQ(read.EntLineN, 60000);
  EXPECT_EQ(read.EntCirc.size(), 2000u);
  EXPECT_EQ(read.EntLine.size(), 60000u);
  EXPECT_EQ(read.EntNo.size(), 62000u);
  EXPECT_EQ(read.EntLine[59999].y2, 1e-5);
  EXPECT_EQ(read.EntCirc[1499].cx, 1499.0);
}

// Feeds a Shift_JIS sample to a store line by line, expecting the reader to
// take every line; a first line "hq" (Jw_cad's mark of a file no tool has
// answered yet) is the one line it must leave. Gives the number of lines.
int ReadEveryLine(const std::u16string& path, TJGdata& stepwise) {
  MyFunc::TextFileReader file;
  EXPECT_TRUE(file.Open(path));
  EXPECT_EQ(file.Encoding(), MyFunc::TextEncoding::Ansi);
  int lineNo = 0;
  for (std::u16string_view line; file.Next(line);) {
    ++lineNo;
    const bool taken = TJGdataProbe::TakesLine(stepwise, line);
    if (lineNo == 1 && line == u"hq") {
      EXPECT_FALSE(taken);
    } else {
      EXPECT_TRUE(taken) << "line " << lineNo;
    }
  }
  return lineNo;
}

// The sample drawing is what the demo opens: every line of it must be one
// the reader takes, and it must fill every result page.
TEST(TempFileOpen, SampleDrawingIsReadWholly) {
  const std::u16string path = SourcePath("examples/JWC_TEMP.TXT");
  TJGdata stepwise;
  EXPECT_GE(ReadEveryLine(path, stepwise), 80);

  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(path));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(Summary(g), Summary(stepwise));
  EXPECT_EQ(g.LGrpName[0], u"1階平面図");
  EXPECT_EQ(g.LayName[1], u"壁");

  std::set<Integer> kinds, lineColours, groups, types, widths;
  for (Integer i = 0; i < g.EntN; ++i) kinds.insert(g.EntNo[static_cast<std::size_t>(i)].yn);
  for (Integer k = kLine; k <= kSolidG; ++k) EXPECT_TRUE(kinds.count(k)) << "kind " << k;
  for (Integer i = 0; i < g.EntLineN; ++i) {
    const TJwwEntAttr& a = g.EntLine[static_cast<std::size_t>(i)].att;
    lineColours.insert(a.Col);
    groups.insert(a.LGrp);
    types.insert(a.Ltp);
    widths.insert(a.Wid);
  }
  for (Integer i = 0; i < g.EntCircN; ++i)
    lineColours.insert(g.EntCirc[static_cast<std::size_t>(i)].att.Col);
  for (Integer c = 1; c <= 9; ++c) EXPECT_TRUE(lineColours.count(c)) << "colour " << c;
  EXPECT_TRUE(lineColours.count(101) || lineColours.count(120));
  EXPECT_GE(groups.size(), 3u);
  EXPECT_TRUE(types.count(31) || types.count(32) || types.count(35));
  EXPECT_GE(widths.size(), 4u);
  EXPECT_GE(g.IPointN, 1);
  EXPECT_GT(g.EntSld2N, 0);
  EXPECT_GT(g.EntSldEN, 0);
}

// A selection as Jw_cad writes it with our batch file (REM #jww, #cd, #bz,
// #zw, #gn): Shift_JIS with NEC extension characters and half-width
// katakana, paper sizes after "bz", widths, and the layer-state block at
// the end. Every line but "hq", Jw_cad's mark of a file that no tool has
// answered yet, is one the reader takes; the names land on their group and
// layer. Its totals are checked by the tally's tests.
TEST(TempFileOpen, JwcadSampleIsReadWhollyWithItsNames) {
  const std::u16string path = SourcePath("examples/JWC_TEMP_BZ.TXT");
  TJGdata stepwise;
  // 112 lines of drawing, then 16 groups of 34 lines of layer state.
  EXPECT_EQ(ReadEveryLine(path, stepwise), 112 + 16 * 34);

  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(path));
  EXPECT_EQ(Summary(g), Summary(stepwise));
  EXPECT_TRUE(g.Zusun);
  EXPECT_TRUE(g.WidF);
  EXPECT_EQ(g.LGrpScale[0], 100.0);
  EXPECT_EQ(g.LGrpScale[1], 50.0);
  EXPECT_EQ(g.LGrpScale[2], 1.0);
  EXPECT_EQ(g.LGrpScale[15], 100.0);
  EXPECT_EQ(g.Mojisyu[10].MjsC, 5);  // the space-padded "hcc"
  EXPECT_EQ(g.CurFont, u"<ＭＳ ゴシック>");
  EXPECT_EQ(g.CurLay, 1);
  EXPECT_EQ(g.CurWid, 3);

  const struct {
    int group;
    const char16_t* name;
  } groups[] = {{0, u"1階平面図"}, {1, u"詳細図 S=1/50"}, {2, u"図枠"}, {3, u""}, {15, u""}};
  for (const auto& n : groups) EXPECT_EQ(g.LGrpName[n.group], n.name) << n.group;
  const struct {
    int group, layer;
    const char16_t* name;
  } layers[] = {{0, 0, u"通り芯"}, {0, 1, u"壁"},       {0, 6, u"寸法"},   {0, 7, u""},
                {1, 0, u"躯体"},   {1, 1, u"仕上 ｸﾛｽ"}, {1, 2, u"ハッチ"}, {2, 1, u"表題欄"},
                {2, 2, u""},       {15, 15, u""}};
  for (const auto& n : layers) {
    EXPECT_EQ(g.LayName[static_cast<std::size_t>(n.group * 16 + n.layer)], n.name)
        << n.group << "-" << n.layer;
  }

  // Kinds and counts as drawn.
  EXPECT_EQ(g.EntLineN, 27);
  EXPECT_EQ(g.EntCircN, 4);
  EXPECT_EQ(g.EntArcN, 2);
  EXPECT_EQ(g.EntTextN, 5);
  EXPECT_EQ(g.EntBlkN, 1);
  EXPECT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntSld2N, 1);
  EXPECT_EQ(g.EntSld4N, 1);
  EXPECT_EQ(g.EntSldCN, 1);
  EXPECT_EQ(g.EntSldEN, 2);
  EXPECT_EQ(g.EntSldON, 1);
  EXPECT_EQ(g.EntN, 46);

  // Numbers in the form Jw_cad prints them.
  EXPECT_EQ(g.EntLine[0].y1, -1.5e-5);
  EXPECT_EQ(g.EntCirc[0].cy, 1.5e-5);
  // Two curves, the second begun by "pl" right after the first; the line
  // after "#" belongs to none.
  for (int i = 4; i < 8; ++i) EXPECT_EQ(g.EntLine[static_cast<std::size_t>(i)].CrvNo, 1) << i;
  for (int i = 8; i < 12; ++i) EXPECT_EQ(g.EntLine[static_cast<std::size_t>(i)].CrvNo, 2) << i;
  EXPECT_EQ(g.EntLine[12].CrvNo, 0);
  EXPECT_EQ(g.EntLine[4].att, (TJwwEntAttr{0, 0, 1, 2, 1, 3, 0}));
  EXPECT_EQ(g.EntText[0].st, u"①洋室 ６帖 (南) 9.72㎡");
  EXPECT_EQ(g.EntText[1].st, u"②ﾀﾞｲﾆﾝｸﾞ・ｷｯﾁﾝ");
  EXPECT_EQ(g.EntText[2].st, u"玄関  ｹﾞﾀ箱 W=800");
  EXPECT_EQ(g.EntBlk[0].nam, u"ﾕﾆｯﾄﾊﾞｽ");
  EXPECT_EQ(g.EntDim[0].txt.st, u"16,000");
  EXPECT_EQ(g.EntDim[0].lin.x2, 160.0);
  EXPECT_EQ(g.EntSldE[0].Color, 12632256);
}

}  // namespace
}  // namespace JwwGaibu
