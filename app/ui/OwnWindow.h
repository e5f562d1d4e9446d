// The base of every window class of our own (the main window, panels,
// grids, the status line): the object that creates a window is attached to
// it through the creation parameter at WM_NCCREATE, so that it answers
// every message from then on, and is detached at WM_NCDESTROY or when the
// object goes first, whichever comes first.
//
// Derived names its class in kClassName, and answers
//   void Attached(HWND)                          at WM_NCCREATE, first of all
//   LRESULT HandleMessage(UINT, WPARAM, LPARAM)  every message from then on
// and makes OwnWindow<Derived> its friend when these are private.
#pragma once

#include <windows.h>

#include <memory>

#include "Control.h"

namespace ui {

template <class Derived>
class OwnWindow {
 public:
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;

  // The window class of Derived, registered for the life of the result.
  static std::unique_ptr<WindowClass> Register(HINSTANCE instance, HBRUSH background = nullptr,
                                               int iconId = 0) {
    return std::make_unique<WindowClass>(instance, Derived::kClassName, &WindowProc, background,
                                         iconId);
  }

 protected:
  OwnWindow() = default;
  // The window may outlive this object by a moment while its parent is torn
  // down; from then on it must not reach back into freed memory.
  ~OwnWindow() { Detach(); }

  // What CreateWindowEx takes as its last argument to attach the new window.
  void* CreationParam() noexcept { return static_cast<Derived*>(this); }

  // No message reaches this object any more.
  void Detach() noexcept {
    if (attached_ && IsWindow(attached_)) SetWindowLongPtrW(attached_, GWLP_USERDATA, 0);
    attached_ = nullptr;
  }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    Derived* self = nullptr;
    if (msg == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      if (self) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        static_cast<OwnWindow*>(self)->attached_ = hwnd;
        self->Attached(hwnd);
      }
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
      // The last message: the object hears it, and nothing after it.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      static_cast<OwnWindow*>(self)->attached_ = nullptr;
    }
    // No exception may cross back into the system's code: a handler that
    // fails leaves the message to the default handling.
    try {
      return self->HandleMessage(msg, wParam, lParam);
    } catch (...) {
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
  }

  HWND attached_ = nullptr;
};

}  // namespace ui
