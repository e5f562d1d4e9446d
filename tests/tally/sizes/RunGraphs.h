// Rows of runs for the tests: drawn by hand node by node, or at random
// around the places where the rules part ways.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "RunSizes.h"

namespace tally::test {

inline constexpr double kPi = 3.14159265358979323846;

inline RunBranch BranchAt(std::uint32_t item, double degrees) {
  return {item, std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)};
}

// Page 8's kind for two branches, measured the way a draughtsman would:
// the turn from going in along one to going out along the other.
inline std::optional<NodeKind> TwoBranchKind(const RunBranch& u, const RunBranch& v) {
  const double cosine =
      (u.dx * v.dx + u.dy * v.dy) / std::hypot(u.dx, u.dy) / std::hypot(v.dx, v.dy);
  const double turn = 180 - std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / kPi;
  if (turn < 1) return std::nullopt;
  if (std::fabs(turn - 90) <= 1) return NodeKind::Bend90;
  if (std::fabs(turn - 45) <= 1) return NodeKind::Bend45;
  return NodeKind::BendOther;
}

class RowBuilder {
 public:
  std::uint32_t Item(SizeId labels = kNoSize, double length = 1, bool arc = false) {
    g_.items.push_back({arc, length, labels});
    return static_cast<std::uint32_t>(g_.items.size() - 1);
  }
  // A node of the given branches (item, direction in degrees), its kind
  // from their number and, for two, from their turn; or the kind given.
  void Node(std::initializer_list<std::pair<std::uint32_t, double>> branches,
            std::optional<std::optional<NodeKind>> kind = std::nullopt) {
    std::vector<RunBranch> b;
    for (const auto& [item, degrees] : branches) b.push_back(BranchAt(item, degrees));
    Add(std::move(b), kind);
  }
  void Add(std::vector<RunBranch> b, std::optional<std::optional<NodeKind>> kind = std::nullopt) {
    RunNode n;
    n.first = static_cast<std::uint32_t>(g_.branches.size());
    n.count = static_cast<std::uint32_t>(b.size());
    if (kind) {
      n.kind = *kind;
    } else if (b.size() == 1) {
      n.kind = NodeKind::End;
    } else if (b.size() == 2) {
      n.kind = TwoBranchKind(b[0], b[1]);
    } else {
      n.kind = b.size() == 3 ? NodeKind::Tee : b.size() == 4 ? NodeKind::Cross : NodeKind::Junction;
    }
    g_.branches.insert(g_.branches.end(), b.begin(), b.end());
    g_.nodes.push_back(n);
  }
  const RunGraph& Graph() const { return g_; }

 private:
  RunGraph g_;
};

// A row of up to a dozen items whose ends are dealt out to nodes of one to
// six branches, some nodes passed through by another item, the branches'
// directions picked near the thresholds (opposite, within and beyond one
// degree of it, square, at 45°) or anywhere; about half the items
// labelled with one of sizeCount sizes, a few with two.
inline RunGraph RandomRow(std::mt19937& rng, int sizeCount) {
  std::uniform_real_distribution<double> unit(0, 1);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  RowBuilder row;
  const int items = 1 + pick(12);
  for (int i = 0; i < items; ++i) {
    const double r = unit(rng);
    const SizeId labels = r < 0.5 ? kNoSize : r < 0.9 ? pick(sizeCount) : kConflictingSizes;
    row.Item(labels, 1 + pick(1000), unit(rng) < 0.25);
  }
  std::vector<std::uint32_t> ends(2 * static_cast<std::size_t>(items));
  std::iota(ends.begin(), ends.end(), 0u);
  for (auto& e : ends) e /= 2;
  std::shuffle(ends.begin(), ends.end(), rng);
  constexpr double kOffsets[] = {180, 180.4, 179.3, 181.6, 178.5, 90, -90, 45, 135, -135};
  constexpr int kDegreeWeights[] = {3, 4, 4, 3, 1, 1};  // of one to six ends
  std::discrete_distribution<int> degree(std::begin(kDegreeWeights), std::end(kDegreeWeights));
  for (std::size_t at = 0; at < ends.size();) {
    const std::size_t n = std::min<std::size_t>(1 + degree(rng), ends.size() - at);
    const double base = 360 * unit(rng);
    const auto direction = [&](bool first) {
      if (first) return base;
      return unit(rng) < 0.8 ? base + kOffsets[pick(std::size(kOffsets))] : 360 * unit(rng);
    };
    std::vector<RunBranch> b;
    for (std::size_t k = 0; k < n; ++k) b.push_back(BranchAt(ends[at + k], direction(k == 0)));
    if (unit(rng) < 0.3) {
      // An item passing through: not one already there, since a line
      // cannot pass through its own end.
      const auto through = static_cast<std::uint32_t>(pick(items));
      if (std::none_of(b.begin(), b.end(), [&](const RunBranch& x) { return x.item == through; })) {
        const double d = direction(false);
        b.push_back(BranchAt(through, d));
        b.push_back(BranchAt(through, d + 180));
      }
    }
    std::shuffle(b.begin(), b.end(), rng);
    std::optional<std::optional<NodeKind>> kind;
    if (b.size() == 1) kind = unit(rng) < 0.5 ? NodeKind::End : NodeKind::Connection;
    row.Add(std::move(b), kind);
    at += n;
  }
  return row.Graph();
}

}  // namespace tally::test
