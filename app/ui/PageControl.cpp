#include "PageControl.h"

#include <commctrl.h>

#include <string>

#include "Text.h"

namespace ui {

void PageControl::Create(HWND parent, int id, const Bounds& bounds, HFONT font) {
  // Tabs that do not fit go into more rows, as on a property sheet with
  // many pages, so that every page is one click away and none hides behind
  // scroll arrows; the pages take the room the rows leave.
  CreateWindowOf(parent, WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE,
                 0, id, bounds, {}, font);
}

void PageControl::AddTab(std::u16string_view caption) {
  std::wstring text = Wide(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(TabCount()),
               reinterpret_cast<LPARAM>(&item));
}

int PageControl::TabCount() const noexcept {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

int PageControl::ActivePageIndex() const noexcept {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)) : -1;
}

void PageControl::SelectTab(int index) noexcept {
  if (hwnd_) SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

Bounds PageControl::PageBounds() const noexcept {
  RECT r{0, 0, 0, 0};
  if (!hwnd_) return {};
  GetClientRect(hwnd_, &r);
  SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  MapWindowPoints(hwnd_, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace ui
