// The powers of ten that a floating type holds exactly. Dividing an exact
// integer by one of them rounds once, correctly, which the number readers
// and the rounding rules rely on.
#pragma once

#include <array>
#include <cstddef>

namespace MyFunc {

namespace detail {

// Every step multiplies an exact power by ten and stays exact while the
// result fits the significand, so nothing here is rounded.
template <class T, std::size_t N>
constexpr std::array<T, N> PowersOfTen() {
  std::array<T, N> powers{};
  T power = 1;
  for (T& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}

}  // namespace detail

// 10^0 .. 10^22, every power of ten that a double holds exactly.
inline constexpr std::array<double, 23> kPow10 = detail::PowersOfTen<double, 23>();

// 10^0 .. 10^19 in the x87 extended type, where they are exact too.
inline constexpr std::array<long double, 20> kPow10L = detail::PowersOfTen<long double, 20>();

static_assert(kPow10[22] == 1e22 && kPow10L[19] == 1e19L);

}  // namespace MyFunc
