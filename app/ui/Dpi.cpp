#include "Dpi.h"

#include "Font.h"

namespace ui {

namespace {

// Functions that only newer Windows has: the program still starts on
// Windows 7, where they are missing and the screen's DPI is the only one.
template <class Function>
Function NewerUser32Function(const char* name) noexcept {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

}  // namespace

Dpi Dpi::OfWindow(HWND window) noexcept {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  if (const auto perWindow = NewerUser32Function<GetDpiForWindowFunction>("GetDpiForWindow")) {
    if (const UINT dpi = perWindow(window); dpi > 0) return Dpi(static_cast<int>(dpi));
  }
  const WindowDc screen(nullptr);
  return Dpi(screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : kDesign);
}

Bounds Dpi::Scale(const Bounds& design) const noexcept {
  const int left = Scale(design.x);
  const int top = Scale(design.y);
  return {left, top, Scale(design.x + design.width) - left, Scale(design.y + design.height) - top};
}

UniqueFont Dpi::Font(const wchar_t* face, int designCharacterHeight) const {
  return CreateUiFont(face, Scale(designCharacterHeight));
}

SIZE Dpi::WindowSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle) const noexcept {
  RECT r{0, 0, clientWidth, clientHeight};
  using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto adjustForDpi = NewerUser32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  // Without the newer call the frame has the system's size, which is the
  // only DPI such a Windows knows.
  if (!adjustForDpi || !adjustForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(value_))) {
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace ui
