#include "RowIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "ResultPages.h"

namespace tally::fittings {

namespace {

// Fibonacci hashing: the key times 2^64 divided by the golden ratio, whose
// top bits are the slot. Keys close together (one layer's colours and line
// types) land far apart, and a table of a power of two slots takes its
// index straight from those bits and wraps its probes with a mask.
constexpr std::uint64_t kFibonacci = 0x9E3779B97F4A7C15ull;
// Slots for the first rows; the table stays at most half full, so that a
// probe ends within a slot or two.
constexpr std::size_t kFirstSlots = 1024;

}  // namespace

std::uint32_t RowIndex::KeyOf(JwwGaibu::Integer group, JwwGaibu::Integer layer, int colourRow,
                              int ltypeRow) {
  return ((static_cast<std::uint32_t>(group) * 16 + static_cast<std::uint32_t>(layer)) * kSG3Rows +
          static_cast<std::uint32_t>(colourRow)) *
             kSG4Rows +
         static_cast<std::uint32_t>(ltypeRow);
}

std::size_t RowIndex::SlotOf(std::uint32_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t h = (key * kFibonacci) >> (64 - std::countr_zero(slots_.size()));
  while (slots_[h] != 0 && (slots_[h] >> 32) != static_cast<std::uint64_t>(key) + 1) {
    h = (h + 1) & mask;
  }
  return h;
}

std::uint32_t RowIndex::RowOf(std::uint32_t key, bool& added) {
  added = false;
  if (key == lastKey_) return lastRow_;
  if (slots_.size() < 2 * (count_ + 1)) {
    // Twice as many slots, and every row filed again.
    std::vector<std::uint64_t> old = std::exchange(slots_, {});
    slots_.assign(std::max(kFirstSlots, 2 * old.size()), 0);
    for (const std::uint64_t slot : old) {
      if (slot != 0) slots_[SlotOf(static_cast<std::uint32_t>((slot >> 32) - 1))] = slot;
    }
  }
  std::uint64_t& slot = slots_[SlotOf(key)];
  if (slot == 0) {
    slot = (static_cast<std::uint64_t>(key) + 1) << 32 | count_++;
    added = true;
  }
  lastRow_ = static_cast<std::uint32_t>(slot);
  lastKey_ = key;
  return lastRow_;
}

void RowIndex::Clear() { *this = {}; }

}  // namespace tally::fittings
