// The one rule by which the window grows with the display scale. Every
// position, size, margin and font height of the window is written for 96
// dots per inch (100 %); a Dpi turns such a value into the pixels of the
// monitor the window is on, rounding half away from zero as MulDiv does.
// At 96 every value stays as written.
#pragma once

#include <windows.h>

#include "Bounds.h"
#include "Handles.h"

namespace ui {

class Dpi {
 public:
  static constexpr int kDesign = 96;

  constexpr Dpi() noexcept = default;
  // A value that is no DPI (zero or less) stands for the design DPI.
  constexpr explicit Dpi(int dotsPerInch) noexcept
      : value_(dotsPerInch > 0 ? dotsPerInch : kDesign) {}

  // The DPI of the monitor the window is on where Windows tells it per
  // window (Windows 10 1607 and later), else the DPI of the screen.
  static Dpi OfWindow(HWND window) noexcept;

  constexpr int Value() const noexcept { return value_; }

  // A length written for 96 DPI, in pixels at this DPI.
  int Scale(int designPixels) const noexcept { return ScaleFrom(designPixels, Dpi()); }
  // A length in pixels at another DPI, in pixels at this one.
  int ScaleFrom(int pixels, Dpi from) const noexcept { return MulDiv(pixels, value_, from.value_); }
  // Bounds written for 96 DPI. The edges are scaled, not the sizes, so
  // that controls which meet at 96 DPI still meet, whatever the rounding.
  Bounds Scale(const Bounds& design) const noexcept;

  // A font by face name and character height written for 96 DPI.
  UniqueFont Font(const wchar_t* face, int designCharacterHeight) const;

  // The size of the window that has this client area at this DPI, its
  // caption and frame included.
  SIZE WindowSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle) const noexcept;

  friend constexpr bool operator==(Dpi, Dpi) = default;

 private:
  int value_ = kDesign;
};

}  // namespace ui
