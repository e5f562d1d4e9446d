// Reading back what the command writer put into the output list.
#pragma once

#include <string>
#include <vector>

#include "TJGdata.h"

namespace JwwGaibu::testing {

using Lines = std::vector<std::u16string>;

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
