// Whether a text is a size label, and which size it names (the forms and
// sizes are those of SizeTable.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tally {

// A pipe or conduit size as a label names it. Two sizes are the same when
// material and caliber are; nominal only orders them.
struct PipeSize {
  std::u16string material;  // 管種: "VP", "SGP-VB"; empty for <n>A and φ sizes
  std::u16string caliber;   // 口径: "20A", "50", "φ20"
  double nominal = 0;       // the number of the size, in mm

  friend bool operator==(const PipeSize& a, const PipeSize& b) {
    return a.material == b.material && a.caliber == b.caliber;
  }
};

// The order sizes are listed in: smallest nominal first; of one nominal,
// by material, then caliber, so that the order is total and the same on
// every run.
bool SizeBefore(const PipeSize& a, const PipeSize& b);

// The size a text names, when exactly one size is named in it: a text
// whose words name no size, or two different sizes ("25A 20A"), is no
// label. A size named twice ("20A 20A") is one size. Never throws on any
// text, lone surrogates and control characters included.
std::optional<PipeSize> ReadSizeLabel(std::u16string_view text);

}  // namespace tally
