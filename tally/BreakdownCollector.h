// Fills a Breakdown during the tally's pass over the entities: the tally
// tells it of each entity it counts and each it passes over, and hands it
// the grand totals at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Breakdown.h"
#include "EntityRecords.h"
#include "Overlap.h"
#include "RunFormat.h"
#include "TJGdata.h"

namespace tally {

class BreakdownCollector {
 public:
  BreakdownCollector(const JwwGaibu::TJGdata& JG, const RunFormat& format);

  // An entity the tally counted in page column 1 to 4 (column index 0 to
  // 3), with the length it added to the total. Called for most entities of
  // a drawing, so kept short.
  void Counted(const JwwGaibu::TJwwEntNo& entry, int column, const JwwGaibu::TJwwEntAttr& att,
               double length) {
    ++b_.counted[static_cast<std::size_t>(column)].count;
    if (InGroupRange(att.LGrp)) countedGroups_ |= 1u << att.LGrp;
    if (entry.yn == JwwGaibu::kLine) {
      lines_.Add(entry.no, JG_.EntLine[static_cast<std::size_t>(entry.no)]);
    } else if (entry.yn == JwwGaibu::kCircle || entry.yn == JwwGaibu::kArc) {
      CountedCurve(entry, length);
    } else if (entry.yn == JwwGaibu::kSolidE) {
      CheckRadius(JG_.EntSldE[static_cast<std::size_t>(entry.no)].cr, length);
    }
  }

  // An entity the tally passed over: counted by kind when it exists, and
  // looked at closer when it is an ellipse, a dimension or a block.
  void PassedOver(const JwwGaibu::TJwwEntNo& entry) {
    const JwwGaibu::Integer kind = entry.yn;
    if (kind < 1 || kind >= kKinds) return;
    if (entry.no < 0 || entry.no >= stored_[static_cast<std::size_t>(kind)]) return;
    ++passed_[static_cast<std::size_t>(kind)];
    if ((kLookCloser >> kind & 1u) != 0) LookCloser(entry);
  }

  // Runs the checks that need every entity and writes the result.
  void Finish(const std::array<double, 4>& totals, Breakdown& out);

 private:
  static constexpr JwwGaibu::Integer kKinds = 16;  // kind codes 1 to 15
  static constexpr std::uint32_t kLookCloser = 1u << JwwGaibu::kArc | 1u << JwwGaibu::kSolidE |
                                               1u << JwwGaibu::kDim | 1u << JwwGaibu::kBlock;

  void CountedCurve(const JwwGaibu::TJwwEntNo& entry, double length);
  // A radius below zero gives a length below zero.
  void CheckRadius(double radius, double length) {
    if (radius < 0) {
      ++b_.negativeRadii.count;
      b_.negativeRadii.length += length;
    }
  }
  void LookCloser(const JwwGaibu::TJwwEntNo& entry);
  void Dimension(const JwwGaibu::TJwwEntDim& dim);

  const JwwGaibu::TJGdata& JG_;
  Breakdown b_;
  LineOverlaps lines_;
  CurveOverlaps curves_;
  // Per kind code: how many records the store holds (so that an order
  // entry past them counts nowhere), and how many were passed over.
  std::array<JwwGaibu::Integer, kKinds> stored_{};
  std::array<JwwGaibu::Integer, kKinds> passed_{};
  // Insertions by block name; put in name order at the end.
  std::unordered_map<std::u16string, JwwGaibu::Integer> blockNames_;
  std::uint32_t countedGroups_ = 0;  // bit g: something of layer group g was counted
};

}  // namespace tally
