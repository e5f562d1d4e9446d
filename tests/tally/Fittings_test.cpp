// Runs and fittings: small drawings worked out by hand, and many random
// ones against a count that compares every end with every end and every
// line, written here apart from the program's own.
#include "fittings/Fittings.h"
#include "fittings/FittingsOnRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <new>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "AllocationFailure.h"
#include "CalcTotals.h"
#include "PageModel.h"
#include "StoreBuilder.h"

namespace tally {
namespace {

using testing::Attr;
using testing::StoreBuilder;

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 0.0001;

struct Tallied {
  ResultPages pages;
  Fittings f;
};

// The tally and then page 8 with its marks, as the drawn table asks for it.
Tallied Tally(const JwwGaibu::TJGdata& g) {
  Tallied t;
  FittingsOnRequest request;
  CalcTotals(g, {}, t.pages, {}, nullptr, &request);
  request.WorkOut(g, t.pages, true);
  t.f = request.Rows();
  return t;
}

// --- The reference ---------------------------------------------------------

struct Pt {
  double x, y;
};

struct RefItem {
  bool arc = false;
  Pt a{}, b{};                                         // the ends
  Pt da{}, db{};                                       // the directions leaving them
  double cx = 0, cy = 0, r = 0, start = 0, sweep = 0;  // arcs, degrees
};

struct RefRow {
  JwwGaibu::Integer group, layer, col, ltp;
  std::vector<RefItem> items;
  JwwGaibu::Integer arcs = 0;
};

double Dist(Pt p, Pt q) { return std::hypot(p.x - q.x, p.y - q.y); }

// The distance from p to the segment ab: across the line where the foot
// falls between the ends, to the nearer end otherwise.
double DistToSegment(Pt p, Pt a, Pt b) {
  const double len = Dist(a, b);
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  const double along = (p.x - a.x) * ux + (p.y - a.y) * uy;
  if (along < 0 || along > len) return std::min(Dist(p, a), Dist(p, b));
  return std::fabs((p.x - a.x) * uy - (p.y - a.y) * ux);
}

double DistToArc(Pt p, const RefItem& it) {
  const double d = std::hypot(p.x - it.cx, p.y - it.cy);
  // The angle of the arc's point nearest p, by the arc's own parameter.
  double t = std::atan2(p.y - it.cy, p.x - it.cx) * 180 / kPi;
  if (it.r < 0) t += 180;
  double rel = std::fmod(t - it.start, 360.0);
  if (rel < 0) rel += 360;
  if (rel <= it.sweep) return std::fabs(d - std::fabs(it.r));
  return std::min(Dist(p, it.a), Dist(p, it.b));
}

double DistToItem(Pt p, const RefItem& it) {
  return it.arc ? DistToArc(p, it) : DistToSegment(p, it.a, it.b);
}

int Root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
  return i;
}

void Join(std::vector<int>& parent, int a, int b) {
  parent[static_cast<std::size_t>(Root(parent, a))] = Root(parent, b);
}

Pt ArcAt(double cx, double cy, double r, double degrees) {
  return {cx + r * std::cos(degrees * kPi / 180), cy + r * std::sin(degrees * kPi / 180)};
}

// The store's lines and circular arcs by row, in the page's order (the
// random drawings use colours and types 1 to 9 only).
std::vector<RefRow> ReferenceRows(const JwwGaibu::TJGdata& g) {
  std::map<std::tuple<int, int, int, int>, RefRow> rows;
  for (JwwGaibu::Integer i = 0; i < g.EntN; ++i) {
    const auto& e = g.EntNo[static_cast<std::size_t>(i)];
    const auto no = static_cast<std::size_t>(e.no);
    if (e.yn == JwwGaibu::kLine) {
      const auto& l = g.EntLine[no];
      RefRow& row = rows.try_emplace({l.att.LGrp, l.att.Lay, l.att.Col, l.att.Ltp},
                                     RefRow{l.att.LGrp, l.att.Lay, l.att.Col, l.att.Ltp, {}})
                        .first->second;
      if (l.x1 == l.x2 && l.y1 == l.y2) continue;
      RefItem it;
      it.a = {l.x1, l.y1}, it.b = {l.x2, l.y2};
      it.da = {l.x2 - l.x1, l.y2 - l.y1}, it.db = {l.x1 - l.x2, l.y1 - l.y2};
      row.items.push_back(it);
    } else if (e.yn == JwwGaibu::kArc) {
      const auto& a = g.EntArc[no];
      RefRow& row = rows.try_emplace({a.att.LGrp, a.att.Lay, a.att.Col, a.att.Ltp},
                                     RefRow{a.att.LGrp, a.att.Lay, a.att.Col, a.att.Ltp, {}})
                        .first->second;
      ++row.arcs;
      RefItem it;
      it.arc = true;
      it.cx = a.cx, it.cy = a.cy, it.r = a.cr;
      it.start = a.sa + a.ka;
      double sweep = std::fmod(a.ea - a.sa, 360.0);
      if (sweep < 0) sweep += 360;
      it.sweep = sweep == 0 ? 360 : sweep;
      it.a = ArcAt(a.cx, a.cy, a.cr, a.sa + a.ka);
      it.b = ArcAt(a.cx, a.cy, a.cr, a.ea + a.ka);
      // The directions from a step along the arc, not from its tangent.
      const double step = 1e-7;
      const Pt a1 = ArcAt(a.cx, a.cy, a.cr, a.sa + a.ka + step);
      const Pt b1 = ArcAt(a.cx, a.cy, a.cr, a.ea + a.ka - step);
      it.da = {a1.x - it.a.x, a1.y - it.a.y}, it.db = {b1.x - it.b.x, b1.y - it.b.y};
      row.items.push_back(it);
    }
  }
  std::vector<RefRow> out;
  for (auto& [key, row] : rows) out.push_back(row);
  return out;
}

struct RefCounts {
  std::vector<FittingCounts> rows;
  std::map<int, int> kinds;  // NodeKind -> nodes
};

RefCounts Reference(const JwwGaibu::TJGdata& g) {
  const std::vector<RefRow> rows = ReferenceRows(g);
  RefCounts out;
  for (const RefRow& row : rows) {
    FittingCounts n;
    n.arcs = row.arcs;
    const int items = static_cast<int>(row.items.size());
    std::vector<Pt> ends;
    std::vector<Pt> dirs;
    for (const RefItem& it : row.items) {
      ends.push_back(it.a), ends.push_back(it.b);
      dirs.push_back(it.da), dirs.push_back(it.db);
    }
    const int endCount = 2 * items;
    std::vector<int> node(static_cast<std::size_t>(endCount));
    for (int i = 0; i < endCount; ++i) node[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < endCount; ++i) {
      for (int j = i + 1; j < endCount; ++j) {
        if (Dist(ends[static_cast<std::size_t>(i)], ends[static_cast<std::size_t>(j)]) <= kTol) {
          Join(node, i, j);
        }
      }
    }
    std::set<std::pair<int, int>> passes;  // (node, line)
    for (int e = 0; e < endCount; ++e) {
      const Pt p = ends[static_cast<std::size_t>(e)];
      for (int k = 0; k < items; ++k) {
        const RefItem& s = row.items[static_cast<std::size_t>(k)];
        if (s.arc) continue;
        if (DistToSegment(p, s.a, s.b) <= kTol && Dist(p, s.a) > kTol && Dist(p, s.b) > kTol) {
          passes.insert({Root(node, e), k});
        }
      }
    }
    std::map<int, std::vector<int>> members;
    for (int e = 0; e < endCount; ++e) members[Root(node, e)].push_back(e);
    std::vector<int> run(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) run[static_cast<std::size_t>(i)] = i;
    for (const auto& [root, es] : members) {
      for (const int e : es) Join(run, e / 2, es.front() / 2);
    }
    for (const auto& [root, line] : passes) Join(run, line, members[root].front() / 2);
    std::set<int> runs;
    for (int i = 0; i < items; ++i) runs.insert(Root(run, i));
    n.runs = static_cast<JwwGaibu::Integer>(runs.size());

    for (const auto& [root, es] : members) {
      int degree = static_cast<int>(es.size());
      for (const auto& pass : passes) degree += pass.first == root ? 2 : 0;
      int kind = -1;
      if (degree == 1) {
        kind = static_cast<int>(NodeKind::End);
        const Pt p = ends[static_cast<std::size_t>(es.front())];
        for (const RefRow& other : rows) {
          if (&other == &row || other.group != row.group || other.layer != row.layer) continue;
          for (const RefItem& it : other.items) {
            if (DistToItem(p, it) <= kTol) kind = static_cast<int>(NodeKind::Connection);
          }
        }
      } else if (degree == 2) {
        const Pt u = dirs[static_cast<std::size_t>(es[0])],
                 v = dirs[static_cast<std::size_t>(es[1])];
        const double cosine =
            (u.x * v.x + u.y * v.y) / (std::hypot(u.x, u.y) * std::hypot(v.x, v.y));
        const double turn = 180 - std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / kPi;
        if (turn < 1) {
          kind = -1;
        } else if (turn >= 89 && turn <= 91) {
          kind = static_cast<int>(NodeKind::Bend90);
        } else if (turn >= 44 && turn <= 46) {
          kind = static_cast<int>(NodeKind::Bend45);
        } else {
          kind = static_cast<int>(NodeKind::BendOther);
        }
      } else {
        kind = static_cast<int>(degree == 3   ? NodeKind::Tee
                                : degree == 4 ? NodeKind::Cross
                                              : NodeKind::Junction);
      }
      if (kind >= 0) {
        ++n.nodes[static_cast<std::size_t>(kind)];
        ++out.kinds[kind];
      }
    }
    out.rows.push_back(n);
  }
  return out;
}

// --- Drawings worked out by hand ------------------------------------------

struct Expected {
  JwwGaibu::Integer runs, end, connection, bend90, bend45, bendOther, arcs, tee, cross, junction;
};

FittingCounts Counts(const Expected& e) {
  FittingCounts n;
  n.runs = e.runs;
  n.arcs = e.arcs;
  n[NodeKind::End] = e.end;
  n[NodeKind::Connection] = e.connection;
  n[NodeKind::Bend90] = e.bend90;
  n[NodeKind::Bend45] = e.bend45;
  n[NodeKind::BendOther] = e.bendOther;
  n[NodeKind::Tee] = e.tee;
  n[NodeKind::Cross] = e.cross;
  n[NodeKind::Junction] = e.junction;
  return n;
}

TEST(Fittings, SmallDrawingsOfOneRow) {
  struct Case {
    const char* what;
    void (*draw)(StoreBuilder&);
    Expected n;
  };
  const Case cases[] = {
      {"a single pipe",
       [](StoreBuilder& b) { b.Line(0, 0, 10, 0); },
       {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"an elbow, the second line drawn backwards",
       [](StoreBuilder& b) {
         b.Line(0, 0, 10, 0);
         b.Line(10, 10, 10, 0.00009);
       },
       {1, 2, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"ends 0.00011 apart do not meet",
       [](StoreBuilder& b) {
         b.Line(0, 0, 10, 0);
         b.Line(10, 0.00011, 10, 10);
       },
       {2, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"45 degrees, and a straight joint",
       [](StoreBuilder& b) {
         b.Line(0, 0, 10, 0);
         b.Line(10, 0, 20, 0);
         b.Line(20, 0, 30, 10);
       },
       {1, 2, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"a tee on the middle of a line",
       [](StoreBuilder& b) {
         b.Line(0, 0, 20, 0);
         b.Line(10, 0.00009, 10, 10);
       },
       {1, 3, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"a cross of a passing line and two ends",
       [](StoreBuilder& b) {
         b.Line(0, 0, 20, 0);
         b.Line(10, 0, 10, 10);
         b.Line(10, 0, 10, -10);
       },
       {1, 4, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"two pipes crossing without meeting",
       [](StoreBuilder& b) {
         b.Line(0, 0, 20, 0);
         b.Line(10, -10, 10, 10);
       },
       {2, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a star of six",
       [](StoreBuilder& b) {
         for (int k = 0; k < 6; ++k) b.Line(0, 0, std::cos(k * kPi / 3), std::sin(k * kPi / 3));
       },
       {1, 6, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"an arc bend continued smoothly at both ends",
       [](StoreBuilder& b) {
         b.Line(0, 0, 10, 0);
         b.ArcAt(10, 5, 5, 270, 360);  // from (10, 0) to (15, 5)
         b.Line(15, 5, 15, 20);
       },
       {1, 2, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"an arc through 0 degrees, start above end, met at an angle",
       [](StoreBuilder& b) {
         b.ArcAt(0, 0, 10, 315, 45);  // from (7.07, -7.07) to (7.07, 7.07)
         b.Line(ArcAt(0, 0, 10, 45).x, ArcAt(0, 0, 10, 45).y, 0, 20);
       },
       {1, 2, 0, 0, 0, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    JwwGaibu::TJGdata g;
    StoreBuilder b(g);
    c.draw(b);
    const Tallied t = Tally(g);
    ASSERT_EQ(t.f.rows.size(), 1u) << c.what;
    EXPECT_EQ(t.f.rows[0].counts, Counts(c.n)) << c.what;
  }
}

TEST(Fittings, ConnectionsOnlyWithinOneLayer) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Line(0, 0, 20, 0);  // 0-0 colour 1: the main
  b.at.Col = 2;
  b.Line(10, 0.00009, 10, 10);  // 0-0 colour 2: starts on the main
  b.at = Attr{};
  b.at.Lay = 1;
  b.Line(20, 0.00005, 30, 0);  // 0-1: starts at the main's end
  const Tallied t = Tally(g);
  ASSERT_EQ(t.f.rows.size(), 3u);
  EXPECT_EQ(t.f.rows[0].colourRow, 1);
  EXPECT_EQ(t.f.rows[1].colourRow, 2);
  EXPECT_EQ(t.f.rows[0].counts, Counts({1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.f.rows[1].counts, Counts({1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.f.rows[2].counts, Counts({1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// ESC while page 8 is worked out: it says it stopped and holds nothing,
// and asked again it is worked out whole.
TEST(Fittings, StoppedWhileWorkingOutLeavesNothingAndWorksOutAgain) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (int layer = 0; layer < 3; ++layer) {
    b.at.Lay = layer;
    for (int k = 0; k < 1500; ++k) {
      b.at.Col = 1 + k % 2;
      b.Line(k, 0, k + 1, k % 3 == 0 ? 1 : 0);
    }
  }
  const Tallied full = Tally(g);
  ASSERT_EQ(full.f.rows.size(), 6u);

  for (const int stopAtAsk : {1, 2, 4, 5}) {
    ResultPages pages;
    FittingsOnRequest request;
    ASSERT_TRUE(CalcTotals(g, {}, pages, {}, nullptr, &request));
    int asked = 0;
    const auto progress = [&](std::int32_t current, std::int32_t total) {
      EXPECT_EQ(current, total);
      EXPECT_EQ(total, 4500);
      return ++asked == stopAtAsk ? ProgressReply::Stop : ProgressReply::Continue;
    };
    EXPECT_FALSE(request.WorkOut(g, pages, true, progress)) << stopAtAsk;
    EXPECT_TRUE(request.Stopped());
    EXPECT_FALSE(request.Ready(false));
    EXPECT_EQ(pages.SG7.RowCount(), 1) << stopAtAsk;
    EXPECT_TRUE(pages.SG7Marks.empty()) << stopAtAsk;
    EXPECT_TRUE(request.Rows().rows.empty()) << stopAtAsk;

    EXPECT_TRUE(request.WorkOut(
        g, pages, true, [](std::int32_t, std::int32_t) { return ProgressReply::Continue; }));
    EXPECT_FALSE(request.Stopped());
    ASSERT_EQ(request.Rows().rows.size(), 6u) << stopAtAsk;
    for (std::size_t r = 0; r < 6; ++r) {
      EXPECT_EQ(request.Rows().rows[r].counts, full.f.rows[r].counts) << stopAtAsk;
    }
    EXPECT_EQ(pages.SG7.RowCount(), 8);
    EXPECT_EQ(pages.SG7Marks.size(), full.pages.SG7Marks.size());
  }
}

// Memory that runs out at any allocation of page 8's work leaves the page
// as a stop does, and asked again it is worked out whole.
TEST(Fittings, MemoryRunningOutWhileWorkingOutLeavesNothingAndWorksOutAgain) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  for (int layer = 0; layer < 3; ++layer) {
    b.at.Lay = layer;
    for (int k = 0; k < 200; ++k) b.Line(k, 0, k + 1, k % 3 == 0 ? 1 : 0);
    b.ArcAt(0, 0, 5, 0, 1);
  }
  const Tallied full = Tally(g);
  ResultPages pages;
  FittingsOnRequest request;
  ASSERT_TRUE(CalcTotals(g, {}, pages, {}, nullptr, &request));
  const std::size_t before = q734_test::AllocationCount();
  ASSERT_TRUE(request.WorkOut(g, pages, true));
  const std::size_t made = q734_test::AllocationCount() - before;
  ASSERT_GT(made, 10u);

  for (std::size_t k = 0; k < made; k += std::max<std::size_t>(1, made / 50)) {
    SCOPED_TRACE(::testing::Message() << "allocation " << k << " of " << made);
    ResultPages p;
    FittingsOnRequest r;
    ASSERT_TRUE(CalcTotals(g, {}, p, {}, nullptr, &r));
    q734_test::FailOneAllocationAfter(k);
    EXPECT_THROW(r.WorkOut(g, p, true), std::bad_alloc);
    q734_test::AllowAllocations();
    EXPECT_TRUE(r.Stopped());
    EXPECT_EQ(p.SG7.RowCount(), 1);
    EXPECT_TRUE(p.SG7Marks.empty());
    EXPECT_TRUE(r.Rows().rows.empty());

    ASSERT_TRUE(r.WorkOut(g, p, true));
    ASSERT_EQ(r.Rows().rows.size(), full.f.rows.size());
    for (std::size_t row = 0; row < full.f.rows.size(); ++row) {
      EXPECT_EQ(r.Rows().rows[row].counts, full.f.rows[row].counts);
    }
    EXPECT_EQ(p.SG7Marks.size(), full.pages.SG7Marks.size());
  }
}

// ESC during the tally's loop: page 8 covers the entities the tally
// reached, no more, with the lengths it added.
TEST(Fittings, AfterAStoppedTallyCoversTheEntitiesReached) {
  JwwGaibu::TJGdata g, first;
  StoreBuilder b(g), f(first);
  for (int k = 0; k < 450; ++k) {
    b.Line(k, 0, k + 1, k % 2);
    if (k < 300) f.Line(k, 0, k + 1, k % 2);
  }
  ResultPages pages;
  FittingsOnRequest request;
  EXPECT_FALSE(CalcTotals(
      g, {}, pages,
      [](std::int32_t current, std::int32_t) {
        return current > 300 ? ProgressReply::Stop : ProgressReply::Continue;
      },
      nullptr, &request));
  ASSERT_TRUE(request.WorkOut(g, pages, false));
  const Tallied want = Tally(first);
  ASSERT_EQ(request.Rows().rows.size(), 1u);
  EXPECT_EQ(request.Rows().rows[0].counts, want.f.rows[0].counts);
  EXPECT_EQ(request.Rows().rows[0].length, want.f.rows[0].length);
  EXPECT_EQ(pages.SG7.Cell(1, 4), pages.SG1.Cell(kSG1TotalRow, 1));
}

// The marks are collected only when asked for, and the counts never
// depend on it; asked for later, they are there.
TEST(Fittings, MarksOnlyWhenAskedForAndTheCountsTheSame) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Line(0, 0, 10, 0);
  b.Line(10, 0, 10, 10);
  b.Line(10, 5, 15, 5);
  ResultPages pages;
  FittingsOnRequest request;
  EXPECT_FALSE(request.WorkOut(g, pages, false));  // no tally yet
  CalcTotals(g, {}, pages, {}, nullptr, &request);
  EXPECT_EQ(pages.SG7.RowCount(), 1);  // not worked out by the tally
  EXPECT_FALSE(request.Ready(false));
  ASSERT_TRUE(request.WorkOut(g, pages, false));
  EXPECT_TRUE(pages.SG7Marks.empty());
  EXPECT_TRUE(request.Ready(false));
  EXPECT_FALSE(request.Ready(true));
  const Grid without = pages.SG7;
  ASSERT_TRUE(request.WorkOut(g, pages, true));
  EXPECT_EQ(pages.SG7Marks.size(), 5u);
  EXPECT_TRUE(request.Ready(false));
  for (int r = 0; r < without.RowCount(); ++r) {
    for (int c = 0; c < kSG7Columns; ++c) EXPECT_EQ(pages.SG7.Cell(r, c), without.Cell(r, c));
  }
  // A new tally forgets the page.
  CalcTotals(g, {}, pages, {}, nullptr, &request);
  EXPECT_FALSE(request.Ready(false));
  EXPECT_EQ(pages.SG7.RowCount(), 1);
}

// Ends at a place that is no number meet nothing and mark nowhere; the
// rest of the row is counted as ever.
TEST(Fittings, EndsThatAreNoNumberStandAlone) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Line(0, 0, 10, 0);
  b.Line(10, 0, 10, 10);
  b.Line(nan, 0, 10, 10);
  b.Line(inf, 5, inf, 5.00001);
  b.Line(nan, nan, 1e300, -1e300);
  b.Line(-1.7e308, 1.7e308, 1.7e308, -1.7e308);  // farther apart than a double holds
  const Tallied t = Tally(g);
  ASSERT_EQ(t.f.rows.size(), 1u);
  // Four runs; free ends at (0, 0), (1e300, -1e300), the four that are no
  // number and the two far ones; the corner at (10, 0); at (10, 10) a
  // joint whose second direction is no number, which is no bend.
  EXPECT_EQ(t.f.rows[0].counts, Counts({4, 8, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.pages.SG7Marks.size(), 5u);
  for (const PlaceMark& m : t.pages.SG7Marks) {
    EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
  }
}

TEST(Fittings, PageRowsLabelsAndTotal) {
  JwwGaibu::TJGdata g;
  g.LayName.assign(256, u"");
  g.LayName[1 * 16 + 10] = u"給水";
  StoreBuilder b(g);
  b.at.LGrp = 1, b.at.Lay = 10, b.at.Col = 105, b.at.Ltp = 2;
  b.Line(0, 0, 1.5, 0);
  b.Line(1.5, 0, 1.5, 2);
  b.at.Col = 1;
  b.ArcAt(0, 10, 1, 0, 90);
  b.Circle(5);  // not taken
  const Tallied t = Tally(g);
  const Grid& page = t.pages.SG7;
  ASSERT_EQ(page.RowCount(), 4);
  for (int c = 0; c < page.ColCount(); ++c) {
    EXPECT_EQ(page.Cell(0, c), kFittingsHeadings[static_cast<std::size_t>(c)]);
    EXPECT_EQ(page.IsTextColumn(c), c < 4) << c;
  }
  const std::u16string first[] = {u"1-A", u"給水", u"線色1", u"線種2", u"1.571", u"1", u"2", u"0",
                                  u"0",   u"0",    u"0",     u"1",     u"0",     u"0", u"0"};
  const std::u16string second[] = {u"1-A", u"給水", u"SXF5", u"線種2", u"3.500", u"1", u"2", u"0",
                                   u"1",   u"0",    u"0",    u"0",     u"0",     u"0", u"0"};
  const std::u16string total[] = {u"合計", u"",  u"",  u"",  u"5.071", u"2", u"4", u"0",
                                  u"1",    u"0", u"0", u"1", u"0",     u"0", u"0"};
  for (int c = 0; c < kSG7Columns; ++c) {
    EXPECT_EQ(page.Cell(1, c), first[c]) << c;
    EXPECT_EQ(page.Cell(2, c), second[c]) << c;
    EXPECT_EQ(page.Cell(3, c), total[c]) << c;
  }
  // Without page 8 asked for, the page holds its headings only.
  ResultPages plain;
  CalcTotals(g, {}, plain);
  EXPECT_EQ(plain.SG7.RowCount(), 1);
  EXPECT_TRUE(plain.SG7Marks.empty());
}

TEST(Fittings, MarksOnePerCountedNodeAtTheNode) {
  JwwGaibu::TJGdata g;
  StoreBuilder b(g);
  b.Line(0, 0, 10, 0);
  b.Line(10, 0, 10, 10);   // a bend at (10, 0)
  b.Line(10, 5, 15, 5);    // a tee at (10, 5)
  b.Line(10, 10, 20, 10);  // a bend at (10, 10)
  const Tallied t = Tally(g);
  const PlaceMarks* marks = MarksOfPage(t.pages, 7);
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(kPages[7].markNames[static_cast<std::size_t>(NodeKind::Tee)], u"分岐");
  std::multiset<std::tuple<double, double, int>> got,
      want = {{0, 0, 0}, {20, 10, 0}, {15, 5, 0}, {10, 0, 2}, {10, 10, 2}, {10, 5, 5}};
  for (const PlaceMark& m : *marks) {
    got.insert({m.x, m.y, m.kind});
    EXPECT_EQ(m.group, 0);  // the scale a drawing without "bz" puts them in
  }
  EXPECT_EQ(got, want);
}

// --- Random drawings against the reference --------------------------------

class RandomDrawing {
 public:
  // Items: the number of steps, a few when 0.
  explicit RandomDrawing(unsigned seed, int items = 0) : rnd_(seed), items_(items) {}

  void Draw(StoreBuilder& b) {
    const int items = items_ > 0 ? items_ : 2 + Below(14);
    for (int i = 0; i < items; ++i) {
      PickRow(b);
      switch (Below(9)) {
        case 0:
          Star(b);
          break;
        case 1:
          ArcFrom(b);
          break;
        case 2:
          OnAnotherLine(b);
          break;
        default:
          LineFrom(b);
          break;
      }
    }
  }

 private:
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd_); }
  double Range(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rnd_);
  }

  void PickRow(StoreBuilder& b) {
    b.at = Attr{};
    b.at.Lay = Below(4) == 0 ? 1 : 0;
    b.at.Col = 1 + Below(2);
    b.at.Ltp = Below(5) == 0 ? 2 : 1;
  }

  // A place to start: a drawn end (moved a little, or not), a point on a
  // drawn line, or a lattice point.
  Pt Start() {
    const int pick = Below(10);
    if (!ends_.empty() && pick < 6) {
      Pt p = ends_[static_cast<std::size_t>(Below(static_cast<int>(ends_.size())))];
      return Nudge(p);
    }
    return {10.0 * Below(5), 10.0 * Below(5)};
  }

  Pt Nudge(Pt p) {
    static constexpr double kOffsets[] = {0, 0, 0, 0.00009, 0.00011, 0.00005};
    const double d = kOffsets[Below(6)];
    const double a = Range(0, 2 * kPi);
    return {p.x + d * std::cos(a), p.y + d * std::sin(a)};
  }

  // A direction after the previous one: straight on, exactly 90 or 45
  // degrees off, just inside or outside a window of 1 degree, or any.
  double Turn() {
    static constexpr double kTurns[] = {0,    90,   -90,  45,   -45,  0.9,  1.1, 90.9, 91.1,
                                        89.1, 88.9, 45.9, 46.1, 44.1, 43.9, 180, 135,  30};
    if (Below(8) == 0) return Range(-180, 180);
    return kTurns[Below(static_cast<int>(std::size(kTurns)))] * (Below(2) == 0 ? 1 : -1);
  }

  void Line(StoreBuilder& b, Pt p, Pt q) {
    if (Below(2) == 0) std::swap(p, q);  // reversed
    b.Line(p.x, p.y, q.x, q.y);
    ends_.push_back(p), ends_.push_back(q);
    lines_.push_back({p, q});
  }

  void LineFrom(StoreBuilder& b) {
    const Pt p = Start();
    heading_ += Turn();
    const double length = Below(3) == 0 ? Range(0.5, 30) : 10;
    Line(b, p,
         {p.x + length * std::cos(heading_ * kPi / 180),
          p.y + length * std::sin(heading_ * kPi / 180)});
  }

  void Star(StoreBuilder& b) {
    const Pt c = Start();
    const int k = 3 + Below(6);
    const double a0 = Below(2) == 0 ? 0 : Range(0, 360);
    for (int i = 0; i < k; ++i) {
      const double a = (a0 + 360.0 * i / k) * kPi / 180;
      Line(b, Nudge(c), {c.x + 7 * std::cos(a), c.y + 7 * std::sin(a)});
    }
  }

  // An end of a line landing on another line: on its middle, near its
  // ends, or just off it.
  void OnAnotherLine(StoreBuilder& b) {
    if (lines_.empty()) return LineFrom(b);
    const auto [p, q] = lines_[static_cast<std::size_t>(Below(static_cast<int>(lines_.size())))];
    static constexpr double kAlong[] = {0.5, 0.3, 0.0000123, 0.9999877, 0.0000005};
    const double t = kAlong[Below(5)];
    static constexpr double kAcross[] = {0, 0.00009, 0.00011, -0.00009};
    const double len = Dist(p, q);
    const double nx = -(q.y - p.y) / len, ny = (q.x - p.x) / len;
    const double off = kAcross[Below(4)];
    const Pt at{p.x + t * (q.x - p.x) + off * nx, p.y + t * (q.y - p.y) + off * ny};
    const double a = std::atan2(ny, nx) + (Below(3) == 0 ? Range(-1, 1) : 0);
    const double side = Below(2) == 0 ? 8 : -8;
    Line(b, at, {at.x + side * std::cos(a), at.y + side * std::sin(a)});
  }

  // An arc leaving a point along the last direction (tangent) or across
  // it, either way round, with its angles written in the forms a drawing
  // has them: above 360, negative, start above end, with a tilt.
  void ArcFrom(StoreBuilder& b) {
    const Pt p = Start();
    const double d = heading_ + (Below(3) == 0 ? Range(-30, 30) : 0);
    const bool ccw = Below(2) == 0;
    const double r = Below(4) == 0 ? Range(1, 20) : 5;
    const double normal = (d + (ccw ? 90 : -90)) * kPi / 180;
    const double cx = p.x + r * std::cos(normal), cy = p.y + r * std::sin(normal);
    const double at = std::atan2(p.y - cy, p.x - cx) * 180 / kPi;
    static constexpr double kSweeps[] = {90, 45, 180, 30};
    const double sweep = Below(4) == 0 ? Range(5, 300) : kSweeps[Below(4)];
    double sa = ccw ? at : at - sweep, ea = ccw ? at + sweep : at;
    const double tilt = Below(4) == 0 ? Range(-90, 90) : 0;
    sa -= tilt, ea -= tilt;
    if (Below(3) == 0) sa += 360;
    if (Below(3) == 0) ea -= 360;
    b.ArcAt(cx, cy, r, sa, ea, tilt);
    const Pt s = ArcAt(cx, cy, r, sa + tilt), e = ArcAt(cx, cy, r, ea + tilt);
    ends_.push_back(s), ends_.push_back(e);
    heading_ = ccw ? at + sweep + 90 : at - sweep - 90;
    // Sometimes continued from its far end, smoothly or not.
    if (Below(2) == 0) {
      const Pt from = ccw ? e : s;
      const double h = (heading_ + (Below(2) == 0 ? 0 : Turn())) * kPi / 180;
      Line(b, from, {from.x + 6 * std::cos(h), from.y + 6 * std::sin(h)});
    }
  }

  std::mt19937 rnd_;
  int items_ = 0;
  double heading_ = 0;
  std::vector<Pt> ends_;
  std::vector<std::pair<Pt, Pt>> lines_;
};

// The tally's rows and marks against the reference's.
void ExpectAsTheReference(const JwwGaibu::TJGdata& g, unsigned seed, std::map<int, int>& seen,
                          int& nodes) {
  const Tallied t = Tally(g);
  const RefCounts want = Reference(g);
  ASSERT_EQ(t.f.rows.size(), want.rows.size()) << "seed " << seed;
  for (std::size_t r = 0; r < want.rows.size(); ++r) {
    ASSERT_EQ(t.f.rows[r].counts, want.rows[r]) << "seed " << seed << " row " << r;
  }
  // One mark per counted node, of its kind.
  std::map<int, int> marked;
  for (const PlaceMark& m : t.pages.SG7Marks) ++marked[m.kind];
  ASSERT_EQ(marked, want.kinds) << "seed " << seed;
  for (const auto& [kind, n] : want.kinds) {
    ++seen[kind];
    nodes += n;
  }
}

TEST(Fittings, RandomDrawingsAgreeWithTheReference) {
  int nodes = 0;
  std::map<int, int> seen;  // NodeKind -> drawings that had one
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    JwwGaibu::TJGdata g;
    StoreBuilder b(g);
    RandomDrawing(seed).Draw(b);
    ExpectAsTheReference(g, seed, seen, nodes);
    if (HasFatalFailure()) return;
  }
  // The drawings met every rule, many times over.
  for (int k = 0; k < static_cast<int>(kSG7MarkNames.size()); ++k) EXPECT_GE(seen[k], 20) << k;
  EXPECT_GT(nodes, 10000);
}

// Lines lying on top of each other: each end of one inside many others,
// and copies of one line whose ends merge into a few places while other
// lines end on them, cross them or run beside them.
TEST(Fittings, OverlapsAndCopiesAgreeWithTheReference) {
  struct Case {
    const char* name;
    int lines;
    double step;   // how far each line starts after the one before
    bool reverse;  // every other line drawn from its far end
    bool others;   // a few lines of another row and of its own on it
  };
  static constexpr Case kCases[] = {
      {"overlapping", 400, 0.001, false, false},
      {"overlapping both ways, with others", 300, 0.001, true, true},
      {"ends chained within the tolerance", 300, 0.00005, false, false},
      {"copies", 600, 0, false, false},
      {"copies both ways, with others", 600, 0, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    JwwGaibu::TJGdata g;
    StoreBuilder b(g);
    for (int i = 0; i < c.lines; ++i) {
      const double x = 3 + i * c.step;
      if (c.reverse && i % 2 == 1) {
        b.Line(x + 10, 2, x, 2);
      } else {
        b.Line(x, 2, x + 10, 2);
      }
    }
    if (c.others) {
      b.Line(8, 2, 8, 7);        // its own row: a tee, or passing
      b.Line(5, -1, 6, 5);       // crossing
      b.Line(3, 2.00009, 1, 2);  // at the first end, just off it
      b.Line(1.5, 0, 1.5, 5);    // through both ends of one node: a cross
      b.Line(1.5, 3, 2.5, 3.5);
      b.Line(1.5, 3.00005, 2.5, 3);
      b.at.Col = 2;                  // another row
      b.Line(7, 2.00005, 7, -4);     // connected
      b.Line(13, 2.00011, 14, 2.5);  // near, not connected
    }
    std::map<int, int> seen;
    int nodes = 0;
    ExpectAsTheReference(g, 0, seen, nodes);
    if (HasFatalFailure()) return;
    if (!c.others) {
      const Tallied t = Tally(g);
      ASSERT_EQ(t.f.rows.size(), 1u);
      EXPECT_EQ(t.f.rows[0].counts.runs, 1);
    }
  }
}

// Rows of hundreds of ends and layers of hundreds of free ends are
// searched through a grid rather than end by end.
TEST(Fittings, LargeRandomDrawingsAgreeWithTheReference) {
  int nodes = 0;
  std::map<int, int> seen;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    JwwGaibu::TJGdata g;
    StoreBuilder b(g);
    RandomDrawing(seed, 2500).Draw(b);
    ExpectAsTheReference(g, seed, seen, nodes);
    if (HasFatalFailure()) return;
  }
  for (int k = 0; k < static_cast<int>(kSG7MarkNames.size()); ++k) EXPECT_GE(seen[k], 6) << k;
}

}  // namespace
}  // namespace tally
