// The tiled mix of q734-gen-drawing: a real JWC_TEMP.TXT (the piping sample,
// say) repeated side by side, shifted on a grid, until it holds about N
// entities, so that a benchmark sees a drawing shaped like a real plan.
// The header and the layer-state block at the end come once, as Jw_cad
// writes them; the range line ("hn") covers the whole tiling. In each tile
// the lines, circles and arcs, texts and points are shifted; every other
// line (attributes, solids, texts' own bytes, line ends) is copied byte
// for byte.
#pragma once

#include <cstdio>
#include <string>

namespace gen {

// Writes the tiling of the drawing in source (its bytes) to out; false with
// why in error when source has no entities to tile.
bool WriteTiledDrawing(std::FILE* out, const std::string& source, long long n, std::string& error);

}  // namespace gen
