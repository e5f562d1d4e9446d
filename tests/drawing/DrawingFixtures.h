// Drawings for the table tests: the sample selection as Jw_cad writes it
// with q734.bat, edited line by line, in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Breakdown.h"
#include "CalcTotals.h"
#include "LaidOutPage.h"
#include "Platform.h"
#include "ResultPages.h"
#include "SourcePath.h"
#include "TJGdata.h"
#include "TextFile.h"
#include "Unicode.h"

namespace q734_test {

namespace fs = std::filesystem;

// A folder under the system's temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("q734-drawing-test-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string ReadFileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::u16string ProgramPath(const fs::path& p) { return p.u16string(); }

inline std::vector<std::string> SampleLines() {
  std::string path;
  MyFunc::Utf16ToUtf8(SourcePath("examples/JWC_TEMP_BZ.TXT"), path);
  const std::string bytes = ReadFileBytes(path);
  std::u16string text;
  MyFunc::Platform::AnsiToUtf16(bytes, text);
  std::string utf8;
  MyFunc::Utf16ToUtf8(text, utf8);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < utf8.size();) {
    const std::size_t end = utf8.find("\r\n", start);
    lines.push_back(utf8.substr(start, end - start));
    start = end == std::string::npos ? utf8.size() : end + 2;
  }
  return lines;
}

enum class Encoding { ShiftJis, Utf8, Utf16 };

// Lines as Jw_cad writes them: CR LF, in Shift_JIS, or with a signature.
inline std::string Encode(const std::vector<std::string>& lines, Encoding encoding) {
  std::string utf8;
  for (const auto& l : lines) utf8 += l + "\r\n";
  std::u16string text;
  MyFunc::Utf8ToUtf16(utf8, text);
  std::string bytes;
  switch (encoding) {
    case Encoding::ShiftJis:
      MyFunc::Platform::Utf16ToAnsi(text, bytes);
      break;
    case Encoding::Utf8:
      bytes = "\xEF\xBB\xBF" + utf8;
      break;
    case Encoding::Utf16:
      bytes = "\xFF\xFE";
      for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
      }
      break;
  }
  return bytes;
}

// Replaces the first line that begins with `head` (the keyword and a
// space); inserts after `after` when `head` is not there.
inline void SetLine(std::vector<std::string>& lines, const std::string& head,
                    const std::string& line, const std::string& after = "hn ") {
  for (auto& l : lines) {
    if (l.starts_with(head)) {
      l = line;
      return;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(after)) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, line);
      return;
    }
  }
  ADD_FAILURE() << "no line " << after;
}

// The result file's lines, decoded as the reader decodes them.
inline std::vector<std::u16string> ResultLines(const fs::path& file) {
  std::vector<std::u16string> lines;
  MyFunc::TextFileReader reader;
  EXPECT_TRUE(reader.Open(ProgramPath(file)));
  for (std::u16string_view line; reader.Next(line);) lines.emplace_back(line);
  return lines;
}

// A drawing read from a file, tallied with the default choices.
struct Tallied {
  JwwGaibu::TJGdata JG;
  tally::ResultPages pages;
  tally::TallyChoices choices;
  layout::PageSources Sources() const { return {pages, JG.LayName, JG.LGrpName}; }
};

inline void ReadAndTally(const fs::path& file, Tallied& t) {
  ASSERT_TRUE(t.JG.OpenTempFile(ProgramPath(file)));
  t.JG.S_Init();
  tally::Breakdown breakdown;  // as the window tallies, page 7 filled
  tally::CalcTotals(t.JG, t.choices, t.pages, {}, &breakdown);
}

}  // namespace q734_test
