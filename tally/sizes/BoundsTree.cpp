#include "BoundsTree.h"

#include <algorithm>
#include <cmath>

namespace tally {

namespace {

// Few enough that a leaf's items are tested faster than split again.
constexpr std::uint32_t kLeafItems = 8;

bool Finite(const Bounds& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

}  // namespace

BoundsTree::BoundsTree(const std::vector<Bounds>& bounds) : items_(bounds) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (Finite(items_[i])) order_.push_back(static_cast<std::uint32_t>(i));
  }
  if (order_.empty()) return;
  nodes_.reserve(2 * (order_.size() / kLeafItems + 1));
  Build(0, static_cast<std::uint32_t>(order_.size()));
}

// Halving at the median of the longer side keeps the tree balanced (its
// depth near log2 of the leaves, far inside the search's stack) however
// the items crowd.
std::uint32_t BoundsTree::Build(std::uint32_t lo, std::uint32_t hi) {
  const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  Bounds all = items_[order_[lo]];
  for (std::uint32_t k = lo + 1; k < hi; ++k) {
    const Bounds& b = items_[order_[k]];
    all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
           std::max(all.y1, b.y1)};
  }
  nodes_[index].bounds = all;
  if (hi - lo <= kLeafItems) {
    nodes_[index].first = lo;
    nodes_[index].count = hi - lo;
    return index;
  }
  const bool alongX = all.x1 - all.x0 >= all.y1 - all.y0;
  const auto centre = [&](std::uint32_t i) {
    const Bounds& b = items_[i];
    return alongX ? b.x0 + b.x1 : b.y0 + b.y1;
  };
  const std::uint32_t mid = lo + (hi - lo) / 2;
  std::nth_element(order_.begin() + lo, order_.begin() + mid, order_.begin() + hi,
                   [&](std::uint32_t a, std::uint32_t b) { return centre(a) < centre(b); });
  Build(lo, mid);
  nodes_[index].second = Build(mid, hi);
  return index;
}

}  // namespace tally
