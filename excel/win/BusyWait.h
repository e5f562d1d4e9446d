// Excel answers automation calls only when it is idle. While the user types
// in a cell or has a dialog open, it turns every incoming call away as busy
// (SERVERCALL_RETRYLATER), and the caller sees RPC_E_CALL_REJECTED. Such a
// call is made again here, with the window kept painted in between, until
// Excel takes it or the limit is up; only then does it fail as any other.
//
// The retry sits around each call rather than in a COM message filter
// (IMessageFilter::RetryRejectedCall): Wine's COM runs a call that the
// server's filter asked to retry later all the same and never asks the
// client's filter, and a call refused outright reaches the caller as
// RPC_E_CALL_REJECTED. Retrying where the calls are made works alike under
// Wine and on Windows, where without a filter of ours COM hands us
// RPC_E_CALL_REJECTED at once.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

namespace excel {

// How long one call is tried again, in all, while Excel turns it away.
inline constexpr std::chrono::milliseconds kBusyLimit{30000};

// Shown in the status line while a call waits for a busy Excel.
inline constexpr std::u16string_view kBusyStatus = u"EXCELが応答しません。待っています";

// The status line, as the wait borrows it.
class StatusDisplay {
 public:
  virtual ~StatusDisplay() = default;
  virtual std::u16string StatusText() = 0;
  // Sets the status line and paints it at once.
  virtual void SetStatus(std::u16string_view text) = 0;
};

class BusyWait {
 public:
  // No waiting: a call Excel turns away fails at once.
  BusyWait() noexcept = default;
  // Waits up to limit for each call, showing kBusyStatus meanwhile and the
  // status line's own text again afterwards.
  BusyWait(std::chrono::milliseconds limit, StatusDisplay& status) noexcept
      : limit_(limit), status_(&status) {}

  // Makes the call (a function giving an HRESULT), and makes it again
  // while Excel turns it away as busy. Gives the last call's result.
  template <class F>
  HRESULT Run(F&& call) const {
    HRESULT hr = call();
    if (!TurnedAway(hr) || status_ == nullptr || limit_.count() <= 0) return hr;
    Spell spell(limit_, *status_);
    while (TurnedAway(hr) && spell.PauseBeforeRetry()) hr = call();
    return hr;
  }

  // What a call that a busy server turned away gives.
  static bool TurnedAway(HRESULT hr) noexcept {
    return hr == RPC_E_CALL_REJECTED || hr == RPC_E_SERVERCALL_RETRYLATER;
  }

 private:
  // One stretch of waiting for one call: the status line says so for as
  // long as it lasts.
  class Spell {
   public:
    Spell(std::chrono::milliseconds limit, StatusDisplay& status);
    ~Spell();
    Spell(const Spell&) = delete;
    Spell& operator=(const Spell&) = delete;
    // Waits before the next try, painting the window meanwhile; false once
    // the limit is up.
    bool PauseBeforeRetry();

   private:
    std::chrono::steady_clock::time_point end_;
    StatusDisplay& status_;
    std::u16string before_;
  };

  std::chrono::milliseconds limit_{0};
  StatusDisplay* status_ = nullptr;
};

}  // namespace excel
