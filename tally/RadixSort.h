// Sorting by an unsigned key in linear time: a large drawing has hundreds
// of thousands of lines to order by direction, and a comparison sort of
// that many would cost more than the whole tally.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace tally {

namespace radix_detail {

// Sorts the m elements at a by the key bits below 2^bits (a bucket of the
// first pass, small enough to stay in the cache meanwhile): by insertion
// when they are very few; by comparison when they are fewer than the
// counting passes would cost; otherwise eight bits at a time from the
// lowest through scratch, a byte that is the same in every key costing no
// pass.
template <class T, class Key>
void SortBucket(T* a, std::size_t m, int bits, std::vector<T>& scratch, Key key) {
  const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  const auto less = [&](const T& x, const T& y) { return (key(x) & mask) < (key(y) & mask); };
  if (m <= 16) {
    for (std::size_t i = 1; i < m; ++i) {
      const T e = a[i];
      std::size_t j = i;
      for (; j > 0 && less(e, a[j - 1]); --j) a[j] = a[j - 1];
      a[j] = e;
    }
    return;
  }
  // A counting pass costs about m + 512 steps, a comparison sort about
  // m log2(m) comparisons.
  const std::size_t passes = static_cast<std::size_t>(bits + 7) / 8;
  std::size_t log2m = 0;
  while ((std::size_t{1} << log2m) < m) ++log2m;
  if (m * log2m < passes * (m + 512)) {
    std::sort(a, a + m, less);
    return;
  }
  scratch.resize(std::max(scratch.size(), m));
  T* from = a;
  T* to = scratch.data();
  for (int shift = 0; shift < bits; shift += 8) {
    std::array<std::uint32_t, 256> count{};
    for (std::size_t i = 0; i < m; ++i) ++count[(key(from[i]) >> shift) & 0xFF];
    if (count[(key(from[0]) >> shift) & 0xFF] == m) continue;
    std::uint32_t start = 0;
    for (std::uint32_t& c : count) start += std::exchange(c, start);
    for (std::size_t i = 0; i < m; ++i) to[count[(key(from[i]) >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != a) std::copy(from, from + m, a);
}

}  // namespace radix_detail

// How many keys fall into each of the 2048 buckets of the first pass, by
// the top eleven bits of a key below 2^KeyBits; gathered while the keys are
// made, it spares the sort a pass of its own over them.
template <int KeyBits>
class TopCounts {
 public:
  static_assert(KeyBits > 11 && KeyBits <= 64);
  static constexpr int kRestBits = KeyBits - 11;
  static constexpr std::size_t kBuckets = 2048;

  void Count(std::uint64_t key) { ++counts_[static_cast<std::size_t>(key >> kRestBits)]; }
  std::uint32_t operator[](std::size_t bucket) const { return counts_[bucket]; }

 private:
  std::array<std::uint32_t, kBuckets> counts_{};
};

// Sorts into out, ascending by key(element), the elements that each(place)
// hands to place one by one and whose keys top has counted: each goes
// straight to its bucket of the top bits, then every bucket is sorted by
// the rest.
template <int KeyBits, class T, class Alloc, class Key, class Each>
void RadixSortCounted(const TopCounts<KeyBits>& top, Each each, std::vector<T, Alloc>& out,
                      Key key) {
  constexpr int kRestBits = TopCounts<KeyBits>::kRestBits;
  constexpr std::size_t kBuckets = TopCounts<KeyBits>::kBuckets;
  std::vector<std::uint32_t> start(kBuckets + 1, 0);
  for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] = start[b] + top[b];
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  out.resize(start[kBuckets]);
  each([&](const T& e) { out[next[static_cast<std::size_t>(key(e) >> kRestBits)]++] = e; });
  std::vector<T> scratch;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    const std::size_t m = start[b + 1] - start[b];
    if (m >= 2) radix_detail::SortBucket(out.data() + start[b], m, kRestBits, scratch, key);
  }
}

// Sorts v ascending by key(element), a value below 2^KeyBits.
template <int KeyBits, class T, class Alloc, class Key>
void RadixSort(std::vector<T, Alloc>& v, Key key) {
  if (v.size() < 2) return;
  TopCounts<KeyBits> top;
  for (const T& e : v) top.Count(key(e));
  std::vector<T, Alloc> sorted;
  RadixSortCounted(
      top,
      [&](auto place) {
        for (const T& e : v) place(e);
      },
      sorted, key);
  v.swap(sorted);
}

}  // namespace tally
