/*
 * Spreads label sizes over the items of a run graph. FlowSizes checks the graph, asks PassingPairs
 * at each node which branches a size may cross between, and sorts those passes into joins (both
 * items unlabelled) and feeds (a sized item into an unlabelled one). Joins are flooded into groups
 * first, and only then are the feeds folded into one size per group, so the order of nodes cannot
 * matter. WithLabel does that folding, and two different sizes end as no size.
 */
#include "RunSizes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tally {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// Measured as page 8 measures a turn, so that what it calls a straight
// joint and what passes straight on through a tee are the same thing. A
// direction that is no number is opposite to nothing.
bool Opposite(const RunBranch& u, const RunBranch& v) {
  // The lengths of both directions cancel in atan2. For (1, 0) and (-2, 0) the cross is 0 and the
  // dot -2, an angle of 180 and so a turn of 0; for (1, 0) and (0, 1) the turn is 90.
  const double cross = u.dx * v.dy - u.dy * v.dx, dot = u.dx * v.dx + u.dy * v.dy;
  const double turn = 180 - std::atan2(std::fabs(cross), dot) / kDegree;
  return turn < kStraightDegrees;
}

bool FitsKind(const RunNode& n) {
  if (!n.kind) return n.count == 2;
  switch (*n.kind) {
    case NodeKind::End:
    case NodeKind::Connection:
      return n.count == 1;
    case NodeKind::Bend90:
    case NodeKind::Bend45:
    case NodeKind::BendOther:
      return n.count == 2;
    case NodeKind::Tee:
      return n.count == 3;
    case NodeKind::Cross:
      return n.count == 4;
    case NodeKind::Junction:
      return n.count >= 5;
  }
  return false;
}

}  // namespace

SizeId WithLabel(SizeId labels, SizeId label) {
  // A conflict is final: 3 and then 5 gives kConflictingSizes, and another 3 leaves it so, because
  // it equals neither kNoSize nor a size number.
  if (labels == kNoSize || labels == label) return label;
  return kConflictingSizes;
}

void CheckRunGraph(const RunGraph& g) {
  for (std::size_t i = 0; i < g.nodes.size(); ++i) {
    const RunNode& n = g.nodes[i];
    const auto where = [&](const char* what) {
      return std::invalid_argument("run node " + std::to_string(i) + ": " + what);
    };
    // The subtraction runs only once first is known to lie within the list, so it cannot wrap,
    // whereas first + count could in 32 bits.
    if (n.first > g.branches.size() || n.count > g.branches.size() - n.first) {
      throw where("branches outside the list");
    }
    if (!FitsKind(n)) throw where("number of branches does not fit its kind");
    for (std::uint32_t b = n.first; b < n.first + n.count; ++b) {
      if (g.branches[b].item >= g.items.size()) throw where("branch of no item");
    }
  }
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> PassingPairs(const RunGraph& g,
                                                                  const RunNode& node) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  if (!node.kind || node.kind == NodeKind::Bend90 || node.kind == NodeKind::Bend45 ||
      node.kind == NodeKind::BendOther) {
    pairs.emplace_back(0, 1);
    return pairs;
  }
  if (node.kind != NodeKind::Tee && node.kind != NodeKind::Cross) return pairs;
  // The count has to be settled before the loops, as partners has room for only four branches.
  if (!FitsKind(node))
    throw std::invalid_argument("run node: number of branches does not fit its kind");
  const RunBranch* b = g.branches.data() + node.first;
  // How many branches each one is opposite to: only a branch with exactly
  // one partner runs straight on.
  std::uint32_t partners[4] = {};
  for (std::uint32_t i = 0; i < node.count; ++i) {
    for (std::uint32_t j = i + 1; j < node.count; ++j) {
      if (Opposite(b[i], b[j])) ++partners[i], ++partners[j], pairs.emplace_back(i, j);
    }
  }
  // A cross with branches at 0, 90, 180 and 270 degrees keeps both (0, 2) and (1, 3). A tee at 0,
  // 180 and 180 finds (0, 1) and (0, 2), but branch 0 then has two partners and both pairs go.
  std::erase_if(pairs,
                [&](const auto& p) { return partners[p.first] != 1 || partners[p.second] != 1; });
  return pairs;
}

std::vector<SizeId> FlowSizes(const RunGraph& g) {
  // The indexing below relies on this check and does not test its indices again.
  CheckRunGraph(g);
  const std::size_t n = g.items.size();
  std::vector<SizeId> size(n, kNoSize);
  const auto unlabelled = [&](std::uint32_t i) { return g.items[i].labels == kNoSize; };

  // The passes between two unlabelled items, both ways, as lists per item;
  // and those from a sized item into an unlabelled one.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> joins, feeds;
  for (const RunNode& node : g.nodes) {
    for (const auto& [i, j] : PassingPairs(g, node)) {
      const std::uint32_t a = g.branches[node.first + i].item;
      const std::uint32_t b = g.branches[node.first + j].item;
      // An item running through the node meets itself here, which carries no size anywhere new.
      if (a == b) continue;
      if (unlabelled(a) && unlabelled(b)) {
        joins.emplace_back(a, b), joins.emplace_back(b, a);
      } else if (unlabelled(b) && g.items[a].labels >= 0) {
        feeds.emplace_back(a, b);
      } else if (unlabelled(a) && g.items[b].labels >= 0) {
        feeds.emplace_back(b, a);
      }
    }
  }
  // The neighbours of item i end up in next[start[i], start[i + 1]). Joins 0-1 and 1-2, stored
  // both ways, give counts 1, 2, 1 and starts 0, 1, 3, 4, so item 1 owns places 1 and 2.
  std::vector<std::uint32_t> start(n + 1, 0), next(joins.size());
  for (const auto& j : joins) ++start[j.first + 1];
  for (std::size_t i = 0; i < n; ++i) start[i + 1] += start[i];
  {
    // A separate copy serves as the write positions, because start itself must survive for the
    // flood below.
    std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
    for (const auto& [a, b] : joins) next[at[a]++] = b;
  }

  // Each unlabelled item's group, numbered by its lowest item.
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t> group(n, kNone), stack;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!unlabelled(i) || group[i] != kNone) continue;
    group[i] = i;
    stack.push_back(i);
    while (!stack.empty()) {
      const std::uint32_t at = stack.back();
      stack.pop_back();
      for (std::uint32_t k = start[at]; k < start[at + 1]; ++k) {
        // The group is set when an item is pushed, not when it is popped, so no item enters the
        // stack twice, even in a loop of pipes.
        if (group[next[k]] == kNone) group[next[k]] = i, stack.push_back(next[k]);
      }
    }
  }

  std::vector<SizeId> reaching(n, kNoSize);  // by group
  for (const auto& [from, to] : feeds) {
    SizeId& r = reaching[group[to]];
    r = WithLabel(r, g.items[from].labels);
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    // An item with conflicting labels gets no size from its neighbours; its own -2 becomes kNoSize
    // on the next line, as does a group's.
    const SizeId s = unlabelled(i) ? reaching[group[i]] : g.items[i].labels;
    size[i] = s >= 0 ? s : kNoSize;
  }
  return size;
}

}  // namespace tally
