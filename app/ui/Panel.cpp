#include "Panel.h"

#include <string>

#include "OwnWindow.h"

namespace ui {

namespace {

constexpr wchar_t kPanelClass[] = L"q734Panel";

}  // namespace

Panel::~Panel() {
  // The window may outlive this object by a moment while its parent is torn
  // down; from then on it must not reach back into freed memory.
  if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
}

std::unique_ptr<WindowClass> Panel::RegisterClass(HINSTANCE instance) {
  return std::make_unique<WindowClass>(instance, kPanelClass, &Panel::WindowProc, nullptr);
}

void Panel::Create(HWND parent, const Bounds& bounds, const Style& style, HFONT font,
                   std::u16string_view caption) {
  style_ = style;
  font_ = font;
  background_.reset(CreateSolidBrush(style.background));
  // No WS_CLIPCHILDREN: a group box paints only its frame and lets the
  // panel's background show through inside it.
  CreateWindowOf(parent, kPanelClass, WS_VISIBLE, WS_EX_CONTROLPARENT, 0, bounds, caption, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Panel::SetChildBackground(const Control& child, COLORREF colour) {
  childBackgrounds_.push_back({child.Handle(), colour, UniqueBrush(CreateSolidBrush(colour))});
}

RECT Panel::InnerRect() const noexcept {
  RECT r{0, 0, 0, 0};
  if (hwnd_) GetClientRect(hwnd_, &r);
  if (style_.raisedEdge) InflateRect(&r, -1, -1);
  return r;
}

LRESULT CALLBACK Panel::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  Panel* const self = OwnerOf<Panel>(hwnd, msg);
  // Notifications go up even before the panel knows its wrapper, so that no
  // control message is ever lost.
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CONTEXTMENU:  // wParam still names the window clicked
      if (HWND root = GetAncestor(hwnd, GA_ROOT); root && root != hwnd) {
        return SendMessageW(root, msg, wParam, lParam);
      }
      break;
    default:
      break;
  }
  return AnswerOrDefault(hwnd, msg, wParam, lParam, self != nullptr,
                         [&] { return self->HandleMessage(msg, wParam, lParam); });
}

LRESULT Panel::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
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
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(cb.brush.get());
    }
  }
  SetBkColor(dc, style_.background);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(child) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  return reinterpret_cast<LRESULT>(background_.get());
}

void Panel::Paint() {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd_, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd_, &r);
  if (style_.raisedEdge) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  if (style_.captionCentred) {
    const std::u16string caption = Text();
    const HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(caption.c_str()), -1, &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (old) SelectObject(dc, old);
  }
  EndPaint(hwnd_, &ps);
}

}  // namespace ui
