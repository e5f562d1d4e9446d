// The tree's search against testing every rectangle, on rectangles that
// crowd at one place, lie in rows, are points or are no numbers.
#include "BoundsTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace tally {
namespace {

// Each of 200 rounds builds one tree and searches it 20 times, comparing the indices it reports
// with those from a plain loop over the same items; the fixed seed makes a failing round
// repeatable.
TEST(BoundsTree, FindsExactlyTheRectanglesThatMeetTheSearch) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> u(-100, 100), size(0, 30);
  for (int round = 0; round < 200; ++round) {
    std::vector<Bounds> items;
    // May be 0, so an empty tree is searched too.
    const int n = static_cast<int>(rng() % 400);
    for (int i = 0; i < n; ++i) {
      const double x = u(rng), y = u(rng);
      switch (rng() % 5) {
        case 0:
          items.push_back({x, y, x, y});
          break;
        case 1:
          items.push_back({0, 0, 0, 0});
          break;
        case 2:
          items.push_back({x, 5, x + size(rng), 5});
          break;
        case 3:
          items.push_back({std::nan(""), y, x, y});
          break;
        default:
          items.push_back({x, y, x + size(rng), y + size(rng)});
      }
    }
    const BoundsTree tree(items);
    for (int q = 0; q < 20; ++q) {
      const double x = u(rng), y = u(rng);
      // Every fourth search is the origin as a point, which must return all the identical case 1
      // rectangles.
      const Bounds where =
          q % 4 == 0 ? Bounds{0, 0, 0, 0} : Bounds{x, y, x + size(rng), y + size(rng)};
      std::vector<std::size_t> found;
      tree.Search(where, [&](std::size_t i) { found.push_back(i); });
      // Visiting order is free, but an index reported twice still fails.
      std::sort(found.begin(), found.end());
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < items.size(); ++i) {
        const Bounds& b = items[i];
        // Touching edges count as meeting; a NaN x0 makes the first comparison false, so such an
        // item is never expected.
        if (b.x0 <= where.x1 && where.x0 <= b.x1 && b.y0 <= where.y1 && where.y0 <= b.y1) {
          expected.push_back(i);
        }
      }
      ASSERT_EQ(found, expected) << "round " << round << " search " << q;
    }
  }
}

}  // namespace
}  // namespace tally
