#include "CellValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "MyFunc.h"

namespace tally {
namespace {

// Same bits, or both NaN.
::testing::AssertionResult SameDouble(double v) {
  const double fast = CellRoundTrip(v);
  const double text = CellRoundTripByText(v);
  if (std::bit_cast<std::uint64_t>(fast) == std::bit_cast<std::uint64_t>(text) ||
      (std::isnan(fast) && std::isnan(text))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hexfloat << "v=" << v << " fast=" << fast << " text=" << text;
}

TEST(CellRoundTrip, ByTextIsTheFifteenDigitRoundTrip) {
  // The reference itself: 15 significant digits survive, the 16th does not.
  EXPECT_EQ(CellRoundTripByText(0.1 + 0.2), 0.3);
  EXPECT_EQ(CellRoundTripByText(100000000.0000004), 100000000.0);
  EXPECT_EQ(CellRoundTripByText(1.23456789012345), 1.23456789012345);
  EXPECT_EQ(CellRoundTripByText(2.0 / 3.0), 0.666666666666667);
}

TEST(CellRoundTrip, MatchesTheTextOnRandomBitPatterns) {
  std::mt19937_64 rng(734);
  for (int i = 0; i < 400000; ++i) {
    // Exponents spread over 1e-10 .. 1e16, so the text-only ranges at both
    // ends are crossed too.
    const std::uint64_t mant = rng() & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t exp = 1023 - 34 + rng() % 88;
    const std::uint64_t sign = (rng() & 1) << 63;
    const double v = std::bit_cast<double>(sign | (exp << 52) | mant);
    ASSERT_TRUE(SameDouble(v));
  }
}

TEST(CellRoundTrip, MatchesTheTextAlongRunningSums) {
  // Bucket sums as the tally builds them: lengths with a few decimals,
  // scaled, in mm and m, added one after another.
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> len(0.0, 5000.0);
  const double factors[] = {1.0, 0.001, 100.0, 1.0 / 3.0, -1.0};
  for (double f : factors) {
    double cell = 0;
    for (int i = 0; i < 100000; ++i) {
      const double add = std::round(len(rng) * 1000) / 1000 * f;
      ASSERT_TRUE(SameDouble(cell + add)) << "factor " << f << " step " << i;
      cell = CellRoundTripByText(cell + add);
    }
  }
}

TEST(CellRoundTrip, MatchesTheTextAtDigitBoundariesAndTies) {
  const double anchors[] = {
      1e14, 1e15, 1e-8, 1e-7,      9.99999999999999e14, 999999999999999.5, 99999999999999.95,
      0.1,  0.5,  1.0,  1234.5678, 4503599627370496.0};
  for (double a : anchors) {
    double lo = a, hi = a;
    for (int i = 0; i < 64; ++i) {
      ASSERT_TRUE(SameDouble(lo));
      ASSERT_TRUE(SameDouble(hi));
      ASSERT_TRUE(SameDouble(-hi));
      lo = std::nextafter(lo, 0.0);
      hi = std::nextafter(hi, 1e300);
    }
  }
  // Exact ties at the 15th significant digit: integers ending in 5 with
  // 16 digits, and halves after 15 integer digits.
  std::mt19937_64 rng(15);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t m = 100000000000000ULL + rng() % 800000000000000ULL;
    ASSERT_TRUE(SameDouble(static_cast<double>(m * 10 + 5)));
    ASSERT_TRUE(SameDouble(static_cast<double>(m) + 0.5));
    ASSERT_TRUE(SameDouble(static_cast<double>(m) / 1024));
  }
}

TEST(CellRoundTrip, SpecialValues) {
  const double specials[] = {0.0,
                             -0.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             1e300,
                             -1e-300};
  for (double v : specials) EXPECT_TRUE(SameDouble(v));
}

TEST(CellRoundTrip, SumsBeyondTheDoublesKeepTheirValue) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = std::numeric_limits<double>::max();
  // The texts a sum that is not finite is shown as read back as that sum.
  EXPECT_EQ(CellTextValue(u"INF"), kInf);
  EXPECT_EQ(CellTextValue(u"-INF"), -kInf);
  EXPECT_TRUE(std::isnan(CellTextValue(u"NAN")));
  EXPECT_EQ(CellRoundTrip(kInf), kInf);
  EXPECT_EQ(CellRoundTrip(-kInf), -kInf);
  EXPECT_TRUE(std::isnan(CellRoundTrip(std::numeric_limits<double>::quiet_NaN())));
  // The largest sums round up past the largest double at fifteen digits;
  // they stay finite.
  EXPECT_EQ(MyFunc::FloatToStrEx(kMax), u"1.79769313486232E308");
  EXPECT_EQ(CellRoundTrip(kMax), kMax);
  EXPECT_EQ(CellRoundTrip(-kMax), -kMax);
  EXPECT_EQ(CellRoundTrip(std::nextafter(kMax, 0.0)), kMax);
  EXPECT_EQ(CellRoundTrip(1.79769313486231e308), 1.79769313486231e308);
  // Everything else reads as it always did, spelled-out words included.
  EXPECT_EQ(CellTextValue(u"1E308"), 1e308);
  EXPECT_EQ(CellTextValue(u"12.5"), 12.5);
  EXPECT_EQ(CellTextValue(u"inf"), 0.0);
  EXPECT_EQ(CellTextValue(u"Infinity"), 0.0);
  EXPECT_EQ(CellTextValue(u""), 0.0);
}

}  // namespace
}  // namespace tally
