#include "NetworkDrawing.h"

#include <cmath>
#include <numbers>

namespace gen {

namespace {

constexpr double kSpread = 1000;  // paper mm: every mix covers about this square

void Line(Writer& w, double x1, double y1, double x2, double y2) {
  w.Sp().Num(x1).Sp().Num(y1).Sp().Num(x2).Sp().Num(y2).End();
}

// One square of the hatch mix at (x0, y0) with as many of its lines as
// left allows: the four sides, then lines x - y = c across it.
long long HatchSquare(Writer& w, double x0, double y0, long long left) {
  constexpr double side = 10, gap = 0.25;
  const double corners[5][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}};
  long long written = 0;
  for (int i = 0; i < 4 && written < left; ++i, ++written) {
    Line(w, x0 + corners[i][0], y0 + corners[i][1], x0 + corners[i + 1][0], y0 + corners[i + 1][1]);
  }
  // Between the corners: from the left or bottom side to the top or right.
  for (double c = -side + gap; c < side - gap / 2 && written < left; c += gap, ++written) {
    const double ax = c > 0 ? c : 0, ay = c > 0 ? 0 : -c;
    const double bx = c > 0 ? side : side + c, by = c > 0 ? side - c : side;
    Line(w, x0 + ax, y0 + ay, x0 + bx, y0 + by);
  }
  return written;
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
  if (shape == Network::Hatch) {
    // Squares in rows of a hundred, a millimetre apart.
    for (long long done = 0, square = 0; done < n; ++square) {
      done += HatchSquare(w, static_cast<double>(square % 100) * 11,
                          static_cast<double>(square / 100) * 11, n - done);
    }
    return;
  }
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
      case Network::Overlap: {
        const double x1 = static_cast<double>(i) / 1000;
        Line(w, x1, 0, x1 + 100, 0);
        break;
      }
      case Network::Copies:
        Line(w, 0, 0, 100, 0);
        break;
      case Network::Hatch:
        break;
    }
  }
}

}  // namespace gen
