// The table written into JWC_TEMP.TXT and read back by our own reader, as
// Jw_cad reads the result; and the file left as Jw_cad wrote it whenever
// the writing fails.
#include "TableIntoDrawing.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "MyFunc.h"
#include "PageModel.h"
#include "TextFile.h"

namespace drawing {
namespace {

using namespace q734_test;

class WriteBack : public ::testing::TestWithParam<Encoding> {
 protected:
  void Write(std::vector<std::string> lines, int page = 2) {
    input_ = Encode(lines, GetParam());
    WriteFileBytes(file_, input_);
    t_ = std::make_unique<Tallied>();
    ReadAndTally(file_, *t_);
    table_ = LayOutTable(t_->Sources(), page, t_->choices, t_->JG);
    const WriteResult r =
        WriteTableIntoDrawing(t_->JG, t_->Sources(), page, t_->choices, ProgramPath(file_));
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.error);
  }

  TempFolder folder_;
  fs::path file_ = folder_.path() / "JWC_TEMP.TXT";
  std::string input_;
  std::unique_ptr<Tallied> t_;
  TableDrawing table_;
};

TEST_P(WriteBack, ReadBackHoldsEveryTextAndRuledLineWhereTheTablePutThem) {
  auto sample = SampleLines();
  SetLine(sample, "lt1", "lt5");  // the header's: a chain line is current
  Write(sample);
  const std::string bytes = ReadFileBytes(file_);
  // UTF-8 comes back as UTF-8, Shift_JIS and UTF-16 as the ANSI code page.
  EXPECT_EQ(bytes.starts_with("\xEF\xBB\xBF"), GetParam() == Encoding::Utf8);
  EXPECT_TRUE(bytes.starts_with(GetParam() == Encoding::Utf8 ? "\xEF\xBB\xBF"
                                                               "bz\r\n"
                                                             : "bz\r\n"));
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  EXPECT_EQ(fs::directory_iterator(folder_.path())->path().filename(), "JWC_TEMP.TXT")
      << "nothing else left in the folder";

  const auto lines = ResultLines(file_);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), u"bz");
  EXPECT_EQ(lines.back(), u"h#線長集計表を作図しました");
  std::vector<std::u16string> pens;  // the line type and colour lines, with what follows
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string& l = lines[i];
    EXPECT_FALSE(MyFunc::StrNoSpace(l).empty()) << "a blank line starts continuous lines";
    EXPECT_NE(l, u"hq");
    EXPECT_NE(l, u"hd");
    EXPECT_FALSE(l.starts_with(u"lg") || l.starts_with(u"ly")) << "the current layer is kept";
    EXPECT_FALSE(l.starts_with(u"pt")) << "no marker without asking";
    if (l.starts_with(u"lc") || l.starts_with(u"lt")) {
      std::u16string& pen = pens.emplace_back(l);
      pen.append(u" / ");
      if (i + 1 < lines.size()) pen.append(lines[i + 1]);
    }
  }
  // The ruled lines solid whatever the user's line type; after the last
  // entity the header's line type and colour are back.
  ASSERT_EQ(pens.size(), 3u) << ::testing::PrintToString(pens);
  EXPECT_TRUE(pens[0].starts_with(u"lt1 / ")) << ::testing::PrintToString(pens[0]);
  EXPECT_EQ(pens[1], u"lt5 / lc2");
  EXPECT_EQ(pens[2], u"lc2 / h#線長集計表を作図しました");

  JwwGaibu::TJGdata back;
  ASSERT_TRUE(back.OpenTempFile(ProgramPath(file_)));
  EXPECT_TRUE(back.Zusun);
  EXPECT_EQ(back.MojiCode, GetParam() == Encoding::Utf8);
  ASSERT_EQ(back.EntTextN, static_cast<int>(table_.texts.size()));
  for (std::size_t i = 0; i < table_.texts.size(); ++i) {
    const PlacedText& want = table_.texts[i];
    const JwwGaibu::TJwwEntText& got = back.EntText[i];
    EXPECT_EQ(got.st, want.text);
    EXPECT_NEAR(got.x1, want.x, 1e-9) << i;
    EXPECT_NEAR(got.y1, want.y, 1e-9) << i;
    EXPECT_EQ(got.cc, want.cc) << i;
    EXPECT_NEAR(got.x2, want.width, 1e-9) << i;
    EXPECT_EQ(got.y2, 0.0) << i;
    EXPECT_EQ(got.cn, table_.kind.kind) << i;
  }
  ASSERT_EQ(back.EntLineN, static_cast<int>(table_.lines.size()));
  for (std::size_t i = 0; i < table_.lines.size(); ++i) {
    EXPECT_NEAR(back.EntLine[i].x1, table_.lines[i].x1, 1e-9);
    EXPECT_NEAR(back.EntLine[i].y1, table_.lines[i].y1, 1e-9);
    EXPECT_NEAR(back.EntLine[i].x2, table_.lines[i].x2, 1e-9);
    EXPECT_NEAR(back.EntLine[i].y2, table_.lines[i].y2, 1e-9);
  }
  EXPECT_EQ(back.EntN, back.EntTextN + back.EntLineN) << "nothing but texts and lines";
  for (int i = 0; i < back.EntLineN; ++i) EXPECT_EQ(back.EntLine[i].att.Ltp, 1) << i;

  // Every row the table keeps, label and lengths, is in the drawing.
  const auto has = [&](std::u16string_view s) {
    for (int i = 0; i < back.EntTextN; ++i) {
      if (back.EntText[static_cast<std::size_t>(i)].st == s) return true;
    }
    return false;
  };
  for (const char16_t* s :
       {u"[0]", u"[1]", u"[2]", u"合計", u"1階平面図", u"123300.000", u"143784.000", u"1870.796"}) {
    EXPECT_TRUE(has(s)) << ::testing::PrintToString(std::u16string(s));
  }
  EXPECT_FALSE(has(u"[3]"));
}

TEST_P(WriteBack, IndicatedCornerInPaperOrRealSize) {
  // As q734-table.bat makes Jw_cad write it: "hp1" after the range. The
  // write layer group 0 has scale 100; the second drawing gives the range
  // and the point in real size.
  for (const double f : {1.0, 100.0}) {
    auto lines = SampleLines();
    const auto n = [&](double v) {
      std::string out;
      MyFunc::Utf16ToUtf8(MyFunc::FloatToStrEx(v * f), out);
      return out;
    };
    SetLine(lines, "hn ", "hn " + n(-12.5) + " " + n(-25.75) + " " + n(412.25) + " " + n(289.5));
    SetLine(lines, "hp1 ", "hp1 " + n(30) + " " + n(-40));
    Write(lines);
    EXPECT_EQ(table_.placement.source, AnchorSource::IndicatedPoint);
    EXPECT_EQ(table_.placement.realSize, f != 1.0);
    JwwGaibu::TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(ProgramPath(file_)));
    ASSERT_GT(back.EntTextN, 0);
    // The title's left middle a row's half height below the point.
    EXPECT_NEAR(back.EntText[0].x1, 30, 1e-9) << f;
    EXPECT_NEAR(back.EntText[0].y1, -40 - table_.kind.h, 1e-9) << f;
  }
}

TEST_P(WriteBack, NamesAreWrittenSoJwCadKeepsThem) {
  auto lines = SampleLines();
  SetLine(lines, "lgn1階平面図", "lgn50%FL&T^d=y_E$GG%1・・・");
  Write(lines);
  bool found = false;
  for (const auto& l : ResultLines(file_)) {
    for (std::u16string_view bad : {u"%F", u"&T", u"^d", u"=y", u"_E", u"$GG", u"%1", u"・・・"}) {
      EXPECT_EQ(l.find(bad), std::u16string::npos) << ::testing::PrintToString(l);
    }
    found = found || l.ends_with(u"\"50％FL＆T＾d＝y＿E＄GG％1・・･");
  }
  EXPECT_TRUE(found);
}

// The last page too: the breakdown, every row and its long notes, in the
// file's own encoding.
TEST_P(WriteBack, TheBreakdownPageIsWrittenWithEveryRow) {
  Write(SampleLines(), 6);
  const std::vector<std::u16string> lines = ResultLines(file_);
  const tally::Grid& page = t_->pages.SG6;
  ASSERT_GT(page.RowCount(), 20);
  for (int r = 0; r < page.RowCount(); ++r) {
    for (int c = 0; c < page.ColCount(); ++c) {
      const std::u16string text(page.Cell(r, c));
      if (text.empty()) continue;
      EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                             [&](const std::u16string& l) {
                               return l.starts_with(u"ch ") && l.ends_with(u"\"" + text);
                             }),
                lines.end())
          << r << "," << c << " " << ::testing::PrintToString(text);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, WriteBack,
                         ::testing::Values(Encoding::ShiftJis, Encoding::Utf8, Encoding::Utf16),
                         [](const ::testing::TestParamInfo<Encoding>& p) {
                           return p.param == Encoding::ShiftJis ? std::string("ShiftJis")
                                  : p.param == Encoding::Utf8   ? std::string("Utf8")
                                                                : std::string("Utf16");
                         });

// A small selection inside a range much larger than it, as Jw_cad writes
// it at each scale, with "bz" (paper mm) or without (real size): the table
// goes a text height right of the selected entities, or with "/0" to the
// origin, never by the range.
TEST(TableCorner, AtTheOriginOrRightOfTheSelectedEntities) {
  const auto number = [](double v) {
    std::string out;
    MyFunc::Utf16ToUtf8(MyFunc::FloatToStrEx(v), out);
    return out;
  };
  for (const double scale : {1.0, 10.0, 100.0, 0.5}) {
    for (const bool bz : {true, false}) {
      for (const double larger : {10.0, 100.0}) {
        for (const bool atOrigin : {false, true}) {
          // The selection: a frame from (100, 100) to (150, 130) on paper.
          const double f = bz ? 1.0 : scale;
          std::string scales = "hs";
          for (int g = 0; g < 16; ++g) scales.append(" ").append(number(scale));
          std::vector<std::string> lines = {"hq", "hk 0", scales};
          lines.insert(lines.end(),
                       {"hzs 420 297", "hcw 2 2.5 3 4 5 6 7 8 9 10", "hch 2 2.5 3 4 5 6 7 8 9 10",
                        "hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1", "hcc 1 1 2 2 3 3 4 4 5 5"});
          if (bz) lines.push_back("bz");
          // The range around it, in real size.
          const double cx = 125 * scale, cy = 115 * scale;
          const double rx = 25 * scale * larger, ry = 15 * scale * larger;
          lines.push_back("hn " + number(cx - rx) + " " + number(cy - ry) + " " + number(cx + rx) +
                          " " + number(cy + ry));
          lines.insert(lines.end(), {"lg0", "ly0", "lc2", "lt1", "lw1", "cn3", "#"});
          const double corners[][2] = {{100, 100}, {150, 100}, {150, 130}, {100, 130}};
          for (int i = 0; i < 4; ++i) {
            const auto& a = corners[i];
            const auto& b = corners[(i + 1) % 4];
            lines.push_back(" " + number(a[0] * f) + " " + number(a[1] * f) + " " +
                            number(b[0] * f) + " " + number(b[1] * f));
          }

          TempFolder folder;
          const fs::path file = folder.path() / "JWC_TEMP.TXT";
          WriteFileBytes(file, Encode(lines, Encoding::ShiftJis));
          Tallied t;
          ReadAndTally(file, t);
          TableOptions options;
          options.atOrigin = atOrigin;
          const WriteResult r =
              WriteTableIntoDrawing(t.JG, t.Sources(), 2, t.choices, ProgramPath(file), options);
          ASSERT_TRUE(r.ok);

          JwwGaibu::TJGdata back;
          ASSERT_TRUE(back.OpenTempFile(ProgramPath(file)));
          ASSERT_TRUE(back.Zusun);
          ASSERT_GT(back.EntTextN, 0);
          ASSERT_GT(back.EntLineN, 0);
          const double h = 3;  // text kind 3
          const double x = atOrigin ? 0 : 150 + h, y = atOrigin ? 0 : 130;
          const std::string what = "1:" + number(scale) + (bz ? " bz" : " real size") + ", range " +
                                   number(larger) + " x" + (atOrigin ? ", /0" : "");
          // The title on the middle of the first row, the ruled block under it.
          EXPECT_NEAR(back.EntText[0].x1, x, 1e-9) << what;
          EXPECT_NEAR(back.EntText[0].y1, y - h, 1e-9) << what;
          EXPECT_NEAR(back.EntLine[0].x1, x, 1e-9) << what;
          EXPECT_NEAR(back.EntLine[0].y1, y - 2 * h, 1e-9) << what;
        }
      }
    }
  }
}

// Page 7 with marks: one marker per finding where the tally found it, and
// a legend under the table with each kind's marker; none without asking,
// and none on a page that counts no places.
TEST(TableMarks, OneMarkerPerFindingAndALegend) {
  TempFolder folder;
  const fs::path file = folder.path() / "JWC_TEMP.TXT";
  const std::string input = ReadFileBytes(fs::path(SourcePath("examples/JWC_TEMP_CHECKS.TXT")));
  const struct {
    int page;
    bool marks;
    std::size_t markers;
  } cases[] = {
      {6, true, 3 + tally::kSG6MarkNames.size()},
      {6, false, 0},
      {2, true, 0},
  };
  for (const auto& c : cases) {
    WriteFileBytes(file, input);
    Tallied t;
    ReadAndTally(file, t);
    ASSERT_EQ(t.pages.SG6Marks.size(), 3u) << "the ellipse, the dimension, the copied wall";
    TableOptions options;
    options.marks = c.marks;
    const TableDrawing table = LayOutTable(t.Sources(), c.page, t.choices, t.JG, options);
    ASSERT_TRUE(
        WriteTableIntoDrawing(t.JG, t.Sources(), c.page, t.choices, ProgramPath(file), options).ok);
    JwwGaibu::TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(ProgramPath(file)));
    ASSERT_EQ(static_cast<std::size_t>(back.EntMarkN), c.markers) << c.page << " " << c.marks;
    if (c.markers == 0) continue;
    for (std::size_t i = 0; i < t.pages.SG6Marks.size(); ++i) {
      const tally::PlaceMark& want = t.pages.SG6Marks[i];
      const JwwGaibu::TJwwEntMark& got = back.EntMark[i];
      EXPECT_NEAR(got.px, want.x, 1e-9) << i;
      EXPECT_NEAR(got.py, want.y, 1e-9) << i;
      EXPECT_EQ(got.cod, MarkerCode(want.kind)) << i;
    }
    // The legend: under the ruled block, one marker of each kind, each
    // before its name and count.
    std::vector<JwwGaibu::Integer> codes;
    for (std::size_t i = 3; i < c.markers; ++i) {
      const JwwGaibu::TJwwEntMark& m = back.EntMark[i];
      EXPECT_LT(m.py, table.frame.y1) << i;
      codes.push_back(m.cod);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "one code per kind";
    const auto has = [&](std::u16string_view s) {
      for (int i = 0; i < back.EntTextN; ++i) {
        if (back.EntText[static_cast<std::size_t>(i)].st == s) return true;
      }
      return false;
    };
    EXPECT_TRUE(has(u"楕円・楕円弧 1"));
    EXPECT_TRUE(has(u"縮尺の合わない寸法 1"));
    EXPECT_TRUE(has(u"重複した線 1"));
    EXPECT_TRUE(has(u"重複した円・円弧 0"));
  }
}

// Without "bz" a marker stands on paper where its layer group's scale puts
// the place, whatever the write layer group's scale.
TEST(TableMarks, RealSizePlacesInTheirOwnLayerGroupsScale) {
  TempFolder folder;
  const fs::path file = folder.path() / "JWC_TEMP.TXT";
  WriteFileBytes(file,
                 Encode({"hq", "hs 100 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "lg0", "ly0", "lc2", "lt1",
                         "cn1", "#", " 0 0 10000 0", "lg1", "ci 13000 3500 500 0 360 0.6 30",
                         " 0 100 5000 100", " 2500 100 7500 100"},
                        Encoding::ShiftJis));
  Tallied t;
  ReadAndTally(file, t);
  TableOptions options;
  options.marks = true;
  ASSERT_TRUE(
      WriteTableIntoDrawing(t.JG, t.Sources(), 6, t.choices, ProgramPath(file), options).ok);
  JwwGaibu::TJGdata back;
  ASSERT_TRUE(back.OpenTempFile(ProgramPath(file)));
  ASSERT_GE(back.EntMarkN, 2);
  EXPECT_NEAR(back.EntMark[0].px, 260, 1e-9);  // the ellipse's centre, at 1:50
  EXPECT_NEAR(back.EntMark[0].py, 70, 1e-9);
  EXPECT_NEAR(back.EntMark[1].px, 75, 1e-9);  // the middle of 2500 to 5000, at 1:50
  EXPECT_NEAR(back.EntMark[1].py, 2, 1e-9);
}

// Whatever stops the writing, JWC_TEMP.TXT keeps Jw_cad's bytes.
class FailedWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = Encode(SampleLines(), Encoding::ShiftJis);
    WriteFileBytes(file_, input_);
    ReadAndTally(file_, t_);
  }
  WriteResult Run() {
    return WriteTableIntoDrawing(t_.JG, t_.Sources(), 2, t_.choices, ProgramPath(file_));
  }
  void ExpectUnchanged(const WriteResult& r) {
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.starts_with(u"図面に書き込めません："))
        << ::testing::PrintToString(r.error);
    EXPECT_EQ(ReadFileBytes(file_), input_);
  }

  TempFolder folder_;
  fs::path file_ = folder_.path() / "JWC_TEMP.TXT";
  std::string input_;
  Tallied t_;
};

TEST_F(FailedWrite, FoldersInTheWayOfEveryNameTheNewFileMayTake) {
  for (int attempt = 0; attempt < MyFunc::kNewFileAttempts; ++attempt) {
    fs::create_directory(fs::path(MyFunc::NewFileBeside(ProgramPath(file_), attempt)));
  }
  const WriteResult r = Run();
  ExpectUnchanged(r);
  EXPECT_NE(r.error.find(ProgramPath(file_)), std::u16string::npos);
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(folder_.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no half-written file left";
}

// A file someone left beside JWC_TEMP.TXT under the first name is not ours
// to overwrite; the table goes through all the same.
TEST_F(FailedWrite, AFileUnderTheFirstNameIsKeptAndTheWriteTakesTheNext) {
  const fs::path theirs = fs::path(MyFunc::NewFileBeside(ProgramPath(file_), 0));
  WriteFileBytes(theirs, "not ours");
  const WriteResult r = Run();
  EXPECT_TRUE(r.ok) << ::testing::PrintToString(r.error);
  EXPECT_NE(ReadFileBytes(file_), input_);
  EXPECT_EQ(ReadFileBytes(theirs), "not ours");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_.path())) ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST_F(FailedWrite, AReadOnlyFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "a read-only folder does not stop new files on Windows";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  fs::permissions(folder_.path(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ExpectUnchanged(Run());
#endif
}

// Windows refuses to replace a read-only file: so does every platform, and
// the table is not written over the user's protection.
TEST_F(FailedWrite, AReadOnlyFile) {
  const fs::perms writable =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(file_, writable, fs::perm_options::remove);
  const WriteResult r = Run();
  fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
  ExpectUnchanged(r);
  EXPECT_NE(r.error.find(u"JWC_TEMP.TXT を置き換えられませんでした"), std::u16string::npos)
      << ::testing::PrintToString(r.error);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_.path())) ++entries;
  EXPECT_EQ(entries, 1u) << "no new file left";
}

TEST_F(FailedWrite, NoPageOfThatIndex) {
  const WriteResult r =
      WriteTableIntoDrawing(t_.JG, t_.Sources(), tally::kPageCount, t_.choices, ProgramPath(file_));
  ExpectUnchanged(r);
}

TEST_F(FailedWrite, TheInputIsGone) {
  fs::remove(file_);
  const WriteResult r = Run();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(u"JWC_TEMP.TXT が見つかりません"), std::u16string::npos);
  EXPECT_TRUE(fs::is_empty(folder_.path())) << "no result where Jw_cad will look";
}

}  // namespace
}  // namespace drawing
