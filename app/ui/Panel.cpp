#include "Panel.h"

#include <string>

namespace ui {

void Panel::Create(HWND parent, const Bounds& bounds, const Style& style, HFONT font,
                   std::u16string_view caption) {
  style_ = style;
  background_.reset(CreateSolidBrush(style.background));
  // No WS_CLIPCHILDREN: a group box paints only its frame and lets the
  // panel's background show through inside it.
  CreateWindowOf(parent, kClassName, WS_VISIBLE, WS_EX_CONTROLPARENT, 0, bounds, caption, font,
                 CreationParam());
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Panel::SetChildBackground(const Control& child, COLORREF colour, COLORREF text) {
  childBackgrounds_.push_back(
      {child.Handle(), colour, text, UniqueBrush(CreateSolidBrush(colour))});
}

LRESULT Panel::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CONTEXTMENU:  // wParam still names the window clicked
      if (HWND root = GetAncestor(hwnd_, GA_ROOT); root && root != hwnd_) {
        return SendMessageW(root, msg, wParam, lParam);
      }
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, background_.get());
      return 1;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(hwnd_, msg, wParam, lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return result;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORDLG:
      return ColourChild(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default:
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
}

LRESULT Panel::ColourChild(HDC dc, HWND child) {
  for (const ChildBackground& cb : childBackgrounds_) {
    if (cb.child == child) {
      SetBkColor(dc, cb.colour);
      SetTextColor(dc, cb.text != CLR_INVALID ? cb.text : GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(cb.brush.get());
    }
  }
  SetBkColor(dc, style_.background);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(child) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  return reinterpret_cast<LRESULT>(background_.get());
}

void Panel::Paint() {
  const PaintDc paint(hwnd_);
  if (!paint) return;
  const HDC dc = paint.get();
  RECT r;
  GetClientRect(hwnd_, &r);
  if (style_.raisedEdge) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  if (style_.captionCentred) {
    const std::u16string caption = Text();
    const SelectedObject font(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(caption.c_str()), -1, &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

}  // namespace ui
