// Points in a uniform grid of cells, so that the points near a place or
// along a line are found by looking only at the cells there. The cell size
// follows the points' own density: about one point per cell.
//
// The grid keeps its own copy of the points, cell by cell and column by
// column, so that the cells a column holds between two rows are one run
// of memory: a line is tested against every point of such a run in one
// tight loop, which costs less than finding out which cells it misses.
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
  // How much wider than asked the runs near a segment are: a share of the
  // margin, and a share of the coordinates' size and the cell's, far above
  // the roundings of the grid's own arithmetic (about 1e-16 of them).
  static constexpr double kMarginWidening = 1.5;
  static constexpr double kBoundRounding = 1e-9;
  // At most this many cells per point, and a few cells more for a handful
  // of points: the cells' index (four bytes a cell) then costs at most
  // about as much as the points' own copies, whatever the points' spread.
  static constexpr double kCellsPerPoint = 4;
  static constexpr double kFewCells = 16;
  // At most this many times the finest cells, for segments long against
  // them: measured best on 300,000 random lines of one layer crossing
  // about a hundred cells each (page 8's work 30 % less than with the
  // finest cells), where two or four times did less well.
  static constexpr double kMostCoarsening = 3;

  // Files points[i] under index i, in place of what the grid held (its
  // storage stays, so that filing again allocates little); points with a
  // non-finite coordinate are left out, since nothing is ever near them.
  // Within a cell the points are in the order of x, then y, then index.
  // span is how far, on average, the segments to be walked along the grid
  // (ForEachRunNearSegment) reach in x or in y, if known; segments long
  // against the finest cells make the cells coarser.
  void File(std::span<const GridPoint> points, double span = 0);

  double CellSize() const noexcept { return cell_; }

  // The filed points, by their place k in the grid's order: where each
  // lies and its index in the points given.
  std::size_t Size() const noexcept { return ids_.size(); }
  const double* Xs() const noexcept { return xs_.data(); }
  const double* Ys() const noexcept { return ys_.data(); }
  const std::uint32_t* Ids() const noexcept { return ids_.data(); }

  // Drops the filed points k for which keep(k) is false; the others keep
  // their order (and are numbered again from 0).
  template <class Keep>
  void KeepOnly(Keep&& keep) {
    std::size_t to = 0;
    const std::size_t cells = start_.size() - 1;
    std::uint32_t from = 0;
    for (std::size_t c = 0; c < cells; ++c) {
      const std::uint32_t end = start_[c + 1];
      start_[c] = static_cast<std::uint32_t>(to);
      for (; from < end; ++from) {
        if (!keep(static_cast<std::size_t>(from))) continue;
        xs_[to] = xs_[from], ys_[to] = ys_[from], ids_[to] = ids_[from];
        ++to;
      }
    }
    start_[cells] = static_cast<std::uint32_t>(to);
    xs_.resize(to), ys_.resize(to), ids_.resize(to);
  }

  // Calls f(k, o) once for every pair of filed points k < o that lie
  // within d of each other in x and in y (d far less than a cell).
  template <class F>
  void ForEachPairWithin(double d, F&& f) const {
    const double* x = xs_.data();
    const double* y = ys_.data();
    for (int i = 0; i < nx_; ++i) {
      // Where the column's cells begin and end in x and y, less d and the
      // rounding of the cell bounds: a point between them has its box
      // within its own cell.
      const double g = d + guard_;
      const double left = ox_ + i * cell_ + g, right = ox_ + (i + 1) * cell_ - g;
      for (int j = 0; j < ny_; ++j) {
        const std::size_t c = CellAt(i, j);
        const std::uint32_t end = start_[c + 1];
        const double bottom = oy_ + j * cell_ + g, top = oy_ + (j + 1) * cell_ - g;
        for (std::uint32_t k = start_[c]; k < end; ++k) {
          const double px = x[k], py = y[k];
          // Within the cell, the points after k in x order; of those at
          // k's own x (a column of ends at one x, as rounded coordinates
          // make them), only the ones up to d above it.
          std::uint32_t o = k + 1;
          for (; o < end && x[o] == px; ++o) {
            if (y[o] > py + d) {
              o = static_cast<std::uint32_t>(std::upper_bound(x + o, x + end, px) - x);
              break;
            }
            f(static_cast<std::size_t>(k), static_cast<std::size_t>(o));
          }
          for (; o < end && x[o] <= px + d; ++o) {
            if (std::fabs(y[o] - py) <= d) {
              f(static_cast<std::size_t>(k), static_cast<std::size_t>(o));
            }
          }
          if (px >= left && px <= right && py >= bottom && py <= top) continue;
          CellsAfter(c, k, d, f);
        }
      }
    }
  }

  // Calls f(begin, end) for runs of filed points that hold every point
  // that may lie within margin of the segment from a to b (and some more):
  // per column the run of the cells the segment passes over.
  template <class F>
  void ForEachRunNearSegment(double ax, double ay, double bx, double by, double margin,
                             F&& f) const {
    if (ids_.empty()) return;
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) {
      return;
    }
    // From left to right.
    if (bx < ax) std::swap(ax, bx), std::swap(ay, by);
    // The runs must hold every point within margin of the segment: such a
    // point is within margin of a segment point in x and in y, so margin
    // itself would do in exact arithmetic. The cell bounds (ox_ + i *
    // cell_), the column a value falls in and the heights along the segment
    // are each rounded by a few units of the coordinates' last place; the
    // widening covers them many times over, and costs only a few more
    // points tested.
    const double far =
        std::max(std::max(std::fabs(ax), std::fabs(bx)), std::max(std::fabs(ay), std::fabs(by)));
    const double m = margin * kMarginWidening + kBoundRounding * (far + cell_);
    const double ylo = std::min(ay, by), yhi = std::max(ay, by);
    if (bx + m < ox_ || ax - m > ex_ || yhi + m < oy_ || ylo - m > ey_) return;
    const int i0 = Column(ax - m), i1 = Column(bx + m);
    const double slope = (by - ay) / (bx - ax);
    if (i0 == i1 || !std::isfinite(slope)) {
      // Within one column, or upright: the segment's whole height in each.
      for (int i = i0; i <= i1; ++i) Run(i, Row(ylo - m), Row(yhi + m), f);
      return;
    }
    // Column by column, the height where the segment (widened by the
    // margin) enters and leaves it; the first and the last column end at
    // the segment's ends.
    double enter = ay;
    for (int i = i0; i <= i1; ++i) {
      const double leave =
          i == i1 ? by : ay + slope * (std::min(ox_ + (i + 1) * cell_ + m, bx) - ax);
      Run(i, Row(std::min(enter, leave) - m), Row(std::max(enter, leave) + m), f);
      // The next column starts m before this one ends.
      if (i < i1) enter = ay + slope * (std::max(ox_ + (i + 1) * cell_ - m, ax) - ax);
    }
  }

 private:
  int Column(double x) const noexcept { return Clamp((x - ox_) * inv_, nx_); }
  int Row(double y) const noexcept { return Clamp((y - oy_) * inv_, ny_); }
  // Cells are numbered column by column.
  std::size_t CellAt(int i, int j) const noexcept {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(ny_) +
           static_cast<std::size_t>(j);
  }
  static int Clamp(double v, int n) noexcept {
    if (!(v > 0)) return 0;
    return v >= n - 1 ? n - 1 : static_cast<int>(v);
  }

  // For ForEachPairWithin: the points of the cells after cell c within d
  // of point k (of cell c) in x and y.
  template <class F>
  void CellsAfter(std::size_t c, std::size_t k, double d, F& f) const {
    const double* x = xs_.data();
    const double* y = ys_.data();
    const double px = x[k], py = y[k];
    const int i0 = Column(px - d), i1 = Column(px + d);
    const int j0 = Row(py - d), j1 = Row(py + d);
    for (int i = i0; i <= i1; ++i) {
      for (int j = j0; j <= j1; ++j) {
        const std::size_t other = CellAt(i, j);
        if (other <= c) continue;
        const std::uint32_t b = start_[other], e = start_[other + 1];
        auto q = static_cast<std::uint32_t>(std::lower_bound(x + b, x + e, px - d) - x);
        for (; q < e && x[q] <= px + d; ++q) {
          if (std::fabs(y[q] - py) <= d) f(k, static_cast<std::size_t>(q));
        }
      }
    }
  }

  template <class F>
  void Run(int i, int j0, int j1, F& f) const {
    const std::uint32_t b = start_[CellAt(i, j0)];
    const std::uint32_t e = start_[CellAt(i, j1) + 1];
    if (b != e) f(static_cast<std::size_t>(b), static_cast<std::size_t>(e));
  }

  double ox_ = 0, oy_ = 0, ex_ = 0, ey_ = 0;  // the points' bounds
  double cell_ = 1, inv_ = 1;
  double guard_ = 0;  // more than the rounding of a cell bound
  int nx_ = 1, ny_ = 1;
  // Per cell and one more: its first filed point; one empty cell until
  // the first filing.
  std::vector<std::uint32_t> start_{0, 0};
  std::vector<double> xs_, ys_;
  std::vector<std::uint32_t> ids_;
  std::vector<std::uint32_t> cellOf_;  // while filing: per point, its cell
};

}  // namespace tally
