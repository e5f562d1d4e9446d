// Which line or arc a size label belongs to.
//
// A label belongs to the stroke nearest its box, when that is within one
// text height of it (the box's height); of strokes equally near (within
// kEqualShare of the height), to the one most nearly parallel to the text
// (Alignment), and of those equally parallel to the lowest id. A
// leader: when that stroke is a line on the label's own layer (layer
// group and layer), one of its ends within one text height of the box and
// its other end on a stroke of another layer (within kOnStroke of it, at
// its end or on its interior), the label belongs to that stroke instead,
// chosen among several by the same rules from the leader's far end. The
// end nearer the box is taken as the label's end first.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "BoundsTree.h"
#include "LabelBox.h"
#include "StrokeDistance.h"
#include "TJGdata.h"

namespace tally {

// A leader's far end lies on a stroke within this much, as ends meet.
inline constexpr double kOnStroke = 0.0001;

// Distances that differ by less than this share of the text height are
// equally near, since the same place measured from two sides of a turned
// box differs in its last bits.
inline constexpr double kEqualShare = 1e-7;

// A line or arc a label may belong to.
struct OwnerCandidate {
  std::size_t id = 0;  // the caller's; among equals the lowest wins
  JwwGaibu::Integer group = 0, layer = 0;
  Stroke stroke;
};

// A label's box and the layer of its text.
struct LabelPlace {
  LabelBox box;
  JwwGaibu::Integer group = 0, layer = 0;
};

struct LabelOwner {
  std::optional<std::size_t> owner;   // the id of the stroke it belongs to; none too far
  std::optional<std::size_t> leader;  // the id of the leader it came through, if any
  Point foot;                         // where on the owner: nearest the box, or the
                                      // leader's far end; meaningless without owner
};

// The candidates in a tree, built once, searched for each label. The
// candidates are read, not copied: they must outlive the finder. A
// candidate with a coordinate that is no finite number owns no label.
class LabelOwnerFinder {
 public:
  explicit LabelOwnerFinder(std::span<const OwnerCandidate> candidates);

  LabelOwner Find(const LabelPlace& label) const;

 private:
  std::span<const OwnerCandidate> candidates_;
  BoundsTree tree_;
};

}  // namespace tally
