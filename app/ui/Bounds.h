// Place and size of a window in pixels, relative to its parent's client area.
#pragma once

namespace ui {

struct Bounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace ui
