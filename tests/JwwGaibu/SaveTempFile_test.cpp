// Saving the output list as the result file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "TJGdata.h"
#include "TextFile.h"
#include "WriterTestUtil.h"

namespace JwwGaibu {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, removed afterwards.
class SaveTempFileTest : public ::testing::Test {
 protected:
  // The folder name contains the test's name, so tests do not meet each other's files. Removing it
  // first clears what an interrupted run may have left.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("q734_writer_") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // The error_code form keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::u16string PathOf(const char* name) const { return (dir_ / name).u16string(); }
  // Binary mode keeps CR LF and the byte order mark visible. A file that cannot be opened reads as
  // an empty string.
  static std::string Bytes(const std::u16string& name) {
    std::ifstream in(fs::path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
};

// With nothing to send, the file holds the single command hq. MojiCode switches to UTF-8, which
// puts the three-byte order mark in front of it.
TEST_F(SaveTempFileTest, EmptyListIsHqAlone) {
  TJGdata g;
  const std::u16string fn = PathOf("JWC_TEMP.TXT");
  EXPECT_TRUE(g.SaveTempFile(fn));
  EXPECT_EQ(Bytes(fn), "hq\r\n");
  g.MojiCode = true;
  EXPECT_TRUE(g.SaveTempFile(fn));
  EXPECT_EQ(Bytes(fn), "\xEF\xBB\xBFhq\r\n");
}

// The test for an empty result looks at the number of lines, not at their content: one stored
// empty line is written as such.
TEST_F(SaveTempFileTest, OneEmptyLineIsNotHq) {
  TJGdata g;
  g.SendMem(u"");
  const std::u16string fn = PathOf("r.txt");
  EXPECT_TRUE(g.SaveTempFile(fn));
  EXPECT_EQ(Bytes(fn), "\r\n");
}

TEST_F(SaveTempFileTest, EveryLineEndsWithCrLfAsStored) {
  TJGdata g;
  g.S_LGrp(1);
  // The writer puts just an opening quote before the text. The closing quote expected below is the
  // text's own last character.
  g.S_Text(0, 1, 2, 1, 0, u"end\"");
  g.S_Line(0, 0, 1, 1);
  g.SendMem(u" trailing space ");
  const std::u16string fn = PathOf("r.txt");
  EXPECT_TRUE(g.SaveTempFile(fn));
  EXPECT_EQ(Bytes(fn), "lg1\r\nch 1 2 1 0 \"end\"\r\n0 0 1 1\r\n trailing space \r\n");
  // The list is left as it was and saves the same again.
  EXPECT_EQ(g.t_MemN, 4);
  EXPECT_TRUE(g.SaveTempFile(fn));
  EXPECT_EQ(Bytes(fn), "lg1\r\nch 1 2 1 0 \"end\"\r\n0 0 1 1\r\n trailing space \r\n");
}

TEST_F(SaveTempFileTest, JapaneseTextInUtf8) {
  TJGdata g;
  g.MojiCode = true;
  g.S_Text(0, 0, 0, 1, 0, u"集計");
  // In UTF-16 this character is a surrogate pair. It must be joined into one four-byte sequence,
  // F0 A0 80 8B; encoding the halves separately would give six bytes.
  g.SendMem(u"\U0002000B");  // outside the basic plane
  const std::u16string fn = PathOf("r.txt");
  ASSERT_TRUE(g.SaveTempFile(fn));
  EXPECT_EQ(Bytes(fn),
            "\xEF\xBB\xBF"
            "ch 0 0 1 0 \"\xE9\x9B\x86\xE8\xA8\x88\r\n\xF0\xA0\x80\x8B\r\n");
  const auto back = MyFunc::LoadTextLines(fn);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.encoding, MyFunc::TextEncoding::Utf8);
  // The reader must give back the stored lines exactly, which ties the saved bytes to the output
  // list in both encodings.
  EXPECT_EQ(back.lines, testing::Written(g));
}

TEST_F(SaveTempFileTest, JapaneseTextInTheAnsiCodePage) {
  TJGdata g;
  g.S_Text(0, 0, 0, 1, 0, u"線長");
  g.S_Font(u"<ＭＳ ゴシック>");
  const std::u16string fn = PathOf("r.txt");
  ASSERT_TRUE(g.SaveTempFile(fn));
  const std::string bytes = Bytes(fn);
  // The first 18 bytes are 12 for the command up to the quote, 4 for the two characters in
  // Shift_JIS and 2 for CR LF. No byte order mark comes first.
  EXPECT_EQ(bytes.substr(0, 18), "ch 0 0 1 0 \"\x90\xFC\x92\xB7\r\n");
  const auto back = MyFunc::LoadTextLines(fn);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.encoding, MyFunc::TextEncoding::Ansi);
  EXPECT_EQ(back.lines, testing::Written(g));
}

TEST_F(SaveTempFileTest, ExistingFileIsReplaced) {
  const std::u16string fn = PathOf("JWC_TEMP.TXT");
  {
    std::ofstream out(fs::path(fn), std::ios::binary);
    out << "hd\r\nlg0\r\n0 0 1 1\r\n0 0 2 2\r\n0 0 3 3\r\n";
  }
  TJGdata g;
  g.S_Circle(1, 2, 3);
  EXPECT_TRUE(g.SaveTempFile(fn));
  // The new content is shorter than the old, so a save that overwrote without cutting the file
  // would leave old lines behind.
  EXPECT_EQ(Bytes(fn), "ci 1 2 3\r\n");
  // Stopping empties the output list, so the next save writes hq over the circle.
  g.StopJwwGaibu();
  EXPECT_TRUE(g.SaveTempFile(fn));
  EXPECT_EQ(Bytes(fn), "hq\r\n");
}

// A failed save reports false, does not create the missing folder, and keeps the output list, so
// the caller can save again under another name.
TEST_F(SaveTempFileTest, MissingFolderLeavesNothingAndReturns) {
  TJGdata g;
  g.S_Line(0, 0, 1, 1);
  const std::u16string fn = PathOf("no such folder/JWC_TEMP.TXT");
  EXPECT_FALSE(g.SaveTempFile(fn));
  EXPECT_FALSE(fs::exists(fs::path(fn)));
  EXPECT_FALSE(fs::exists(dir_ / "no such folder"));
  EXPECT_EQ(testing::Written(g), (testing::Lines{u"0 0 1 1"}));
}

TEST_F(SaveTempFileTest, FolderInTheWayIsLeftAlone) {
  const fs::path folder = dir_ / "JWC_TEMP.TXT";
  // The subfolder makes the obstacle non-empty, so the save can neither replace nor remove it
  // unnoticed.
  fs::create_directories(folder / "inside");
  TJGdata g;
  g.S_Line(0, 0, 1, 1);
  EXPECT_FALSE(g.SaveTempFile(folder.u16string()));
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  // Nothing of the attempt is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace JwwGaibu
