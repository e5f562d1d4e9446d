// Windows of our own classes hand their messages to the object that made
// them, kept in the window's GWLP_USERDATA from creation on.
#pragma once

#include <windows.h>

namespace ui {

// The object behind the window, or null before it is attached and from
// WM_NCDESTROY on, when the window lets go of it.
template <class Owner>
Owner* OwnerOf(HWND hwnd, UINT msg) noexcept {
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  return owner;
}

// The owner's answer to a message, or the default one without an owner. No
// exception may cross back into the system's code.
template <class Handle>
LRESULT AnswerOrDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool owned,
                        Handle handle) noexcept {
  if (!owned) return DefWindowProcW(hwnd, msg, wParam, lParam);
  try {
    return handle();
  } catch (...) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace ui
