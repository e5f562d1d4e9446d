#include "StatusLine.h"

#include <algorithm>

#include "Text.h"

namespace ui {

namespace {

// How a static text control with SS_CENTER and SS_NOPREFIX lays out its
// text, so that the line reads as it did when it was one.
constexpr UINT kTextFormat = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX;

}  // namespace

void StatusLine::Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text,
                        HFONT font) {
  // The system keeps the creation text without a WM_SETTEXT: the line
  // takes its own copy here.
  text_ = Wide(text);
  CreateWindowOf(parent, kClassName, WS_VISIBLE, 0, id, bounds, text, font, CreationParam());
}

void StatusLine::ShowText() noexcept {
  if (!hwnd_) return;
  // The system's own copy, the one GetWindowText reads from another
  // process. Straight to the default handling: the text is not new to this
  // window, and anyone watching its messages must not see it twice.
  DefWindowProcW(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text_.c_str()));
  Control::RepaintNow();
}

LRESULT StatusLine::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETTEXT:
      // Neither the system nor the screen hears of it until the next repaint.
      text_ = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      return TRUE;
    case WM_GETTEXT:
      return CopyText(wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(text_.size());
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND:
      // The paint fills the whole line itself: erasing first would only
      // show the bare background for a moment.
      return 1;
    case WM_PAINT: {
      const PaintDc paint(hwnd_);
      if (paint) Paint(paint.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ENABLE:
      // A disabled line is drawn in grey.
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_NCHITTEST:
      // The mouse passes through to the panel below, as with any static text.
      return HTTRANSPARENT;
    default:
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
}

LRESULT StatusLine::CopyText(WPARAM size, LPARAM buffer) const noexcept {
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  if (!out || size == 0) return 0;
  const std::size_t n = std::min<std::size_t>(text_.size(), static_cast<std::size_t>(size) - 1);
  std::copy_n(text_.data(), n, out);
  out[n] = L'\0';
  return static_cast<LRESULT>(n);
}

void StatusLine::Paint(HDC dc) const {
  RECT r;
  GetClientRect(hwnd_, &r);
  // The parent chooses the colours, as it does for its static texts; one
  // that leaves the choice open gets the system's.
  const HWND parent = GetParent(hwnd_);
  const HWND asked = parent ? parent : hwnd_;
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      asked, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)));
  if (!brush) {
    brush = reinterpret_cast<HBRUSH>(DefWindowProcW(
        asked, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)));
  }
  FillRect(dc, &r, brush);
  if (!IsWindowEnabled(hwnd_)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const SelectedObject font(dc, font_);
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r, kTextFormat);
}

}  // namespace ui
