// Files of the source tree (samples, fixtures) as the program under test
// names them: under Wine the Unix root is drive Z:.
#pragma once

#include <string>
#include <string_view>

#ifndef Q734_SOURCE_DIR
#error "the test target defines Q734_SOURCE_DIR"
#endif

namespace q734_test {

inline std::u16string SourcePath(std::string_view relative) {
  std::string path = std::string(Q734_SOURCE_DIR) + "/" + std::string(relative);
#ifdef _WIN32
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
#endif
  return std::u16string(path.begin(), path.end());
}

}  // namespace q734_test
