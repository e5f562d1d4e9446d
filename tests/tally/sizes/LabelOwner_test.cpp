// Which stroke a label belongs to: drawn cases with their answers, then
// the finder against every label tested with every stroke, on random
// drawings built around each rule.
#include "LabelOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace tally {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A box turned by angle (radians), its corner at origin.
LabelBox Box(Point origin, double angle, double length, double height) {
  LabelBox b;
  b.origin = origin;
  b.along = {std::cos(angle), std::sin(angle)};
  b.across = {-b.along.y, b.along.x};
  b.length = length;
  b.height = height;
  return b;
}

// A point given in the box's own frame.
Point At(const LabelBox& b, double x, double y) {
  return {b.origin.x + x * b.along.x + y * b.across.x, b.origin.y + x * b.along.y + y * b.across.y};
}

OwnerCandidate Line(std::size_t id, int layer, Point a, Point b) {
  return {id, 0, layer, Stroke::Line(a, b)};
}

TEST(LabelOwnerFinder, FollowsTheRulesOnDrawnCases) {
  // A text 10 long and 2 high, on layer 1 of group 0, along x from the origin.
  const LabelBox box = Box({0, 0}, 0, 10, 2);
  const LabelPlace label{box, 0, 1};
  struct Case {
    const char* what;
    std::vector<OwnerCandidate> strokes;
    std::optional<std::size_t> owner;
    std::optional<std::size_t> leader = std::nullopt;
  };
  const Case cases[] = {
      {"a pipe 0.9 heights under the text", {Line(1, 2, {-5, -1.8}, {15, -1.8})}, 1},
      {"a pipe 1.1 heights under the text", {Line(1, 2, {-5, -2.2}, {15, -2.2})}, std::nullopt},
      {"the nearer of two", {Line(1, 2, {-5, -1.8}, {15, -1.8}), Line(2, 2, {-5, 3}, {15, 3})}, 2},
      {"two equally near and parallel: the lower id",
       {Line(7, 2, {-5, 3.5}, {15, 3.5}), Line(4, 2, {-5, -1.5}, {15, -1.5})},
       4},
      {"equally near, the parallel one before the square one",
       {Line(1, 2, {11.5, -5}, {11.5, 5}), Line(2, 2, {-5, -1.5}, {15, -1.5})},
       2},
      {"a pipe crossing the text", {Line(3, 2, {5, -5}, {5, 5})}, 3},
      {"an arc bulging towards the text", {{5, 0, 2, Stroke::Arc({5, -11.8}, 10, 45, 135)}}, 5},
      {"an arc's far side is too far",
       {{5, 0, 2, Stroke::Arc({5, -11.8}, 10, 200, 340)}},
       std::nullopt},
      {"a leader on the label's layer to the interior of a pipe",
       {Line(1, 1, {5, -0.5}, {20, -30}), Line(2, 2, {0, -30}, {40, -30})},
       2,
       1},
      {"a leader reaching a pipe's end",
       {Line(1, 1, {20, -30}, {5, -0.5}), Line(2, 2, {20, -30}, {20, -60})},
       2,
       1},
      {"a leader on another layer is the owner itself",
       {Line(1, 3, {5, -0.5}, {20, -30}), Line(2, 2, {0, -30}, {40, -30})},
       1},
      {"a leader whose far end misses the pipe by more than 0.0001",
       {Line(1, 1, {5, -0.5}, {20, -30}), Line(2, 2, {0, -30.00011}, {40, -30.00011})},
       1},
      {"a leader whose far end is within 0.0001 of the pipe",
       {Line(1, 1, {5, -0.5}, {20, -30}), Line(2, 2, {0, -30.00009}, {40, -30.00009})},
       2,
       1},
      {"a leader ending on a line of its own layer only",
       {Line(1, 1, {5, -0.5}, {20, -30}), Line(2, 1, {0, -30}, {40, -30})},
       1},
      {"a leader to an arc of another layer",
       {Line(1, 1, {5, -0.5}, {5, -30}), {2, 0, 2, Stroke::Arc({5, -40}, 10, 0, 180)}},
       2,
       1},
      {"a leader both of whose ends are far from the text",
       {Line(1, 1, {-20, -1}, {-20, -30}), Line(2, 2, {-30, -30}, {0, -30})},
       std::nullopt},
      {"a leader of another layer group, same layer number",
       {{1, 1, 1, Stroke::Line({5, -0.5}, {20, -30})}, Line(2, 2, {0, -30}, {40, -30})},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LabelOwnerFinder finder(c.strokes);
    const LabelOwner found = finder.Find(label);
    EXPECT_EQ(found.owner, c.owner);
    EXPECT_EQ(found.leader, c.leader);
  }
}

TEST(LabelOwnerFinder, PutsTheFootOnTheOwner) {
  const LabelBox box = Box({0, 0}, 0, 10, 2);
  {
    const std::vector<OwnerCandidate> pipe{Line(1, 2, {-5, -1.5}, {15, -1.5})};
    const LabelOwner direct = LabelOwnerFinder(pipe).Find({box, 0, 2});
    ASSERT_EQ(direct.owner, 1u);
    EXPECT_NEAR(direct.foot.y, -1.5, 1e-12);
    EXPECT_GE(direct.foot.x, 0);
    EXPECT_LE(direct.foot.x, 10);
  }
  {
    const std::vector<OwnerCandidate> leader{Line(3, 1, {11, 1}, {26, -20}),
                                             Line(4, 2, {26, -20}, {26, -60})};
    const LabelOwner led = LabelOwnerFinder(leader).Find({box, 0, 1});
    ASSERT_EQ(led.owner, 4u);
    EXPECT_EQ(led.leader, 3u);
    EXPECT_NEAR(led.foot.x, 26, 1e-12);
    EXPECT_NEAR(led.foot.y, -20, 1e-12);
  }
}

// --- every label against every stroke -------------------------------------

struct Chosen {
  std::size_t index;
  Nearest nearest;
};

// The rules, written out plainly: the nearest, of the equally near the
// most parallel, of those the lowest id.
std::optional<Chosen> Choose(const std::vector<Chosen>& within,
                             const std::vector<OwnerCandidate>& strokes, const LabelBox& box) {
  if (within.empty()) return std::nullopt;
  double least = std::numeric_limits<double>::infinity();
  for (const Chosen& c : within) least = std::min(least, c.nearest.distance);
  std::vector<Chosen> equal;
  for (const Chosen& c : within) {
    if (c.nearest.distance <= least + kEqualShare * box.height) equal.push_back(c);
  }
  const auto alignment = [&](const Chosen& c) {
    return Alignment(strokes[c.index].stroke, c.nearest.at, box.along);
  };
  double most = -1;
  for (const Chosen& c : equal) most = std::max(most, alignment(c));
  std::optional<Chosen> best;
  for (const Chosen& c : equal) {
    if (alignment(c) < most - 1e-12) continue;
    if (!best || strokes[c.index].id < strokes[best->index].id) best = c;
  }
  return best;
}

LabelOwner BruteForce(const LabelPlace& label, const std::vector<OwnerCandidate>& strokes) {
  const LabelBox& box = label.box;
  std::vector<Chosen> within;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const Nearest n = NearestToBox(strokes[i].stroke, box);
    if (n.distance <= box.height) within.push_back({i, n});
  }
  const std::optional<Chosen> best = Choose(within, strokes, box);
  if (!best) return {};
  const OwnerCandidate& line = strokes[best->index];
  if (!line.stroke.arc && line.group == label.group && line.layer == label.layer) {
    Point ends[2] = {line.stroke.a, line.stroke.b};
    if (BoxDistance(box, ends[1]) < BoxDistance(box, ends[0])) std::swap(ends[0], ends[1]);
    for (int near = 0; near < 2; ++near) {
      if (BoxDistance(box, ends[near]) > box.height) continue;
      std::vector<Chosen> touched;
      for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (strokes[i].group == line.group && strokes[i].layer == line.layer) continue;
        const Nearest n = NearestToPoint(strokes[i].stroke, ends[1 - near]);
        if (n.distance <= kOnStroke) touched.push_back({i, n});
      }
      if (const std::optional<Chosen> target = Choose(touched, strokes, box)) {
        return {strokes[target->index].id, line.id, target->nearest.at};
      }
    }
  }
  return {line.id, std::nullopt, best->nearest.at};
}

// A drawing of labels and strokes built so that each rule decides some
// label: pipes at 0.9 and 1.1 text heights, pairs equally near (parallel
// on both sides, or one parallel and one square), arcs, leaders on and off
// the label's layer ending on, beside and just off a pipe, and strokes
// strewn about. Some drawings lie far from the origin.
struct Drawing {
  std::vector<LabelPlace> labels;
  std::vector<OwnerCandidate> strokes;
};

class DrawingMaker {
 public:
  explicit DrawingMaker(std::uint32_t seed) : rng_(seed) {}

  Drawing Make() {
    Drawing d;
    const double offset = Pick(4) == 0 ? 1e5 : 0;
    const int labels = 1 + Pick(5);
    for (int n = 0; n < labels; ++n) {
      const double height = Real(0.5, 300);
      const double angle = Pick(3) == 0 ? 0 : Pick(2) == 0 ? kPi / 2 : Real(0, 2 * kPi);
      const LabelBox box = Box({offset + Real(-2000, 2000), offset + Real(-2000, 2000)}, angle,
                               height * Real(1, 6), height);
      const int layer = Pick(3);
      d.labels.push_back({box, Pick(2), layer});
      AroundLabel(d, d.labels.back());
    }
    const int strewn = Pick(15);
    for (int n = 0; n < strewn; ++n) {
      const Point a{offset + Real(-2500, 2500), offset + Real(-2500, 2500)};
      if (Pick(3) == 0) {
        Add(d, Pick(2), Pick(3), Stroke::Arc(a, Real(1, 800), Real(0, 360), Real(0, 360)));
      } else {
        Add(d, Pick(2), Pick(3), Stroke::Line(a, {a.x + Real(-900, 900), a.y + Real(-900, 900)}));
      }
    }
    // The ids need not follow the order given.
    std::shuffle(d.strokes.begin(), d.strokes.end(), rng_);
    return d;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  double Reach() { return Pick(2) == 0 ? 0.9 : 1.1; }

  void Add(Drawing& d, int group, int layer, Stroke s) {
    d.strokes.push_back({d.strokes.size() * 3 + 1, group, layer, s});
  }
  // A layer other than the label's; sometimes only its group differs.
  std::pair<int, int> OtherLayer(const LabelPlace& l) {
    if (Pick(4) == 0) return {1 - l.group, l.layer};
    return {l.group, (l.layer + 1 + Pick(2)) % 3};
  }
  std::pair<int, int> AnyLayer(const LabelPlace& l) {
    return Pick(2) == 0 ? std::pair<int, int>{l.group, l.layer} : OtherLayer(l);
  }

  // Parallel to the text, k heights under or over it; under it sometimes
  // reaching past one end only.
  Stroke Under(const LabelBox& b, double k) {
    const double y = -k * b.height;
    const double x0 = Pick(3) == 0 ? Real(0, b.length) : -b.length;
    return Stroke::Line(At(b, x0, y), At(b, 2 * b.length, y));
  }
  Stroke Over(const LabelBox& b, double k) {
    const double y = b.height + k * b.height;
    return Stroke::Line(At(b, -b.length, y), At(b, 2 * b.length, y));
  }
  // Square to the text at k heights past its end.
  Stroke Beyond(const LabelBox& b, double k) {
    const double x = b.length + k * b.height;
    return Stroke::Line(At(b, x, -3 * b.height), At(b, x, 4 * b.height));
  }
  // An arc whose top lies k heights under the middle of the text.
  Stroke ArcUnder(const LabelBox& b, double k) {
    const double r = b.height * Real(0.5, 20);
    const Point c = At(b, b.length / 2, -k * b.height - r);
    const double up = std::atan2(b.across.y, b.across.x) * 180 / kPi;
    return Stroke::Arc(c, r, up - Real(5, 80), up + Real(5, 80));
  }

  void AroundLabel(Drawing& d, const LabelPlace& l) {
    const LabelBox& b = l.box;
    switch (Pick(6)) {
      case 0: {  // one pipe at 0.9 or 1.1 heights
        auto [g, y] = AnyLayer(l);
        Add(d, g, y, Pick(2) == 0 ? Under(b, Reach()) : Beyond(b, Reach()));
        break;
      }
      case 1: {  // two equally near: both parallel, or parallel and square
        const double k = Real(0.1, 0.95);
        auto [g1, y1] = AnyLayer(l);
        auto [g2, y2] = AnyLayer(l);
        Add(d, g1, y1, Under(b, k));
        Add(d, g2, y2, Pick(2) == 0 ? Over(b, k) : Beyond(b, k));
        break;
      }
      case 2: {  // an arc at 0.9 or 1.1 heights, a line a little farther
        auto [g, y] = AnyLayer(l);
        const double k = Reach();
        Add(d, g, y, ArcUnder(b, k));
        if (Pick(2) == 0) Add(d, g, y, Over(b, k + 0.05));
        break;
      }
      case 3:
      case 4: {  // a leader from under the text to a pipe
        const Point from = At(b, Real(0, b.length), -Real(0.05, 0.9) * b.height);
        const double away = Real(3, 15) * b.height;
        const double turn = Real(0, 2 * kPi);
        const Point to{from.x + away * std::cos(turn), from.y + away * std::sin(turn)};
        const bool onOwnLayer = Pick(4) != 0;
        auto [lg, ly] = onOwnLayer ? std::pair<int, int>{l.group, l.layer} : OtherLayer(l);
        Add(d, lg, ly, Pick(2) == 0 ? Stroke::Line(from, to) : Stroke::Line(to, from));
        auto [pg, py] = Pick(5) == 0 ? std::pair<int, int>{lg, ly} : OtherLayer(l);
        // the pipe passes through the far end, or ends there, or just
        // misses it; sometimes an arc
        const double miss = Pick(3) == 0 ? (Pick(2) == 0 ? 0.9e-4 : 1.1e-4) : 0;
        const double dir = turn + kPi / 2 + Real(-0.5, 0.5);
        const Point u{std::cos(dir), std::sin(dir)}, n{-u.y, u.x};
        const Point p{to.x + miss * n.x, to.y + miss * n.y};
        const double len = Real(2, 20) * b.height;
        switch (Pick(3)) {
          case 0:
            Add(d, pg, py,
                Stroke::Line({p.x - len * u.x, p.y - len * u.y},
                             {p.x + len * u.x, p.y + len * u.y}));
            break;
          case 1:
            Add(d, pg, py, Stroke::Line(p, {p.x + len * u.x, p.y + len * u.y}));
            break;
          default: {
            const double r = len;
            const double a = Real(0, 360);
            const Point c{p.x - r * std::cos(a * kPi / 180), p.y - r * std::sin(a * kPi / 180)};
            Add(d, pg, py, Stroke::Arc(c, r, a - Real(1, 90), a + Real(1, 90)));
          }
        }
        // and a second stroke through the same end, now and then
        if (Pick(4) == 0) {
          auto [sg, sy] = OtherLayer(l);
          Add(d, sg, sy, Stroke::Line(p, {p.x + len * n.x, p.y + len * n.y}));
        }
        break;
      }
      default:  // nothing near
        break;
    }
  }

  std::mt19937 rng_;
};

TEST(LabelOwnerFinder, AgreesWithEveryLabelAgainstEveryStroke) {
  DrawingMaker maker(35);
  int owned = 0, unowned = 0, led = 0, arcs = 0, ties = 0;
  for (int n = 0; n < 2000; ++n) {
    const Drawing d = maker.Make();
    const LabelOwnerFinder finder(d.strokes);
    for (std::size_t k = 0; k < d.labels.size(); ++k) {
      SCOPED_TRACE(::testing::Message() << "drawing " << n << " label " << k);
      const LabelPlace& label = d.labels[k];
      const LabelOwner expected = BruteForce(label, d.strokes);
      const LabelOwner found = finder.Find(label);
      ASSERT_EQ(found.owner, expected.owner);
      ASSERT_EQ(found.leader, expected.leader);
      if (!found.owner) {
        ++unowned;
        continue;
      }
      ++owned;
      EXPECT_EQ(found.foot.x, expected.foot.x);
      EXPECT_EQ(found.foot.y, expected.foot.y);
      if (found.leader) ++led;
      const auto owner =
          std::find_if(d.strokes.begin(), d.strokes.end(),
                       [&](const OwnerCandidate& c) { return c.id == *found.owner; });
      if (owner->stroke.arc) ++arcs;
      int near = 0;
      const double least = NearestToBox(owner->stroke, label.box).distance;
      for (const OwnerCandidate& c : d.strokes) {
        if (std::abs(NearestToBox(c.stroke, label.box).distance - least) <=
            1e-6 * label.box.height) {
          ++near;
        }
      }
      if (near > 1 && !found.leader) ++ties;
    }
  }
  // The drawings reach every rule often.
  EXPECT_GT(owned, 500);
  EXPECT_GT(unowned, 500);
  EXPECT_GT(led, 300);
  EXPECT_GT(arcs, 200);
  EXPECT_GT(ties, 200);
}

}  // namespace
}  // namespace tally
