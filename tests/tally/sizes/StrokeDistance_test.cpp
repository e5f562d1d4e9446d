// A label's box, and the distances from lines and arcs to boxes and
// points, held against points sampled densely along each stroke: the
// nearest sample can be no nearer than the distance found, and no farther
// than the distance found plus half the step between samples.
#include "StrokeDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LabelBox.h"

namespace tally {
namespace {

constexpr double kPi = 3.14159265358979323846;

JwwGaibu::TJwwEntText Text(std::u16string st, double dx, double dy) {
  JwwGaibu::TJwwEntText t;
  t.mw = 3;
  t.mh = 3.5;
  t.md = 0.5;
  t.x1 = 100;
  t.y1 = 200;
  t.x2 = dx;
  t.y2 = dy;
  t.st = std::move(st);
  return t;
}

TEST(LabelBoxOf, MeasuresTheTextByItsOwnSizesInTheFilesCoordinates) {
  struct Case {
    const char16_t* text;
    double dx, dy, toFile;
    double length, alongX, alongY;
  };
  const Case cases[] = {
      // four half-width characters: 4 × 1.5 and three spacings of 0.25
      {u"VP50", 1, 0, 1, 6.75, 1, 0},
      {u"VP50", 0, 2, 50, 337.5, 0, 1},
      // two full-width ones, each followed by 0.5, then four half-width ones
      {u"給水 25A", -3, -4, 1, 6 + 2 * 0.5 + 4 * 1.5 + 3 * 0.25, -0.6, -0.8},
  };
  for (const Case& c : cases) {
    const std::optional<LabelBox> box = LabelBoxOf(Text(c.text, c.dx, c.dy), c.toFile);
    ASSERT_TRUE(box.has_value());
    EXPECT_DOUBLE_EQ(box->length, c.length);
    EXPECT_DOUBLE_EQ(box->height, 3.5 * c.toFile);
    EXPECT_DOUBLE_EQ(box->along.x, c.alongX);
    EXPECT_DOUBLE_EQ(box->along.y, c.alongY);
    EXPECT_DOUBLE_EQ(box->across.x, -c.alongY);
    EXPECT_DOUBLE_EQ(box->across.y, c.alongX);
    EXPECT_EQ(box->origin.x, 100);
    EXPECT_EQ(box->origin.y, 200);
  }
}

TEST(LabelBoxOf, RefusesATextItCannotPlace) {
  JwwGaibu::TJwwEntText noDirection = Text(u"20A", 1e-11, -1e-11);
  JwwGaibu::TJwwEntText flat = Text(u"20A", 1, 0);
  flat.mh = 0;
  JwwGaibu::TJwwEntText lost = Text(u"20A", 1, 0);
  lost.x1 = std::nan("");
  EXPECT_FALSE(LabelBoxOf(noDirection, 1).has_value());
  EXPECT_FALSE(LabelBoxOf(flat, 1).has_value());
  EXPECT_FALSE(LabelBoxOf(lost, 1).has_value());
  EXPECT_FALSE(LabelBoxOf(Text(u"20A", 1, 0), std::nan("")).has_value());
}

TEST(BoxDistance, MeasuresFromTheFilledTurnedBox) {
  LabelBox box;  // 10 long and 2 high, turned a quarter: x in [-2, 0], y in [0, 10]
  box.along = {0, 1};
  box.across = {-1, 0};
  box.length = 10;
  box.height = 2;
  EXPECT_DOUBLE_EQ(BoxDistance(box, {-1, 5}), 0);
  EXPECT_DOUBLE_EQ(BoxDistance(box, {3, 5}), 3);
  EXPECT_DOUBLE_EQ(BoxDistance(box, {-5, 5}), 3);
  EXPECT_DOUBLE_EQ(BoxDistance(box, {3, 14}), 5);
}

// Points along a stroke, the step between two of them at most step.
std::vector<Point> Samples(const Stroke& s, double& step) {
  constexpr int kSteps = 5000;
  std::vector<Point> p;
  if (s.arc) {
    step = s.radius * s.sweep / kSteps;
    for (int i = 0; i <= kSteps; ++i) {
      const double a = s.start + s.sweep * i / kSteps;
      p.push_back({s.centre.x + s.radius * std::cos(a), s.centre.y + s.radius * std::sin(a)});
    }
  } else {
    step = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y) / kSteps;
    for (int i = 0; i <= kSteps; ++i) {
      const double t = static_cast<double>(i) / kSteps;
      p.push_back({s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)});
    }
  }
  return p;
}

// Strokes and boxes around one place, with arcs of every sweep, lines
// through the box, arcs around it and inside it.
struct Scene {
  Stroke stroke;
  LabelBox box;
  Point point;
};

Scene RandomScene(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-10, 10), angle(0, 2 * kPi), deg(-720, 720);
  std::uniform_real_distribution<double> size(0.1, 8);
  Scene s;
  const double turn = angle(rng);
  s.box.origin = {u(rng), u(rng)};
  s.box.along = {std::cos(turn), std::sin(turn)};
  s.box.across = {-s.box.along.y, s.box.along.x};
  s.box.length = size(rng);
  s.box.height = size(rng) / 2;
  if (rng() % 2 == 0) {
    s.stroke = Stroke::Line({u(rng), u(rng)}, {u(rng), u(rng)});
  } else {
    const Point c = rng() % 4 == 0 ? s.box.origin : Point{u(rng), u(rng)};
    s.stroke = Stroke::Arc(c, size(rng) * (rng() % 3 == 0 ? 0.1 : 1.5), deg(rng), deg(rng));
  }
  s.point = {u(rng), u(rng)};
  return s;
}

// The nearest sample by the distance of, against the point found.
template <class Distance>
void ExpectAgreesWithSamples(const Stroke& s, const Nearest& found, Distance of) {
  double step = 0;
  double sampled = INFINITY;
  for (const Point p : Samples(s, step)) sampled = std::min(sampled, of(p));
  EXPECT_LE(found.distance, sampled + 1e-9);
  EXPECT_GE(found.distance, sampled - step / 2 - 1e-9);
  EXPECT_NEAR(of(found.at), found.distance, 1e-9);
  EXPECT_NEAR(NearestToPoint(s, found.at).distance, 0, 1e-9);
}

TEST(NearestToBoxAndToPoint, AgreeWithSamplesAlongTheStroke) {
  std::mt19937 rng(35);
  for (int n = 0; n < 3000; ++n) {
    const Scene s = RandomScene(rng);
    SCOPED_TRACE(n);
    ExpectAgreesWithSamples(s.stroke, NearestToBox(s.stroke, s.box),
                            [&](Point p) { return BoxDistance(s.box, p); });
    ExpectAgreesWithSamples(s.stroke, NearestToPoint(s.stroke, s.point),
                            [&](Point p) { return std::hypot(p.x - s.point.x, p.y - s.point.y); });
  }
}

TEST(BoundsOf, HoldsEverySampleAndReachesTheExtremes) {
  std::mt19937 rng(37);
  for (int n = 0; n < 2000; ++n) {
    const Scene s = RandomScene(rng);
    SCOPED_TRACE(n);
    double step = 0;
    Bounds seen{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Point p : Samples(s.stroke, step)) {
      seen = {std::min(seen.x0, p.x), std::min(seen.y0, p.y), std::max(seen.x1, p.x),
              std::max(seen.y1, p.y)};
    }
    const Bounds b = BoundsOf(s.stroke);
    const double slack = step + 1e-9;
    EXPECT_LE(b.x0, seen.x0 + 1e-9);
    EXPECT_LE(b.y0, seen.y0 + 1e-9);
    EXPECT_GE(b.x1, seen.x1 - 1e-9);
    EXPECT_GE(b.y1, seen.y1 - 1e-9);
    EXPECT_GE(b.x0, seen.x0 - slack);
    EXPECT_GE(b.y0, seen.y0 - slack);
    EXPECT_LE(b.x1, seen.x1 + slack);
    EXPECT_LE(b.y1, seen.y1 + slack);
  }
}

TEST(Alignment, IsTheCosineOfTheAngleToTheTextEitherWay) {
  struct Case {
    Stroke stroke;
    Point at;
    double expected;
  };
  const Case cases[] = {
      {Stroke::Line({0, 0}, {5, 0}), {1, 0}, 1},
      {Stroke::Line({5, 0}, {0, 0}), {1, 0}, 1},
      {Stroke::Line({0, 0}, {0, 5}), {0, 1}, 0},
      {Stroke::Line({0, 0}, {3, 3}), {1, 1}, std::sqrt(0.5)},
      {Stroke::Line({2, 2}, {2, 2}), {2, 2}, 0},
      {Stroke::Arc({0, 0}, 2, 0, 180), {0, 2}, 1},
      {Stroke::Arc({0, 0}, 2, 0, 180), {2, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Alignment(c.stroke, c.at, {1, 0}), c.expected, 1e-12);
}

}  // namespace
}  // namespace tally
