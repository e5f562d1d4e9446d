#include "BusyWait.h"

#include <algorithm>

namespace excel {

namespace {

// Between two tries of a call. Short, so that the export goes on soon after
// Excel is free again; a refused call costs Excel next to nothing.
constexpr std::chrono::milliseconds kRetryPause{100};

// Waits for the given time, painting this thread's windows whenever they
// need it and answering messages other programs send them. Clicks and keys
// stay queued: nothing else of ours may run in the middle of a call.
void PaintFor(std::chrono::milliseconds pause) {
  const auto end = std::chrono::steady_clock::now() + pause;
  for (;;) {
    MSG msg;
    const bool painted = PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT) != FALSE;
    if (painted) DispatchMessageW(&msg);
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    if (!painted) {
      MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()),
                                  QS_PAINT | QS_SENDMESSAGE, 0);
    }
  }
}

}  // namespace

BusyWait::Spell::Spell(std::chrono::milliseconds limit, StatusDisplay& status)
    : end_(std::chrono::steady_clock::now() + limit),
      status_(status),
      before_(status.StatusText()) {
  status_.SetStatus(kBusyStatus);
}

BusyWait::Spell::~Spell() {
  try {
    status_.SetStatus(before_);
  } catch (...) {
    // Out of memory while restoring a text: the call's own outcome matters more.
  }
}

bool BusyWait::Spell::PauseBeforeRetry() {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  PaintFor(std::min(left, kRetryPause));
  return true;
}

}  // namespace excel
