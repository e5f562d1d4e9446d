#include "BoundsTree.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "RadixSort.h"

namespace tally {

namespace {

// Few enough that a leaf's items are tested faster than split again.
constexpr std::uint32_t kLeafItems = 8;

bool Finite(const Bounds& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

Bounds Union(const Bounds& a, const Bounds& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The sixteen bits of v spread to the even bits of the result.
std::uint32_t Spread(std::uint32_t v) {
  v &= 0xFFFF;
  v = (v | (v << 8)) & 0x00FF00FF;
  v = (v | (v << 4)) & 0x0F0F0F0F;
  v = (v | (v << 2)) & 0x33333333;
  v = (v | (v << 1)) & 0x55555555;
  return v;
}

// A coordinate's place in 2^16 steps across [lo, lo + span].
std::uint32_t Step(double v, double lo, double span) {
  if (!(span > 0)) return 0;
  const double t = (v - lo) / span * 65535.0;
  return static_cast<std::uint32_t>(std::clamp(t, 0.0, 65535.0));
}

}  // namespace

BoundsTree::BoundsTree(std::vector<Bounds> bounds) : items_(std::move(bounds)) {
  // The centres halved, so that no sum of two finite coordinates overflows.
  const auto cx = [](const Bounds& b) { return b.x0 / 2 + b.x1 / 2; };
  const auto cy = [](const Bounds& b) { return b.y0 / 2 + b.y1 / 2; };
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Bounds& b : items_) {
    if (!Finite(b)) continue;
    x0 = std::min(x0, cx(b));
    y0 = std::min(y0, cy(b));
    x1 = std::max(x1, cx(b));
    y1 = std::max(y1, cy(b));
  }
  std::vector<std::uint64_t> keyed;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Bounds& b = items_[i];
    if (!Finite(b)) continue;
    const std::uint64_t code =
        Spread(Step(cx(b), x0, x1 - x0)) | (Spread(Step(cy(b), y0, y1 - y0)) << 1);
    keyed.push_back(code << 32 | i);
  }
  RadixSort<32>(keyed, [](std::uint64_t v) { return v >> 32; });
  order_.reserve(keyed.size());
  for (const std::uint64_t v : keyed) order_.push_back(static_cast<std::uint32_t>(v));
  if (order_.empty()) return;

  const std::uint32_t n = static_cast<std::uint32_t>(order_.size());
  nodes_.reserve(2 * (n / kLeafItems + 2));
  std::vector<std::uint32_t> level;
  for (std::uint32_t first = 0; first < n; first += kLeafItems) {
    Node leaf;
    leaf.first = first;
    leaf.count = std::min(kLeafItems, n - first);
    leaf.bounds = items_[order_[first]];
    for (std::uint32_t k = first + 1; k < first + leaf.count; ++k) {
      leaf.bounds = Union(leaf.bounds, items_[order_[k]]);
    }
    level.push_back(static_cast<std::uint32_t>(nodes_.size()));
    nodes_.push_back(leaf);
  }
  // Pairs of neighbours in the curve's order, up to one root: the last
  // node made, since a node left without a partner goes up as it is and
  // is paired on the level above. A single leaf is its own root.
  while (level.size() > 1) {
    std::vector<std::uint32_t> above;
    for (std::size_t k = 0; k + 1 < level.size(); k += 2) {
      Node inner;
      inner.first = level[k];
      inner.second = level[k + 1];
      inner.bounds = Union(nodes_[level[k]].bounds, nodes_[level[k + 1]].bounds);
      above.push_back(static_cast<std::uint32_t>(nodes_.size()));
      nodes_.push_back(inner);
    }
    if (level.size() % 2 == 1) above.push_back(level.back());
    level.swap(above);
  }
}

}  // namespace tally
