// The size of every line and arc of one page-8 row: its own labels' size,
// or the size that flows to it along its run.
//
// A row is given as a small graph: its items (lines and arcs) and its
// nodes as page 8 finds them, each node the list of its branches (an item
// and the direction in which it leaves the node; a line or arc passing
// through the node gives two branches of the same item, opposite) and
// page 8's kind for it.
//
// The rules:
// - An item whose labels name one size has that size; one whose labels
//   name two has none (口径不明) and passes none on.
// - A size passes between two branches of a node when the node has two
//   branches (a bend or a straight joint), or when the node is a tee or a
//   cross and the two branches run straight on: opposite within
//   kStraightDegrees, and neither of them opposite so to a third branch
//   (two branches lying on each other make the way on ambiguous, and no
//   size is guessed through it). Never into a tee's branch, never through
//   a junction, an end or a connection; a row is a graph of its own, so
//   never into another row.
// - The unlabelled items joined through such passes form groups. A
//   group's size is the one size of the labelled items joined to it
//   through a pass; when no size, or two different sizes, reach it, the
//   group is 口径不明. A labelled item is never part of a group: it stops
//   the flow, passing on only its own size.
// So the result depends on neither the items' numbering nor the order of
// the nodes or of their branches.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "fittings/Fittings.h"

namespace tally {

// A size by its number in a list of distinct sizes kept beside the graph:
// two numbers never name the same size.
using SizeId = std::int32_t;
inline constexpr SizeId kNoSize = -1;            // no label; of a result, 口径不明
inline constexpr SizeId kConflictingSizes = -2;  // labels of two sizes

// What an item's labels say once one more label of the size label (a
// size number) is found on it.
SizeId WithLabel(SizeId labels, SizeId label);

struct RunItem {
  bool arc = false;
  double length = 0;        // in the run's unit
  SizeId labels = kNoSize;  // its own labels: none, one size, or kConflictingSizes
};

struct RunBranch {
  std::uint32_t item = 0;
  double dx = 0, dy = 0;  // leaving the node (an arc's tangent); any length
};

struct RunNode {
  // Page 8's kind; none for a straight joint (two branches that do not
  // turn), which page 8 does not count.
  std::optional<NodeKind> kind;
  std::uint32_t first = 0, count = 0;  // its branches in RunGraph::branches
};

struct RunGraph {
  std::vector<RunItem> items;
  std::vector<RunNode> nodes;
  std::vector<RunBranch> branches;
};

// Throws std::invalid_argument when a node's branches lie outside the
// list or name no item, or when their number does not fit the kind (one
// for an end or a connection, two for a bend or a straight joint, three
// for a tee, four for a cross, five or more for a junction).
void CheckRunGraph(const RunGraph& g);

// The pairs of a node's branches (their places within the node, first
// lower) that a size passes between, by the rules above; a tee has at
// most one, its straight run. The node must be one of g's; throws
// std::invalid_argument when its number of branches does not fit its kind.
std::vector<std::pair<std::uint32_t, std::uint32_t>> PassingPairs(const RunGraph& g,
                                                                  const RunNode& node);

// Per item, its size: a size number, or kNoSize for 口径不明. Checks the
// graph first (CheckRunGraph).
std::vector<SizeId> FlowSizes(const RunGraph& g);

}  // namespace tally
