// The status line's repaint throttle, on a clock the test moves by hand.
#include "RepaintThrottle.h"

#include <gtest/gtest.h>

namespace q734 {
namespace {

using std::chrono::milliseconds;

TEST(RepaintThrottleTest, LetsARepaintThroughOncePerInterval) {
  RepaintThrottle::Clock::time_point now{};
  RepaintThrottle throttle(milliseconds(50), [&] { return now; });
  struct Tick {
    int ms;  // since the throttle was made, which counts as a repaint
    bool due;
  };
  const Tick ticks[] = {
      {0, false},   {49, false},  {50, true},  {51, false},
      {99, false},  {100, true},  // a whole interval after the last repaint, not after the start
      {400, true},                // a long pause gives one repaint, not several
      {401, false}, {449, false}, {450, true},
  };
  for (const Tick& t : ticks) {
    now = RepaintThrottle::Clock::time_point{} + milliseconds(t.ms);
    EXPECT_EQ(throttle.Due(), t.due) << t.ms;
  }
}

}  // namespace
}  // namespace q734
