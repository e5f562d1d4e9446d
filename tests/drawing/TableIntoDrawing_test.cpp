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
  Write(SampleLines());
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
  for (const auto& l : lines) {
    EXPECT_FALSE(MyFunc::StrNoSpace(l).empty()) << "a blank line starts continuous lines";
    EXPECT_NE(l, u"hq");
    EXPECT_NE(l, u"hd");
    EXPECT_FALSE(l.starts_with(u"lg") || l.starts_with(u"ly")) << "the current layer is kept";
    EXPECT_FALSE(l.starts_with(u"lc") || l.starts_with(u"lt")) << "the current pen is kept";
  }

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
  SetLine(lines, "lgn1階平面図", "lgn50%FL&T^d・・・");
  Write(lines);
  bool found = false;
  for (const auto& l : ResultLines(file_)) {
    for (std::u16string_view bad : {u"%F", u"&T", u"^d", u"・・・"}) {
      EXPECT_EQ(l.find(bad), std::u16string::npos) << ::testing::PrintToString(l);
    }
    found = found || l.ends_with(u"\"50％FL＆T＾d・・･");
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

TEST_F(FailedWrite, AFolderInTheWayOfTheNewFile) {
  fs::create_directory(fs::path(NewFileName(ProgramPath(file_))));
  ExpectUnchanged(Run());
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_.path())) ++entries;
  EXPECT_EQ(entries, 2u) << "no half-written file left";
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
