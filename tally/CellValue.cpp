#include "CellValue.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "MyFunc.h"
#include "PowersOfTen.h"

namespace tally {

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::array<std::uint64_t, 23> MakePow5() {
  std::array<std::uint64_t, 23> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}
constexpr std::array<std::uint64_t, 23> kPow5 = MakePow5();

constexpr std::uint64_t kLow15 = 100000000000000ULL;    // 1e14: smallest 15-digit integer
constexpr std::uint64_t kHigh15 = 1000000000000000ULL;  // 1e15

}  // namespace

double CellTextValue(const std::u16string& text) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (text == u"INF") return kInf;
  if (text == u"-INF") return -kInf;
  if (text == u"NAN") return std::numeric_limits<double>::quiet_NaN();
  const double v = MyFunc::StrToFloatEx(text);
  // StrToFloatEx reads a number beyond the doubles as 0; in a cell only a
  // sum at the very top of the range can round up to one.
  if (v == 0 && text.find(u'E') != std::u16string::npos &&
      text.find(u"E-") == std::u16string::npos) {
    constexpr double kMax = std::numeric_limits<double>::max();
    return text[0] == u'-' ? -kMax : kMax;
  }
  return v;
}

double CellRoundTripByText(double v) { return CellTextValue(MyFunc::FloatToStrEx(v)); }

double CellRoundTrip(double v) {
  if (v == 0.0 && !std::signbit(v)) return 0.0;
  const double a = std::fabs(v);
  // Outside this range the scaling below would need powers of ten that are
  // not exact doubles; such sums do not occur in drawings, so text is fine.
  if (!(a >= 1e-8 && a < 1e15)) return CellRoundTripByText(v);

  // a = mant * 2^exp2 exactly, with mant of 53 bits (a is normal here).
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t mant = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int exp2 = static_cast<int>(bits >> 52) - 1075;

  // Find k with 1e14 <= a * 10^k < 1e15, so that the integer part of
  // a * 10^k has exactly 15 digits. The estimate from the binary exponent
  // is at most one off.
  const int log2a = exp2 + 52;
  int k = 14 - ((log2a * 78913) >> 18);  // 78913 / 2^18 ~ log10(2)
  if (k > 22) k = 22;  // the estimate only errs upward; just above 1e-8 it says 23
  Uint128 scaled = 0;
  int shift = 0;
  std::uint64_t whole = 0;
  for (int attempt = 0;; ++attempt) {
    if (k < 0 || k > 22 || attempt > 2) return CellRoundTripByText(v);
    // a * 10^k = mant * 5^k * 2^(exp2 + k); the product fits in 106 bits.
    scaled = static_cast<Uint128>(mant) * kPow5[static_cast<std::size_t>(k)];
    shift = -(exp2 + k);  // 1 to about 80 here, and at least 3 once k is right
    whole = static_cast<std::uint64_t>(scaled >> shift);
    if (whole >= kHigh15) {
      --k;
    } else if (whole < kLow15) {
      ++k;
    } else {
      break;
    }
  }

  // Round the 15-digit integer part to nearest by the exact remainder.
  const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
  const Uint128 rest = scaled & ((static_cast<Uint128>(1) << shift) - 1);
  if (rest == half) return CellRoundTripByText(v);  // an exact tie: the text decides
  if (rest > half) ++whole;

  // whole < 2^53 and 10^k are both exact, so one division is correctly
  // rounded, just as reading the decimal text back is.
  const double r = static_cast<double>(whole) / MyFunc::kPow10[static_cast<std::size_t>(k)];
  return std::signbit(v) ? -r : r;
}

}  // namespace tally
