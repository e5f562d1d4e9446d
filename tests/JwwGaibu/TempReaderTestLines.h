// Feeding lines to the reader one by one, as the file would.
#pragma once

#include <initializer_list>
#include <string>

#include "TJGdata.h"
#include "TJGdataProbe.h"

namespace JwwGaibu {

inline void ReadLines(TJGdata& g, std::initializer_list<std::u16string> lines) {
  for (const std::u16string& line : lines) TJGdataProbe::ReadLine(g, line);
}

// Narrow text for failure messages (ASCII test lines only).
inline std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace JwwGaibu
