#include "PointGrid.h"

#include <algorithm>
#include <limits>

namespace tally {

PointGrid::PointGrid(std::span<const GridPoint> points) : points_(points) {
  std::size_t n = 0;
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  for (const GridPoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    ++n;
    x0 = std::fmin(x0, p.x), x1 = std::fmax(x1, p.x);
    y0 = std::fmin(y0, p.y), y1 = std::fmax(y1, p.y);
  }
  if (n == 0) return;
  ox_ = x0, oy_ = y0, ex_ = x1, ey_ = y1;
  // About one point per cell over the points' bounds; for points along a
  // line, about one per cell along it.
  const double w = x1 - x0, h = y1 - y0;
  if (std::isfinite(w) && std::isfinite(h)) {
    const double count = static_cast<double>(n);
    double cell = std::max(std::sqrt(w * h / count), std::max(w, h) / count);
    if (!(cell > 0) || !std::isfinite(cell)) cell = std::max(std::max(w, h), 1.0);
    // Never more than a few cells per point, whatever the rounding.
    const double limit = 4 * count + 16;
    while ((std::floor(w / cell) + 1) * (std::floor(h / cell) + 1) > limit) cell *= 1.25;
    cell_ = cell;
    inv_ = 1 / cell;
    nx_ = static_cast<int>(std::floor(w * inv_)) + 1;
    ny_ = static_cast<int>(std::floor(h * inv_)) + 1;
  } else {
    // Points spread wider than a double can measure: one cell.
    inv_ = 0;
  }

  const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
  std::vector<std::uint32_t> cellOf(points.size(), 0);
  start_.assign(cells + 1, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GridPoint& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const std::size_t c = static_cast<std::size_t>(Column(p.x)) * static_cast<std::size_t>(ny_) +
                          static_cast<std::size_t>(Row(p.y));
    cellOf[i] = static_cast<std::uint32_t>(c);
    ++start_[c + 1];
  }
  for (std::size_t c = 1; c <= cells; ++c) start_[c] += start_[c - 1];
  ids_.resize(n);
  std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GridPoint& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    ids_[next[cellOf[i]]++] = static_cast<std::uint32_t>(i);
  }
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    const GridPoint& p = points[a];
    const GridPoint& q = points[b];
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    return a < b;
  };
  for (std::size_t c = 0; c < cells; ++c) {
    if (start_[c + 1] - start_[c] >= 2) {
      std::sort(ids_.begin() + start_[c], ids_.begin() + start_[c + 1], before);
    }
  }
}

}  // namespace tally
