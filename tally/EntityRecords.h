// The layer groups an entity may name, the rows of the colour and line
// type pages its attributes count in, and the scale its length is
// multiplied by. (A stored entity is reached with JwwGaibu::EntityAt.)
#pragma once

#include "ResultPages.h"
#include "TJGdata.h"

namespace tally {

inline bool InGroupRange(JwwGaibu::Integer v) { return v >= 0 && v <= 15; }

// The rows of the colour and line type pages (SG3, SG4) an attribute
// counts in.
inline int ColourRow(JwwGaibu::Integer col) {
  if (col >= 1 && col <= 10) return col;
  if (col >= 101 && col <= 356) return col - 90;
  return kSG3UnknownRow;
}

inline int LtypeRow(JwwGaibu::Integer ltp) {
  if (ltp >= 1 && ltp <= 19) return ltp;
  if (ltp >= 31 && ltp <= 62) return ltp - 11;
  return kSG4UnknownRow;
}

// The scale of the entity's layer group. The reader keeps every group in
// 0 to 15; an entity built by program with another group has no scale of
// its own and counts at 1.
inline double ScaleOf(const JwwGaibu::TJGdata& JG, const JwwGaibu::TJwwEntAttr& att) {
  return InGroupRange(att.LGrp) ? JG.LGrpScale[att.LGrp] : 1.0;
}

}  // namespace tally
