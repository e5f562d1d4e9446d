// A timer of the message loop: WM_TIMER with the given id arrives at the
// owner window once per interval until the timer is stopped.
#pragma once

#include <windows.h>

namespace ui {

class Timer {
 public:
  Timer() = default;
  ~Timer() { Stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void Attach(HWND owner, UINT_PTR id) noexcept {
    owner_ = owner;
    id_ = id;
  }
  UINT_PTR Id() const noexcept { return id_; }

  void Start(UINT intervalMs) noexcept {
    running_ = owner_ && SetTimer(owner_, id_, intervalMs, nullptr) != 0;
  }
  void Stop() noexcept {
    if (running_ && IsWindow(owner_)) KillTimer(owner_, id_);
    running_ = false;
  }

 private:
  HWND owner_ = nullptr;
  UINT_PTR id_ = 0;
  bool running_ = false;
};

}  // namespace ui
