// Small drawings written as Jw_cad writes JWC_TEMP.TXT, read through the
// program's own reader from a file of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "TJGdata.h"

namespace tally::testing {

// Reads text (UTF-8, lines ending in CR LF or LF) into g as the program
// reads JWC_TEMP.TXT.
inline void ReadDrawing(std::string_view text, JwwGaibu::TJGdata& g) {
  namespace fs = std::filesystem;
  std::random_device rd;
  const fs::path file =
      fs::temp_directory_path() / ("q734-drawing-" + std::to_string(rd()) + ".TXT");
  {
    std::ofstream out(file, std::ios::binary);
    out << "\xEF\xBB\xBF" << text;  // UTF-8 with its signature, as Jw_cad may write it
  }
  ASSERT_TRUE(g.OpenTempFile(file.u16string()));
  std::error_code ec;
  fs::remove(file, ec);
}

}  // namespace tally::testing
