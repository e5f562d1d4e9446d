// The settings file read and written through the real files.
#include "Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using settings::Settings;

// A folder of its own for each test, removed afterwards.
class SettingsFile : public ::testing::Test {
 protected:
  // Runs before each test body, so File() has a folder to lie in, but the file itself is not
  // created here.
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() / ("q734-settings-" + std::to_string(stamp));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code remove_all reports a failure instead of throwing, and the code is
    // dropped: a folder that cannot be removed does not change the test's result.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Only names the file. NoFileGivesTheDefaults relies on nothing having written it yet.
  fs::path File() const { return dir_ / "q734.dat"; }
  std::u16string Path() const { return File().u16string(); }

  // Binary mode keeps CR, LF and zero bytes as given. Opening truncates what an earlier call
  // wrote, and the stream closes on return, so the bytes are on file before LoadSettings opens it.
  void WriteBytes(const std::string& bytes) const {
    std::ofstream out(File(), std::ios::binary);
    out << bytes;
  }
  // Binary again, so that CR LF reaches the comparison as two characters.
  std::string ReadBytes() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The order of directory_iterator is unspecified, so comparing with a fixed list holds only for
  // up to one name.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
};

// A std::string rather than a literal, so that kBom + "..." joins text.
const std::string kBom = "\xEF\xBB\xBF";

using settings::ExcelWay;
constexpr ExcelWay kNone = ExcelWay::None;
constexpr ExcelWay kNew = ExcelWay::NewExcel;
constexpr ExcelWay kChosen = ExcelWay::ChosenWorkbook;
constexpr ExcelWay kRunning = ExcelWay::RunningExcel;

Settings Make(std::int32_t x, std::int32_t y, ExcelWay way, std::u16string workbook,
              std::int32_t c1, std::int32_t c2, std::int32_t c3, std::int32_t c4,
              bool numbers = false) {
  Settings s;
  s.Fmx = x;
  s.Fmy = y;
  s.excelWay = way;
  s.workbookPath = std::move(workbook);
  s.choices = {c1, c2, c3, c4};
  s.sendNumbers = numbers;
  return s;
}

TEST_F(SettingsFile, NoFileGivesTheDefaults) {
  const Settings s = settings::LoadSettings(Path());
  EXPECT_EQ(s, Make(50, 50, kNew, u"ファイル名：", 0, 0, 2, 3));
}

// bytes is a std::string because the UTF-16 cases contain zero bytes.
struct LoadCase {
  const char* what;
  std::string bytes;
  Settings expected;
};

TEST_F(SettingsFile, LoadsEveryEncodingAndOddContent) {
  // The UTF-16 literal needs its length, 10 lines of 4 bytes, since it would otherwise end at the
  // first zero. Literals are split where a digit follows an escape: "\0" or "\xFF" directly before
  // "0" would take that digit in. In the Shift_JIS path the second bytes 5C, 57 and 76 are ASCII,
  // so they survive as a backslash, W and v beside each U+FFFD.
  const LoadCase cases[] = {
      {"UTF-8 with signature, CR LF, a path and no selection",
       kBom + "120\r\n-8\r\n0\r\n1\r\n0\r\nC:\\表\\集計.xlsx\r\n1\r\n1\r\n0\r\n-1\r\n",
       Make(120, -8, kChosen, u"C:\\表\\集計.xlsx", 1, 1, 0, -1)},
      {"UTF-16 little-endian with LF",
       std::string("\xFF\xFE", 2) + std::string("7\0\n\0"
                                                "8\0\n\0"
                                                "0\0\n\0"
                                                "0\0\n\0"
                                                "1\0\n\0"
                                                "x\0\n\0"
                                                "1\0\n\0"
                                                "0\0\n\0"
                                                "1\0\n\0"
                                                "8\0\n\0",
                                                40),
       Make(7, 8, kRunning, u"x", 1, 0, 1, 8)},
      {"no signature is the ANSI code page, lines ended by CR",
       "10\r20\r1\r0\r0\r\x83\x74\x83\x40\x83\x43\x83\x8B\r0\r0\r2\r3\r",
       Make(10, 20, kNew, u"ファイル", 0, 0, 2, 3)},
      {"three lines leave the rest at their defaults", kBom + "300\r\n400\r\n0\r\n",
       Make(300, 400, kNone, u"ファイル名：", 0, 0, 2, 3)},
      {"an eleventh line checks 数値で送る, a twelfth is ignored",
       kBom + "1\r\n2\r\n1\r\n0\r\n0\r\nf\r\n0\r\n0\r\n2\r\n3\r\n1\r\n0\r\n",
       Make(1, 2, kNew, u"f", 0, 0, 2, 3, true)},
      {"an eleventh line of 0 leaves it off",
       kBom + "1\r\n2\r\n1\r\n0\r\n0\r\nf\r\n0\r\n0\r\n2\r\n3\r\n0\r\n",
       Make(1, 2, kNew, u"f", 0, 0, 2, 3, false)},
      {"two options read true: the later one wins", kBom + "50\r\n50\r\n1\r\n1\r\n0\r\n",
       Make(50, 50, kChosen, u"ファイル名：", 0, 0, 2, 3)},
      {"all three options false leaves none checked", kBom + "50\r\n50\r\n0\r\n0\r\n0\r\n",
       Make(50, 50, kNone, u"ファイル名：", 0, 0, 2, 3)},
      {"the words of the Boolean reader count as true", kBom + "50\r\n50\r\n0\r\n0\r\ntrue\r\n",
       Make(50, 50, kRunning, u"ファイル名：", 0, 0, 2, 3)},
      {"not a number reads as 0, an empty caption stays empty, indexes are not clamped",
       kBom + "abc\r\n\r\n1\r\n0\r\n0\r\n\r\n7\r\nx\r\n-5\r\n12\r\n",
       Make(0, 0, kNew, u"", 7, 0, -5, 12)},
      {"a caption keeps its spaces", kBom + "50\r\n50\r\n1\r\n0\r\n0\r\n  D:\\a b.xls \r\n",
       Make(50, 50, kNew, u"  D:\\a b.xls ", 0, 0, 2, 3)},
      {"an empty file gives the defaults", "", Settings{}},
      // A file edited by hand in another encoding loses only the bytes that
      // are not UTF-8: each becomes U+FFFD, every other line still counts.
      {"a Shift_JIS path typed into the UTF-8 file",
       kBom +
           "120\r\n-8\r\n0\r\n1\r\n0\r\nC:\\\x95\\\\\x8F\x57\x8C\x76.xlsx\r\n1\r\n1\r\n0\r\n5\r\n",
       Make(120, -8, kChosen, u"C:\\\uFFFD\\\\\uFFFDW\uFFFDv.xlsx", 1, 1, 0, 5)},
      {"an invalid byte on a number line reads that line as not a number",
       kBom + "10\r\n2\xFF"
              "0\r\n0\r\n0\r\n1\r\nx\r\n1\r\n0\r\n1\r\n8\r\n",
       Make(10, 0, kRunning, u"x", 1, 0, 1, 8)},
      {"UTF-16 cut short by one byte keeps its whole lines",
       [] {
         std::string bytes = "\xFF\xFE";
         // The braces append both bytes of the unit; a string literal would lose the zero.
         for (const char c : std::string("7\n8\n0\n1\n0\ny\n1\n0\n1\n4")) bytes += {c, '\0'};
         bytes.pop_back();  // the last unit loses its second byte
         return bytes;
       }(),
       Make(7, 8, kChosen, u"y", 1, 0, 1, 0)},
  };
  // All cases go through the same file, one after the other. EXPECT lets the rest run after a
  // mismatch, and what names the case.
  for (const LoadCase& c : cases) {
    WriteBytes(c.bytes);
    EXPECT_EQ(settings::LoadSettings(Path()), c.expected) << c.what;
  }
}

TEST_F(SettingsFile, SavesElevenLinesOfUtf8WithSignatureAndCrLf) {
  const Settings s = Make(-8, 1200, kChosen, u"C:\\帳票\\線長.xlsx", 1, 0, 2, -1, true);
  ASSERT_TRUE(settings::SaveSettings(Path(), s));
  // The path is spelled out as UTF-8 bytes, so the encoding is checked without going through
  // LoadSettings.
  EXPECT_EQ(ReadBytes(), kBom +
                             "-8\r\n1200\r\n0\r\n1\r\n0\r\nC:\\\xE5\xB8\xB3\xE7\xA5\xA8\\"
                             "\xE7\xB7\x9A\xE9\x95\xB7.xlsx\r\n1\r\n0\r\n2\r\n-1\r\n1\r\n");
}

TEST_F(SettingsFile, WhatIsSavedLoadsBackUnchanged) {
  // The states cover an empty caption, which must not come back as the default one, indexes out of
  // any usual range, and both ends of the 32-bit range. The lowest value is a subtraction because
  // 2147483648 does not fit in an int.
  const Settings states[] = {
      Settings{},
      Make(-8, -30000, kNone, u"", 12, -1, 7, -1, true),
      Make(2147483647, -2147483647 - 1, kRunning, u"\\\\server\\share\\book.xls", 1, 1, 0, 8),
  };
  for (const Settings& s : states) {
    // ASSERT, since after a failed save the load would read the previous state's file.
    ASSERT_TRUE(settings::SaveSettings(Path(), s));
    EXPECT_EQ(settings::LoadSettings(Path()), s);
  }
}

TEST_F(SettingsFile, SavingReplacesTheOldFileAndLeavesNothingElseBehind) {
  WriteBytes(kBom + "1\r\n2\r\n0\r\n0\r\n1\r\nold\r\n1\r\n1\r\n1\r\n1\r\n" +
             std::string(4000, 'x'));  // longer than what replaces it
  ASSERT_TRUE(settings::SaveSettings(Path(), Settings{}));
  EXPECT_EQ(settings::LoadSettings(Path()), Settings{});
  // Loading ignores lines after the eleventh, so a leftover tail of the old file could pass the
  // check above; comparing the bytes shows it.
  EXPECT_EQ(ReadBytes(), kBom +
                             "50\r\n50\r\n1\r\n0\r\n0\r\n\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4"
                             "\xE3\x83\xAB\xE5\x90\x8D\xEF\xBC\x9A\r\n0\r\n0\r\n2\r\n3\r\n0\r\n");
  // Would also show a temporary file left beside the saved one.
  EXPECT_EQ(FileNames(), std::vector<std::string>{"q734.dat"});
}

TEST_F(SettingsFile, SavingIntoAMissingFolderFailsAndCreatesNothing) {
  // dir_ exists but "gone" does not, so the save would have to create a folder to succeed.
  const fs::path missing = dir_ / "gone" / "q734.dat";
  EXPECT_FALSE(settings::SaveSettings(missing.u16string(), Settings{}));
  EXPECT_FALSE(fs::exists(dir_ / "gone"));
  EXPECT_TRUE(FileNames().empty());
}

}  // namespace
