// Sizes flowed along the runs: drawn rows with their answers, then the
// flow against sizes spread by repeated passes until nothing changes, on
// random rows.
#include "RunSizes.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <stdexcept>
#include <string>

#include "RunGraphs.h"

namespace tally {
namespace {

using test::RowBuilder;

// Real sizes are ids from 0 up, since SpreadSizes below takes any label >= 0 as a size and uses it
// as a bit number.
constexpr SizeId k20 = 0, k25 = 1;
constexpr SizeId kUnknown = kNoSize;

// Item numbers in the nodes follow the order of the Item calls, which the comma operator runs left
// to right; the expected sizes use that same order. A branch's angle is its direction at the node,
// so 180 and 0 lie opposite each other.
TEST(FlowSizes, FollowsTheRulesOnDrawnRows) {
  struct Case {
    const char* what;
    std::function<void(RowBuilder&)> draw;
    std::vector<SizeId> sizes;  // per item
  };
  const Case cases[] = {
      {"along a tee's straight run, not into its branch",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(), r.Item();
         r.Node({{0, 180}, {1, 0}, {2, 90}});
       },
       {k20, k20, kUnknown}},
      {"the run straight within a degree, a branch 1.5° off the run",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(), r.Item(k25), r.Item();
         // 180 against 0.7 turns by 0.7°, under the 1° limit, so item 1 takes k20.
         r.Node({{0, 180}, {1, 0.7}, {2, 90}});
         // -90 against 91.5 is 178.5° apart, a turn of 1.5°, so item 3 gets nothing although item
         // 0 meets this node as well.
         r.Node({{2, -90}, {3, 91.5}, {0, 0}});
       },
       {k20, k20, k25, kUnknown}},
      {"no straight run: a tee of three equal angles passes nothing",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(), r.Item();
         // Each pair is 120° apart, a turn of 60°, far from straight.
         r.Node({{0, 90}, {1, 210}, {2, 330}});
       },
       {k20, kUnknown, kUnknown}},
      {"through a bend and a straight joint to the end",
       [](RowBuilder& r) {
         r.Item(k25), r.Item(), r.Item();
         r.Node({{0, 180}, {1, 90}});
         // -90 and 90 are opposite, so this node gets no kind at all: a straight joint, which
         // passes sizes just as the bend before it does.
         r.Node({{1, -90}, {2, 90}});
         r.Node({{2, -90}});
       },
       {k25, k25, k25}},
      {"two sizes meeting on an unlabelled pipe",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(), r.Item(), r.Item(k25);
         r.Node({{0, 180}, {1, 0}});
         // k20 arrives from the left and k25 from the right, and each runs on through both
         // unlabelled items, so both end without a size.
         r.Node({{1, 180}, {2, 0}});
         r.Node({{2, 180}, {3, 0}});
       },
       {k20, kUnknown, kUnknown, k25}},
      {"a label of its own stops the size before it",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(k25), r.Item();
         r.Node({{0, 180}, {1, 0}});
         r.Node({{1, 180}, {2, 0}});
       },
       {k20, k25, k25}},
      {"a pipe with labels of two sizes stops the flow and gives none",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(kConflictingSizes), r.Item();
         // Item 1 neither takes k20 nor lets it through, so item 2 stays unknown as well.
         r.Node({{0, 180}, {1, 0}});
         r.Node({{1, 180}, {2, 0}});
       },
       {k20, kUnknown, kUnknown}},
      {"a cross passes both ways on",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(), r.Item(k25), r.Item();
         r.Node({{0, 0}, {1, 180}, {2, 90}, {3, 270}});
       },
       {k20, k20, k25, k25}},
      {"a junction, an end and a connection pass nothing",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(), r.Item(), r.Item(), r.Item(), r.Item();
         // Five branches make a junction, so even the opposite pair at 0 and 180 passes nothing.
         r.Node({{0, 0}, {1, 180}, {2, 90}, {3, 270}, {4, 45}});
         // The kind is given because a single branch would otherwise become an End.
         r.Node({{0, 180}}, NodeKind::Connection);
         r.Node({{5, 0}}, NodeKind::Connection);
       },
       {k20, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown}},
      {"a line passing through a tee takes the size of what it bends into",
       [](RowBuilder& r) {
         r.Item(), r.Item(), r.Item(k25);
         // Item 0 is opposite itself here, so the straight run leads back into the same item and
         // item 1 gains nothing; its size comes from the bend at the next node.
         r.Node({{0, 0}, {0, 180}, {1, 90}});
         r.Node({{0, 90}, {2, 0}});
       },
       {k25, kUnknown, k25}},
      {"two branches lying on each other make the way on ambiguous",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(), r.Item();
         // The branch at 180 is opposite both others, with turns of 0° and 0.5°, so neither is the
         // one way on.
         r.Node({{0, 180}, {1, 0}, {2, 0.5}});
       },
       {k20, kUnknown, kUnknown}},
      {"an arc's tangent as its direction",
       [](RowBuilder& r) {
         r.Item(k20), r.Item(kNoSize, 5, true), r.Item();
         r.Node({{0, 180}, {1, 0.2}, {2, 270}});
       },
       {k20, k20, kUnknown}},
  };
  for (const Case& c : cases) {
    RowBuilder r;
    c.draw(r);
    EXPECT_EQ(FlowSizes(r.Graph()), c.sizes) << c.what;
  }
}

TEST(FlowSizes, RefusesNodesThatDoNotFitTheirItems) {
  struct Case {
    const char* what;
    std::function<void(RunGraph&)> spoil;
  };
  const Case cases[] = {
      {"a branch past the list", [](RunGraph& g) { g.nodes[1].count = 3; }},
      {"a first branch past the list", [](RunGraph& g) { g.nodes[0].first = 7; }},
      {"a branch of no item", [](RunGraph& g) { g.branches[1].item = 9; }},
      {"a tee of two branches", [](RunGraph& g) { g.nodes[1].kind = NodeKind::Tee; }},
      {"an end of three", [](RunGraph& g) { g.nodes[0].kind = NodeKind::End; }},
      {"a junction of three", [](RunGraph& g) { g.nodes[0].kind = NodeKind::Junction; }},
      {"a straight joint of three", [](RunGraph& g) { g.nodes[0].kind = std::nullopt; }},
  };
  for (const Case& c : cases) {
    RowBuilder r;
    r.Item(k20), r.Item(), r.Item();
    r.Node({{0, 180}, {1, 0}, {2, 90}});
    // The first node owns branches 0 to 2 and this one 3 and 4, five in all. A count of 3 here
    // would reach index 5, one past the end.
    r.Node({{1, 180}, {2, 0}});
    RunGraph g = r.Graph();
    // The untouched row must be accepted first, so that the throw below can only come from the one
    // field spoiled.
    ASSERT_NO_THROW(FlowSizes(g)) << c.what;
    c.spoil(g);
    EXPECT_THROW(FlowSizes(g), std::invalid_argument) << c.what;
  }
}

// Branches that pass a size on, measured here by the cosine: pairs
// opposite within a degree whose branches are opposite to nothing else.
std::vector<std::pair<std::uint32_t, std::uint32_t>> WaysOn(const RunGraph& g, const RunNode& n) {
  // Joints and bends have just two branches and pass a size whatever their turn. The pairs
  // returned are offsets from n.first, not indices into g.branches.
  if (!n.kind || *n.kind == NodeKind::Bend90 || *n.kind == NodeKind::Bend45 ||
      *n.kind == NodeKind::BendOther) {
    return {{0, 1}};
  }
  if (*n.kind != NodeKind::Tee && *n.kind != NodeKind::Cross) return {};
  const auto opposite = [&](std::uint32_t i, std::uint32_t j) {
    // TwoBranchKind gives no kind for a turn under 1°, so an empty result means opposite.
    return !test::TwoBranchKind(g.branches[n.first + i], g.branches[n.first + j]);
  };
  const auto partners = [&](std::uint32_t i) {
    int k = 0;
    for (std::uint32_t j = 0; j < n.count; ++j) k += j != i && opposite(i, j);
    return k;
  };
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ways;
  for (std::uint32_t i = 0; i < n.count; ++i) {
    for (std::uint32_t j = i + 1; j < n.count; ++j) {
      // Both sides need exactly one partner. With branches at 180, 0 and 0.5 the first has two, so
      // both of its pairs are dropped and no way is left.
      if (opposite(i, j) && partners(i) == 1 && partners(j) == 1) ways.emplace_back(i, j);
    }
  }
  return ways;
}

// Per item, the sizes that reach it (one bit each), spread over every
// way on again and again until nothing changes.
std::vector<unsigned> SpreadSizes(const RunGraph& g) {
  std::vector<unsigned> reached(g.items.size(), 0);
  for (std::size_t i = 0; i < g.items.size(); ++i) {
    // Unlabelled and conflicting items start with no bits.
    if (g.items[i].labels >= 0) reached[i] = 1u << g.items[i].labels;
  }
  // Bits are only ever added, and there are finitely many, so the passes come to an end.
  for (bool changed = true; changed;) {
    changed = false;
    for (const RunNode& n : g.nodes) {
      for (const auto& [i, j] : WaysOn(g, n)) {
        const std::uint32_t a = g.branches[n.first + i].item, b = g.branches[n.first + j].item;
        for (const auto& [to, from] : {std::pair{a, b}, std::pair{b, a}}) {
          // Only an unlabelled item takes sizes. A labelled one keeps its single bit and a
          // conflicting one stays at 0, which is how both stop the flow. Skipping when no bit is
          // new keeps changed from being set forever.
          if (g.items[to].labels != kNoSize || (reached[to] | reached[from]) == reached[to])
            continue;
          reached[to] |= reached[from];
          changed = true;
        }
      }
    }
  }
  return reached;
}

TEST(FlowSizes, AgreesWithSizesSpreadUntilNothingChangesOnRandomRows) {
  std::mt19937 rng(35);
  // How often the rows met each rule, so that a change to the drawing of
  // the rows cannot quietly stop trying one.
  int teesOn = 0, teesWithout = 0, crossesOn = 0, junctions = 0, straightJoints = 0;
  int twoSizesMet = 0, labelsStopping = 0, arcsPassed = 0;
  for (int round = 0; round < 3000; ++round) {
    const RunGraph g = test::RandomRow(rng, 3);
    const std::vector<unsigned> reached = SpreadSizes(g);
    std::vector<SizeId> expected(g.items.size(), kNoSize);
    for (std::size_t i = 0; i < g.items.size(); ++i) {
      // One bit means one size, whose id is the bit's position: 0b100 gives size 2. With 0b101,
      // sizes 0 and 2 have met, so the item stays at kNoSize and is counted below.
      if (std::popcount(reached[i]) == 1) expected[i] = std::countr_zero(reached[i]);
      twoSizesMet += std::popcount(reached[i]) > 1;
    }
    // Stops at the first differing row, before its nodes are counted.
    ASSERT_EQ(FlowSizes(g), expected) << "round " << round;

    for (const RunNode& n : g.nodes) {
      const auto ways = WaysOn(g, n);
      teesOn += n.kind == NodeKind::Tee && !ways.empty();
      teesWithout += n.kind == NodeKind::Tee && ways.empty();
      crossesOn += n.kind == NodeKind::Cross && !ways.empty();
      junctions += n.kind == NodeKind::Junction;
      straightJoints += !n.kind;
      for (const auto& [i, j] : ways) {
        const std::uint32_t a = g.branches[n.first + i].item, b = g.branches[n.first + j].item;
        // Counts ways on with an arc on either side, not the arcs themselves.
        arcsPassed += g.items[a].arc || g.items[b].arc;
        for (const auto& [l, u] : {std::pair{a, b}, std::pair{b, a}}) {
          // The label l always reaches its unlabelled neighbour u along this way, so u can differ
          // from it only where a second size arrived too and left u with none.
          labelsStopping += g.items[l].labels >= 0 && g.items[u].labels == kNoSize &&
                            expected[u] != g.items[l].labels;
        }
      }
    }
  }
  for (const auto& [what, times] : {std::pair{"tees with a straight run", teesOn},
                                    {"tees without", teesWithout},
                                    {"crosses passing on", crossesOn},
                                    {"junctions", junctions},
                                    {"straight joints", straightJoints},
                                    {"two sizes meeting", twoSizesMet},
                                    {"labels stopping a size", labelsStopping},
                                    {"arcs passing on", arcsPassed}}) {
    // Guards the generator rather than FlowSizes: a rule met 20 times or fewer in the 3000 rows
    // fails the test even when all sizes agreed.
    EXPECT_GT(times, 20) << what;
  }
}

}  // namespace
}  // namespace tally
