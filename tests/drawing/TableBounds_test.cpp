// Drawings no one draws but a file may hold: the table in the drawing stays
// bounded and finite, or is not written at all and says why.
#include "TableBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "MyFunc.h"
#include "TableIntoDrawing.h"
#include "TextMeasure.h"

namespace drawing {
namespace {

using namespace q734_test;

constexpr int kBreakdownPage = 6;

TEST(TableTextKind, AKindThatCannotSizeATextGivesTheStandardOne) {
  const double inf = INFINITY, nan = NAN;
  const struct {
    const char* name;
    JwwGaibu::Integer kind;
    double w, h, d;
    bool usable;
  } cases[] = {
      {"free kind", 0, 2.5, 3, 0.25, true},
      {"numbered kind", 3, 3.5, 4, 0.5, true},
      {"all zero", 0, 0, 0, 0, false},
      {"numbered, zero width", 3, 0, 4, 0.5, false},
      {"zero height", 0, 2, 0, 0, false},
      {"below zero", 0, -2, 2, 0, false},
      {"spacing below zero", 0, 2, 2, -1, false},
      {"infinite", 0, inf, 2, 0, false},
      {"not a number", 3, 2, nan, 0, false},
  };
  for (const auto& c : cases) {
    JwwGaibu::TJGdata JG;
    JG.CurMjs = c.kind;
    JG.CurMjsW = JG.Mojisyu[3].MjsW = c.w;
    JG.CurMjsH = JG.Mojisyu[3].MjsH = c.h;
    JG.CurMjsD = JG.Mojisyu[3].MjsD = c.d;
    const JwwGaibu::TextKind k = JwwGaibu::TableTextKind(JG);
    EXPECT_EQ(JwwGaibu::IsUsable(JwwGaibu::CurrentTextKind(JG)), c.usable) << c.name;
    if (c.usable) {
      EXPECT_EQ(k.kind, c.kind) << c.name;
      EXPECT_EQ(k.w, c.w) << c.name;
    } else {
      EXPECT_EQ(k.kind, 0) << c.name << ": written with its sizes";
      EXPECT_EQ(k.w, JwwGaibu::kStandardTextKind.w) << c.name;
      EXPECT_EQ(k.h, JwwGaibu::kStandardTextKind.h) << c.name;
    }
  }
}

// The breakdown's list of blocks by name in the drawing: the first hundred
// names, then how many more; the page keeps them all.
TEST(BoundedForDrawing, TheBlockListKeepsAHundredNamesThenHowManyMore) {
  const struct {
    int names;
    std::u16string_view more;  // the row after the hundredth name; empty for none
  } cases[] = {{3, u""}, {100, u""}, {101, u"ほか 1 件"}, {10000, u"ほか 9900 件"}};
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "JWC_TEMP.TXT";
    std::vector<std::string> lines = {"hq", "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "bz",
                                      " 0 0 10 0"};
    for (int i = 0; i < c.names; ++i) {
      lines.push_back("BL " + std::to_string(i) + " 0 \"部品" + std::to_string(100000 + i));
    }
    WriteFileBytes(file, Encode(lines, Encoding::Utf8));
    Tallied t;
    ReadAndTally(file, t);
    // The page itself: every name.
    int onPage = 0;
    for (int r = 0; r < t.pages.SG6.RowCount(); ++r)
      onPage += t.pages.SG6.Cell(r, 0).starts_with(u"部品");
    EXPECT_EQ(onPage, c.names);

    const TableDrawing table = LayOutTable(t.Sources(), kBreakdownPage, t.choices, t.JG);
    std::vector<std::u16string> labels;
    for (const PlacedText& p : table.texts) {
      if (p.cc == kLeftMiddle) labels.push_back(p.text);
    }
    const auto first = std::find(labels.begin(), labels.end(), u"部品100000");
    ASSERT_NE(first, labels.end()) << c.names;
    const auto shown = std::min(c.names, 100);
    const auto after = first + shown;
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [](const std::u16string& l) { return l.starts_with(u"部品"); }),
              shown);
    EXPECT_EQ(after[-1], u"部品" + MyFunc::IntToStrEx(100000 + shown - 1)) << c.names;
    if (c.more.empty()) {
      EXPECT_EQ(*after, u"確認") << c.names;
    } else {
      EXPECT_EQ(*after, c.more) << c.names;
      EXPECT_EQ(after[1], u"確認") << c.names;
    }
    EXPECT_NE(std::find(after, labels.end(), u"実寸のデータ"), labels.end())
        << "the checks follow, whole";
    // Bounded: a row is twice the text height.
    EXPECT_LE(table.frame.y2 - table.frame.y1, 2 * table.kind.h * 140) << c.names;
  }
}

// Whether a line of the result holds a number that is not finite.
bool HoldsNonFinite(const std::u16string& line) {
  for (const std::u16string_view bad : {u"INF", u"NAN", u"inf", u"nan"}) {
    if (line.find(bad) != std::u16string::npos) return true;
  }
  return false;
}

// The sample with one line changed, written into the drawing as the window
// does it.
TEST(WriteTableIntoDrawing, HostileValuesDrawAFiniteTableOrFailAsAWriteFails) {
  const struct {
    const char* name;
    std::string head, line;  // the line replacing the one that begins with head
    int page;
    std::u16string_view whyNot;  // part of the reason; empty when the table is drawn
  } cases[] = {
      {"a far place", "hp1 ", "hp1 1e6 -1e6", 2, u""},
      {"sizes of zero", "cn3", "cn0 0 0 0 0", 2, u""},
      {"the point at 1e300", "hp1 ", "hp1 1e300 1e300", 2, u"表を図面の座標に置けません"},
      {"the point at 1e300, page 7", "hp1 ", "hp1 1e300 1e300", kBreakdownPage,
       u"表を図面の座標に置けません"},
      {"a width of 1e308", "cn3", "cn0 1e308 1 0 2", 2, u"表を図面の座標に置けません"},
      {"totals beyond a number", "hs ",
       "hs 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 1e308 "
       "1e308 1e308",
       2, u"数として表せない値（INF）"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const fs::path file = folder.path() / "JWC_TEMP.TXT";
    std::vector<std::string> lines = SampleLines();
    SetLine(lines, c.head, c.line);
    const std::string input = Encode(lines, Encoding::ShiftJis);
    WriteFileBytes(file, input);
    Tallied t;
    ReadAndTally(file, t);
    const WriteResult r =
        WriteTableIntoDrawing(t.JG, t.Sources(), c.page, t.choices, ProgramPath(file));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 1u) << c.name << ": nothing left beside JWC_TEMP.TXT";
    if (!c.whyNot.empty()) {
      EXPECT_FALSE(r.ok) << c.name;
      EXPECT_TRUE(r.error.starts_with(u"図面に書き込めません：")) << c.name;
      EXPECT_NE(r.error.find(c.whyNot), std::u16string::npos)
          << c.name << " " << ::testing::PrintToString(r.error);
      EXPECT_TRUE(r.error.ends_with(u"JWC_TEMP.TXT は元のままです")) << c.name;
      EXPECT_EQ(ReadFileBytes(file), input) << c.name;
      std::u16string whyNot;
      EXPECT_TRUE(TableLines(t.JG, t.Sources(), c.page, t.choices, {}, &whyNot).empty()) << c.name;
      EXPECT_NE(whyNot.find(c.whyNot), std::u16string::npos) << c.name;
      continue;
    }
    ASSERT_TRUE(r.ok) << c.name << " " << ::testing::PrintToString(r.error);
    JwwGaibu::TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(ProgramPath(file)));
    // Rows and columns apart: as many different text places as texts.
    std::vector<std::pair<double, double>> places;
    for (JwwGaibu::Integer i = 0; i < back.EntTextN; ++i) {
      const auto& text = back.EntText[static_cast<std::size_t>(i)];
      places.emplace_back(text.x1, text.y1);
    }
    ASSERT_GT(places.size(), 10u) << c.name;
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << c.name;
    EXPECT_GT(back.EntLineN, 4) << c.name;
    for (const auto& l : ResultLines(file)) EXPECT_FALSE(HoldsNonFinite(l)) << c.name;
  }
}

}  // namespace
}  // namespace drawing
