// Sets of numbered elements joined pair by pair, for the ends that make one
// node and the lines and arcs that make one run.
#pragma once

#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace tally::fittings {

class UnionFind {
 public:
  // Every element its own set again; the storage stays for the next layer.
  void Reset(std::size_t n) {
    parent_.resize(n);
    std::iota(parent_.begin(), parent_.end(), std::uint32_t{0});
  }
  std::uint32_t Find(std::uint32_t i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }
  void Join(std::uint32_t a, std::uint32_t b) {
    a = Find(a), b = Find(b);
    if (a == b) return;
    // The lower index stays the root, so a node is known by its first end.
    if (a < b) std::swap(a, b);
    parent_[a] = b;
  }

 private:
  std::vector<std::uint32_t> parent_;
};

}  // namespace tally::fittings
