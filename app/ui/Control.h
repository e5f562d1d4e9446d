// The base of every control wrapper: a child window that its parent owns.
// Windows destroys child windows together with their parent, so a wrapper
// only refers to its window and never destroys it itself.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "Bounds.h"
#include "Dpi.h"
#include "Handles.h"

namespace ui {

class Control {
 public:
  Control() = default;
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // For messages that no wrapper covers. Null until the control is created.
  HWND Handle() const noexcept { return hwnd_; }
  int Id() const noexcept;

  std::u16string Text() const;
  void SetText(std::u16string_view text);

  bool Enabled() const noexcept;
  void SetEnabled(bool enabled) noexcept;
  void SetVisible(bool visible) noexcept;
  void SetBounds(const Bounds& bounds) noexcept;
  // Puts the control where the layout says. Most controls take the bounds
  // as they are; some size themselves to their text from that corner.
  virtual void Place(const Bounds& bounds) { SetBounds(bounds); }
  void Focus() noexcept;

  // The font the control draws with and the DPI the window is laid out
  // for, both new when the display scale changes. The font stays owned by
  // the top-level window; the caller places the control again afterwards.
  virtual void Rescale(HFONT font, Dpi dpi);

  // Paints the control now, without waiting for the message loop: the tally
  // keeps the loop busy and still has to show its progress.
  void RepaintNow() noexcept;

 protected:
  // Creates the window; throws std::runtime_error when Windows refuses.
  // creationParam goes to WM_NCCREATE (a window of our own class attaches
  // its object there).
  void CreateWindowOf(HWND parent, const wchar_t* windowClass, DWORD style, DWORD exStyle, int id,
                      const Bounds& bounds, std::u16string_view text, HFONT font,
                      void* creationParam = nullptr);

  // A window of our own class knows its handle from WM_NCCREATE on.
  void Attached(HWND hwnd) noexcept { hwnd_ = hwnd; }

  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;  // shared, owned by the top-level window
  Dpi dpi_;
};

// Registers a window class for the lifetime of the object. A non-zero
// iconId names the icon resource of the instance that the windows of the
// class show in their caption and on the task bar.
class WindowClass {
 public:
  WindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HBRUSH background,
              int iconId = 0);
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

 private:
  HINSTANCE instance_;
  const wchar_t* name_;
};

}  // namespace ui
