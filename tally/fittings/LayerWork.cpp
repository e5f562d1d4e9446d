#include "LayerWork.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "ArcSweep.h"

namespace tally::fittings {

namespace {

constexpr double kRad = std::numbers::pi / 180;

constexpr int kStraight = -1;

// Where an end merged into another of its place is, for a grid filed
// again: nowhere, so that the grid leaves it out.
constexpr double kNoPlace =
    std::numeric_limits<double>::quiet_NaN();  // a node of degree 2 that needs no fitting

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

}  // namespace

bool LayerWork::Run(const JwwGaibu::TJGdata& JG, std::span<const RowRefs> refs,
                    std::span<FittingRow> results, PlaceMarks* marks,
                    const std::function<bool()>& goOn) {
  JG_ = &JG;
  Fill(refs);
  FileEnds();
  if (!Walk(goOn)) return false;
  Count(results, marks);
  return true;
}

Segment LayerWork::SegmentOf(KindRef g) const {
  const JwwGaibu::TJwwEntLine& e = JG_->EntLine[g.Number()];
  return {e.x1, e.y1, e.x2, e.y2};
}

ArcPiece LayerWork::ArcOf(KindRef g) const {
  const JwwGaibu::TJwwEntArc& e = JG_->EntArc[g.Number()];
  return {e.cx,
          e.cy,
          e.cr,
          (e.sa + e.ka) * kRad,
          (e.ea + e.ka) * kRad,
          ArcSweepDegrees(e.sa, e.ea) * kRad};
}

GridPoint LayerWork::EndAt(std::uint32_t end) const {
  const KindRef g = itemGeometry_[end / 2];
  const bool second = (end & 1u) != 0;
  if (!g.IsArc()) {
    const Segment s = SegmentOf(g);
    return second ? GridPoint{s.x2, s.y2} : GridPoint{s.x1, s.y1};
  }
  const ArcPiece a = ArcOf(g);
  return ArcPoint(a, second ? a.a1 : a.a0);
}

void LayerWork::Fill(std::span<const RowRefs> refs) {
  itemRow_.clear(), itemGeometry_.clear(), rowItems_.clear();
  for (std::uint32_t r = 0; r < refs.size(); ++r) {
    rowItems_.push_back(static_cast<std::uint32_t>(itemRow_.size()));
    for (const std::uint32_t no : refs[r].lines) {
      const JwwGaibu::TJwwEntLine& e = JG_->EntLine[no];
      // A line without length has no direction and joins nothing.
      if (e.x1 == e.x2 && e.y1 == e.y2) continue;
      itemGeometry_.push_back(KindRef::Line(no));
      itemRow_.push_back(r);
    }
    for (const std::uint32_t no : refs[r].arcs) {
      if (JG_->EntArc[no].cr == 0) continue;
      itemGeometry_.push_back(KindRef::Arc(no));
      itemRow_.push_back(r);
    }
  }
  rowItems_.push_back(static_cast<std::uint32_t>(itemRow_.size()));
}

// Puts the ends into the grid, ends of one row at exactly one place
// (most joints, all of a star's centre) filed once as one node, so that
// a place where thousands of ends lie together costs no more than one;
// then joins the ends of a row that lie within the tolerance. An end at
// a place that is no number meets nothing: it stays a node of its own,
// out of the grid.
void LayerWork::FileEnds() {
  const std::size_t ends = 2 * itemRow_.size();
  ends_.Reset(ends);
  PointGrid& grid = grid_;
  double span = 0;
  {
    // Only the grid needs the places; the ends' own list goes before the
    // rest of the work takes its memory.
    std::vector<GridPoint> points(ends);
    for (std::uint32_t e = 0; e < ends; ++e) points[e] = EndAt(e);
    // How far the items reach, end to end (an arc's chord for its arc).
    for (std::uint32_t e = 0; e + 1 < ends; e += 2) {
      const double w = std::fabs(points[e + 1].x - points[e].x);
      const double h = std::fabs(points[e + 1].y - points[e].y);
      if (std::isfinite(w) && std::isfinite(h)) span += std::max(w, h);
    }
    if (ends > 0) span /= static_cast<double>(ends / 2);
    grid.File(points, span);
  }
  {
    const double* x = grid.Xs();
    const double* y = grid.Ys();
    const std::uint32_t* id = grid.Ids();
    // Within a cell the ends are in the order of x, y and number, and a
    // row's ends are numbered together: the same place twice in one row
    // comes right after itself.
    grid.KeepOnly([&](std::size_t k) {
      if (k == 0 || x[k] != x[k - 1] || y[k] != y[k - 1] ||
          RowOfEnd(id[k]) != RowOfEnd(id[k - 1])) {
        return true;
      }
      ends_.Join(id[k], id[k - 1]);
      return false;
    });
  }
  if (2 * grid.Size() < ends) {
    // Cells sized for all the ends are far too fine once copies of a line
    // have merged into a few places: every walk would cross thousands of
    // empty columns. Filed again, the cells follow the places left.
    std::vector<GridPoint> points(ends, {kNoPlace, kNoPlace});
    const double* x = grid.Xs();
    const double* y = grid.Ys();
    const std::uint32_t* id = grid.Ids();
    for (std::size_t k = 0; k < grid.Size(); ++k) points[id[k]] = {x[k], y[k]};
    grid.File(points, span);
  }
  const std::size_t places = grid.Size();
  const double* x = grid.Xs();
  const double* y = grid.Ys();
  const std::uint32_t* id = grid.Ids();
  placeRow_.resize(places);
  for (std::size_t k = 0; k < places; ++k) placeRow_[k] = RowOfEnd(id[k]);
  grid.ForEachPairWithin(kTol, [&](std::size_t k, std::size_t o) {
    if (placeRow_[o] == placeRow_[k] && Near(x[o], y[o], x[k], y[k])) ends_.Join(id[k], id[o]);
  });
}

// Each line and arc once along the grid: a line of a row near an end of
// the same row, away from its own ends, passes through that end's node;
// an end near a line or arc of another row connects to it.
bool LayerWork::Walk(const std::function<bool()>& goOn) {
  const PointGrid& grid = grid_;
  const double* x = grid.Xs();
  const double* y = grid.Ys();
  const std::uint32_t* id = grid.Ids();
  const std::size_t ends = 2 * itemRow_.size();
  connected_.assign(ends, 0);
  degree_.assign(ends, 0);
  lastPass_.assign(ends, 0);
  runs_.Reset(ends / 2);
  // Lines first, then arcs, as the items come; the order changes nothing
  // but which of them ESC stops at.
  for (std::uint32_t item = 0; item < itemRow_.size(); ++item) {
    if (!goOn()) return false;
    const KindRef g = itemGeometry_[item];
    const std::uint32_t row = itemRow_[item];
    if (g.IsArc()) {
      WalkArc(ArcOf(g), row);
      continue;
    }
    const Segment s = SegmentOf(g);
    const NearSegment near(s);
    grid.ForEachRunNearSegment(s.x1, s.y1, s.x2, s.y2, kTol, [&](std::size_t b, std::size_t e) {
      for (std::size_t k = near.NextMaybeNear(x, y, b, e); k < e;
           k = near.NextMaybeNear(x, y, k + 1, e)) {
        if (placeRow_[k] == row) {
          if (near.Inside(x[k], y[k])) Passes(item, id[k]);
        } else if (connected_[id[k]] == 0 && near(x[k], y[k])) {
          connected_[id[k]] = 1;
        }
      }
    });
  }
  return true;
}

void LayerWork::WalkArc(const ArcPiece& a, std::uint32_t row) {
  const PointGrid& grid = grid_;
  const double* x = grid.Xs();
  const double* y = grid.Ys();
  const std::uint32_t* id = grid.Ids();
  if (!IsFinite(a)) return;
  const auto test = [&](std::size_t b, std::size_t e) {
    for (std::size_t k = NextMaybeOnCircle(x, y, b, e, a); k < e;
         k = NextMaybeOnCircle(x, y, k + 1, e, a)) {
      if (placeRow_[k] != row && connected_[id[k]] == 0 && NearArc(x[k], y[k], a)) {
        connected_[id[k]] = 1;
      }
    }
  };
  // Along the arc in chords no longer than about a cell, each widened
  // by how far the arc strays from it.
  const double length = std::fabs(a.r) * a.sweep;
  const double pieces =
      std::clamp(std::ceil(length / grid.CellSize()), std::ceil(a.sweep / (kTwoPi / 8)), 4096.0);
  if (!std::isfinite(pieces)) return;
  const int n = static_cast<int>(pieces);
  const double step = a.sweep / n;
  const double margin = kTol + std::fabs(a.r) * (1 - std::cos(step / 2));
  GridPoint from = ArcPoint(a, a.a0);
  for (int k = 1; k <= n; ++k) {
    const GridPoint to = ArcPoint(a, a.a0 + step * k);
    grid.ForEachRunNearSegment(from.x, from.y, to.x, to.y, margin, test);
    from = to;
  }
}

// Item passes through the node of end: two more lines there, and one run
// with the node's lines, once per node however many of its ends the item
// passes (an item's passes all come while it is walked).
void LayerWork::Passes(std::uint32_t item, std::uint32_t end) {
  const std::uint32_t root = ends_.Find(end);
  if (lastPass_[root] == item + 1) return;
  lastPass_[root] = item + 1;
  degree_[root] += 2;
  runs_.Join(item, root / 2);
}

// The direction in which item end / 2 leaves the end.
GridPoint LayerWork::Outgoing(std::uint32_t end) const {
  const KindRef g = itemGeometry_[end / 2];
  const bool second = (end & 1u) != 0;
  if (!g.IsArc()) {
    const Segment s = SegmentOf(g);
    return second ? GridPoint{s.x1 - s.x2, s.y1 - s.y2} : GridPoint{s.x2 - s.x1, s.y2 - s.y1};
  }
  const ArcPiece a = ArcOf(g);
  // The tangent counter-clockwise at the start, clockwise at the end.
  if (second) return {a.r * std::sin(a.a1), -a.r * std::cos(a.a1)};
  return {-a.r * std::sin(a.a0), a.r * std::cos(a.a0)};
}

// Degrees, kinds and runs, and the nodes into the rows' counts and the
// marks, row by row and within a row in the order of their first ends.
void LayerWork::Count(std::span<FittingRow> results, PlaceMarks* marks) {
  const auto ends = static_cast<std::uint32_t>(2 * itemRow_.size());
  // A node is known by its first end, so its second is the first other
  // end met (never end 0); the walks counted the lines passing through.
  second_.assign(ends, 0);
  for (std::uint32_t e = 0; e < ends; ++e) {
    const std::uint32_t root = ends_.Find(e);
    ++degree_[root];
    if (root != e && second_[root] == 0) second_[root] = e;
    runs_.Join(e / 2, root / 2);
  }
  for (std::uint32_t r = 0; r < results.size(); ++r) {
    FittingRow& row = results[r];
    for (std::uint32_t i = rowItems_[r]; i < rowItems_[r + 1]; ++i) {
      row.counts.runs += runs_.Find(i) == i;
    }
    for (std::uint32_t e = 2 * rowItems_[r]; e < 2 * rowItems_[r + 1]; ++e) {
      if (ends_.Find(e) != e) continue;
      int kind = 0;
      switch (degree_[e]) {
        case 1:
          // The one end of the node: where the walks marked it.
          kind = static_cast<int>(connected_[e] != 0 ? NodeKind::Connection : NodeKind::End);
          break;
        case 2:
          kind = BendKind(Outgoing(e), Outgoing(second_[e]));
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
      if (kind == kStraight) continue;
      ++row.counts[static_cast<NodeKind>(kind)];
      if (marks == nullptr) continue;
      const GridPoint at = EndAt(e);
      if (std::isfinite(at.x) && std::isfinite(at.y)) {
        marks->push_back({at.x, at.y, kind, row.group});
      }
    }
  }
}

}  // namespace tally::fittings
