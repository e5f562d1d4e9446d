#include "Control.h"

#include <stdexcept>

#include "Text.h"

namespace ui {

int Control::Id() const noexcept { return hwnd_ ? GetDlgCtrlID(hwnd_) : 0; }

std::u16string Control::Text() const {
  if (!hwnd_) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  const int n = GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return FromWide(text);
}

void Control::SetText(std::u16string_view text) {
  if (hwnd_) SetWindowTextW(hwnd_, Wide(text).c_str());
}

bool Control::Enabled() const noexcept { return hwnd_ && IsWindowEnabled(hwnd_); }

void Control::SetEnabled(bool enabled) noexcept {
  if (hwnd_) EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

void Control::SetVisible(bool visible) noexcept {
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

void Control::SetBounds(const Bounds& b) noexcept {
  if (hwnd_)
    SetWindowPos(hwnd_, nullptr, b.x, b.y, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::Rescale(HFONT font, Dpi dpi) {
  font_ = font;
  dpi_ = dpi;
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Control::Focus() noexcept {
  if (hwnd_) SetFocus(hwnd_);
}

void Control::RepaintNow() noexcept {
  if (!hwnd_) return;
  InvalidateRect(hwnd_, nullptr, TRUE);
  UpdateWindow(hwnd_);
}

void Control::CreateWindowOf(HWND parent, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                             int id, const Bounds& b, std::u16string_view text, HFONT font,
                             void* creationParam) {
  const std::wstring caption = Wide(text);
  hwnd_ = CreateWindowExW(
      exStyle, windowClass, caption.c_str(), style | WS_CHILD, b.x, b.y, b.width, b.height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), creationParam);
  if (!hwnd_) throw std::runtime_error("a control could not be created");
  font_ = font;
  if (font) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

namespace {

// The icon of the resource in the size the system uses for it. Shared: the
// system keeps it as long as the module is loaded, nobody destroys it. A
// missing resource gives none, and the class falls back to the default.
HICON LoadIconOfSize(HINSTANCE instance, int iconId, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                       GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace

WindowClass::WindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure,
                         HBRUSH background, int iconId)
    : instance_(instance), name_(name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  if (iconId != 0) {
    wc.hIcon = LoadIconOfSize(instance, iconId, SM_CXICON, SM_CYICON);
    wc.hIconSm = LoadIconOfSize(instance, iconId, SM_CXSMICON, SM_CYSMICON);
  }
  if (!RegisterClassExW(&wc)) throw std::runtime_error("a window class could not be registered");
}

WindowClass::~WindowClass() { UnregisterClassW(name_, instance_); }

}  // namespace ui
