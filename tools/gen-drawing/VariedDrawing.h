// The varied mix of q734-gen-drawing: a drawing whose lines vary the way a
// real selection's do. Attribute lines stand between most entities; numbers
// come short ("150"), long (up to 17 significant digits) and in the
// exponent form with three exponent digits ("1.5e-005") that near-zero
// values take; texts, block and font names are Japanese; curves are long
// polylines; and the layer-state block with the names of every layer group
// and layer closes the file. The same seed and N give the same bytes.
#pragma once

#include <cstdint>

#include "GenCommon.h"

namespace gen {

// Writes the header, N entities (a polyline counts its segments) and the
// layer-state block.
void WriteVariedDrawing(Writer& w, std::uint64_t seed, long long n);

}  // namespace gen
