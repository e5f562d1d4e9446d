// Rounding, tolerance, angles, distance, number texts, colours.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "MyFunc.h"

using namespace MyFunc;

namespace {

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(RoundDigits, Table) {
  struct Case {
    double value;
    std::int32_t digits;
    std::int32_t mode;
    double expected;
  };
  const Case cases[] = {
      // up: only a dropped part of about a tenth raises the digit
      {2.34, 1, 1, 2.4},
      {2.305, 1, 1, 2.3},
      {2.31, 1, 1, 2.4},
      {2.21, 1, 1, 2.2},  // stored just below 2.21: 22.0999.. + 0.9 stays below 23
      {-2.34, 1, 1, -2.4},
      // 0.31 is stored a hair below 0.31, and 0.9 is taken a hair below 0.9:
      // together they stay below the next tenth
      {0.31, 1, 1, 0.3},
      {0.0281, 3, 1, 0.028},
      // half rounds away from zero
      {2.25, 1, 2, 2.3},
      {-2.25, 1, 2, -2.3},
      {4.5, 0, 2, 5.0},
      {-4.5, 0, -1, -5.0},  // every mode other than 0 and 1 is half
      {4.5, 0, 7, 5.0},
      // the extended product keeps a stored value below its decimal
      {2.15, 1, 2, 2.1},
      {0.3, 1, 0, 0.2},
      {0.3, 3, 0, 0.299},
      {1234.3, 1, 0, 1234.2},
      {4.1, 0, 1, 4.0},
      // cut moves toward zero on both sides
      {-2.39, 1, 0, -2.3},
      {2.39, 1, 0, 2.3},
      // digits outside 1..14 take the factor 1
      {4.1, 15, 1, 4.0},
      {4.5, 15, 2, 5.0},
      {4.5, -1, 2, 5.0},
      {4.56, 0, 0, 4.0},
      {0.12345678901234567, 14, 2, 0.12345678901235},
      {1e20, 2, 0, 1e20},
      {0.0, 3, 1, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundDigits(c.value, c.digits, c.mode), c.expected)
        << c.value << " digits " << c.digits << " mode " << c.mode;
  }
  // A negative zero comes back as a positive one.
  EXPECT_FALSE(std::signbit(RoundDigits(-0.0, 2, 2)));
}

TEST(SameValueDigits, Table) {
  struct Case {
    double a;
    double b;
    std::int32_t digits;
    bool expected;
  };
  const Case cases[] = {
      {1.0, 1.000000009, 8, true},
      {1.0, 1.00000002, 8, false},
      {0.0, 5e-11, 10, true},
      {0.0, 2e-10, 10, false},
      {0.0, 1.0, 0, true},
      {0.0, 1.0000001, 0, false},
      {1.0, 1.0 + 5e-11, 20, true},  // digits out of range: 1e-10
      {1.0, 1.0 + 2e-10, 20, false},
      {1.0, 1.2, 20, false},
      {1.0, 1.0 + 2e-10, -1, false},
      {0.0, 1e-14, 14, true},
      {0.0, 2e-14, 14, false},
      {-1e300, 1e300, 5, false},  // the difference overflows a double, not extended
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameValueDigits(c.a, c.b, c.digits), c.expected)
        << c.a << " " << c.b << " digits " << c.digits;
    EXPECT_EQ(SameValueDigits(c.b, c.a, c.digits), c.expected) << "swapped";
  }
}

// The reduction exactly as described, one turn at a time.
double NormalizeAngleByTurns(double angle) {
  while (angle < 0) angle = angle + 360.0;
  while (angle >= 360.0) angle = angle - 360.0;
  const long double a = std::fabs(static_cast<long double>(angle));
  if (a <= 1e-10L || std::fabs(a - 360.0L) <= 1e-10L) return 0.0;
  return angle;
}

TEST(NormalizeAngle, Table) {
  struct Case {
    double angle;
    double expected;
  };
  const Case cases[] = {
      {-90.0, 270.0}, {720.0, 0.0},  {359.99999999999, 0.0}, {360.00000000001, 0.0},
      {0.0, 0.0},     {360.0, 0.0},  {45.0, 45.0},           {-720.5, 359.5},
      {1e-11, 0.0},   {-1e-11, 0.0}, {-1e-20, 0.0},          {359.9999999, 359.9999999},
      {1e-9, 1e-9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizeAngle(c.angle), c.expected) << c.angle;
  }
  EXPECT_FALSE(std::signbit(NormalizeAngle(-0.0)));
  // Values the turn-by-turn reduction could never finish still give an angle.
  for (const double odd :
       {1e300, -1e300, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    const double r = NormalizeAngle(odd);
    EXPECT_TRUE(r >= 0.0 && r < 360.0) << odd << " gave " << r;
  }
}

TEST(NormalizeAngle, SameAsTurnByTurnReduction) {
  std::mt19937_64 rng(734);
  std::uniform_real_distribution<double> wide(-1e5, 1e5);
  std::uniform_real_distribution<double> near(-1e-9, 1e-9);
  for (int i = 0; i < 20000; ++i) {
    // Plain angles, and angles within a hair of a whole turn.
    const double a =
        i % 2 == 0 ? wide(rng) : 360.0 * static_cast<int>(wide(rng) / 1000) + near(rng);
    ASSERT_EQ(NormalizeAngle(a), NormalizeAngleByTurns(a)) << a;
  }
}

TEST(Distance, Table) {
  struct Case {
    double x1, y1, x2, y2;
    double expected;
  };
  const Case cases[] = {
      {0, 0, 3, 4, 5},
      {1, 1, 1, 1, 0},
      {-1, -1, 2, 3, 5},
      {3, 4, 0, 0, 5},
      // squares beyond the double range stay finite in extended precision
      {1e200, 0, -1e200, 0, 2e200},
      {0, 0, 3e-200, 4e-200, 5e-200},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Distance(c.x1, c.y1, c.x2, c.y2), c.expected)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(FloatToStrEx, Table) {
  struct Case {
    double value;
    std::u16string expected;
  };
  const Case cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {1e20, u"1E20"},
      {1e-5, u"1E-5"},
      {0.0001, u"0.0001"},
      {12.5, u"12.5"},
      {300.0, u"300"},
      {-12.5, u"-12.5"},
      {0.1, u"0.1"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3.0, u"0.333333333333333"},
      {2.0 / 3.0, u"0.666666666666667"},
      {-2.0 / 3.0, u"-0.666666666666667"},
      {123456789012345.0, u"123456789012345"},
      {1e14, u"100000000000000"},
      {1e15, u"1E15"},
      {999999999999999.4, u"999999999999999"},
      {999999999999999.9, u"1E15"},  // rounding carries into the next exponent
      {1234567890123456789.0, u"1.23456789012346E18"},
      {-1.5e-7, u"-1.5E-7"},
      {0.00012345, u"0.00012345"},
      {0.00001234, u"1.234E-5"},
      {std::numeric_limits<double>::max(), u"1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
      {1234.5, u"1234.5"},
      {-1e100, u"-1E100"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStrEx(c.value), c.expected) << c.value;
  }
}

// The value that 15 significant digits give, found without our code.
double RoundedTo15Digits(double v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  double back = 0.0;
  const auto parsed = std::from_chars(buf, res.ptr, back);
  // Rounding up past the largest double has no value: StrToFloatEx gives 0.
  return parsed.ec == std::errc() ? back : 0.0;
}

TEST(FloatToStrEx, StrToFloatExReadsItBack) {
  std::mt19937_64 rng(20240734);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    // Random bit patterns cover every exponent, subnormals included.
    const std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    const std::u16string text = FloatToStrEx(v);
    const double back = StrToFloatEx(text);
    ASSERT_EQ(back, RoundedTo15Digits(v)) << Narrow(text);
    ++checked;
  }
  EXPECT_GT(checked, 199000);
}

TEST(FloatToStrFix, Table) {
  struct Case {
    double value;
    std::int32_t digits;
    std::u16string expected;
  };
  const Case cases[] = {
      {1.6, 0, u"2"},
      {1234.5678, 2, u"1234.57"},
      {0.0, 3, u"0.000"},
      {-1.26, 1, u"-1.3"},
      {-8.0, 0, u"-8"},
      {123.456, 8, u"123.45600000"},
      {1e20, 0, u"100000000000000000000"},
      {0.000000016, 8, u"0.00000002"},
      {1234567.0, 2, u"1234567.00"},  // no digit grouping
      // what shows as zero shows without a sign
      {-0.0001, 2, u"0.00"},
      {-0.004, 2, u"0.00"},
      {-0.0, 2, u"0.00"},
      {-0.4, 0, u"0"},
      {-0.006, 2, u"-0.01"},
      // negative decimals count as none
      {1.6, -1, u"2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStrFix(c.value, c.digits), c.expected) << c.value << " " << c.digits;
  }
}

TEST(RGBValue, Table) {
  struct Case {
    std::int32_t r, g, b;
    std::int32_t expected;
  };
  const Case cases[] = {
      {255, 0, 0, 255},
      {0, 0, 1, 65536},
      {0, 1, 0, 256},
      {255, 255, 255, 16777215},
      {256, 0, 0, 256},  // not masked: spills into the next byte
      {-1, 0, 0, -1},
      {0, 0, 256, 16777216},
      {0, 0, 32768, std::numeric_limits<std::int32_t>::min()},  // wraps at 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RGBValue(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(EscPressed, FalseWhileNoKeyIsHeld) { EXPECT_FALSE(EscPressed()); }

}  // namespace
