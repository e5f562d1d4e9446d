// Points in a uniform grid of cells, so that the points near a place or
// along a line are found by looking only at the cells there. The cell size
// follows the points' own density: about one point per cell.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace tally {

struct GridPoint {
  double x = 0;
  double y = 0;
};

class PointGrid {
 public:
  // Files points[i] under index i; points with a non-finite coordinate are
  // left out, since nothing is ever near them. Within a cell the indices
  // are in the order of x, then y, then index. The points must outlive the
  // grid.
  explicit PointGrid(std::span<const GridPoint> points);

  double CellSize() const noexcept { return cell_; }

  // The indices of the points of each cell, cell by cell.
  std::span<const std::uint32_t> Filed() const noexcept { return ids_; }

  // Calls f(index) for every point in the cells that the box
  // [x0, x1] x [y0, y1] touches whose x lies within [x0, x1].
  template <class F>
  void ForEachInBox(double x0, double y0, double x1, double y1, F&& f) const {
    if (ids_.empty() || !(x1 >= ox_ && x0 <= ex_ && y1 >= oy_ && y0 <= ey_)) return;
    const int i0 = Column(x0), i1 = Column(x1);
    const int j0 = Row(y0), j1 = Row(y1);
    for (int i = i0; i <= i1; ++i) CellsOfColumn(i, j0, j1, x0, x1, f);
  }

  // Calls f(index) for every point that may lie within margin of the
  // segment from a to b (and for some more): the points along it, column by
  // column.
  template <class F>
  void ForEachNearSegment(double ax, double ay, double bx, double by, double margin, F&& f) const {
    if (ids_.empty()) return;
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) {
      return;
    }
    // A little more than asked, against the rounding of the cell bounds.
    const double m = margin * 1.5 + 1e-9 * (std::fabs(ax) + std::fabs(ay) + cell_);
    const double xlo = std::min(ax, bx) - m, xhi = std::max(ax, bx) + m;
    if (xhi < ox_ || xlo > ex_ || std::max(ay, by) + m < oy_ || std::min(ay, by) - m > ey_) {
      return;
    }
    const double dx = bx - ax, dy = by - ay;
    const int i0 = Column(xlo), i1 = Column(xhi);
    for (int i = i0; i <= i1; ++i) {
      // The part of the segment over this column, widened by the margin.
      const double c0 = std::max(xlo, ColumnStart(i)) - m;
      const double c1 = std::min(xhi, ColumnStart(i + 1)) + m;
      double ylo = std::min(ay, by), yhi = std::max(ay, by);
      if (dx != 0) {
        const double t0 = std::min(std::max((c0 - ax) / dx, 0.0), 1.0);
        const double t1 = std::min(std::max((c1 - ax) / dx, 0.0), 1.0);
        const double ya = ay + dy * t0, yb = ay + dy * t1;
        ylo = std::min(ya, yb);
        yhi = std::max(ya, yb);
      }
      if (yhi + m < oy_ || ylo - m > ey_) continue;
      CellsOfColumn(i, Row(ylo - m), Row(yhi + m), c0, c1, f);
    }
  }

 private:
  int Column(double x) const noexcept { return Clamp((x - ox_) * inv_, nx_); }
  // Where column i begins; the first and the last column reach as far as
  // any point.
  double ColumnStart(int i) const noexcept {
    if (i <= 0) return -std::numeric_limits<double>::infinity();
    if (i >= nx_) return std::numeric_limits<double>::infinity();
    return ox_ + i * cell_;
  }
  int Row(double y) const noexcept { return Clamp((y - oy_) * inv_, ny_); }
  static int Clamp(double v, int n) noexcept {
    if (!(v > 0)) return 0;
    return v >= n - 1 ? n - 1 : static_cast<int>(v);
  }

  // The points of cells j0 to j1 of column i whose x lies in [x0, x1]:
  // in a crowded cell found by their order in x, so that a cell where
  // thousands of ends lie together costs only the ones near.
  template <class F>
  void CellsOfColumn(int i, int j0, int j1, double x0, double x1, F& f) const {
    const std::size_t base = static_cast<std::size_t>(i) * static_cast<std::size_t>(ny_);
    for (int j = j0; j <= j1; ++j) {
      const std::size_t c = base + static_cast<std::size_t>(j);
      const std::uint32_t* k = ids_.data() + start_[c];
      const std::uint32_t* end = ids_.data() + start_[c + 1];
      if (end - k > 8) {
        k = std::lower_bound(k, end, x0,
                             [&](std::uint32_t id, double x) { return points_[id].x < x; });
      }
      for (; k != end; ++k) {
        const double x = points_[*k].x;
        if (x > x1) break;
        if (x >= x0) f(*k);
      }
    }
  }

  double ox_ = 0, oy_ = 0, ex_ = 0, ey_ = 0;  // the points' bounds
  double cell_ = 1, inv_ = 1;
  int nx_ = 1, ny_ = 1;
  std::vector<std::uint32_t> start_;  // per cell, column by column: its first entry in ids_
  std::vector<std::uint32_t> ids_;
  std::span<const GridPoint> points_;
};

}  // namespace tally
