/*
 * Picks a label's stroke in two steps over one tree of stroke bounds. The first search keeps the
 * strokes truly within one box height, and Best chooses among them. If the choice is a line on the
 * label's own layer, a second search looks around its far end for a stroke of another layer, which
 * then takes its place. The tree only preselects by rectangle, so both searches measure each hit
 * before keeping it.
 */
#include "LabelOwner.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace tally {

namespace {

// Keeps the candidates' order, so that the index the tree hands to a visitor is also the index
// into candidates_.
std::vector<Bounds> BoundsOfAll(std::span<const OwnerCandidate> candidates) {
  std::vector<Bounds> b;
  b.reserve(candidates.size());
  for (const OwnerCandidate& c : candidates) b.push_back(BoundsOf(c.stroke));
  return b;
}

Bounds Grown(Bounds b, double by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

struct Near {
  std::size_t index;
  Nearest nearest;
};

// The best of the strokes found near a place: the nearest, of the equally
// near the most nearly parallel to the text, of those the lowest id.
// Chosen from the extremes of the whole set, so that the order in which
// the tree gives them cannot change the choice.
const Near* Best(const std::vector<Near>& found, std::span<const OwnerCandidate> candidates,
                 const LabelBox& box) {
  if (found.empty()) return nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Near& n : found) nearest = std::min(nearest, n.nearest.distance);
  // With a height of 3 the slack is 3e-7: strokes at 1.0 and 1.0000002 both go on to the
  // comparison of direction.
  const double equal = nearest + kEqualShare * box.height;
  double aligned = -1;
  for (const Near& n : found) {
    if (n.nearest.distance > equal) continue;
    aligned = std::max(aligned, Alignment(candidates[n.index].stroke, n.nearest.at, box.along));
  }
  const Near* best = nullptr;
  for (const Near& n : found) {
    if (n.nearest.distance > equal) continue;
    // The small slack keeps rounding from separating equally parallel strokes before their ids are
    // compared.
    if (Alignment(candidates[n.index].stroke, n.nearest.at, box.along) < aligned - 1e-12) continue;
    if (best == nullptr || candidates[n.index].id < candidates[best->index].id) best = &n;
  }
  return best;
}

}  // namespace

LabelOwnerFinder::LabelOwnerFinder(std::span<const OwnerCandidate> candidates)
    : candidates_(candidates), tree_(BoundsOfAll(candidates)) {}

LabelOwner LabelOwnerFinder::Find(const LabelPlace& label) const {
  const LabelBox& box = label.box;
  const double reach = box.height;
  std::vector<Near> found;
  // Grown slightly beyond reach, so that rounding in the rectangles does not lose a stroke at the
  // limit; the test inside applies the exact reach.
  tree_.Search(Grown(BoundsOf(box), reach * (1 + kEqualShare)), [&](std::size_t i) {
    const Nearest n = NearestToBox(candidates_[i].stroke, box);
    if (n.distance <= reach) found.push_back({i, n});
  });
  const Near* best = Best(found, candidates_, box);
  if (best == nullptr) return {};
  const OwnerCandidate& nearest = candidates_[best->index];
  LabelOwner result{nearest.id, std::nullopt, best->nearest.at};
  const bool mayLead =
      !nearest.stroke.arc && nearest.group == label.group && nearest.layer == label.layer;
  if (!mayLead) return result;

  std::array<Point, 2> ends = Ends(nearest.stroke);
  if (BoxDistance(box, ends[1]) < BoxDistance(box, ends[0])) std::swap(ends[0], ends[1]);
  // Both ends of a short line can be within reach; the second is tried only when the first leads
  // to no stroke.
  for (int near = 0; near < 2; ++near) {
    if (BoxDistance(box, ends[near]) > reach) continue;
    const Point far = ends[1 - near];
    std::vector<Near> touched;
    const Bounds at{far.x, far.y, far.x, far.y};
    tree_.Search(Grown(at, 2 * kOnStroke), [&](std::size_t i) {
      const OwnerCandidate& c = candidates_[i];
      // This also keeps the leader from finding itself, since its own end lies on it.
      if (c.group == nearest.group && c.layer == nearest.layer) return;
      const Nearest n = NearestToPoint(c.stroke, far);
      if (n.distance <= kOnStroke) touched.push_back({i, n});
    });
    // Nearness is now measured from the far end, while the box still supplies the text's height
    // and direction for the ties.
    if (const Near* target = Best(touched, candidates_, box)) {
      return {candidates_[target->index].id, nearest.id, target->nearest.at};
    }
  }
  return result;
}

}  // namespace tally
