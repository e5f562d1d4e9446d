#include "NetworkDrawing.h"

#include <cmath>
#include <numbers>

namespace gen {

namespace {

constexpr double kSpread = 1000;  // paper mm: every mix covers about this square

void Line(Writer& w, double x1, double y1, double x2, double y2) {
  w.Sp().Num(x1).Sp().Num(y1).Sp().Num(x2).Sp().Num(y2).End();
}

}  // namespace

void WriteNetworkDrawing(Writer& w, std::uint64_t seed, long long n, Network shape) {
  Random rnd(seed);
  w.Raw("hq").End();
  w.Raw("hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50").End();
  w.Raw("bz").End();
  w.Raw("lg0").End();
  w.Raw("ly0").End();
  w.Raw("lc2").End();
  w.Raw("lt1").End();
  const double turn = 2 * std::numbers::pi;
  double x = 0, y = 0, heading = 0;
  for (long long i = 0; i < n; ++i) {
    switch (shape) {
      case Network::Star: {
        const double a = rnd.Range(0, turn), r = rnd.Range(0.1, 1) * kSpread;
        Line(w, 0, 0, r * std::cos(a), r * std::sin(a));
        break;
      }
      case Network::Chain: {
        // A walk that turns now and then and stays within the square.
        heading += rnd.Chance(0.3) ? rnd.Range(-1.5, 1.5) : 0;
        if (std::hypot(x, y) > kSpread) heading = std::atan2(-y, -x);
        const double step = rnd.Range(1, 20);
        const double nx = x + step * std::cos(heading), ny = y + step * std::sin(heading);
        Line(w, x, y, nx, ny);
        x = nx, y = ny;
        break;
      }
      case Network::Lines: {
        const double x1 = rnd.Range(-kSpread, kSpread), y1 = rnd.Range(-kSpread, kSpread);
        const double a = rnd.Range(0, turn), r = rnd.Range(0.1, 1) * kSpread;
        Line(w, x1, y1, x1 + r * std::cos(a), y1 + r * std::sin(a));
        break;
      }
    }
  }
}

}  // namespace gen
