// What the program reads from its command line: Jw_cad passes nothing of
// its own, and q734-table.bat adds "/0" after its "REM #0", which made the
// point the user indicated the data's origin.
#pragma once

#include <algorithm>
#include <string_view>

namespace q734 {

// Whether "/0" is among the arguments (separated by spaces or tabs); any
// other argument is ignored.
inline bool TableAtOriginAsked(std::u16string_view commandLine) {
  while (!commandLine.empty()) {
    const std::size_t start = commandLine.find_first_not_of(u" \t");
    if (start == std::u16string_view::npos) return false;
    commandLine.remove_prefix(start);
    const std::size_t end = std::min(commandLine.find_first_of(u" \t"), commandLine.size());
    if (commandLine.substr(0, end) == u"/0") return true;
    commandLine.remove_prefix(end);
  }
  return false;
}

}  // namespace q734
