// Places in the drawing that a page's counts come from, so that the table
// written into the drawing can mark each of them and the user can see what
// was counted where.
#pragma once

#include <vector>

namespace tally {

// One place, in the coordinates of JWC_TEMP.TXT (paper mm when the file
// has "bz"), with what was counted there: an index into the page's own
// list of mark names (Page::markNames in PageModel.h).
struct PlaceMark {
  double x = 0;
  double y = 0;
  int kind = 0;
  // Without "bz" the coordinates are real size in the scale of a layer
  // group: this one's, or with -1 the write layer group's.
  int group = -1;
};

// In the order the tally found them.
using PlaceMarks = std::vector<PlaceMark>;

}  // namespace tally
