// The network mixes of q734-gen-drawing, for timing the runs-and-fittings
// page where its work is hardest: N lines of one layer, colour and type,
// - star: all meeting at one point;
// - chain: joined end to end (a random walk);
// - lines: lying anywhere over the same area without meeting;
// - overlap: lines of 100 mm on one line, each 0.001 mm on from the last,
//   so that every one overlaps a hundred thousand others;
// - copies: one line of 100 mm drawn N times over, as an array copied
//   onto itself leaves it;
// - hatch: squares of 10 mm side filled with lines at 45 degrees, 0.25 mm
//   apart, each ending on the square's sides, as a hatching that was
//   exploded into lines.
// The same seed and N give the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "GenCommon.h"

namespace gen {

enum class Network { Star, Chain, Lines, Overlap, Copies, Hatch };

struct NetworkName {
  std::string_view name;
  Network shape;
};
inline constexpr std::array<NetworkName, 6> kNetworks = {{{"star", Network::Star},
                                                          {"chain", Network::Chain},
                                                          {"lines", Network::Lines},
                                                          {"overlap", Network::Overlap},
                                                          {"copies", Network::Copies},
                                                          {"hatch", Network::Hatch}}};

constexpr std::optional<Network> NetworkNamed(std::string_view name) {
  for (const NetworkName& n : kNetworks) {
    if (n.name == name) return n.shape;
  }
  return std::nullopt;
}

void WriteNetworkDrawing(Writer& w, std::uint64_t seed, long long n, Network shape);

}  // namespace gen
