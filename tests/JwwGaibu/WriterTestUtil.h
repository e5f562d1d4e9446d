// Reading back what the command writer put into the output list.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TJGdata.h"

namespace JwwGaibu::testing {

using Lines = std::vector<std::u16string>;

// One row of a table of writer calls and the lines they must write.
struct CallCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  Lines expected;
};

inline void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

// The lines written so far, in order.
inline Lines Written(const TJGdata& g) {
  return Lines(g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN);
}

// The lines written so far; the output list is emptied for the next step.
inline Lines TakeWritten(TJGdata& g) {
  Lines lines = Written(g);
  g.StopJwwGaibu();
  return lines;
}

}  // namespace JwwGaibu::testing
