// The shipped batch files against the rules of Jw_cad's batch files, and
// the sample selection against what those batch files make Jw_cad write.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "BatchRules.h"
#include "Platform.h"
#include "SourcePath.h"
#include "TJGdata.h"
#include "Unicode.h"

namespace q734_test {
namespace {

std::string ReadBytes(const std::string& relative) {
  std::string path;
  MyFunc::Utf16ToUtf8(SourcePath(relative), path);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines as UTF-8, without their CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::u16string text;
  MyFunc::Platform::AnsiToUtf16(bytes, text);
  std::vector<std::string> lines;
  std::string utf8;
  MyFunc::Utf16ToUtf8(text, utf8);
  for (std::size_t start = 0; start < utf8.size();) {
    const std::size_t end = utf8.find("\r\n", start);
    lines.push_back(utf8.substr(start, end - start));
    start = end == std::string::npos ? utf8.size() : end + 2;
  }
  return lines;
}

std::string ShiftJis(const std::vector<std::string>& lines, const char* eol = "\r\n") {
  std::string utf8;
  for (const auto& l : lines) utf8 += l + eol;
  std::u16string text;
  MyFunc::Utf8ToUtf16(utf8, text);
  std::string bytes;
  MyFunc::Platform::Utf16ToAnsi(text, bytes);
  return bytes;
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& directive) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (DirectiveOf(lines[i]) == directive) return i;
  }
  ADD_FAILURE() << "no " << directive;
  return 0;
}

void Move(std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  const std::string line = lines[from];
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(to), line);
}

TEST(BatchFile, ShippedFilesKeepEveryRule) {
  for (const char* name : {"examples/q734.bat", "examples/q734-table.bat"}) {
    const std::string bytes = ReadBytes(name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(BatchFileProblems(bytes), std::vector<std::string>{}) << name;
  }
}

// What the table's batch file must say beyond q734.bat's: ask for the
// table's corner with "#0" directly after "#g1", which makes that point the
// data's origin, and start the program with "/0", which puts the table's
// corner there. Empty when it does.
std::vector<std::string> TableFileProblems(const std::vector<std::string>& table,
                                           const std::vector<std::string>& plain) {
  std::vector<std::string> problems;
  if (table.size() != plain.size() + 1) return {"not one line more than q734.bat"};
  if (table[0] != "REM q734 線長集計→図面に表（位置を指示）") problems.push_back("memo");
  const std::size_t g1 = IndexOf(table, "#g1");
  if (table[g1 + 1] != "REM #0 集計表の書込位置（表左上）を指示して下さい") {
    problems.push_back("no #0 after #g1");
  }
  std::vector<std::string> rest = table;
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(g1) + 1);
  if (rest.back() != "q734.exe /0") problems.push_back("not started with /0");
  rest.back() = plain.back();
  if (!std::equal(rest.begin() + 1, rest.end(), plain.begin() + 1)) {
    problems.push_back("differs from q734.bat");
  }
  return problems;
}

TEST(BatchFile, TableFileAsksForTheOriginAndDiffersInNothingElse) {
  const auto plain = Lines(ReadBytes("examples/q734.bat"));
  const auto table = Lines(ReadBytes("examples/q734-table.bat"));
  EXPECT_EQ(TableFileProblems(table, plain), std::vector<std::string>{});

  // The earlier form asked for a point of its own ("#1", written as "hp1")
  // whose frame nothing public settles, and started the program plainly.
  std::vector<std::string> earlier = plain;
  earlier[0] = "REM q734 線長集計→図面に表（位置を指示）";
  earlier.insert(earlier.begin() + static_cast<std::ptrdiff_t>(IndexOf(plain, "#g1")) + 1,
                 "REM #1 集計表の書込位置（表左上）を指示して下さい");
  EXPECT_EQ(TableFileProblems(earlier, plain),
            (std::vector<std::string>{"no #0 after #g1", "not started with /0"}));
}

TEST(BatchFile, EachBrokenRuleIsFound) {
  using Edit = std::function<std::string(std::vector<std::string>)>;
  const struct {
    const char* what;
    Edit edit;
    std::string problem;
  } cases[] = {
      {"without #g1",
       [](auto l) {
         l.erase(l.begin() + static_cast<std::ptrdiff_t>(IndexOf(l, "#g1")));
         return ShiftJis(l);
       },
       "no #g1"},
      {"#hc before #h1",
       [](auto l) {
         Move(l, IndexOf(l, "#hc"), IndexOf(l, "#h1"));
         return ShiftJis(l);
       },
       "#hc does not follow a #h* line directly"},
      {"#bz between #h1 and #hc",
       [](auto l) {
         Move(l, IndexOf(l, "#bz"), IndexOf(l, "#hc"));
         return ShiftJis(l);
       },
       "#hc does not follow a #h* line directly"},
      {"#g1 before the selection",
       [](auto l) {
         Move(l, IndexOf(l, "#g1"), IndexOf(l, "#h1"));
         return ShiftJis(l);
       },
       "#g1 does not follow #h* or #hc directly"},
      {"a directive past the tenth byte",
       [](auto l) {
         l[IndexOf(l, "#zw")] = "REM      #zw";
         return ShiftJis(l);
       },
       "#zw stands past the directive column"},
      {"#e before #gn",
       [](auto l) {
         Move(l, IndexOf(l, "#e"), IndexOf(l, "#gn"));
         return ShiftJis(l);
       },
       "#e is not the last directive"},
      {"a directive first",
       [](auto l) {
         Move(l, 1, 0);
         return ShiftJis(l);
       },
       "the memo is not the first line"},
      {"LF line ends", [](auto l) { return ShiftJis(l, "\n"); }, "a line does not end in CR LF"},
      {"no break after the last line",
       [](auto l) {
         std::string bytes = ShiftJis(l);
         bytes.resize(bytes.size() - 2);
         return bytes;
       },
       "a line does not end in CR LF"},
      {"#0 but a plain start",
       [](auto l) {
         l.insert(l.begin() + static_cast<std::ptrdiff_t>(IndexOf(l, "#g1")) + 1,
                  "REM #0 集計表の書込位置（表左上）を指示して下さい");
         return ShiftJis(l);
       },
       "#0 without q734.exe /0"},
      {"/0 without #0",
       [](auto l) {
         l.back() = "q734.exe /0";
         return ShiftJis(l);
       },
       "q734.exe /0 without #0"},
      {"not started",
       [](auto l) {
         l.back() = "q734 .exe";
         return ShiftJis(l);
       },
       "q734.exe is not started"},
      {"UTF-8",
       [](auto l) {
         std::string utf8;
         for (const auto& line : l) utf8 += line + "\r\n";
         return utf8;
       },
       "not Shift_JIS"},
  };
  const auto shipped = Lines(ReadBytes("examples/q734.bat"));
  for (const auto& c : cases) {
    const auto problems = BatchFileProblems(c.edit(shipped));
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
        << c.what << ": expected \"" << c.problem << "\" among "
        << ::testing::PrintToString(problems);
  }
}

// examples/JWC_TEMP_BZ.TXT and JWC_TEMP_PIPING.TXT stand for what q734.bat
// makes Jw_cad write.
TEST(BatchFile, SamplesHoldWhatTheBatchFileAsksFor) {
  for (const char* sample : {"examples/JWC_TEMP_BZ.TXT", "examples/JWC_TEMP_PIPING.TXT"}) {
    SCOPED_TRACE(sample);
    const std::string bytes = ReadBytes(sample);
    EXPECT_TRUE(bytes.starts_with("hq\r\n")) << "Jw_cad's first line until q734 writes a result";
    JwwGaibu::TJGdata JG;
    ASSERT_TRUE(JG.OpenTempFile(SourcePath(sample)));
    EXPECT_TRUE(JG.Zusun) << "#bz";
    EXPECT_TRUE(JG.WidF) << "#zw";
    EXPECT_FALSE(JG.LGrpName[0].empty()) << "#gn";
    EXPECT_TRUE(JG.AreaX2 > JG.AreaX1 && JG.AreaY2 > JG.AreaY1) << "#h1: the range";
    EXPECT_EQ(JG.IPointN, 0) << "q734.bat indicates no point";
    std::set<int> groups;
    for (int i = 0; i < JG.EntLineN; ++i)
      groups.insert(JG.EntLine[static_cast<std::size_t>(i)].att.LGrp);
    EXPECT_GT(groups.size(), 1u) << "#g1: every layer group";
  }
}

}  // namespace
}  // namespace q734_test
