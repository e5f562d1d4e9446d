#include "FittingsCollector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "ArcSweep.h"
#include "EntityRecords.h"
#include "PointGrid.h"

namespace tally {

using JwwGaibu::Integer;
using Segment = FittingsCollector::Segment;
using ArcPiece = FittingsCollector::ArcPiece;
using Row = FittingsCollector::Row;

namespace {

constexpr double kTol = kMeetTolerance;
constexpr double kTol2 = kTol * kTol;
constexpr double kRad = std::numbers::pi / 180;
constexpr double kTwoPi = 2 * std::numbers::pi;

class UnionFind {
 public:
  // Every element its own set again; the storage stays for the next row.
  void Reset(std::size_t n) {
    parent_.resize(n);
    for (std::size_t i = 0; i < n; ++i) parent_[i] = static_cast<std::uint32_t>(i);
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

bool Near(const GridPoint& p, double x, double y) {
  const double dx = p.x - x, dy = p.y - y;
  return dx * dx + dy * dy <= kTol2;
}

// Whether p lies within the tolerance of a segment. Most points a search
// along a segment meets lie well off its line, and are told apart by one
// product, without a division.
class NearSegment {
 public:
  explicit NearSegment(const Segment& s)
      : s_(s), dx_(s.x2 - s.x1), dy_(s.y2 - s.y1), len2_(dx_ * dx_ + dy_ * dy_) {}

  bool operator()(const GridPoint& p) const {
    const double px = p.x - s_.x1, py = p.y - s_.y1;
    const double cross = px * dy_ - py * dx_;
    if (cross * cross > kTol2 * len2_ * 1.0000001) return false;
    double t = len2_ > 0 ? (px * dx_ + py * dy_) / len2_ : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = s_.x1 + t * dx_ - p.x, ey = s_.y1 + t * dy_ - p.y;
    return ex * ex + ey * ey <= kTol2;
  }

 private:
  Segment s_;
  double dx_, dy_, len2_;
};

GridPoint ArcPoint(const ArcPiece& a, double angle) {
  return {a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle)};
}

bool NearArc(const GridPoint& p, const ArcPiece& a) {
  const double vx = p.x - a.cx, vy = p.y - a.cy;
  // Off the arc's circle by more than the tolerance: off the arc.
  const double r = std::fabs(a.r);
  if (std::fabs(vx * vx + vy * vy - r * r) > kTol * (2 * r + kTol) * 1.0000001 + 1e-300) {
    return false;
  }
  // With a negative radius the arc lies opposite the angles.
  double phi = std::atan2(vy, vx) - a.a0 + (a.r < 0 ? std::numbers::pi : 0.0);
  phi = std::fmod(phi, kTwoPi);
  if (phi < 0) phi += kTwoPi;
  if (phi <= a.sweep) {
    return std::fabs(std::hypot(vx, vy) - std::fabs(a.r)) <= kTol;
  }
  const GridPoint s = ArcPoint(a, a.a0), e = ArcPoint(a, a.a1);
  return Near(p, s.x, s.y) || Near(p, e.x, e.y);
}

// The items of a row: its lines, then its arcs; end 2i + side of item i.
struct RowItems {
  std::span<const Segment> lines;
  std::span<const ArcPiece> arcs;

  std::size_t Count() const { return lines.size() + arcs.size(); }

  GridPoint EndPoint(std::uint32_t end) const {
    const std::size_t item = end / 2;
    const bool second = (end & 1u) != 0;
    if (item < lines.size()) {
      const Segment& s = lines[item];
      return second ? GridPoint{s.x2, s.y2} : GridPoint{s.x1, s.y1};
    }
    const ArcPiece& a = arcs[item - lines.size()];
    return ArcPoint(a, second ? a.a1 : a.a0);
  }

  // The direction in which the item leaves the end.
  GridPoint Outgoing(std::uint32_t end) const {
    const std::size_t item = end / 2;
    const bool second = (end & 1u) != 0;
    if (item < lines.size()) {
      const Segment& s = lines[item];
      return second ? GridPoint{s.x1 - s.x2, s.y1 - s.y2} : GridPoint{s.x2 - s.x1, s.y2 - s.y1};
    }
    const ArcPiece& a = arcs[item - lines.size()];
    // The tangent counter-clockwise at the start, clockwise at the end.
    if (second) return {a.r * std::sin(a.a1), -a.r * std::cos(a.a1)};
    return {-a.r * std::sin(a.a0), a.r * std::cos(a.a0)};
  }
};

constexpr int kStraight = -1;  // a node of degree 2 that needs no fitting

// What a node of degree 2 is: a bend by how far the direction turns, or
// kStraight when it goes straight on.
int BendKind(const GridPoint& u, const GridPoint& v) {
  const double cross = u.x * v.y - u.y * v.x, dot = u.x * v.x + u.y * v.y;
  const double between = std::atan2(std::fabs(cross), dot) / kRad;
  const double turn = 180 - between;
  if (!(turn >= kStraightDegrees)) return kStraight;
  if (std::fabs(turn - 90) <= kBendWindowDegrees) return static_cast<int>(NodeKind::Bend90);
  if (std::fabs(turn - 45) <= kBendWindowDegrees) return static_cast<int>(NodeKind::Bend45);
  return static_cast<int>(NodeKind::BendOther);
}

constexpr int kPending = -2;  // degree 1, an end or a connection

struct Node {
  std::uint32_t firstEnd;
  int kind;  // NodeKind, or kPending
  GridPoint at;
};

// One row worked out as far as it can be alone: its nodes in the order of
// their first ends, and its runs.
struct RowNodes {
  std::vector<Node> nodes;
  Integer runs = 0;
};

// Below this many places a row's ends are searched in their x order
// directly: building a grid would cost more than looking.
constexpr std::size_t kFewPlaces = 256;

// What working out a row needs, kept from row to row so that a row of a
// few lines allocates nothing.
struct RowScratch {
  std::vector<GridPoint> points;
  std::vector<std::uint32_t> order;
  std::vector<GridPoint> places;
  std::vector<std::uint32_t> endAt;  // per place: one of its ends
  std::vector<std::pair<std::uint32_t, std::uint32_t>> passes;
  std::vector<std::uint32_t> degree, second;
  UnionFind ends, runs;
};

// Calls f(o) for the places o after u (in x order) within the tolerance
// of places[u] in x; the caller tells the near ones.
template <class F>
void ForEachAfterInX(std::span<const GridPoint> places, std::uint32_t u, F&& f) {
  const double x1 = places[u].x + kTol;
  for (std::uint32_t o = u + 1; o < places.size() && places[o].x <= x1; ++o) f(o);
}

// How far beyond a segment's box a point may lie and still be found near
// it: the tolerance, with room for the rounding of coordinates far from
// the origin.
double BoxMargin(const Segment& s) {
  const double far = std::max(std::max(std::fabs(s.x1), std::fabs(s.x2)),
                              std::max(std::fabs(s.y1), std::fabs(s.y2)));
  return 2 * kTol + 1e-9 * far;
}

// Calls f(o) for the places (in x order) within the box of the segment
// widened by BoxMargin, a little more than any near place. A
// segment with an end that is no number is near nothing, as in the grid.
template <class F>
void ForEachInSegmentBox(std::span<const GridPoint> places, const Segment& s, F&& f) {
  if (!(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2))) {
    return;
  }
  const double m = BoxMargin(s);
  const double xlo = std::min(s.x1, s.x2) - m, xhi = std::max(s.x1, s.x2) + m;
  const double ylo = std::min(s.y1, s.y2) - m, yhi = std::max(s.y1, s.y2) + m;
  auto it = std::lower_bound(places.begin(), places.end(), xlo,
                             [](const GridPoint& p, double x) { return p.x < x; });
  for (; it != places.end() && it->x <= xhi; ++it) {
    if (it->y >= ylo && it->y <= yhi) f(static_cast<std::uint32_t>(it - places.begin()));
  }
}

void WorkOutRow(const RowItems& items, RowScratch& w, RowNodes& out) {
  out.nodes.clear();
  out.runs = 0;
  const std::size_t endCount = 2 * items.Count();
  if (endCount == 0) return;
  std::vector<GridPoint>& points = w.points;
  points.resize(endCount);
  for (std::uint32_t e = 0; e < endCount; ++e) points[e] = items.EndPoint(e);

  // Ends at exactly the same place (most joints, all of a star's centre)
  // are one node at once; only one of them goes into the grid, so that a
  // place where thousands of ends lie together costs no more than one.
  // An end at a place that is no number meets nothing: it stays a node of
  // its own, out of the order and the grid.
  UnionFind& ends = w.ends;
  ends.Reset(endCount);
  std::vector<std::uint32_t>& order = w.order;
  order.clear();
  for (std::uint32_t e = 0; e < endCount; ++e) {
    if (std::isfinite(points[e].x) && std::isfinite(points[e].y)) order.push_back(e);
  }
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const GridPoint &p = points[a], &q = points[b];
    return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : a < b;
  });
  std::vector<GridPoint>& places = w.places;
  std::vector<std::uint32_t>& endAt = w.endAt;
  places.clear();
  endAt.clear();
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::uint32_t e = order[k];
    if (k > 0 && points[order[k - 1]].x == points[e].x && points[order[k - 1]].y == points[e].y) {
      ends.Join(e, order[k - 1]);
      continue;
    }
    places.push_back(points[e]);
    endAt.push_back(e);
  }

  // Lines passing through an end, each (first end of the node, line) once.
  std::vector<std::pair<std::uint32_t, std::uint32_t>>& passes = w.passes;
  passes.clear();
  // Called for every end a line's search meets: kept inline, since a call
  // per end costs as much as the test itself.
  const auto pass = [&](std::uint32_t k, const Segment& s, const NearSegment& near, std::uint32_t o)
      __attribute__((always_inline)) {
    const GridPoint& p = places[o];
    if (near(p) && !Near(p, s.x1, s.y1) && !Near(p, s.x2, s.y2)) passes.emplace_back(endAt[o], k);
  };
  if (places.size() < kFewPlaces) {
    for (std::uint32_t u = 0; u < places.size(); ++u) {
      const GridPoint p = places[u];
      ForEachAfterInX(places, u, [&](std::uint32_t o) {
        if (Near(places[o], p.x, p.y)) ends.Join(endAt[u], endAt[o]);
      });
    }
    for (std::uint32_t k = 0; k < items.lines.size(); ++k) {
      const Segment& s = items.lines[k];
      const NearSegment near(s);
      ForEachInSegmentBox(places, s, [&](std::uint32_t o) { pass(k, s, near, o); });
    }
  } else {
    const PointGrid grid(places);
    for (std::uint32_t u = 0; u < places.size(); ++u) {
      const GridPoint p = places[u];
      grid.ForEachInBox(p.x - kTol, p.y - kTol, p.x + kTol, p.y + kTol, [&](std::uint32_t o) {
        if (o > u && Near(places[o], p.x, p.y)) ends.Join(endAt[u], endAt[o]);
      });
    }
    for (std::uint32_t k = 0; k < items.lines.size(); ++k) {
      const Segment& s = items.lines[k];
      const NearSegment near(s);
      grid.ForEachNearSegment(s.x1, s.y1, s.x2, s.y2, kTol,
                              [&](std::uint32_t o) { pass(k, s, near, o); });
    }
  }
  for (auto& [end, line] : passes) end = ends.Find(end);
  std::sort(passes.begin(), passes.end());
  passes.erase(std::unique(passes.begin(), passes.end()), passes.end());

  // Branches per node, and the two ends of a node of degree 2.
  std::vector<std::uint32_t>& degree = w.degree;
  std::vector<std::uint32_t>& second = w.second;
  degree.assign(endCount, 0);
  second.assign(endCount, 0);
  UnionFind& runs = w.runs;
  runs.Reset(items.Count());
  for (std::uint32_t e = 0; e < endCount; ++e) {
    const std::uint32_t root = ends.Find(e);
    if (degree[root]++ == 1) second[root] = e;
    runs.Join(e / 2, root / 2);
  }
  for (const auto& [root, line] : passes) {
    degree[root] += 2;
    runs.Join(line, root / 2);
  }
  for (std::uint32_t i = 0; i < items.Count(); ++i) out.runs += runs.Find(i) == i;

  for (std::uint32_t e = 0; e < endCount; ++e) {
    if (ends.Find(e) != e) continue;
    int kind = kPending;
    switch (degree[e]) {
      case 1:
        break;
      case 2:
        kind = BendKind(items.Outgoing(e), items.Outgoing(second[e]));
        break;
      case 3:
        kind = static_cast<int>(NodeKind::Tee);
        break;
      case 4:
        kind = static_cast<int>(NodeKind::Cross);
        break;
      default:
        kind = static_cast<int>(NodeKind::Junction);
        break;
    }
    if (kind != kStraight) out.nodes.push_back({e, kind, points[e]});
  }
}

// What finding a layer's connections needs, kept from layer to layer.
struct FreeEnds {
  std::vector<GridPoint> points;
  std::vector<std::uint32_t> row;
  std::vector<Node*> node;
  std::vector<std::uint8_t> connected;
};

bool IsFinite(const ArcPiece& a) {
  return std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.r) && std::isfinite(a.a0) &&
         std::isfinite(a.a1) && std::isfinite(a.sweep);
}

// The free ends of the rows of one layer that lie on a line or arc of
// another of its rows are connections; the rest are ends.
void FindConnections(std::span<const RowItems> rows, std::span<RowNodes> nodes, FreeEnds& free) {
  free.points.clear(), free.row.clear(), free.node.clear();
  for (std::uint32_t r = 0; r < nodes.size(); ++r) {
    for (Node& n : nodes[r].nodes) {
      if (n.kind != kPending) continue;
      n.kind = static_cast<int>(NodeKind::End);
      free.points.push_back(n.at);
      free.row.push_back(r);
      free.node.push_back(&n);
    }
  }
  if (rows.size() < 2 || free.points.empty()) return;
  free.connected.assign(free.points.size(), 0);
  const std::span<const GridPoint> points = free.points;
  // The cheap tests first: most ends a search meets are of the line's own
  // row, or connected already, or well off the line.
  const auto connect = [&](std::uint32_t row, std::uint32_t i, auto&& near) {
    if (free.row[i] != row && free.connected[i] == 0 && near(points[i])) free.connected[i] = 1;
  };
  if (points.size() < kFewPlaces) {
    // A few free ends: each line looks at all of them, by its box.
    for (std::uint32_t r = 0; r < rows.size(); ++r) {
      for (const Segment& s : rows[r].lines) {
        if (!(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
              std::isfinite(s.y2))) {
          continue;
        }
        const NearSegment near(s);
        const double m = BoxMargin(s);
        const double xlo = std::min(s.x1, s.x2) - m, xhi = std::max(s.x1, s.x2) + m;
        const double ylo = std::min(s.y1, s.y2) - m, yhi = std::max(s.y1, s.y2) + m;
        for (std::uint32_t i = 0; i < points.size(); ++i) {
          const GridPoint& p = points[i];
          if (p.x >= xlo && p.x <= xhi && p.y >= ylo && p.y <= yhi) connect(r, i, near);
        }
      }
      for (const ArcPiece& a : rows[r].arcs) {
        if (!IsFinite(a)) continue;
        for (std::uint32_t i = 0; i < points.size(); ++i) {
          connect(r, i, [&](const GridPoint& p) { return NearArc(p, a); });
        }
      }
    }
  } else {
    const PointGrid grid(points);
    for (std::uint32_t r = 0; r < rows.size(); ++r) {
      for (const Segment& s : rows[r].lines) {
        const NearSegment near(s);
        grid.ForEachNearSegment(s.x1, s.y1, s.x2, s.y2, kTol,
                                [&](std::uint32_t i) { connect(r, i, near); });
      }
      for (const ArcPiece& a : rows[r].arcs) {
        // Along the arc in chords no longer than about a cell, each widened
        // by how far the arc strays from it.
        const double length = std::fabs(a.r) * a.sweep;
        const double pieces = std::clamp(std::ceil(length / grid.CellSize()),
                                         std::ceil(a.sweep / (kTwoPi / 8)), 4096.0);
        if (!std::isfinite(pieces)) continue;
        const int n = static_cast<int>(pieces);
        const double step = a.sweep / n;
        const double margin = kTol + std::fabs(a.r) * (1 - std::cos(step / 2));
        GridPoint from = ArcPoint(a, a.a0);
        for (int k = 1; k <= n; ++k) {
          const GridPoint to = ArcPoint(a, a.a0 + step * k);
          grid.ForEachNearSegment(from.x, from.y, to.x, to.y, margin, [&](std::uint32_t i) {
            connect(r, i, [&](const GridPoint& p) { return NearArc(p, a); });
          });
          from = to;
        }
      }
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (free.connected[i] != 0) free.node[i]->kind = static_cast<int>(NodeKind::Connection);
  }
}

std::uint32_t KeyOf(Integer group, Integer layer, int colourRow, int ltypeRow) {
  return ((static_cast<std::uint32_t>(group) * 16 + static_cast<std::uint32_t>(layer)) * kSG3Rows +
          static_cast<std::uint32_t>(colourRow)) *
             kSG4Rows +
         static_cast<std::uint32_t>(ltypeRow);
}

}  // namespace

Row& FittingsCollector::RowFor(const JwwGaibu::TJwwEntAttr& att) {
  const int colour = ColourRow(att.Col), ltype = LtypeRow(att.Ltp);
  const std::uint32_t key = KeyOf(att.LGrp, att.Lay, colour, ltype);
  if (key != lastKey_) {
    const auto [at, added] = rowOfKey_.try_emplace(key, static_cast<std::uint32_t>(rows_.size()));
    if (added) {
      Row& row = rows_.emplace_back();
      row.key = key;
      row.result.group = att.LGrp;
      row.result.layer = att.Lay;
      row.result.colourRow = colour;
      row.result.ltypeRow = ltype;
    }
    lastKey_ = key;
    lastRow_ = at->second;
  }
  return rows_[lastRow_];
}

void FittingsCollector::Counted(const JwwGaibu::TJwwEntNo& entry, const JwwGaibu::TJwwEntAttr& att,
                                double length) {
  if (entry.yn != JwwGaibu::kLine && entry.yn != JwwGaibu::kArc) return;
  if (!InGroupRange(att.LGrp) || !InGroupRange(att.Lay)) return;
  Row& row = RowFor(att);
  row.result.length += length;
  if (entry.yn == JwwGaibu::kLine) {
    row.lines.push_back(static_cast<std::uint32_t>(entry.no));
  } else {
    ++row.result.counts.arcs;
    row.arcs.push_back(static_cast<std::uint32_t>(entry.no));
  }
}

namespace {

// The geometry of the rows of one layer, one after the other.
struct LayerItems {
  std::vector<Segment> lines;
  std::vector<ArcPiece> arcs;
  std::vector<RowItems> rows;

  void Fill(const JwwGaibu::TJGdata& JG, std::span<const Row> of) {
    lines.clear(), arcs.clear(), rows.clear();
    std::vector<std::pair<std::size_t, std::size_t>> starts;
    for (const Row& row : of) {
      starts.emplace_back(lines.size(), arcs.size());
      for (const std::uint32_t no : row.lines) {
        const JwwGaibu::TJwwEntLine& r = JG.EntLine[no];
        // A line without length has no direction and joins nothing.
        if (r.x1 == r.x2 && r.y1 == r.y2) continue;
        lines.push_back({r.x1, r.y1, r.x2, r.y2});
      }
      for (const std::uint32_t no : row.arcs) {
        const JwwGaibu::TJwwEntArc& r = JG.EntArc[no];
        if (r.cr == 0) continue;
        arcs.push_back({r.cx, r.cy, r.cr, (r.sa + r.ka) * kRad, (r.ea + r.ka) * kRad,
                        ArcSweepDegrees(r.sa, r.ea) * kRad});
      }
    }
    starts.emplace_back(lines.size(), arcs.size());
    for (std::size_t r = 0; r + 1 < starts.size(); ++r) {
      rows.push_back({std::span<const Segment>(lines).subspan(
                          starts[r].first, starts[r + 1].first - starts[r].first),
                      std::span<const ArcPiece>(arcs).subspan(
                          starts[r].second, starts[r + 1].second - starts[r].second)});
    }
  }
};

}  // namespace

bool FittingsCollector::Finish(Fittings& out, PlaceMarks& marks,
                               const std::function<bool()>& goOn) {
  // At most one mark per end: room for that many at once costs only the
  // pages the marks fill, where growing would hold the old and the new
  // array together.
  std::size_t ends = 0;
  for (const Row& row : rows_) ends += 2 * (row.lines.size() + row.arcs.size());
  marks.clear();
  marks.reserve(ends);
  std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
  std::vector<RowNodes> nodes;
  RowScratch scratch;
  FreeEnds free;
  LayerItems items;
  bool completed = true;
  std::size_t sinceAsked = 0;
  const auto goesOn = [&](std::size_t worked) {
    sinceAsked += worked;
    if (sinceAsked < kItemsBetweenAsks || !goOn) return true;
    sinceAsked = 0;
    return goOn();
  };
  for (std::size_t begin = 0; begin < rows_.size() && completed;) {
    // The rows of one layer, which may connect to each other.
    const Integer layer = rows_[begin].result.group * 16 + rows_[begin].result.layer;
    std::size_t end = begin + 1;
    while (end < rows_.size() && rows_[end].result.group * 16 + rows_[end].result.layer == layer) {
      ++end;
    }
    const std::span<const Row> rows(rows_.data() + begin, end - begin);
    items.Fill(JG_, rows);
    // Rows of earlier layers keep their storage for the rows of this one.
    if (nodes.size() < items.rows.size()) nodes.resize(items.rows.size());
    for (std::size_t r = 0; r < items.rows.size() && completed; ++r) {
      WorkOutRow(items.rows[r], scratch, nodes[r]);
      completed = goesOn(items.rows[r].Count());
    }
    // A layer is written whole or not at all: its rows' connections need
    // every row of it.
    if (!completed) break;
    FindConnections(items.rows, std::span<RowNodes>(nodes.data(), items.rows.size()), free);
    completed = goesOn(items.lines.size() + items.arcs.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      FittingRow result = rows[r].result;
      result.counts.runs = nodes[r].runs;
      for (const Node& n : nodes[r].nodes) {
        ++result.counts[static_cast<NodeKind>(n.kind)];
        if (std::isfinite(n.at.x) && std::isfinite(n.at.y)) {
          marks.push_back({n.at.x, n.at.y, n.kind, result.group});
        }
      }
      out_.rows.push_back(result);
    }
    // What this layer held is not needed any more.
    for (std::size_t r = begin; r < end; ++r) {
      rows_[r].lines = {};
      rows_[r].arcs = {};
    }
    begin = end;
  }
  out = std::move(out_);
  rows_.clear();
  rowOfKey_.clear();
  return completed;
}

}  // namespace tally
