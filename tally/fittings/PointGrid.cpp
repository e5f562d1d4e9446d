#include "PointGrid.h"

#include <algorithm>
#include <limits>

namespace tally {

void PointGrid::File(std::span<const GridPoint> points, double span) {
  std::size_t n = 0;
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  for (const GridPoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    ++n;
    x0 = p.x < x0 ? p.x : x0, x1 = p.x > x1 ? p.x : x1;
    y0 = p.y < y0 ? p.y : y0, y1 = p.y > y1 ? p.y : y1;
  }
  ox_ = oy_ = ex_ = ey_ = 0;
  cell_ = inv_ = 1;
  guard_ = 0;
  nx_ = ny_ = 1;
  xs_.clear(), ys_.clear(), ids_.clear();
  if (n == 0) {
    start_.assign(2, 0);
    return;
  }
  ox_ = x0, oy_ = y0, ex_ = x1, ey_ = y1;
  // About one point per cell over the points' bounds; for points along a
  // line, about one per cell along it.
  const double w = x1 - x0, h = y1 - y0;
  if (std::isfinite(w) && std::isfinite(h)) {
    const double count = static_cast<double>(n);
    double cell = std::max(std::sqrt(w * h / count), std::max(w, h) / count);
    // Segments long against the cells cross many columns, each a run to
    // look up; coarser cells mean fewer columns but more points in each.
    // A walk costs about (span / cell + 1) columns times (one look-up plus
    // the points of a run, about (cell / finest)^2 each), least where
    // cell^2 (span + 2 cell) = span * (kMostCoarsening * finest)^2: for
    // segments a few cells long the cell grows by the cube root of
    // span / finest, for long ones up to kMostCoarsening times.
    const double grow = std::cbrt(kMostCoarsening * kMostCoarsening * span / (2 * cell));
    if (std::isfinite(grow)) cell *= std::clamp(grow, 1.0, kMostCoarsening);
    if (!(cell > 0) || !std::isfinite(cell)) cell = std::max(std::max(w, h), 1.0);
    // Never more than a few cells per point, whatever the rounding.
    const double limit = kCellsPerPoint * count + kFewCells;
    while ((std::floor(w / cell) + 1) * (std::floor(h / cell) + 1) > limit) cell *= 1.25;
    cell_ = cell;
    inv_ = 1 / cell;
    guard_ = kBoundRounding * (std::max(std::max(std::fabs(x0), std::fabs(x1)),
                                        std::max(std::fabs(y0), std::fabs(y1))) +
                               cell);
    nx_ = static_cast<int>(std::floor(w * inv_)) + 1;
    ny_ = static_cast<int>(std::floor(h * inv_)) + 1;
  } else {
    // Points spread wider than a double can measure: one cell.
    inv_ = 0;
  }

  const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
  cellOf_.assign(points.size(), 0);
  start_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GridPoint& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const std::size_t c = CellAt(Column(p.x), Row(p.y));
    cellOf_[i] = static_cast<std::uint32_t>(c);
    ++start_[c + 1];
  }
  for (std::size_t c = 1; c <= cells; ++c) start_[c] += start_[c - 1];
  ids_.resize(n);
  // Each cell's next free entry, in the place of the cell's own start
  // (which is the previous cell's end once the cell is full).
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GridPoint& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    ids_[start_[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
  }
  for (std::size_t c = cells; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    const GridPoint& p = points[a];
    const GridPoint& q = points[b];
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    return a < b;
  };
  for (std::size_t c = 0; c < cells; ++c) {
    std::uint32_t* const first = ids_.data() + start_[c];
    std::uint32_t* const last = ids_.data() + start_[c + 1];
    if (last - first > 8) {
      std::sort(first, last, before);
      continue;
    }
    // Most cells hold a point or two.
    for (std::uint32_t* k = first + 1; k < last; ++k) {
      const std::uint32_t id = *k;
      std::uint32_t* to = k;
      for (; to > first && before(id, to[-1]); --to) *to = to[-1];
      *to = id;
    }
  }
  xs_.resize(n), ys_.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    xs_[k] = points[ids_[k]].x;
    ys_[k] = points[ids_[k]].y;
  }
}

}  // namespace tally
