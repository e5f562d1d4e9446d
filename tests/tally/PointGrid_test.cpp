// The grid's two searches against looking at every point: the pairs of
// points within a distance, and the points near a segment, on points
// built to lie where a grid goes wrong (on and beside cell bounds, in
// columns of one x, in crowds, far from the origin).
#include "fittings/PointGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace tally {
namespace {

constexpr double kD = 0.0001;

// Points of several kinds around a centre: spread, pairs a little less
// and a little more than d apart, columns at one x, a crowd at one place,
// and a few that are no number.
std::vector<GridPoint> MakePoints(std::mt19937& rng, double centre, double spread) {
  std::uniform_real_distribution<double> u(-spread, spread);
  std::uniform_int_distribution<int> count(0, 60);
  std::vector<GridPoint> p;
  const int n = count(rng);
  for (int i = 0; i < n; ++i) p.push_back({centre + u(rng), centre + u(rng)});
  for (int i = 0; i < n / 3 && !p.empty(); ++i) {
    const GridPoint a = p[static_cast<std::size_t>(i)];
    const double step = i % 2 == 0 ? 0.9 * kD : 1.1 * kD;
    p.push_back({a.x + step, a.y});
    p.push_back({a.x, a.y - step});
    p.push_back({a.x + 0.7 * kD, a.y + 0.7 * kD});
  }
  if (n > 0) {
    const double x = p[0].x;
    for (int i = 0; i < 12; ++i) p.push_back({x, centre + u(rng) * (i % 3 == 0 ? 1e-5 : 1.0)});
    for (int i = 0; i < 20; ++i) p.push_back({centre, centre});
  }
  if (n % 7 == 0) p.push_back({std::nan(""), centre});
  std::shuffle(p.begin(), p.end(), rng);
  return p;
}

bool Finite(const GridPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double DistToSegment(GridPoint p, GridPoint a, GridPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::fmax(0, std::fmin(1, t));
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Calls check(points, grid) for rounds drawings of MakePoints at each
// centre and spread, filed into a grid with the finest cells and with the
// coarsest that segments long against them ask for.
template <class Check>
void ForEachDrawing(std::mt19937& rng, int rounds, Check&& check) {
  for (const double centre : {0.0, 12345.678, -4.0e7}) {
    for (const double spread : {0.001, 1.0, 5000.0}) {
      for (int round = 0; round < rounds; ++round) {
        const std::vector<GridPoint> points = MakePoints(rng, centre, spread);
        for (const double span : {0.0, 100 * spread}) {
          SCOPED_TRACE(testing::Message()
                       << centre << " " << spread << " " << round << " " << span);
          PointGrid grid;
          grid.File(points, span);
          check(points, grid, centre, spread);
        }
      }
    }
  }
}

TEST(PointGrid, PairsWithinAgreeWithEveryPair) {
  std::mt19937 rng(734);
  ForEachDrawing(rng, 40,
                 [](const std::vector<GridPoint>& points, const PointGrid& grid, double, double) {
                   std::multiset<std::pair<std::uint32_t, std::uint32_t>> found;
                   grid.ForEachPairWithin(kD, [&](std::size_t k, std::size_t o) {
                     ASSERT_LT(k, o);
                     const std::uint32_t a = grid.Ids()[k], b = grid.Ids()[o];
                     found.insert({std::min(a, b), std::max(a, b)});
                   });
                   std::multiset<std::pair<std::uint32_t, std::uint32_t>> expected;
                   for (std::uint32_t a = 0; a < points.size(); ++a) {
                     for (std::uint32_t b = a + 1; b < points.size(); ++b) {
                       if (!Finite(points[a]) || !Finite(points[b])) continue;
                       if (std::fabs(points[a].x - points[b].x) <= kD &&
                           std::fabs(points[a].y - points[b].y) <= kD) {
                         expected.insert({a, b});
                       }
                     }
                   }
                   ASSERT_EQ(found, expected);
                 });
}

TEST(PointGrid, RunsNearASegmentHoldEveryNearPoint) {
  std::mt19937 rng(73);
  ForEachDrawing(
      rng, 20,
      [&](const std::vector<GridPoint>& points, const PointGrid& grid, double centre,
          double spread) {
        std::uniform_real_distribution<double> u(-1.5 * spread, 1.5 * spread);
        for (int s = 0; s < 30; ++s) {
          // Segments of every slope, upright and level ones among them, ones
          // that end on the points themselves, and ones all but upright.
          GridPoint a{centre + u(rng), centre + u(rng)}, b{centre + u(rng), centre + u(rng)};
          if (s % 5 == 1) b.x = a.x;
          if (s % 5 == 2) b.y = a.y;
          if (s % 5 == 3 && points.size() > 1) a = points[0], b = points[1];
          if (s % 5 == 4) b.x = std::nextafter(a.x, INFINITY);
          if (!Finite(a) || !Finite(b)) continue;
          std::vector<int> seen(points.size(), 0);
          grid.ForEachRunNearSegment(a.x, a.y, b.x, b.y, kD, [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) ++seen[grid.Ids()[k]];
          });
          for (std::size_t i = 0; i < points.size(); ++i) {
            ASSERT_LE(seen[i], 1) << "point " << i << " twice";
            if (!Finite(points[i])) continue;
            if (DistToSegment(points[i], a, b) <= kD) {
              ASSERT_EQ(seen[i], 1) << "segment " << s;
            }
          }
        }
      });
}

}  // namespace
}  // namespace tally
