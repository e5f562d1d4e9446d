// A plain container window: fills itself with one colour, may draw a thin
// raised edge and a centred caption (the title bars of the result pages),
// and passes its children's notifications on to the top-level window, so
// that one window procedure handles every control however deeply it sits.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "Control.h"
#include "Handles.h"
#include "OwnWindow.h"

namespace ui {

class Panel : public Control, public OwnWindow<Panel> {
 public:
  static constexpr wchar_t kClassName[] = L"q734Panel";

  struct Style {
    COLORREF background = RGB(240, 240, 240);
    bool raisedEdge = false;      // a one-pixel raised frame inside the bounds
    bool captionCentred = false;  // draws the window text in the middle
  };

  Panel() = default;

  void Create(HWND parent, const Bounds& bounds, const Style& style, HFONT font,
              std::u16string_view caption = {});

  // Gives one child of this panel a background of its own (labels and
  // read-only edit boxes ask their parent for it), and a text colour of its
  // own where text is given; otherwise the system's window text colour.
  void SetChildBackground(const Control& child, COLORREF colour, COLORREF text = CLR_INVALID);

 private:
  friend class OwnWindow<Panel>;

  struct ChildBackground {
    HWND child;
    COLORREF colour;
    COLORREF text;
    UniqueBrush brush;
  };

  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void Paint();
  LRESULT ColourChild(HDC dc, HWND child);

  Style style_;
  UniqueBrush background_;
  std::vector<ChildBackground> childBackgrounds_;
};

}  // namespace ui
