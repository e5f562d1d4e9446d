// Lets a forced repaint through at most once per interval. The tally sets
// the status line every hundred entities, far more often than anyone can
// read it, and under Wine forcing the line onto the screen costs more than
// tallying the hundred entities between two reports.
#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace q734 {

class RepaintThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  // The first interval starts now, as if a repaint had just been made.
  explicit RepaintThrottle(Clock::duration interval,
                           std::function<Clock::time_point()> now = &Clock::now)
      : interval_(interval), now_(std::move(now)), last_(now_()) {}

  // True when a whole interval has passed since the last true (or since
  // the start); the caller then repaints.
  bool Due() {
    const Clock::time_point t = now_();
    if (t - last_ < interval_) return false;
    last_ = t;
    return true;
  }

 private:
  Clock::duration interval_;
  std::function<Clock::time_point()> now_;
  Clock::time_point last_;
};

}  // namespace q734
