#include "FittingsCollector.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <numeric>
#include <span>
#include <utility>

#include "ArcSweep.h"
#include "EntityRecords.h"
#include "PointGrid.h"

namespace tally {

using JwwGaibu::Integer;

namespace {

constexpr double kTol = kMeetTolerance;
constexpr double kTol2 = kTol * kTol;
constexpr double kRad = std::numbers::pi / 180;
constexpr double kTwoPi = 2 * std::numbers::pi;

class UnionFind {
 public:
  // Every element its own set again; the storage stays for the next layer.
  void Reset(std::size_t n) {
    parent_.resize(n);
    std::iota(parent_.begin(), parent_.end(), std::uint32_t{0});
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

bool Near(double px, double py, double x, double y) {
  const double dx = px - x, dy = py - y;
  return dx * dx + dy * dy <= kTol2;
}

struct Segment {
  double x1, y1, x2, y2;
};

// A circular arc counter-clockwise from angle a0 to a1 (radians, the tilt
// included) over the given sweep.
struct ArcPiece {
  double cx, cy, r, a0, a1, sweep;
};

// Whether a point lies within the tolerance of a segment. Most points a
// search along a segment meets lie well off its line, and are told apart
// by one product, without a division (Across()); NextMaybeNear() skips
// the points that product rules out.
class NearSegment {
 public:
  explicit NearSegment(const Segment& s)
      : s_(s),
        dx_(s.x2 - s.x1),
        dy_(s.y2 - s.y1),
        len2_(dx_ * dx_ + dy_ * dy_),
        limit_(kTol2 * len2_ * 1.0000001) {}

  double Across(double x, double y) const { return (x - s_.x1) * dy_ - (y - s_.y1) * dx_; }

  // The first of the points k to e - 1 that may lie near, or e: the loop
  // a walk along the segment spends its time in, kept to values in
  // registers.
  std::size_t NextMaybeNear(const double* __restrict x, const double* __restrict y, std::size_t k,
                            std::size_t e) const {
    const double x1 = s_.x1, y1 = s_.y1, dx = dx_, dy = dy_, limit = limit_;
#if defined(__SSE2__)
    // Four at a time, two to a register, with one branch for the four.
    const __m128d vx1 = _mm_set1_pd(x1), vy1 = _mm_set1_pd(y1);
    const __m128d vdx = _mm_set1_pd(dx), vdy = _mm_set1_pd(dy), vlimit = _mm_set1_pd(limit);
    const auto near2 = [&](std::size_t i) {
      const __m128d a = _mm_sub_pd(_mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(x + i), vx1), vdy),
                                   _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(y + i), vy1), vdx));
      return _mm_cmple_pd(_mm_mul_pd(a, a), vlimit);
    };
    for (; k + 4 <= e; k += 4) {
      if (_mm_movemask_pd(_mm_or_pd(near2(k), near2(k + 2))) != 0) break;
    }
#endif
    for (; k < e; ++k) {
      const double across = (x[k] - x1) * dy - (y[k] - y1) * dx;
      if (across * across <= limit) break;
    }
    return k;
  }

  bool operator()(double x, double y) const {
    const double cross = Across(x, y);
    if (cross * cross > limit_) return false;
    const double px = x - s_.x1, py = y - s_.y1;
    double t = len2_ > 0 ? (px * dx_ + py * dy_) / len2_ : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = s_.x1 + t * dx_ - x, ey = s_.y1 + t * dy_ - y;
    return ex * ex + ey * ey <= kTol2;
  }

  // Near the segment but away from both its ends: on its interior.
  bool Inside(double x, double y) const {
    return (*this)(x, y) && !Near(x, y, s_.x1, s_.y1) && !Near(x, y, s_.x2, s_.y2);
  }

 private:
  Segment s_;
  double dx_, dy_, len2_, limit_;
};

GridPoint ArcPoint(const ArcPiece& a, double angle) {
  return {a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle)};
}

// How far off the arc's circle, in the square of the distance from the
// centre, a point may lie and still be near it.
double CircleSlack(const ArcPiece& a) {
  const double r = std::fabs(a.r);
  return kTol * (2 * r + kTol) * 1.0000001 + 1e-300;
}

// The first of the points k to e - 1 that may lie near the arc's circle,
// or e.
std::size_t NextMaybeOnCircle(const double* __restrict x, const double* __restrict y, std::size_t k,
                              std::size_t e, const ArcPiece& a) {
  const double cx = a.cx, cy = a.cy, r2 = a.r * a.r, slack = CircleSlack(a);
  for (; k < e; ++k) {
    const double vx = x[k] - cx, vy = y[k] - cy;
    if (std::fabs(vx * vx + vy * vy - r2) <= slack) break;
  }
  return k;
}

bool NearArc(double x, double y, const ArcPiece& a) {
  const double vx = x - a.cx, vy = y - a.cy;
  // Off the arc's circle by more than the tolerance: off the arc.
  const double r = std::fabs(a.r);
  if (std::fabs(vx * vx + vy * vy - r * r) > CircleSlack(a)) return false;
  // With a negative radius the arc lies opposite the angles.
  double phi = std::atan2(vy, vx) - a.a0 + (a.r < 0 ? std::numbers::pi : 0.0);
  phi = std::fmod(phi, kTwoPi);
  if (phi < 0) phi += kTwoPi;
  if (phi <= a.sweep) return std::fabs(std::hypot(vx, vy) - r) <= kTol;
  const GridPoint s = ArcPoint(a, a.a0), e = ArcPoint(a, a.a1);
  return Near(x, y, s.x, s.y) || Near(x, y, e.x, e.y);
}

bool IsFinite(const ArcPiece& a) {
  return std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.r) && std::isfinite(a.a0) &&
         std::isfinite(a.a1) && std::isfinite(a.sweep);
}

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

std::uint32_t KeyOf(Integer group, Integer layer, int colourRow, int ltypeRow) {
  return ((static_cast<std::uint32_t>(group) * 16 + static_cast<std::uint32_t>(layer)) * kSG3Rows +
          static_cast<std::uint32_t>(colourRow)) *
             kSG4Rows +
         static_cast<std::uint32_t>(ltypeRow);
}

// One layer's rows worked out together. Its items are numbered row by row,
// each row's lines before its arcs; item i has the ends 2i and 2i + 1.
// Everything is kept from layer to layer, so that a layer of a few lines
// allocates nothing.
class LayerWork {
 public:
  // The rows' lines and arcs by their numbers in the store.
  struct RowRefs {
    std::span<const std::uint32_t> lines, arcs;
  };

  // Works out the layer's rows into results (their counts and runs) and
  // their nodes into marks, row by row; false, with nothing written, when
  // goOn says to stop.
  template <class GoOn>
  bool Run(const JwwGaibu::TJGdata& JG, std::span<const RowRefs> refs,
           std::span<FittingRow> results, PlaceMarks& marks, GoOn&& goOn) {
    Fill(JG, refs);
    FileEnds();
    if (!Walk(goOn)) return false;
    Count(results, marks);
    return true;
  }

 private:
  struct Line {
    Segment s;
    std::uint32_t item, row;
  };
  struct Arc {
    ArcPiece a;
    std::uint32_t item, row;
  };
  static constexpr std::uint32_t kArcBit = 0x80000000u;

  void Fill(const JwwGaibu::TJGdata& JG, std::span<const RowRefs> refs) {
    lines_.clear(), arcs_.clear(), itemRow_.clear(), itemGeometry_.clear(), rowItems_.clear();
    for (std::uint32_t r = 0; r < refs.size(); ++r) {
      rowItems_.push_back(static_cast<std::uint32_t>(itemRow_.size()));
      for (const std::uint32_t no : refs[r].lines) {
        const JwwGaibu::TJwwEntLine& e = JG.EntLine[no];
        // A line without length has no direction and joins nothing.
        if (e.x1 == e.x2 && e.y1 == e.y2) continue;
        itemGeometry_.push_back(static_cast<std::uint32_t>(lines_.size()));
        lines_.push_back(
            {{e.x1, e.y1, e.x2, e.y2}, static_cast<std::uint32_t>(itemRow_.size()), r});
        itemRow_.push_back(r);
      }
      for (const std::uint32_t no : refs[r].arcs) {
        const JwwGaibu::TJwwEntArc& e = JG.EntArc[no];
        if (e.cr == 0) continue;
        itemGeometry_.push_back(static_cast<std::uint32_t>(arcs_.size()) | kArcBit);
        arcs_.push_back({{e.cx, e.cy, e.cr, (e.sa + e.ka) * kRad, (e.ea + e.ka) * kRad,
                          ArcSweepDegrees(e.sa, e.ea) * kRad},
                         static_cast<std::uint32_t>(itemRow_.size()),
                         r});
        itemRow_.push_back(r);
      }
    }
    rowItems_.push_back(static_cast<std::uint32_t>(itemRow_.size()));
    const std::size_t ends = 2 * itemRow_.size();
    points_.resize(ends);
    for (const Line& l : lines_) {
      points_[2 * l.item] = {l.s.x1, l.s.y1};
      points_[2 * l.item + 1] = {l.s.x2, l.s.y2};
    }
    for (const Arc& a : arcs_) {
      points_[2 * a.item] = ArcPoint(a.a, a.a.a0);
      points_[2 * a.item + 1] = ArcPoint(a.a, a.a.a1);
    }
  }

  std::uint32_t RowOfEnd(std::uint32_t end) const { return itemRow_[end / 2]; }

  // Puts the ends into the grid, ends of one row at exactly one place
  // (most joints, all of a star's centre) filed once as one node, so that
  // a place where thousands of ends lie together costs no more than one;
  // then joins the ends of a row that lie within the tolerance. An end at
  // a place that is no number meets nothing: it stays a node of its own,
  // out of the grid.
  void FileEnds() {
    const std::size_t ends = points_.size();
    ends_.Reset(ends);
    PointGrid& grid = grid_;
    grid.File(points_);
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
  template <class GoOn>
  bool Walk(GoOn& goOn) {
    const PointGrid& grid = grid_;
    const double* x = grid.Xs();
    const double* y = grid.Ys();
    const std::uint32_t* id = grid.Ids();
    connected_.assign(points_.size(), 0);
    passes_.clear();
    for (const Line& l : lines_) {
      if (!goOn()) return false;
      const Segment& s = l.s;
      const NearSegment near(s);
      grid.ForEachRunNearSegment(s.x1, s.y1, s.x2, s.y2, kTol, [&](std::size_t b, std::size_t e) {
        for (std::size_t k = near.NextMaybeNear(x, y, b, e); k < e;
             k = near.NextMaybeNear(x, y, k + 1, e)) {
          if (placeRow_[k] == l.row) {
            if (near.Inside(x[k], y[k])) passes_.emplace_back(id[k], l.item);
          } else if (connected_[id[k]] == 0 && near(x[k], y[k])) {
            connected_[id[k]] = 1;
          }
        }
      });
    }
    for (const Arc& arc : arcs_) {
      if (!goOn()) return false;
      const ArcPiece& a = arc.a;
      if (!IsFinite(a)) continue;
      const auto test = [&](std::size_t b, std::size_t e) {
        for (std::size_t k = NextMaybeOnCircle(x, y, b, e, a); k < e;
             k = NextMaybeOnCircle(x, y, k + 1, e, a)) {
          if (placeRow_[k] != arc.row && connected_[id[k]] == 0 && NearArc(x[k], y[k], a)) {
            connected_[id[k]] = 1;
          }
        }
      };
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
        grid.ForEachRunNearSegment(from.x, from.y, to.x, to.y, margin, test);
        from = to;
      }
    }
    return true;
  }

  // The direction in which item end / 2 leaves the end.
  GridPoint Outgoing(std::uint32_t end) const {
    const std::uint32_t g = itemGeometry_[end / 2];
    const bool second = (end & 1u) != 0;
    if ((g & kArcBit) == 0) {
      const Segment& s = lines_[g].s;
      return second ? GridPoint{s.x1 - s.x2, s.y1 - s.y2} : GridPoint{s.x2 - s.x1, s.y2 - s.y1};
    }
    const ArcPiece& a = arcs_[g & ~kArcBit].a;
    // The tangent counter-clockwise at the start, clockwise at the end.
    if (second) return {a.r * std::sin(a.a1), -a.r * std::cos(a.a1)};
    return {-a.r * std::sin(a.a0), a.r * std::cos(a.a0)};
  }

  // Degrees, kinds and runs, and the nodes into the rows' counts and the
  // marks, row by row and within a row in the order of their first ends.
  void Count(std::span<FittingRow> results, PlaceMarks& marks) {
    const auto ends = static_cast<std::uint32_t>(points_.size());
    for (auto& [end, item] : passes_) end = ends_.Find(end);
    std::sort(passes_.begin(), passes_.end());
    passes_.erase(std::unique(passes_.begin(), passes_.end()), passes_.end());

    degree_.assign(ends, 0);
    second_.assign(ends, 0);
    runs_.Reset(ends / 2);
    for (std::uint32_t e = 0; e < ends; ++e) {
      const std::uint32_t root = ends_.Find(e);
      if (degree_[root]++ == 1) second_[root] = e;
      runs_.Join(e / 2, root / 2);
    }
    for (const auto& [root, item] : passes_) {
      degree_[root] += 2;
      runs_.Join(item, root / 2);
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
        const GridPoint& at = points_[e];
        if (std::isfinite(at.x) && std::isfinite(at.y)) {
          marks.push_back({at.x, at.y, kind, row.group});
        }
      }
    }
  }

  std::vector<Line> lines_;
  std::vector<Arc> arcs_;
  std::vector<std::uint32_t> itemRow_;       // per item: its row
  std::vector<std::uint32_t> itemGeometry_;  // per item: its line, or its arc with kArcBit
  std::vector<std::uint32_t> rowItems_;      // per row and one more: its first item
  std::vector<GridPoint> points_;            // per end
  PointGrid grid_;
  std::vector<std::uint32_t> placeRow_;  // per filed end: its row
  std::vector<std::uint8_t> connected_;  // per end: it lies on a line or arc of another row
  std::vector<std::pair<std::uint32_t, std::uint32_t>> passes_;  // (end, item)
  std::vector<std::uint32_t> degree_, second_;
  UnionFind ends_, runs_;
};

}  // namespace

FittingsCollector::FittingsCollector(const JwwGaibu::TJGdata& JG, const RunFormat& format)
    : JG_(JG), format_(format) {
  // Room for every line and arc of the store at once: growing would hold
  // the old and the new array together.
  items_.reserve(static_cast<std::size_t>(std::max<Integer>(JG.EntLineN, 0)) +
                 static_cast<std::size_t>(std::max<Integer>(JG.EntArcN, 0)));
}

std::size_t FittingsCollector::SlotOf(std::uint32_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t h = (key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots_.size()));
  while (slots_[h] != 0 && (slots_[h] >> 32) != static_cast<std::uint64_t>(key) + 1) {
    h = (h + 1) & mask;
  }
  return h;
}

std::uint32_t FittingsCollector::RowFor(const JwwGaibu::TJwwEntAttr& att) {
  const int colour = ColourRow(att.Col), ltype = LtypeRow(att.Ltp);
  const std::uint32_t key = KeyOf(att.LGrp, att.Lay, colour, ltype);
  if (key == lastKey_) return lastRow_;
  if (slots_.size() < 2 * (rows_.size() + 1)) {
    // Twice as many slots, and every row filed again.
    std::vector<std::uint64_t> old = std::exchange(slots_, {});
    slots_.assign(std::max<std::size_t>(1024, 2 * old.size()), 0);
    for (const std::uint64_t slot : old) {
      if (slot != 0) slots_[SlotOf(static_cast<std::uint32_t>((slot >> 32) - 1))] = slot;
    }
  }
  std::uint64_t& slot = slots_[SlotOf(key)];
  if (slot == 0) {
    const auto row = static_cast<std::uint32_t>(rows_.size());
    Row& added = rows_.emplace_back();
    added.key = key;
    added.result.group = att.LGrp;
    added.result.layer = att.Lay;
    added.result.colourRow = colour;
    added.result.ltypeRow = ltype;
    slot = (static_cast<std::uint64_t>(key) + 1) << 32 | row;
  }
  lastRow_ = static_cast<std::uint32_t>(slot);
  lastKey_ = key;
  return lastRow_;
}

void FittingsCollector::Counted(const JwwGaibu::TJwwEntNo& entry, const JwwGaibu::TJwwEntAttr& att,
                                double length) {
  if (entry.yn != JwwGaibu::kLine && entry.yn != JwwGaibu::kArc) return;
  if (!InGroupRange(att.LGrp) || !InGroupRange(att.Lay)) return;
  const std::uint32_t row = RowFor(att);
  FittingRow& result = rows_[row].result;
  result.length += length;
  const bool arc = entry.yn == JwwGaibu::kArc;
  if (arc) ++result.counts.arcs;
  items_.push_back({row, static_cast<std::uint32_t>(entry.no) * 2 + (arc ? 1u : 0u)});
}

bool FittingsCollector::Finish(Fittings& out, PlaceMarks& marks,
                               const std::function<bool()>& goOn) {
  // The rows in the page's order, and their items beside them in that
  // order, each row's lines before its arcs, in the order counted: one
  // counting pass instead of a list per row.
  std::vector<std::uint32_t> order(rows_.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return rows_[a].key < rows_[b].key; });
  std::vector<std::uint32_t> start(2 * rows_.size() + 1, 0);
  {
    std::vector<std::uint32_t> rank(rows_.size());
    for (std::uint32_t k = 0; k < order.size(); ++k) rank[order[k]] = k;
    for (Item& item : items_) {
      item.row = 2 * rank[item.row] + (item.ref & 1u);
      ++start[item.row + 1];
    }
  }
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<std::uint32_t> refs(items_.size());
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const Item& item : items_) refs[next[item.row]++] = item.ref >> 1;
  }
  items_ = {};
  // The rows in the page's order are the result's rows; the rows by key
  // are not needed any more.
  out = {};
  out.format = format_;
  out.rows.reserve(rows_.size());
  for (const std::uint32_t row : order) out.rows.push_back(rows_[row].result);
  rows_ = {};
  slots_ = {};

  // At most one mark per end: room for that many at once costs only the
  // pages the marks fill, where growing would hold the old and the new
  // array together.
  marks.clear();
  marks.reserve(2 * refs.size());
  LayerWork work;
  std::vector<LayerWork::RowRefs> layerRefs;
  std::size_t sinceAsked = 0;
  const auto goesOn = [&] {
    if (++sinceAsked < kItemsBetweenAsks || !goOn) return true;
    sinceAsked = 0;
    return goOn();
  };
  const std::span<const std::uint32_t> all(refs);
  bool completed = true;
  for (std::size_t begin = 0; begin < out.rows.size();) {
    // The rows of one layer, which may connect to each other.
    const auto layerOf = [&](std::size_t k) { return out.rows[k].group * 16 + out.rows[k].layer; };
    std::size_t end = begin + 1;
    while (end < out.rows.size() && layerOf(end) == layerOf(begin)) ++end;
    layerRefs.clear();
    for (std::size_t k = begin; k < end; ++k) {
      layerRefs.push_back({all.subspan(start[2 * k], start[2 * k + 1] - start[2 * k]),
                           all.subspan(start[2 * k + 1], start[2 * k + 2] - start[2 * k + 1])});
    }
    const std::size_t marked = marks.size();
    // A layer is written whole or not at all: its rows' connections need
    // every row of it.
    if (!work.Run(JG_, layerRefs, std::span<FittingRow>(out.rows).subspan(begin, end - begin),
                  marks, goesOn)) {
      out.rows.resize(begin);
      marks.resize(marked);
      completed = false;
      break;
    }
    begin = end;
  }
  return completed;
}

}  // namespace tally
