// A row of tabs over a stack of pages. The pages are panels of their own,
// laid over the tab control's display area; only the active one is shown.
#pragma once

#include <windows.h>

#include <string_view>

#include "Control.h"

namespace ui {

class PageControl : public Control {
 public:
  void Create(HWND parent, int id, const Bounds& bounds, HFONT font);

  // Adds a tab; an ampersand in the caption marks the access key.
  void AddTab(std::u16string_view caption);
  int TabCount() const noexcept;

  // -1 when no tab is selected.
  int ActivePageIndex() const noexcept;
  // Selects the tab (the caller shows the matching page).
  void SelectTab(int index) noexcept;

  // Where the pages go, in the parent's coordinates.
  Bounds PageBounds() const noexcept;
};

}  // namespace ui
