// Rounding, tolerance, angles, distance, number texts, ESC, colours.
//
// Steps that the tally results depend on run in long double, the x87 80-bit
// type on our compilers (see the static_assert in MyFunc.h). On x87 there is
// no fused multiply-add, so no contraction can merge the product and the sum
// of RoundDigits, and we build without -ffast-math. On Windows the x87
// precision control must stay at 64 bits; the MinGW start-up code sets that,
// and the RoundDigits tests would fail under 53 bits.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "MyFunc.h"
#include "Platform.h"
#include "PowersOfTen.h"

namespace MyFunc {

namespace {

// The tolerances 10^0 .. 10^-14, each the double nearest to that power.
constexpr std::array<double, 15> kTolerance = {1.0,  1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6, 1e-7,
                                               1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14};

// Same text for both number formatters.
std::u16string NonFiniteText(double value) {
  if (std::isnan(value)) return u"NAN";
  return value < 0 ? u"-INF" : u"INF";
}

}  // namespace

double RoundDigits(double value, std::int32_t digits, std::int32_t mode) noexcept {
  const long double factor =
      digits >= 1 && digits <= 14 ? kPow10L[static_cast<std::size_t>(digits)] : 1.0L;
  // 0.9L is the extended value nearest to 0.9, just below it.
  const long double bias = mode == 0 ? 0.0L : (mode == 1 ? 0.9L : 0.5L);
  long double t = std::fabs(static_cast<long double>(value)) * factor;
  t = t + bias;
  t = std::trunc(t);
  const double r = static_cast<double>(t / factor);
  // Negative values round by their magnitude; -0.0 comes back as +0.0.
  return value >= 0 ? r : -r;
}

bool SameValueDigits(double a, double b, std::int32_t digits) noexcept {
  const double tolerance =
      digits >= 0 && digits <= 14 ? kTolerance[static_cast<std::size_t>(digits)] : 1e-10;
  const long double diff = static_cast<long double>(a) - static_cast<long double>(b);
  return std::fabs(diff) <= static_cast<long double>(tolerance);
}

double NormalizeAngle(double angle) noexcept {
  // An angle that is not a number of degrees at all gets the one angle that
  // is always valid.
  if (!std::isfinite(angle)) return 0.0;
  // Taking whole turns off one at a time is exact for every angle small
  // enough for that loop to end, and fmod gives that same exact remainder at
  // once; only the final step from a negative remainder rounds, as it would
  // in the loop.
  angle = std::fmod(angle, 360.0);
  while (angle < 0) angle = angle + 360.0;
  while (angle >= 360.0) angle = angle - 360.0;
  const long double a = std::fabs(static_cast<long double>(angle));
  if (a <= 1e-10L || std::fabs(a - 360.0L) <= 1e-10L) return 0.0;
  return angle;
}

double Distance(double x1, double y1, double x2, double y2) noexcept {
  const long double dx = static_cast<long double>(x2) - static_cast<long double>(x1);
  const long double dy = static_cast<long double>(y2) - static_cast<long double>(y1);
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

std::u16string FloatToStrEx(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return u"0";  // -0.0 too: a zero has no sign for the user

  // Rounded to 15 significant digits: "-d.dddddddddddddde+XX".
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  const char* p = buf;
  const char* const end = res.ptr;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  int exponent = 0;
  if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::u16string out;
  if (negative) out.push_back(u'-');
  if (exponent > -5 && exponent < 15) {
    if (exponent >= 0) {
      const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intLen) {
        out.append(digits.begin(), digits.end());
        out.append(intLen - digits.size(), u'0');
      } else {
        out.append(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(intLen));
        out.push_back(u'.');
        out.append(digits.begin() + static_cast<std::ptrdiff_t>(intLen), digits.end());
      }
    } else {
      out.append(u"0.");
      out.append(static_cast<std::size_t>(-exponent - 1), u'0');
      out.append(digits.begin(), digits.end());
    }
  } else {
    out.push_back(static_cast<char16_t>(digits[0]));
    if (digits.size() > 1) {
      out.push_back(u'.');
      out.append(digits.begin() + 1, digits.end());
    }
    out.push_back(u'E');
    char expBuf[8];
    const auto expRes = std::to_chars(expBuf, expBuf + sizeof expBuf, exponent);
    out.append(expBuf, expRes.ptr);
  }
  return out;
}

std::u16string FloatToStrFix(double value, std::int32_t digits) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Callers ask for 0 to 8 decimals; anything else is brought into a range
  // that still gives a sensible text.
  const int decimals = digits < 0 ? 0 : (digits > 100 ? 100 : static_cast<int>(digits));
  char buf[512];  // 309 integer digits, the point and 100 decimals at most
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  const char* first = buf;
  // A value that shows as zero ("-0.00" from -0.0001) is shown without sign:
  // the user reads it as zero, and totals of zero never look negative.
  if (*first == '-') {
    bool allZero = true;
    for (const char* p = first + 1; p != res.ptr; ++p) {
      if (*p != '0' && *p != '.') allZero = false;
    }
    if (allZero) ++first;
  }
  const char* const last = res.ptr;
  return std::u16string(first, last);
}

bool EscPressed() noexcept { return Platform::EscKeyDown(); }

std::int32_t RGBValue(std::int32_t r, std::int32_t g, std::int32_t b) noexcept {
  // Wraps like 32-bit integer arithmetic instead of overflowing.
  const std::uint32_t v = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                          static_cast<std::uint32_t>(b) * 65536u;
  return static_cast<std::int32_t>(v);
}

}  // namespace MyFunc
