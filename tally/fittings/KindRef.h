// A line or a circular arc by its number among the entities of its kind,
// and which kind it is, in one 32-bit value: the number times two, plus one
// for an arc. The collector keeps the store's numbers so, and a layer its
// own lines and arcs.
#pragma once

#include <cstdint>

namespace tally::fittings {

struct KindRef {
  std::uint32_t value;

  static constexpr KindRef Line(std::uint32_t number) { return {number << 1}; }
  static constexpr KindRef Arc(std::uint32_t number) { return {number << 1 | 1u}; }
  constexpr bool IsArc() const { return (value & 1u) != 0; }
  constexpr std::uint32_t Number() const { return value >> 1; }
};

}  // namespace tally::fittings
