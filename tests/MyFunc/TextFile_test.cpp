// Loading and saving text files in every encoding, through real files in a
// folder with a Japanese name, and the file helpers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "MyFunc.h"
#include "TextFile.h"

using namespace MyFunc;
namespace fs = std::filesystem;

namespace {

std::string Hex(const std::u16string& s) {
  std::string out;
  static const char digits[] = "0123456789ABCDEF";
  for (const char16_t c : s) {
    out += ' ';
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
  }
  return out;
}

// A fresh folder of our own under the system's temp folder, with a
// subfolder whose name is Japanese; removed again after each test.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ =
        fs::temp_directory_path() / ("q734_myfunc_" + std::to_string(rd()) + std::to_string(rd()));
    dir_ = root_ / u"\u56F3\u9762\u30D5\u30A9\u30EB\u30C0";  // 図面フォルダ
    ASSERT_TRUE(fs::create_directories(dir_));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path PathOf(const std::u16string& name) const { return dir_ / name; }
  std::u16string NameOf(const std::u16string& name) const { return PathOf(name).u16string(); }

  std::u16string WriteBytes(const std::u16string& name, const std::string& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good());
    return NameOf(name);
  }

  std::string ReadBytes(const std::u16string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::vector<std::u16string> FolderContents() const {
    std::vector<std::u16string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
      names.push_back(e.path().filename().u16string());
    }
    return names;
  }

  fs::path root_;
  fs::path dir_;
};

TEST_F(TextFileTest, LoadsEveryEncoding) {
  struct Case {
    const char* label;
    std::string bytes;
    bool ok;  // every case reads: only a file that cannot be read fails
    TextEncoding encoding;
    std::vector<std::u16string> lines;
  };
  const std::vector<Case> cases = {
      {"utf8 signature",
       "\xEF\xBB\xBF\xE5\xA3\x81\r\nlg1\r\n",
       true,
       TextEncoding::Utf8,
       {u"\u58C1", u"lg1"}},
      {"utf8 four-byte sequence",
       "\xEF\xBB\xBF\xF0\xA0\xAE\xB7",
       true,
       TextEncoding::Utf8,
       {u"\U00020BB7"}},
      {"utf8 signature only", "\xEF\xBB\xBF", true, TextEncoding::Utf8, {}},
      {"utf16 little-endian",
       std::string("\xFF\xFE\xC1\x58\r\0\n\0a\0", 10),
       true,
       TextEncoding::Utf16LE,
       {u"\u58C1", u"a"}},
      {"utf16 big-endian",
       std::string("\xFE\xFF\x58\xC1\0\r\0\n\0a", 10),
       true,
       TextEncoding::Utf16BE,
       {u"\u58C1", u"a"}},
      {"utf16 lone surrogate kept",
       std::string("\xFF\xFE\x00\xD8\x41\x00", 6),
       true,
       TextEncoding::Utf16LE,
       {std::u16string{char16_t{0xD800}, u'A'}}},
      {"shift_jis",
       "\x95\xC7\r\n\x87\x40\xED\x40\xFA\x40",
       true,
       TextEncoding::Ansi,
       {u"\u58C1", u"\u2460\u7E8A\u2170"}},  // 壁 / ① and NEC and IBM extensions
      {"shift_jis trail byte like a backslash",
       "\x95\x5C\xB1 \"x\"\r\n",
       true,
       TextEncoding::Ansi,
       {u"\u8868\uFF71 \"x\""}},  // 表ｱ
      {"ascii without signature", "abc", true, TextEncoding::Ansi, {u"abc"}},
      {"utf8 without signature is read as ansi", "\xE5\xA3\x81", true, TextEncoding::Ansi, {}},
      {"mixed line ends",
       "a\r\nb\nc\rd\r\n\r\ne",
       true,
       TextEncoding::Ansi,
       {u"a", u"b", u"c", u"d", u"", u"e"}},
      {"final break adds no line", "a\n", true, TextEncoding::Ansi, {u"a"}},
      {"two breaks at the end", "a\n\n", true, TextEncoding::Ansi, {u"a", u""}},
      {"break only", "\r\n", true, TextEncoding::Ansi, {u""}},
      {"cr then crlf", "\r\r\n", true, TextEncoding::Ansi, {u"", u""}},
      {"lf then cr", "\n\r", true, TextEncoding::Ansi, {u"", u""}},
      {"empty file", "", true, TextEncoding::Ansi, {}},
      {"nul kept", std::string("a\0b", 3), true, TextEncoding::Ansi, {std::u16string(u"a\0b", 3)}},
      // Text that is not quite clean keeps every other character and line;
      // each invalid sequence becomes one U+FFFD.
      {"utf8 bad continuation",
       "\xEF\xBB\xBF"
       "ok\r\n\xC3\x28",
       true,
       TextEncoding::Utf8,
       {u"ok", u"\uFFFD("}},
      {"utf8 latin-1 byte in a layer name",
       "\xEF\xBB\xBF"
       "lynB\xE9ton\r\n 0 0 1 0\r\n",
       true,
       TextEncoding::Utf8,
       {u"lynB\uFFFDton", u" 0 0 1 0"}},
      {"utf8 shift_jis bytes among utf-8",
       "\xEF\xBB\xBF\xE5\xA3\x81\x95\xC7\xE5\xA3\x81",
       true,
       TextEncoding::Utf8,
       {u"\u58C1\uFFFD\uFFFD\u58C1"}},
      {"utf8 overlong",
       "\xEF\xBB\xBF\xC0\xAF"
       "a",
       true,
       TextEncoding::Utf8,
       {u"\uFFFD\uFFFDa"}},
      {"utf8 overlong three bytes",
       "\xEF\xBB\xBF\xE0\x80\xAF",
       true,
       TextEncoding::Utf8,
       {u"\uFFFD\uFFFD\uFFFD"}},
      {"utf8 encoded surrogate",
       "\xEF\xBB\xBF\xED\xA0\x80",
       true,
       TextEncoding::Utf8,
       {u"\uFFFD\uFFFD\uFFFD"}},
      {"utf8 truncated sequence is one replacement",
       "\xEF\xBB\xBF\xE5\xA3\r\nx\xF0\xA0\xAE",
       true,
       TextEncoding::Utf8,
       {u"\uFFFD", u"x\uFFFD"}},
      {"utf8 above U+10FFFF",
       "\xEF\xBB\xBF\xF4\x90\x80\x80",
       true,
       TextEncoding::Utf8,
       {u"\uFFFD\uFFFD\uFFFD\uFFFD"}},
      {"utf8 stray bytes",
       "\xEF\xBB\xBF\x80\xFF\xC1",
       true,
       TextEncoding::Utf8,
       {u"\uFFFD\uFFFD\uFFFD"}},
      {"utf16 odd byte count keeps its whole units",
       std::string("\xFF\xFE\x41\x00\r\x00\n\x00\x42\x00\x43", 11),
       true,
       TextEncoding::Utf16LE,
       {u"A", u"B\uFFFD"}},
      {"utf16 big-endian odd byte count",
       std::string("\xFE\xFF\x58\xC1\x00", 5),
       true,
       TextEncoding::Utf16BE,
       {u"\u58C1\uFFFD"}},
  };
  int index = 0;
  for (const Case& c : cases) {
    // 壁0.txt, 壁1.txt, ...
    std::u16string file(1, u'\u58C1');
    file.append(IntToStrEx(index++)).append(u".txt");
    const std::u16string name = WriteBytes(file, c.bytes);
    const TextFileLines loaded = LoadTextLines(name);
    EXPECT_EQ(loaded.ok, c.ok) << c.label;
    if (!c.ok) {
      EXPECT_TRUE(loaded.lines.empty()) << c.label;
      continue;
    }
    EXPECT_EQ(loaded.encoding, c.encoding) << c.label;
    if (std::string(c.label) == "utf8 without signature is read as ansi") {
      // Whatever the code page makes of it, it is not the UTF-8 character.
      ASSERT_EQ(loaded.lines.size(), 1u);
      EXPECT_NE(loaded.lines[0], u"\u58C1");
      continue;
    }
    ASSERT_EQ(loaded.lines.size(), c.lines.size()) << c.label;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(loaded.lines[i], c.lines[i])
          << c.label << " line " << i << ":" << Hex(loaded.lines[i]);
    }
  }
}

// Large files are decoded a block at a time; no line may be split, lost or
// doubled where one block ends, whatever the encoding and the line breaks.
TEST_F(TextFileTest, ReaderKeepsLinesWholeAcrossBlocks) {
  struct Glyph {
    char16_t ch;
    std::string ansi;
    std::string utf8;
  };
  const Glyph glyphs[] = {{u'\u58C1', "\x95\xC7", "\xE5\xA3\x81"},   // 壁
                          {u'\u8868', "\x95\x5C", "\xE8\xA1\xA8"},   // 表, trail byte 0x5C
                          {u'\uFF71', "\xB1", "\xEF\xBD\xB1"},       // ｱ
                          {u'\u2460', "\x87\x40", "\xE2\x91\xA0"}};  // ①
  const char* const breaks[] = {"\r\n", "\n", "\r"};
  const TextEncoding encodings[] = {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16LE,
                                    TextEncoding::Utf16BE};
  for (const TextEncoding encoding : encodings) {
    std::mt19937 rng(static_cast<unsigned>(encoding) + 7);
    std::vector<std::u16string> expected;
    std::string bytes = encoding == TextEncoding::Utf8      ? "\xEF\xBB\xBF"
                        : encoding == TextEncoding::Utf16LE ? "\xFF\xFE"
                        : encoding == TextEncoding::Utf16BE ? "\xFE\xFF"
                                                            : "";
    const auto put16 = [&](char16_t c) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      bytes += encoding == TextEncoding::Utf16LE ? std::string{lo, hi} : std::string{hi, lo};
    };
    bool lastBreakWasCr = false;
    while (bytes.size() < 1200 * 1024) {
      std::u16string line;
      const int length = static_cast<int>(rng() % 90);  // empty lines too
      for (int i = 0; i < length; ++i) {
        if (rng() % 5 == 0) {
          const Glyph& g = glyphs[rng() % 4];
          line.push_back(g.ch);
          if (encoding == TextEncoding::Ansi) bytes += g.ansi;
          if (encoding == TextEncoding::Utf8) bytes += g.utf8;
          if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) put16(g.ch);
        } else {
          const char c = static_cast<char>('!' + rng() % 90);
          line.push_back(static_cast<char16_t>(c));
          if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8) {
            bytes += c;
          } else {
            put16(static_cast<char16_t>(c));
          }
        }
      }
      expected.push_back(line);
      // A lone CR, an empty line and an LF would read as one CR LF.
      std::string lineBreak = breaks[rng() % 3];
      if (lastBreakWasCr && line.empty() && lineBreak == "\n") lineBreak = "\r";
      lastBreakWasCr = lineBreak == "\r";
      for (const char c : lineBreak) {
        if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8) {
          bytes += c;
        } else {
          put16(static_cast<char16_t>(c));
        }
      }
    }
    expected.emplace_back(u"last line without a break");
    for (const char c : std::string("last line without a break")) {
      if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8) {
        bytes += c;
      } else {
        put16(static_cast<char16_t>(c));
      }
    }

    const std::u16string name = WriteBytes(u"big.txt", bytes);
    TextFileReader file;
    ASSERT_TRUE(file.Open(name));
    EXPECT_EQ(file.Encoding(), encoding);
    std::size_t index = 0;
    for (std::u16string_view line; file.Next(line); ++index) {
      ASSERT_LT(index, expected.size());
      ASSERT_EQ(line, expected[index])
          << "line " << index << " encoding " << static_cast<int>(encoding);
    }
    EXPECT_EQ(index, expected.size());
  }
}

// Files are read a window of 1 MB at a time. Lines that straddle windows, a
// CR LF split between two, a line longer than a window, and a fault in UTF-8
// far behind the first window must read as if the file were read whole: the
// fault costs only its own bytes.
TEST_F(TextFileTest, ReaderReadsLargeFilesAsIfWhole) {
  constexpr std::size_t kMB = 1024 * 1024;
  const std::string sig = "\xEF\xBB\xBF";
  // Plain ASCII lines of every length up to 300, with every kind of break.
  std::string many;
  for (std::size_t i = 0; many.size() < 3 * kMB; ++i) {
    many.append(i % 300, static_cast<char>('a' + i % 26));
    many += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
  }
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string lastLine;  // empty: the last line is its bytes as they are
  };
  const Case cases[] = {
      {"many windows", many, u""},
      {"many windows of UTF-8", sig + many, u""},
      {"CR LF across the first window", std::string(kMB - 1, 'a') + "\r\nb\r\n", u""},
      {"CR LF across the first window of UTF-8", sig + std::string(kMB - 4, 'a') + "\r\nb", u""},
      {"one line of three windows", "x\r\n" + std::string(3 * kMB, 'y') + "\r\nz", u""},
      {"bad UTF-8 in the third window", sig + many + "\xC0\xAF\r\n", u"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    // The lines a whole-file split gives.
    const std::string text = c.bytes.substr(c.bytes.compare(0, 3, sig) == 0 ? 3 : 0);
    std::vector<std::u16string> expected;
    for (std::size_t p = 0; p < text.size();) {
      const std::size_t brk = text.find_first_of("\r\n", p);
      const std::string line =
          text.substr(p, brk == std::string::npos ? std::string::npos : brk - p);
      expected.emplace_back(line.begin(), line.end());
      if (brk == std::string::npos) break;
      p = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (!c.lastLine.empty()) expected.back() = c.lastLine;

    TextFileReader file;
    ASSERT_TRUE(file.Open(WriteBytes(u"large.txt", c.bytes))) << c.what;
    std::size_t index = 0;
    for (std::u16string_view line; file.Next(line); ++index) {
      ASSERT_LT(index, expected.size()) << c.what;
      ASSERT_EQ(line, expected[index]) << c.what << ", line " << index;
    }
    EXPECT_EQ(index, expected.size()) << c.what;
    EXPECT_FALSE(file.Failed()) << c.what;
  }
}

TEST_F(TextFileTest, UndefinedAnsiBytesAreSubstitutedNotFatal) {
  // An unassigned pair, then a lead byte before a quote, then a lead byte at
  // the very end.
  const std::u16string name = WriteBytes(u"bad.txt",
                                         "A\x85\x40"
                                         "B\x81\"x\x81");
  const TextFileLines loaded = LoadTextLines(name);
  ASSERT_TRUE(loaded.ok);
  ASSERT_EQ(loaded.lines.size(), 1u);
  const std::u16string& line = loaded.lines[0];
  ASSERT_GE(line.size(), 4u) << Hex(line);
  EXPECT_EQ(line[0], u'A');
  EXPECT_EQ(line[2], u'B');
#ifndef _WIN32
  EXPECT_EQ(line, u"A\u30FBB\u30FB\"x\u30FB") << Hex(line);
#endif
}

TEST_F(TextFileTest, MissingOrUnreadableFileFails) {
  TextFileReader file;
  std::u16string_view line;
  EXPECT_FALSE(file.Open(NameOf(u"missing.txt")));
  EXPECT_FALSE(file.Next(line));
  EXPECT_FALSE(LoadTextLines(NameOf(u"missing.txt")).ok);
  EXPECT_FALSE(file.Open(u""));
  EXPECT_FALSE(file.Open(dir_.u16string()));  // a folder
  // A reader that held a good file hands out nothing after a failed Open.
  ASSERT_TRUE(file.Open(WriteBytes(u"good.txt", "a\r\nb\r\n")));
  EXPECT_FALSE(file.Open(NameOf(u"missing.txt")));
  EXPECT_FALSE(file.Next(line));
}

TEST_F(TextFileTest, SavesUtf8WithSignatureAndCrLf) {
  const std::vector<std::u16string> lines = {u"lg1", u"\u58C1", u"", u"\U00020BB7",
                                             std::u16string(1, char16_t{0xDC00})};
  const std::u16string name = NameOf(u"\u7D50\u679C.txt");  // 結果.txt
  ASSERT_TRUE(SaveTextFile(name, lines, SaveEncoding::Utf8WithSignature));
  EXPECT_EQ(ReadBytes(u"\u7D50\u679C.txt"),
            "\xEF\xBB\xBF"
            "lg1\r\n"
            "\xE5\xA3\x81\r\n"
            "\r\n"
            "\xF0\xA0\xAE\xB7\r\n"
            "\xEF\xBF\xBD\r\n");  // a lone surrogate cannot be UTF-8
  const TextFileLines back = LoadTextLines(name);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.encoding, TextEncoding::Utf8);
  EXPECT_EQ(back.lines,
            (std::vector<std::u16string>{u"lg1", u"\u58C1", u"", u"\U00020BB7", u"\uFFFD"}));
}

TEST_F(TextFileTest, SavesAnsiWithoutSignature) {
  // 壁, ｱ, quotes, é, a lone surrogate, ～ and its look-alike 〜, and 😀.
  const std::vector<std::u16string> lines = {
      u"\u58C1",       u"\uFF71",    u"a \"b\"", u"x\u00E9y", std::u16string(1, char16_t{0xD800}),
      u"\uFF5E\u301C", u"\U0001F600"};
  const std::u16string name = NameOf(u"ansi.txt");
  ASSERT_TRUE(SaveTextFile(name, lines, SaveEncoding::Ansi));
  // What code page 932 lacks exactly becomes '?', one for each UTF-16 unit.
  EXPECT_EQ(ReadBytes(u"ansi.txt"),
            "\x95\xC7\r\n\xB1\r\na \"b\"\r\nx?y\r\n?\r\n\x81\x60?\r\n??\r\n");
  const TextFileLines back = LoadTextLines(name);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.encoding, TextEncoding::Ansi);
  EXPECT_EQ(back.lines, (std::vector<std::u16string>{u"\u58C1", u"\uFF71", u"a \"b\"", u"x?y", u"?",
                                                     u"\uFF5E?", u"??"}));
}

// The single bytes that code page 932 maps to U+0080 and U+F8F0..U+F8F3
// are read as those units and written back as the same bytes, so that a
// drawing read and saved again keeps them.
TEST_F(TextFileTest, AnsiBytesReadAreWrittenBackUnchanged) {
  const std::string bytes =
      "a\x80"
      "b\xA0"
      "c\xFD\xFE\xFF";
  const TextFileLines read = LoadTextLines(WriteBytes(u"in.txt", bytes + "\r\n"));
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.lines.size(), 1u);
  EXPECT_EQ(read.lines[0], u"a\u0080b\uF8F0c\uF8F1\uF8F2\uF8F3") << Hex(read.lines[0]);
  ASSERT_TRUE(SaveTextFile(NameOf(u"out.txt"), read.lines, SaveEncoding::Ansi));
  EXPECT_EQ(ReadBytes(u"out.txt"), bytes + "\r\n");
}

TEST_F(TextFileTest, EmptyListGivesSignatureOrNothing) {
  ASSERT_TRUE(SaveTextFile(NameOf(u"e8.txt"), {}, SaveEncoding::Utf8WithSignature));
  EXPECT_EQ(ReadBytes(u"e8.txt"), "\xEF\xBB\xBF");
  ASSERT_TRUE(SaveTextFile(NameOf(u"ea.txt"), {}, SaveEncoding::Ansi));
  EXPECT_TRUE(FileExistsEx(NameOf(u"ea.txt")));
  EXPECT_EQ(ReadBytes(u"ea.txt"), "");
}

TEST_F(TextFileTest, SaveReplacesTheFileAndLeavesNothingElse) {
  const std::u16string name = WriteBytes(u"q734.dat", "old contents that are longer\r\n");
  const std::vector<std::u16string> lines = {u"50", u"-8"};
  ASSERT_TRUE(SaveTextFile(name, lines, SaveEncoding::Utf8WithSignature));
  EXPECT_EQ(ReadBytes(u"q734.dat"),
            "\xEF\xBB\xBF"
            "50\r\n-8\r\n");
  EXPECT_EQ(FolderContents(), std::vector<std::u16string>{u"q734.dat"});
}

TEST_F(TextFileTest, SaveNeverOverwritesAFileBesideTheTarget) {
  // Someone's file happens to carry the name the save would use first.
  WriteBytes(u"out.txt.tmp", "not ours");
  ASSERT_TRUE(
      SaveTextFile(NameOf(u"out.txt"), std::vector<std::u16string>{u"hq"}, SaveEncoding::Ansi));
  EXPECT_EQ(ReadBytes(u"out.txt"), "hq\r\n");
  EXPECT_EQ(ReadBytes(u"out.txt.tmp"), "not ours");
  EXPECT_EQ(FolderContents().size(), 2u);
}

TEST_F(TextFileTest, FailedSaveLeavesNoFile) {
  const std::vector<std::u16string> lines = {u"hq"};
  // A folder that does not exist.
  EXPECT_FALSE(SaveTextFile(NameOf(u"nowhere/out.txt"), lines, SaveEncoding::Ansi));
  EXPECT_FALSE(fs::exists(PathOf(u"nowhere")));
  // A folder where the file should go: it stays a folder, with no leftover.
  fs::create_directory(PathOf(u"taken"));
  EXPECT_FALSE(SaveTextFile(NameOf(u"taken"), lines, SaveEncoding::Utf8WithSignature));
  EXPECT_TRUE(fs::is_directory(PathOf(u"taken")));
  EXPECT_EQ(FolderContents(), std::vector<std::u16string>{u"taken"});
  EXPECT_FALSE(SaveTextFile(u"", lines, SaveEncoding::Ansi));
}

// Whoever replaces a file learns which step failed; the target stays as it
// was and no new file is left beside it.
TEST_F(TextFileTest, ReplaceSaysWhichStepFailed) {
  const struct {
    const char* what;
    std::u16string name;
    std::function<void()> setUp;
    ReplaceResult expected;
    const char* after;  // the target's bytes afterwards; null: no file there
  } cases[] = {
      {"an old file", u"a.dat", [this] { WriteBytes(u"a.dat", "old"); }, ReplaceResult::Replaced,
       "new"},
      {"a new file", u"b.dat", [] {}, ReplaceResult::Replaced, "new"},
      {"no folder to write in", u"nowhere/c.dat", [] {}, ReplaceResult::NotWritten, nullptr},
      {"a folder in the target's place", u"d.dat",
       [this] { fs::create_directory(PathOf(u"d.dat")); }, ReplaceResult::NotReplaced, nullptr},
      {"every name beside the target taken", u"e.dat",
       [this] {
         WriteBytes(u"e.dat", "old");
         for (int attempt = 0; attempt < kNewFileAttempts; ++attempt) {
           fs::create_directory(fs::path(NewFileBeside(NameOf(u"e.dat"), attempt)));
         }
       },
       ReplaceResult::NotWritten, "old"},
  };
  for (const auto& c : cases) {
    c.setUp();
    EXPECT_EQ(ReplaceFileBytes(NameOf(c.name), "new"), c.expected) << c.what;
    EXPECT_EQ(FileExistsEx(NameOf(c.name)), c.after != nullptr) << c.what;
    if (c.after != nullptr) {
      EXPECT_EQ(ReadBytes(c.name), c.after) << c.what;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
      if (e.is_regular_file()) {
        EXPECT_TRUE(e.path().filename().u16string().ends_with(u".dat")) << c.what;
      }
    }
  }
  EXPECT_EQ(ReplaceFileBytes(u"", "new"), ReplaceResult::NotWritten);
}

TEST_F(TextFileTest, FileExistsExOnlyForFiles) {
  const std::u16string file = WriteBytes(u"\u58C1.txt", "x");
  EXPECT_TRUE(FileExistsEx(file));
  EXPECT_FALSE(FileExistsEx(u""));
  EXPECT_FALSE(FileExistsEx(NameOf(u"missing.txt")));
  EXPECT_FALSE(FileExistsEx(dir_.u16string()));  // a folder
}

TEST_F(TextFileTest, FileExistsExFollowsLinks) {
  WriteBytes(u"target.txt", "x");
  std::error_code ec;
  fs::create_symlink(PathOf(u"target.txt"), PathOf(u"link.txt"), ec);
  if (ec) GTEST_SKIP() << "cannot create symbolic links here: " << ec.message();
  fs::create_directory_symlink(dir_, PathOf(u"folderlink"), ec);
  ASSERT_FALSE(ec);
  fs::create_symlink(PathOf(u"gone.txt"), PathOf(u"dangling.txt"), ec);
  ASSERT_FALSE(ec);
  EXPECT_TRUE(FileExistsEx(NameOf(u"link.txt")));
  EXPECT_FALSE(FileExistsEx(NameOf(u"folderlink")));
  EXPECT_FALSE(FileExistsEx(NameOf(u"dangling.txt")));
}

TEST_F(TextFileTest, DeleteFileExDeletesFilesOnly) {
  const std::u16string file = WriteBytes(u"\u58C1.txt", "x");
  EXPECT_TRUE(DeleteFileEx(file));
  EXPECT_FALSE(fs::exists(PathOf(u"\u58C1.txt")));
  EXPECT_FALSE(DeleteFileEx(file));  // gone already
  EXPECT_FALSE(DeleteFileEx(u""));
  fs::create_directory(PathOf(u"sub"));
  EXPECT_FALSE(DeleteFileEx(NameOf(u"sub")));
  EXPECT_TRUE(fs::is_directory(PathOf(u"sub")));
}

}  // namespace

// Breaks are looked for a block of units at a time: lines of every length,
// each break kind at every place within and across a block's edge, and a
// text ending in each of them must cut as the rules say.
TEST(LineReaderTest, FindsBreaksAtEveryPlaceOfABlock) {
  const std::u16string breaks[] = {u"\r\n", u"\n", u"\r"};
  std::mt19937 rng(734);
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    std::vector<std::u16string> expected;
    const int lines = 1 + static_cast<int>(rng() % 6);
    bool afterCr = false;
    for (int k = 0; k < lines; ++k) {
      std::u16string line;
      // An empty line after a lone CR would make its break a CR LF; an
      // empty last line without a break is no line.
      const bool last = k + 1 == lines;
      const bool unbroken = last && rng() % 2 == 0;
      const std::size_t length = rng() % 40 + (afterCr || unbroken ? 1 : 0);
      for (std::size_t i = 0; i < length; ++i) line += static_cast<char16_t>(u'a' + rng() % 26);
      expected.push_back(line);
      text += line;
      if (unbroken) break;
      const std::u16string& lineBreak = breaks[rng() % 3];
      text += lineBreak;
      afterCr = lineBreak == u"\r";
    }
    std::vector<std::u16string> got;
    LineReader reader(text);
    for (std::u16string_view line; reader.Next(line);) got.emplace_back(line);
    ASSERT_EQ(got, expected) << "round " << round;
  }
}
