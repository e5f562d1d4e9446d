#include "TallyCommand.h"

#include <gtest/gtest.h>

#include "AllocationFailure.h"
#include "PageModel.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace cli {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temp folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("q734-cli-test-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  fs::path Write(const std::string& name, const std::string& bytes) const {
    const fs::path p = path_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::u16string U16(const fs::path& p) { return p.u16string(); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(text.substr(start, nl - start));
  }
  EXPECT_EQ(start, text.size()) << "output must end with a line break";
  return lines;
}

// A drawing small enough to work out by hand. Layer group 0 has scale 2;
// its line (3-4-5) counts 10 and its circle 2 pi * 2 = 12.566...; group A
// has a linear solid of 2.5 and a circumference solid of 1.5 rad * 2 = 3,
// with colour, line type and width outside the known ranges.
constexpr const char* kSmallDrawing =
    "hs 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "bz\r\n"
    "lg0\r\nly1\r\nlc3\r\nlt2\r\nlw7\r\n"
    "0 0 3 4\r\n"
    "ci 0 0 1\r\n"
    "ch 0 0 1 0 \"not counted\r\n"
    "lgA\r\nlyF\r\nlc0\r\nlt70\r\nlw40000\r\n"
    "sl 0 0 0 2.5\r\n"
    "se 0 0 2 1 0 0 1.5 0\r\n";

class TallyCommandOnFile : public ::testing::Test {
 protected:
  CommandResult Run(std::vector<std::u16string> args) {
    args.push_back(U16(file_));
    return RunTallyCommand(args);
  }
  TempDir dir_;
  fs::path file_ = dir_.Write("JWC_TEMP.TXT", kSmallDrawing);
};

TEST_F(TallyCommandOnFile, TotalsPage) {
  const CommandResult r = Run({u"--page", u"1", u"--digits", u"2"});
  EXPECT_EQ(r.exitCode, kExitOk);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "線の合計長さ：10.00\n"
            "円・円弧の合計長さ：12.57\n"
            "線形ソリッドの合計長さ：2.50\n"
            "円周ソリッドの合計長さ：3.00\n");
}

TEST_F(TallyCommandOnFile, ChoicesReachTheTally) {
  // Metres, each length cut to three decimals before adding.
  const CommandResult r =
      Run({u"--unit", u"1", u"--strategy=1", u"--mode", u"0", u"--digits=3", u"--page=1"});
  EXPECT_EQ(r.exitCode, kExitOk);
  EXPECT_EQ(r.out,
            "線の合計長さ：0.010\n"
            "円・円弧の合計長さ：0.012\n"
            "線形ソリッドの合計長さ：0.002\n"
            "円周ソリッドの合計長さ：0.003\n");
}

TEST_F(TallyCommandOnFile, WidthPagePrintsOnlyRowsWithData) {
  const CommandResult r = Run({u"--page", u"6", u"--digits", u"2"});
  EXPECT_EQ(r.exitCode, kExitOk);
  EXPECT_EQ(r.out,
            "\t線\t円・円弧\t線形SLD\t円周SLD\n"
            "7\t10.00\t12.57\t\t\n"
            "？\t\t\t2.50\t3.00\n"
            "合計\t10.00\t12.57\t2.50\t3.00\n");
}

TEST_F(TallyCommandOnFile, GridPagesPrintEveryRow) {
  const struct {
    const char16_t* page;
    std::size_t rows;
    std::vector<std::pair<std::size_t, std::string>> expected;  // line index, text
  } cases[] = {
      {u"2",
       290,
       {{0, "\t線\t円・円弧\t線形SLD\t円周SLD"},
        {2, "0-1\t10.00\t12.57\t0.00\t0.00"},
        {17, "0－計\t10.00\t12.57\t0.00\t0.00"},
        {18, "\t\t\t\t"},
        {196, "A-F\t0.00\t0.00\t2.50\t3.00"},
        {289, "合計\t10.00\t12.57\t2.50\t3.00"}}},
      {u"3",
       18,
       {{1, "[0]\t10.00\t12.57\t0.00\t0.00"},
        {11, "[A]\t0.00\t0.00\t2.50\t3.00"},
        {17, "合計\t10.00\t12.57\t2.50\t3.00"}}},
      {u"4",
       269,
       {{3, "線色3\t10.00\t12.57\t0.00\t0.00"},
        {267, "？\t0.00\t0.00\t2.50\t3.00"},
        {268, "合計\t10.00\t12.57\t2.50\t3.00"}}},
      {u"5",
       54,
       {{2, "線種2\t10.00\t12.57\t0.00\t0.00"},
        {52, "？\t0.00\t0.00\t2.50\t3.00"},
        {53, "合計\t10.00\t12.57\t2.50\t3.00"}}},
  };
  for (const auto& c : cases) {
    const CommandResult r = Run({u"--digits", u"2", u"--page", c.page});
    ASSERT_EQ(r.exitCode, kExitOk);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), c.rows);
    for (const auto& [index, text] : c.expected) EXPECT_EQ(lines[index], text) << index;
  }
}

TEST_F(TallyCommandOnFile, AllPagesByDefault) {
  const CommandResult r = Run({});
  ASSERT_EQ(r.exitCode, kExitOk);
  const auto lines = Lines(r.out);
  std::vector<std::size_t> headers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("# Page ", 0) == 0) headers.push_back(i);
  }
  // Each page in turn, each as --page prints it alone.
  ASSERT_EQ(headers, (std::vector<std::size_t>{0, 5, 296, 315, 585, 640, 645, 671}));
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(lines[headers[static_cast<std::size_t>(p - 1)]], "# Page " + std::to_string(p));
  }
  EXPECT_EQ(lines[1], "線の合計長さ：10.000");
  EXPECT_EQ(lines[644], "合計\t10.000\t12.566\t2.500\t3.000");
  // The breakdown after the width page.
  EXPECT_EQ(lines[646], "区分\t個数\t長さ\t備考");
  EXPECT_EQ(lines[670], "実寸のデータ\t0\t\tなし");
  // Runs and fittings last.
  EXPECT_EQ(lines[672].substr(0, lines[672].find('\t')), "レイヤ");
  EXPECT_EQ(lines.back().substr(0, lines.back().find('\t')), "合計");
}

TEST_F(TallyCommandOnFile, BreakdownPagePrintsEveryRow) {
  const CommandResult r = Run({u"--page", u"7", u"--digits", u"2"});
  EXPECT_EQ(r.exitCode, kExitOk);
  EXPECT_EQ(r.out,
            "区分\t個数\t長さ\t備考\n"
            "集計した図形\t\t\t\n"
            "線\t1\t10.00\t\n"
            "円・円弧\t1\t12.57\t\n"
            "線形ソリッド\t1\t2.50\t\n"
            "円周ソリッド\t1\t3.00\t\n"
            "\t\t\t\n"
            "集計しなかった図形\t\t\t\n"
            "楕円・楕円弧\t0\t0.00\t合計に含みません（長さは楕円の実長）\n"
            "楕円の円周ソリッド\t0\t0.00\t合計に含みません（長さは楕円の実長）\n"
            "ブロック\t0\t\tJw_cadはブロックの中身を書き出さないため、長さは分かりません\n"
            "寸法\t0\t\t\n"
            "文字\t1\t\t\n"
            "点\t0\t\t\n"
            "その他のソリッド\t0\t\t\n"
            "\t\t\t\n"
            "ブロック別個数\t\t\t\n"
            "\t\t\t\n"
            "確認\t\t\t\n"
            "重複した線\t0\t0.00\tなし\n"
            "重複した円・円弧\t0\t0.00\tなし\n"
            "負の半径\t0\t0.00\tなし\n"
            "縮尺\t0\t\tなし\n"
            "縮尺が0以下\t0\t\tなし\n"
            "実寸のデータ\t0\t\tなし\n");
}

// The breakdown drawn as a table keeps every row: a count of nothing and a
// check that found nothing say something, unlike a length page's zero rows.
TEST_F(TallyCommandOnFile, BreakdownTableKeepsEveryRowAndItsLongNotes) {
  const CommandResult r = Run({u"--table", u"7"});
  ASSERT_EQ(r.exitCode, kExitOk) << r.err;
  const auto lines = Lines(r.out);
  std::vector<std::string> texts;
  for (const auto& l : lines) {
    if (l.rfind("ch ", 0) == 0) texts.push_back(l.substr(l.find('"') + 1));
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "内訳・確認（単位 mm、小数点以下3桁）");
  for (const char* text :
       {"区分", "備考", "線", "10.000", "ブロック", "寸法", "点", "その他のソリッド",
        "ブロック別個数", "重複した線", "縮尺", "実寸のデータ", "なし",
        "Jw_cadはブロックの中身を書き出さないため、長さは分かりません"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
  // One ruled row per page row and the heading, the three blank rows
  // between the sections left out: 22 rows, 23 lines across.
  const auto across = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    if (l.empty() || l[0] < '0' || l[0] > '9') return false;
    double x1, y1, x2, y2;
    return std::sscanf(l.c_str(), "%lf %lf %lf %lf", &x1, &y1, &x2, &y2) == 4 && y1 == y2;
  });
  EXPECT_EQ(across, 23);
}

TEST_F(TallyCommandOnFile, TablePrintsTheLinesThatDrawThePage) {
  const CommandResult r = Run({u"--table", u"3", u"--digits", u"2", u"--origin"});
  ASSERT_EQ(r.exitCode, kExitOk) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "bz");
  EXPECT_EQ(lines[1], "cn1") << "the drawing's text kind, here the default";
  EXPECT_EQ(lines.back(), "h#線長集計表を作図しました");
  // At the origin: the title's left middle half a row below it (kind 1 is
  // 3 mm high), the heading row, groups 0 and A, the total.
  EXPECT_EQ(lines[3].rfind("ch 0 -3 ", 0), 0u) << lines[3];
  EXPECT_TRUE(lines[3].ends_with(" \"レイヤグループ別表示（単位 mm、小数点以下2桁）")) << lines[3];
  std::vector<std::string> labels;
  for (const auto& l : lines) {
    if (l.ends_with("\"[0]") || l.ends_with("\"[1]") || l.ends_with("\"[A]") ||
        l.ends_with("\"合計")) {
      labels.push_back(l.substr(l.rfind('"') + 1));
    }
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"[0]", "[A]", "合計"}));
}

// Without --origin the table stands a text height right of the selected
// entities (they reach x = 3 and y = 4); --marks adds the breakdown's
// markers and their legend, on the page that counts places.
TEST_F(TallyCommandOnFile, TableBesideTheEntitiesAndItsMarks) {
  const auto title = [](const CommandResult& r) {
    for (const auto& l : Lines(r.out)) {
      if (l.rfind("ch ", 0) == 0) return l.substr(0, l.find(' ', l.find(' ', 3) + 1) + 1);
    }
    return std::string();
  };
  const auto markers = [](const CommandResult& r) {
    const auto lines = Lines(r.out);
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("pt ", 0) == 0; });
  };
  EXPECT_EQ(title(Run({u"--table", u"3"})), "ch 6 1 ");
  EXPECT_EQ(title(Run({u"--table", u"3", u"--origin"})), "ch 0 -3 ");
  EXPECT_EQ(markers(Run({u"--table", u"7"})), 0);
  // Nothing found here: the legend's five markers alone.
  EXPECT_EQ(markers(Run({u"--table", u"7", u"--marks"})), 5);
  EXPECT_EQ(markers(Run({u"--table", u"3", u"--marks"})), 0);
}

TEST(TallyCommand, HelpExplainsTheCommand) {
  for (const char16_t* arg : {u"--help", u"-h"}) {
    const CommandResult r = RunTallyCommand({arg});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, UsageText());
    for (const char* word :
         {"--strategy", "--unit", "--mode", "--digits", "--page", "--table", "FILE"}) {
      EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
  }
}

TEST(TallyCommand, VersionNeedsNoFileAndReadsNone) {
  for (const std::vector<std::u16string>& args :
       {std::vector<std::u16string>{u"--version"},
        {u"--page", u"1", u"--version", u"missing.txt"}}) {
    const CommandResult r = RunTallyCommand(args);
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, VersionText());
  }
}

TEST(TallyCommand, BadArgumentsAreUsageErrors) {
  const struct {
    std::vector<std::u16string> args;
    const char* says;
  } cases[] = {
      {{}, "no FILE"},
      {{u"a.txt", u"b.txt"}, "only one FILE"},
      {{u"--colour", u"1", u"a.txt"}, "unknown option \"--colour\""},
      {{u"-x", u"a.txt"}, "unknown option"},
      {{u"a.txt", u"--digits"}, "--digits needs a value"},
      {{u"--digits", u"9", u"a.txt"}, "--digits takes 0 to 8, not \"9\""},
      {{u"--digits", u"-1", u"a.txt"}, "--digits takes 0 to 8"},
      {{u"--digits=", u"a.txt"}, "--digits takes 0 to 8"},
      {{u"--mode", u"3", u"a.txt"}, "--mode takes 0, 1 or 2"},
      {{u"--unit", u"m", u"a.txt"}, "--unit takes 0 or 1"},
      {{u"--strategy", u"2", u"a.txt"}, "--strategy takes 0 or 1"},
      {{u"--strategy", u" 1", u"a.txt"}, "--strategy takes 0 or 1"},
      {{u"--page", u"0", u"a.txt"}, "--page takes 1 to 8 or all"},
      {{u"--page", u"9", u"a.txt"}, "--page takes 1 to 8 or all"},
      {{u"--page", u"ALL", u"a.txt"}, "--page takes 1 to 8 or all"},
      {{u"--table", u"0", u"a.txt"}, "--table takes 1 to 8, not \"0\""},
      {{u"--table", u"all", u"a.txt"}, "--table takes 1 to 8"},
      {{u"--table=9", u"a.txt"}, "--table takes 1 to 8"},
      {{u"--table", u"3", u"--page", u"3", u"a.txt"},
       "--page and --table cannot be given together"},
      {{u"--page=all", u"--table=1", u"a.txt"}, "--page and --table cannot be given together"},
      {{u"--origin", u"a.txt"}, "--origin and --marks go with --table"},
      {{u"--page", u"7", u"--marks", u"a.txt"}, "--origin and --marks go with --table"},
  };
  for (const auto& c : cases) {
    const CommandResult r = RunTallyCommand(c.args);
    EXPECT_EQ(r.exitCode, kExitUsage) << c.says;
    EXPECT_EQ(r.out, "") << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(TallyCommand, FileProblemsAreFileErrors) {
  TempDir dir;
  const struct {
    std::u16string file;
    const char* says;
  } cases[] = {
      {U16(dir.path() / "missing.txt"), "cannot find the file"},
      {U16(dir.path()), "cannot find the file"},  // a folder is not a file
  };
  for (const auto& c : cases) {
    const CommandResult r = RunTallyCommand({u"--page", u"1", c.file});
    EXPECT_EQ(r.exitCode, kExitFile) << c.says;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// A table that a drawing cannot hold is not printed: the reason goes to
// standard error, with an exit code of its own.
TEST(TallyCommand, ATableThatCannotBeDrawnIsAnError) {
  TempDir dir;
  const fs::path file = dir.Write("far.txt", std::string(kSmallDrawing) + "hp1 1e300 1e300\r\n");
  const CommandResult r = RunTallyCommand({u"--table", u"3", U16(file)});
  EXPECT_EQ(r.exitCode, kExitTable);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("page 3 cannot be drawn as a table: "), std::string::npos) << r.err;
  // The pages themselves print as ever.
  EXPECT_EQ(RunTallyCommand({u"--page", u"3", U16(file)}).exitCode, kExitOk);
}

TEST(TallyCommand, TextThatIsNotQuiteCleanIsTallied) {
  TempDir dir;
  // UTF-8 by its signature, with two bytes that are not UTF-8 in one line:
  // that line loses its meaning, the others count.
  const fs::path file = dir.Write("unclean.txt",
                                  "\xEF\xBB\xBF"
                                  "bz\r\nci 0 0 \xFF\xFE 1\r\n0 0 0 7\r\n");
  const CommandResult r = RunTallyCommand({u"--page", u"1", U16(file)});
  EXPECT_EQ(r.exitCode, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Lines(r.out).at(0), "線の合計長さ：7.000");
  EXPECT_EQ(Lines(r.out).at(1), "円・円弧の合計長さ：0.000");
}

TEST(TallyCommand, DoubleDashEndsTheOptions) {
  TempDir dir;
  const fs::path file = dir.Write("-odd name.txt", "0 0 0 7\r\n");
  const CommandResult r = RunTallyCommand({u"--page", u"1", u"--", U16(file)});
  EXPECT_EQ(r.exitCode, kExitOk) << r.err;
  EXPECT_EQ(Lines(r.out).at(0), "線の合計長さ：7.000");
}

// The built executable, as a user runs it.
struct ExeRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A path of the build machine as the built executable sees it: under Wine
// the host's root is drive Z:.
std::string HostPath(std::string path) {
#ifdef _WIN32
  if (path.starts_with("/")) path = "Z:" + path;
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

std::string SourcePath(const std::string& relative) {
  return HostPath(Q734_SOURCE_DIR "/" + relative);
}

ExeRun RunExe(const std::string& args) {
  ExeRun run;
  TempDir dir;
  const fs::path errFile = dir.path() / "stderr.txt";
  const std::string command =
      "\"" + HostPath(Q734_TALLY_EXE) + "\" " + args + " 2>\"" + errFile.string() + "\"";
#ifdef _WIN32
  // cmd.exe strips one pair of outer quotes from what _popen hands it.
  std::FILE* pipe = _popen(("\"" + command + "\"").c_str(), "rb");
#else
  std::FILE* pipe = popen(command.c_str(), "r");
#endif
  if (pipe == nullptr) return run;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) run.out.append(buf, n);
#ifdef _WIN32
  run.exitCode = _pclose(pipe);
#else
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  std::ifstream in(errFile, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

TEST(TallyExecutable, PrintsEveryPageOfTheSampleDrawing) {
  const ExeRun r = RunExe("\"" + SourcePath("examples/JWC_TEMP.TXT") + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  std::size_t next = 1;
  for (const auto& line : lines) {
    if (line.rfind("# Page ", 0) == 0) {
      EXPECT_EQ(line, "# Page " + std::to_string(next++));
    }
  }
  EXPECT_EQ(next, static_cast<std::size_t>(tally::kPageCount) + 1);
  // Rows worked out by hand from the sample: the six grid lines of layer
  // 0-0 (1102.8 at scale 50); group 1 at scale 100 with two circles of
  // radius 4, an arc from 90 to 450 degrees (a full turn) of radius 3 and
  // a full-turn circumference solid of radius 3; the frame of group F.
  const char* rows[] = {
      "0-0\t55140.000\t0.000\t0.000\t0.000",
      "1-2\t0.000\t6911.504\t0.000\t1884.956",
      "F-0\t1354.000\t0.000\t0.000\t0.000",
  };
  for (const char* row : rows) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
  }
}

// Without "bz" Jw_cad wrote real sizes, and the scales count them again:
// the command says so and what to do, and still prints the pages.
// The piping sample's runs and fittings, worked out by hand in the README
// ("Page 8"): group 0 at 1:50, the frame of group 1 at 1:1.
TEST(TallyExecutable, PrintsThePipingSamplesRunsAndFittings) {
  const ExeRun r = RunExe("--page 8 \"" + SourcePath("examples/JWC_TEMP_PIPING.TXT") + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> expected = {
      "レイヤ\t名前\t線色\t線種\t長さ\t経路\t端\t接続\t曲がり90°\t曲がり45°\t曲がり他\t円弧\t"
      "分岐\t十字\t多分岐",
      "0-0\t給水・給湯\t線色2\t線種1\t11849.806\t1\t4\t1\t1\t1\t0\t1\t1\t1\t0",
      "0-0\t給水・給湯\t線色3\t線種1\t1750.000\t1\t1\t1\t1\t0\t0\t0\t0\t0\t0",
      "0-0\t給水・給湯\t線色6\t線種2\t5457.107\t1\t2\t0\t1\t1\t0\t0\t0\t0\t0",
      "0-1\t排水\t線色4\t線種1\t8707.107\t1\t4\t0\t2\t0\t0\t0\t2\t0\t0",
      "1-0\t図枠\t線色7\t線種1\t660.000\t1\t0\t0\t4\t0\t0\t0\t0\t0\t0",
      "合計\t\t\t\t28424.020\t5\t11\t2\t9\t2\t0\t1\t3\t1\t0",
  };
  EXPECT_EQ(Lines(r.out), expected);
}

TEST(TallyExecutable, WarnsWhenRealSizesMeetScales) {
  TempDir dir;
  const std::string scaled = "hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 50\r\n";
  const std::string unscaled = "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
  const std::string line = " 0 0 10000 0\r\n";
  const struct {
    const char* what;
    std::string drawing;
    bool warns;
    const char* total;
  } cases[] = {
      {"real sizes at 1:100", scaled + line, true, "線の合計長さ：1000000.000"},
      {"paper sizes at 1:100", scaled + "bz\r\n" + line, false, "線の合計長さ：1000000.000"},
      {"real sizes, every scale 1", unscaled + line, false, "線の合計長さ：10000.000"},
      {"no scales at all", line, false, "線の合計長さ：10000.000"},
  };
  for (const auto& c : cases) {
    const fs::path file = dir.Write("JWC_TEMP.TXT", c.drawing);
    const ExeRun r = RunExe("--page 1 \"" + HostPath(file.string()) + "\"");
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(Lines(r.out).at(0), c.total) << c.what;
    if (!c.warns) {
      EXPECT_EQ(r.err, "") << c.what;
      continue;
    }
    EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no \"bz\" line"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scales of layer groups 0 (1:100), F (1:50)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Add \"REM #bz\" to the batch file"), std::string::npos) << r.err;
  }
  // The Jw_cad sample has "bz": no warning.
  const ExeRun sample = RunExe("--page 1 \"" + SourcePath("examples/JWC_TEMP_BZ.TXT") + "\"");
  EXPECT_EQ(sample.exitCode, 0);
  EXPECT_EQ(sample.err, "");
  EXPECT_EQ(Lines(sample.out).at(0), "線の合計長さ：143784.000");
  // The help says it in one line.
  const std::string help = RunExe("--help").out;
  EXPECT_NE(help.find("without \"bz\" has real-size coordinates: add REM #bz to the batch file"),
            std::string::npos)
      << help;
}

TEST(TallyExecutable, ErrorsGoToStandardErrorWithTheirExitCodes) {
  const struct {
    std::string args;
    int exitCode;
    const char* says;
  } cases[] = {
      {"\"" + SourcePath("examples/no such file.txt") + "\"", 1, "cannot find the file"},
      {"--digits 12 \"" + SourcePath("examples/JWC_TEMP.TXT") + "\"", 2, "--digits"},
      {"", 2, "no FILE"},
  };
  for (const auto& c : cases) {
    const ExeRun r = RunExe(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  const ExeRun help = RunExe("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, UsageText());
}

#ifndef _WIN32
// The built command with its standard output on fd, its standard error in
// a file; the exit code, and what it said there.
ExeRun RunExeInto(int fd, const std::vector<std::string>& args) {
  ExeRun run;
  TempDir dir;
  const std::string errFile = (dir.path() / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argv0 = {Q734_TALLY_EXE};
  argv0.insert(argv0.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv0) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, Q734_TALLY_EXE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errFile, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}
#endif

// Pages that never arrived are no success: a full disk or a reader that
// went away gives a message and an exit code of its own.
TEST(TallyExecutable, AFailedWriteOfTheOutputIsAnError) {
#ifdef _WIN32
  GTEST_SKIP() << "the streams are the host's here";
#else
  const std::vector<std::string> args = {"--page", "all", SourcePath("examples/JWC_TEMP.TXT")};
  struct Case {
    const char* what;
    int fd;
  };
  const int full = ::open("/dev/full", O_WRONLY);
  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);  // nobody reads
  std::vector<Case> cases = {{"a reader that went away", ends[1]}};
  if (full >= 0) cases.push_back({"a full disk", full});
  for (const Case& c : cases) {
    const ExeRun r = RunExeInto(c.fd, args);
    EXPECT_EQ(r.exitCode, kExitOutput) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("q734-tally: cannot write the output"), std::string::npos)
        << c.what << ": " << r.err;
  }
  ::close(ends[1]);
  if (full >= 0) ::close(full);
  // The same command into a file that takes it succeeds.
  TempDir dir;
  const int file = ::open((dir.path() / "out.txt").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(file, 0);
  const ExeRun ok = RunExeInto(file, args);
  ::close(file);
  EXPECT_EQ(ok.exitCode, kExitOk) << ok.err;
  EXPECT_EQ(ok.err, "");
  EXPECT_GT(fs::file_size(dir.path() / "out.txt"), 0u);
#endif
}

// Memory that runs out anywhere in the command ends it with its message
// and exit code, and nothing half made on standard output; where the
// reading itself ran out, the file could not be read.
TEST(TallyCommand, MemoryRunningOutIsAnErrorWithItsExitCode) {
  const std::vector<std::u16string> args = {
      u"--page", u"all", fs::path(Q734_SOURCE_DIR "/examples/JWC_TEMP_PIPING.TXT").u16string()};
  const std::size_t before = q734_test::AllocationCount();
  const CommandResult whole = RunTallyCommand(args);
  const std::size_t made = q734_test::AllocationCount() - before;
  ASSERT_EQ(whole.exitCode, kExitOk) << whole.err;
  int outOfMemory = 0;
  for (std::size_t k = 0; k < made; k += std::max<std::size_t>(1, made / 200)) {
    q734_test::FailOneAllocationAfter(k);
    const CommandResult r = RunTallyCommand(args);
    q734_test::AllowAllocations();
    SCOPED_TRACE(::testing::Message() << "allocation " << k << " of " << made << ": " << r.err);
    if (r.exitCode == kExitFile) {
      EXPECT_NE(r.err.find("cannot read the file"), std::string::npos);
      continue;
    }
    if (r.exitCode == kExitOk) {
      EXPECT_EQ(r.out, whole.out);
      continue;
    }
    ASSERT_EQ(r.exitCode, kExitMemory);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("q734-tally: not enough memory for the tally"), std::string::npos);
    ++outOfMemory;
  }
  EXPECT_GT(outOfMemory, 0);
}

// The build passes the project's version as CMake knows it, so this checks
// that it reaches the program's output.
TEST(TallyExecutable, VersionIsTheProjectVersion) {
  const ExeRun r = RunExe("--version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "q734-tally " Q734_PROJECT_VERSION "\n");
}

}  // namespace
}  // namespace cli
