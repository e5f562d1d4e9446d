// Whether a layer group's scale can be right: a dimension's text against
// its drawn length times the scale, and scales that cannot be one at all.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "TJGdata.h"

namespace tally {

// The number a dimension's text stands for, and how many decimals the text
// shows it with.
struct DimensionNumber {
  double value = 0;
  int decimals = 0;
};

// Reads a dimension's text: digits with an optional decimal point and
// commas between digit groups, spaces around them allowed ("16,000",
// "1.82"). False for any other text ("R500", "W=800").
bool DimensionValue(std::u16string_view text, DimensionNumber& number);

// A dimension agrees with its scale when its length x scale is within this
// share of the number it shows.
inline constexpr double kScaleAgreement = 0.005;

// Whether length (drawn length x scale, in mm) is what the text shows, the
// text read as mm or as m. Jw_cad writes dimensions rounded, often to whole
// millimetres, so a text is right when the length lies within half a unit
// of its last digit ("13" for 12.5 mm, "0.9" for 910 mm), and otherwise
// when it lies within kScaleAgreement of it.
bool AgreesWithText(double length, const DimensionNumber& number);

// A scale that gives lengths at all: above zero and finite. The reader
// takes a scale it cannot read as 0.
bool IsUsableScale(double scale);

// The layer groups of the bit set groups (bit g for group g) whose scale
// meets the condition, in order, each with its scale.
using GroupScales = std::vector<std::pair<JwwGaibu::Integer, double>>;
template <class Condition>
GroupScales GroupsWhose(const JwwGaibu::TJGdata& JG, std::uint32_t groups, Condition condition) {
  GroupScales found;
  for (JwwGaibu::Integer g = 0; g < 16; ++g) {
    if ((groups >> g & 1u) != 0 && condition(JG.LGrpScale[g]))
      found.emplace_back(g, JG.LGrpScale[g]);
  }
  return found;
}

}  // namespace tally
