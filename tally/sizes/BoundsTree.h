// A tree of rectangles, for finding the strokes near a place without
// looking at every stroke: each node holds the rectangle around its
// items, and a search goes down only into nodes that meet its rectangle.
// The items are put in the order of a curve that fills the plane (by
// their centres), so that neighbours in that order lie near each other;
// a leaf takes a run of them and each node above two nodes of the level
// below. Built in linear time: a million strokes cost a radix sort.
#pragma once

#include <cstdint>
#include <vector>

#include "StrokeDistance.h"

namespace tally {

class BoundsTree {
 public:
  // Item i has bounds[i]. An item whose bounds are not all finite numbers
  // is left out, and no search finds it.
  explicit BoundsTree(std::vector<Bounds> bounds);

  // Calls visit(i) once for every item i whose bounds meet the rectangle
  // (touching counts), in no particular order.
  template <class Visit>
  void Search(const Bounds& where, Visit&& visit) const;

 private:
  struct Node {
    Bounds bounds;
    std::uint32_t first = 0;   // a leaf: its items order_[first, first + count)
    std::uint32_t count = 0;   // 0 for an inner node, whose first child follows it
    std::uint32_t second = 0;  // an inner node's other child
  };

  std::uint32_t Build(std::uint32_t lo, std::uint32_t hi);

  static bool Meet(const Bounds& a, const Bounds& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
  }

  std::vector<Bounds> items_;
  std::vector<std::uint32_t> order_;
  std::vector<Node> nodes_;
};

template <class Visit>
void BoundsTree::Search(const Bounds& where, Visit&& visit) const {
  if (nodes_.empty()) return;
  // Each level pushes two children at most, and the levels are fewer
  // than the bits of an index.
  std::uint32_t stack[80];
  int top = 0;
  stack[top++] = static_cast<std::uint32_t>(nodes_.size() - 1);
  while (top > 0) {
    const Node& n = nodes_[stack[--top]];
    if (!Meet(n.bounds, where)) continue;
    if (n.count > 0) {
      for (std::uint32_t k = n.first; k < n.first + n.count; ++k) {
        if (Meet(items_[order_[k]], where)) visit(static_cast<std::size_t>(order_[k]));
      }
      continue;
    }
    stack[top++] = n.second;
    stack[top++] = n.first;
  }
}

}  // namespace tally
