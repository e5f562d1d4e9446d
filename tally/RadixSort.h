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

#include "ArrayAllocator.h"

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

// Sorts v by key(element), a value below 2^KeyBits, ascending: first by
// the top eleven bits of the key (one pass to count, one to place), then
// every bucket that makes by the rest of the key.
template <int KeyBits, class T, class Alloc, class Key>
void RadixSort(std::vector<T, Alloc>& v, Key key) {
  static_assert(KeyBits > 11 && KeyBits <= 64);
  constexpr int kTopBits = 11;
  constexpr int kRestBits = KeyBits - kTopBits;
  constexpr std::size_t kBuckets = std::size_t{1} << kTopBits;
  const std::size_t n = v.size();
  if (n < 2) return;
  std::vector<std::uint32_t> start(kBuckets + 1, 0);
  for (const T& e : v) ++start[(key(e) >> kRestBits) + 1];
  for (std::size_t b = 1; b <= kBuckets; ++b) start[b] += start[b - 1];
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  std::vector<T, Alloc> sorted(n);
  for (const T& e : v) sorted[next[key(e) >> kRestBits]++] = e;
  std::vector<T> scratch;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    const std::size_t m = start[b + 1] - start[b];
    if (m >= 2) radix_detail::SortBucket(sorted.data() + start[b], m, kRestBits, scratch, key);
  }
  v.swap(sorted);
}

// 64-bit values sorted by their upper half, taken one at a time: each goes
// at once into one of 2048 buckets by the top eleven bits of that half, in
// chunks of 64, so that sorting them at the end needs no pass to count and
// none to place, only the sort of each bucket, which fits the cache. The
// placing happens while the values are made, where its memory traffic
// overlaps the work that makes them.
class BucketedKeys {
 public:
  static constexpr int kRestBits = 21;  // of the 32-bit key, below the bucket's eleven
  static constexpr int kCellBits = 6;
  static constexpr std::uint32_t kNear = 1u << kCellBits;

  void Reserve(std::size_t values) { Grow(values / kChunk + kBuckets + 1); }

  void Add(std::uint64_t value) {
    const auto b = static_cast<std::size_t>(value >> (32 + kRestBits));
    std::uint32_t at = slot_[b];
    if (at % kChunk == 0) at = NewChunk(b);
    pool_[at] = value;
    slot_[b] = at + 1;
  }

  // Hands f, in order of their keys (the upper halves), the values whose
  // key lies within kNear of another's, or near the edge of a bucket, where
  // its neighbour may lie in the next; then empties this. A value left out
  // has no key within kNear of its own, so a search for keys that lie
  // closer than that together sees the same runs of them here. In a drawing most
  // lines have a direction of their own, and are left out after one count,
  // without a sort.
  template <class F>
  void ForEachCrowded(F f) {
    constexpr std::size_t kCells = std::size_t{1} << (kRestBits - kCellBits);
    const auto cellOf = [](std::uint64_t v) {
      return static_cast<std::size_t>(v >> (32 + kCellBits)) & (kCells - 1);
    };
    // Values per cell of kNear keys, counted up to 2, one spare cell each
    // side; zero between buckets. Small enough for the first-level cache.
    std::vector<std::uint8_t> count(kCells + 2, 0);
    std::vector<std::uint64_t> bucket, crowded, scratch;
    for (std::size_t b = 0; b < kBuckets; ++b) {
      // Every chunk of the bucket is full but its last, filled up to slot_.
      std::uint32_t left =
          chunks_[b] == 0 ? 0 : (chunks_[b] - 1) * kChunk + (slot_[b] - last_[b] * kChunk);
      if (left == 0) continue;
      bucket.resize(left);
      std::uint64_t* to = bucket.data();
      for (std::uint32_t c = first_[b]; left > 0; c = nextChunk_[c]) {
        const std::uint32_t n = left < kChunk ? left : kChunk;
        const std::uint64_t* chunk = pool_.data() + std::size_t{c} * kChunk;
        for (std::uint32_t i = 0; i < n; ++i) {
          const std::uint64_t v = chunk[i];
          *to++ = v;
          std::uint8_t& k = count[cellOf(v) + 1];
          k += k < 2;
        }
        left -= n;
      }
      crowded.clear();
      for (const std::uint64_t v : bucket) {
        const std::size_t c = cellOf(v) + 1;
        if (count[c - 1] + count[c] + count[c + 1] >= 2 || c == 1 || c == kCells) {
          crowded.push_back(v);
        }
      }
      for (const std::uint64_t v : bucket) count[cellOf(v) + 1] = 0;
      if (crowded.size() >= 2) {
        radix_detail::SortBucket(crowded.data(), crowded.size(), kRestBits, scratch,
                                 [](std::uint64_t v) { return v >> 32; });
      }
      for (const std::uint64_t v : crowded) f(v);
    }
    *this = BucketedKeys();
  }

 private:
  static constexpr std::size_t kBuckets = 2048;
  static constexpr std::uint32_t kChunk = 64;

  std::uint32_t NewChunk(std::size_t b) {
    const auto c = static_cast<std::uint32_t>(nextChunk_.size());
    if (c == poolChunks_) Grow(2 * poolChunks_ + kBuckets);
    nextChunk_.push_back(0);
    if (chunks_[b]++ == 0) {
      first_[b] = c;
    } else {
      nextChunk_[last_[b]] = c;
    }
    last_[b] = c;
    return c * kChunk;
  }

  // Room for chunks more at once.
  void Grow(std::size_t chunks) {
    if (chunks <= poolChunks_) return;
    pool_.resize(chunks * kChunk);
    poolChunks_ = chunks;
    nextChunk_.reserve(chunks);
  }

  // Chunks of kChunk values. A million lines take megabytes: the store's
  // own storage, which comes zeroed from the system and on huge pages,
  // keeps the page faults few, and nothing is written twice.
  std::vector<std::uint64_t, JwwGaibu::ZeroedAllocator<std::uint64_t>> pool_;
  std::size_t poolChunks_ = 0;
  std::vector<std::uint32_t> nextChunk_;  // per chunk: the bucket's next chunk
  std::array<std::uint32_t, kBuckets> first_{}, last_{};
  std::array<std::uint32_t, kBuckets> slot_{};    // where the bucket's next value goes
  std::array<std::uint32_t, kBuckets> chunks_{};  // chunks the bucket has
};

}  // namespace tally
