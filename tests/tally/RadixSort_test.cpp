// The linear-time sorts against the standard library's.
#include "RadixSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace tally {
namespace {

TEST(RadixSort, OrdersAsTheStandardSortDoes) {
  std::mt19937_64 rnd(734);
  // Uniform keys, keys crowded into few values, and keys whose top bits
  // are all alike (every value in one bucket of the first pass).
  const std::vector<std::uint64_t (*)(std::mt19937_64&)> makers = {
      [](std::mt19937_64& r) -> std::uint64_t { return r(); },
      [](std::mt19937_64& r) -> std::uint64_t { return r() % 5 * 0x1000000000ULL; },
      [](std::mt19937_64& r) -> std::uint64_t {
        return 0x0123000000000000ULL | (r() & 0xFFFFFFFFFFFFULL);
      },
  };
  for (const auto make : makers) {
    for (const std::size_t n : {0, 1, 2, 17, 1000, 60000}) {
      struct Item {
        std::uint64_t key;
        std::uint32_t tag;
      };
      std::vector<Item> v;
      for (std::size_t i = 0; i < n; ++i) v.push_back({make(rnd), static_cast<std::uint32_t>(i)});
      std::vector<Item> expected = v;
      std::stable_sort(expected.begin(), expected.end(),
                       [](const Item& a, const Item& b) { return a.key < b.key; });
      RadixSort<64>(v, [](const Item& e) { return e.key; });
      ASSERT_EQ(v.size(), expected.size());
      for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(v[i].key, expected[i].key) << i;
      // Nothing lost or made up.
      std::vector<std::uint32_t> tags;
      for (const Item& e : v) tags.push_back(e.tag);
      std::sort(tags.begin(), tags.end());
      for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(tags[i], i);
    }
  }
}

// ForEachCrowded hands over, in key order, at least every value with
// another key within kNear, whatever the room reserved beforehand.
TEST(BucketedKeys, HandsOverEveryValueWithANeighbourInOrder) {
  std::mt19937_64 rnd(7);
  std::vector<std::uint64_t> values;
  for (std::uint32_t i = 0; i < 200000; ++i) {
    // Keys spread over all buckets, a third of them in pairs close together.
    std::uint32_t key = static_cast<std::uint32_t>(rnd());
    if (i % 6 == 0 && !values.empty()) {
      key = static_cast<std::uint32_t>(values.back() >> 32) + static_cast<std::uint32_t>(rnd() % 4);
    }
    values.push_back(std::uint64_t{key} << 32 | i);
  }
  BucketedKeys keys;
  keys.Reserve(10);  // far too little: the pool must grow
  for (const std::uint64_t v : values) keys.Add(v);
  std::vector<std::uint64_t> handed;
  keys.ForEachCrowded([&](std::uint64_t v) { handed.push_back(v); });

  ASSERT_TRUE(std::is_sorted(handed.begin(), handed.end(), [](std::uint64_t a, std::uint64_t b) {
    return (a >> 32) < (b >> 32);
  }));
  std::vector<std::uint64_t> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  std::sort(handed.begin(), handed.end());
  ASSERT_TRUE(std::includes(sorted.begin(), sorted.end(), handed.begin(), handed.end()));
  // Every value with a neighbour within kNear is among them.
  const auto key = [](std::uint64_t v) { return v >> 32; };
  std::size_t near = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const bool before = i > 0 && key(sorted[i]) - key(sorted[i - 1]) < BucketedKeys::kNear;
    const bool after =
        i + 1 < sorted.size() && key(sorted[i + 1]) - key(sorted[i]) < BucketedKeys::kNear;
    if (!before && !after) continue;
    ++near;
    ASSERT_TRUE(std::binary_search(handed.begin(), handed.end(), sorted[i])) << i;
  }
  EXPECT_GT(near, values.size() / 4);
  // And most of the others are not: the filter does filter.
  EXPECT_LT(handed.size(), values.size() / 2);
}

}  // namespace
}  // namespace tally
