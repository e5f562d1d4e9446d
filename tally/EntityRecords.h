// The layer groups an entity may name, and the scale its length is
// multiplied by. (A stored entity is reached with JwwGaibu::EntityAt.)
#pragma once

#include "TJGdata.h"

namespace tally {

inline bool InGroupRange(JwwGaibu::Integer v) { return v >= 0 && v <= 15; }

// The scale of the entity's layer group. The reader keeps every group in
// 0 to 15; an entity built by program with another group has no scale of
// its own and counts at 1.
inline double ScaleOf(const JwwGaibu::TJGdata& JG, const JwwGaibu::TJwwEntAttr& att) {
  return InGroupRange(att.LGrp) ? JG.LGrpScale[att.LGrp] : 1.0;
}

}  // namespace tally
