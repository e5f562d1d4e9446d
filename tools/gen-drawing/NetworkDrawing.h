// The network mixes of q734-gen-drawing, for timing the runs-and-fittings
// page where its work is hardest: N lines of one layer, colour and type,
// all meeting at one point (a star), joined end to end (a chain, a random
// walk), or lying anywhere over the same area without meeting (lines).
// The same seed and N give the same bytes.
#pragma once

#include <cstdint>

#include "GenCommon.h"

namespace gen {

enum class Network { Star, Chain, Lines };

void WriteNetworkDrawing(Writer& w, std::uint64_t seed, long long n, Network shape);

}  // namespace gen
