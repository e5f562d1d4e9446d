// What keeps a table in the drawing bounded and finite, whatever the file
// held: a list that may run to any length is cut short, and a table whose
// numbers or places a drawing cannot hold is not written at all.
#pragma once

#include <string>

#include "LaidOutPage.h"
#include "TableLayout.h"

namespace drawing {

// The laid-out page as it goes into the drawing. The list of blocks by name
// (the breakdown's rows whose source is a block) keeps its first
// tally::kRowsListed names, then one row "ほか N 件": 10,000 names would
// draw a table some 60 m tall. The page itself, the copy and Excel keep
// every name.
layout::LaidOutPage BoundedForDrawing(layout::LaidOutPage page);

// Why the laid-out table cannot go into the drawing, or empty when it can:
// a number that is not finite ("INF", "NAN"), a position, length or
// marker that is not, or a place so far out that the coordinates, written
// with 15 significant digits, would no longer keep the rows and columns
// apart.
std::u16string WhyNotDrawable(const TableDrawing& table);

}  // namespace drawing
