/*
 * Turns sized run graphs into a bill of quantities. For each row CountSizeQuantities lets
 * FlowSizes give the items their sizes, then RowSizeRecords feeds pipes, arcs and nodes to a
 * Recorder, which adds up quantities under the list of sizes each occurrence names. The recorder
 * lends out one shared buffer: a caller takes it with Named, fills it, may call Distinct, and ends
 * with Add, which reads it. Records finally sorts the tallies and writes them out as text.
 */
#include "SizeQuantities.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>

namespace tally {

namespace {

// The page's items, in its order.
enum class Item {
  // The values index kItemNames and tallies_, and Records walks them upward, so this order is also
  // the order of the output. CountSizeQuantities relies on Pipe being first.
  Pipe,
  Bend90,
  Bend45,
  BendOther,
  Arc,
  Tee,
  Cross,
  Junction,
  Reducer,
  Connection,
  End
};
constexpr std::array<std::u16string_view, 11> kItemNames = {
    u"管",     u"エルボ90°", u"エルボ45°",  u"曲がり他", u"円弧", u"チーズ",
    u"クロス", u"多分岐",    u"レジューサ", u"接続",     u"端"};
// Stops the build when an item is added without a name; End has to stay last for this to count
// them all.
static_assert(kItemNames.size() == static_cast<std::size_t>(Item::End) + 1);

// Per item, what each 口径 counts, by the sizes it names in the order
// named (none for 口径不明). The sizes of one occurrence are gathered in
// one buffer, so that a row of a million pipes allocates only for the
// names it has not seen.
class Recorder {
 public:
  // Both spans are only viewed, so what they refer to must outlive the recorder.
  Recorder(std::span<const PipeSize> sizes, std::span<const SizeId> flowed)
      : sizes_(sizes), flowed_(flowed) {}

  SizeId Of(std::uint32_t item) const { return flowed_[item]; }

  // The sizes the next Add names, emptied for the caller to fill.
  std::vector<SizeId>& Named() {
    // The reference returned stays the same on each call, so whatever an earlier caller put there
    // is gone from here on.
    named_.clear();
    return named_;
  }

  // Named() sorted larger first, each size once; only kNoSize when one
  // of them is.
  void Distinct() {
    // This comes before the sort because Before uses each number as an index into sizes_, and
    // kNoSize is -1.
    if (std::find(named_.begin(), named_.end(), kNoSize) != named_.end()) {
      named_.assign(1, kNoSize);
      return;
    }
    std::sort(named_.begin(), named_.end(), [&](SizeId a, SizeId b) { return Before(b, a); });
    named_.erase(std::unique(named_.begin(), named_.end()), named_.end());
  }

  void Add(Item item, double quantity = 1) {
    // One unknown size makes the whole occurrence unknown. The empty list is its key, which also
    // keeps -1 out of the lookups in Material and Caliber.
    if (std::find(named_.begin(), named_.end(), kNoSize) != named_.end()) named_.clear();
    auto& tally = tallies_[static_cast<std::size_t>(item)];
    // The order of the list is part of the key: a tee named 25, 20 and one named 20, 25 are
    // tallied apart.
    const auto it = tally.find(named_);
    if (it == tally.end()) {
      tally.emplace(named_, quantity);
    } else {
      it->second += quantity;
    }
  }

  std::vector<SizeRecord> Records(std::u16string_view lengthUnit) const {
    std::vector<SizeRecord> out;
    for (std::size_t item = 0; item < tallies_.size(); ++item) {
      // Pointers to the map's entries suffice, as nothing is inserted while they are in use.
      // Sorting again is needed because the map orders its keys by size number, not by SizeBefore.
      std::vector<const std::pair<const std::vector<SizeId>, double>*> order;
      for (const auto& t : tallies_[item]) order.push_back(&t);
      // Sized before unknown; by the sizes named, smallest first, a name
      // before the longer names it begins.
      std::sort(order.begin(), order.end(), [&](const auto* a, const auto* b) {
        if (a->first.empty() != b->first.empty()) return b->first.empty();
        return std::lexicographical_compare(a->first.begin(), a->first.end(), b->first.begin(),
                                            b->first.end(),
                                            [&](SizeId x, SizeId y) { return Before(x, y); });
      });
      for (const auto* t : order) {
        out.push_back({std::u16string(kItemNames[item]), Material(t->first), Caliber(t->first),
                       t->second,
                       item == static_cast<std::size_t>(Item::Pipe) ? std::u16string(lengthUnit)
                                                                    : std::u16string(u"個")});
      }
    }
    return out;
  }

 private:
  bool Before(SizeId a, SizeId b) const { return SizeBefore(sizes_[a], sizes_[b]); }

  std::u16string Material(const std::vector<SizeId>& named) const {
    std::vector<std::u16string_view> seen;
    for (const SizeId s : named) {
      const std::u16string& m = sizes_[s].material;
      // Each material is written once, in the order first met: VP and VP give VP, while VP and
      // HIVP give VP×HIVP. Empty materials leave no stray × behind.
      if (!m.empty() && std::find(seen.begin(), seen.end(), m) == seen.end()) seen.push_back(m);
    }
    return Joined(seen);
  }

  std::u16string Caliber(const std::vector<SizeId>& named) const {
    if (named.empty()) return u"口径不明";
    std::vector<std::u16string_view> parts;
    bool allA = true;
    for (const SizeId s : named) {
      parts.push_back(sizes_[s].caliber);
      allA = allA && !parts.back().empty() && parts.back().back() == u'A';
    }
    // A shared A is written once at the end: 25A and 20A become 25×20A. When one part lacks it, as
    // in 25A and 50, the parts stay whole: 25A×50.
    if (allA && parts.size() > 1) {
      for (auto& p : parts) p.remove_suffix(1);
      return Joined(parts) + u"A";
    }
    return Joined(parts);
  }

  static std::u16string Joined(const std::vector<std::u16string_view>& parts) {
    std::u16string s;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) s += u'×';
      s += parts[i];
    }
    return s;
  }

  std::span<const PipeSize> sizes_;
  std::span<const SizeId> flowed_;
  std::array<std::map<std::vector<SizeId>, double>, kItemNames.size()> tallies_;
  std::vector<SizeId> named_;
};

Item ItemOf(NodeKind k) {
  switch (k) {
    case NodeKind::End:
      return Item::End;
    case NodeKind::Connection:
      return Item::Connection;
    case NodeKind::Bend90:
      return Item::Bend90;
    case NodeKind::Bend45:
      return Item::Bend45;
    case NodeKind::BendOther:
      return Item::BendOther;
    case NodeKind::Tee:
      return Item::Tee;
    case NodeKind::Cross:
      return Item::Cross;
    case NodeKind::Junction:
      break;
  }
  return Item::Junction;
}

void AddNode(Recorder& r, const RunGraph& g, const RunNode& node) {
  std::vector<SizeId>& named = r.Named();
  // Filled in branch order, so the places PassingPairs returns also index this list.
  for (std::uint32_t b = node.first; b < node.first + node.count; ++b) {
    named.push_back(r.Of(g.branches[b].item));
  }
  if (!node.kind) {
    // A straight joint counts only as a change between two known sizes; if either side is unknown,
    // nothing is recorded. Both places exist because CheckRunGraph requires two branches here.
    if (named[0] >= 0 && named[1] >= 0 && named[0] != named[1]) {
      r.Distinct();
      r.Add(Item::Reducer);
    }
    return;
  }
  const Item item = ItemOf(*node.kind);
  if (item != Item::Tee) {
    r.Distinct();
    r.Add(item);
    return;
  }
  const auto run = PassingPairs(g, node);
  // Without a clear run no branch can be told from the others, so the tee is named by its distinct
  // sizes, at most the two largest: 50, 25 and 20 give 50×25.
  if (run.empty()) {
    r.Distinct();
    if (named.size() > 2) named.resize(2);
    r.Add(item);
    return;
  }
  const auto [i, j] = run.front();
  // The three places add up to 3, so a run of 0 and 2 leaves 3 - 0 - 2 = 1. The size must be read
  // before named is overwritten.
  const SizeId branch = named[3 - i - j];
  named = {named[i], named[j]};
  r.Distinct();
  // The branch comes last, after the run. A run of 50 and 50 with branch 25 gives 50×25, and with
  // branch 50 just 50; a run of 50 and 25 with branch 25 gives 50×25×25, so the reduced run stays
  // visible.
  if (named.size() == 2 || named.front() != branch) named.push_back(branch);
  r.Add(item);
}

}  // namespace

std::vector<SizeRecord> RowSizeRecords(std::span<const PipeSize> sizes, const RunGraph& g,
                                       std::span<const SizeId> flowed,
                                       std::u16string_view lengthUnit) {
  CheckRunGraph(g);
  if (flowed.size() != g.items.size()) {
    throw std::invalid_argument("run sizes: not one for each item");
  }
  // kNoSize is accepted, but kConflictingSizes is not: FlowSizes has already turned it into
  // kNoSize.
  if (std::any_of(flowed.begin(), flowed.end(),
                  [&](SizeId s) { return s < kNoSize || s >= std::ssize(sizes); })) {
    throw std::invalid_argument("run sizes: a size that is not in the list");
  }
  Recorder r(sizes, flowed);
  for (std::uint32_t i = 0; i < g.items.size(); ++i) {
    r.Named().push_back(r.Of(i));
    // An arc adds its length to the pipes like any line, and below it is counted once more as a
    // piece.
    r.Add(Item::Pipe, g.items[i].length);
    if (g.items[i].arc) {
      r.Named().push_back(r.Of(i));
      r.Add(Item::Arc);
    }
  }
  for (const RunNode& node : g.nodes) AddNode(r, g, node);
  return r.Records(lengthUnit);
}

SizeQuantities CountSizeQuantities(std::span<const PipeSize> sizes, std::span<const RunGraph> rows,
                                   std::u16string_view lengthUnit) {
  SizeQuantities q;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::vector<SizeId> flowed = FlowSizes(rows[row]);
    // A row in which no item has a size yields no records at all, not even unknown ones. Since
    // rows can be skipped, each result carries its own row index.
    if (std::none_of(flowed.begin(), flowed.end(), [](SizeId s) { return s >= 0; })) continue;
    SizedRow& out = q.rows.emplace_back();
    out.row = row;
    out.records = RowSizeRecords(sizes, rows[row], flowed, lengthUnit);
    for (const SizeRecord& rec : out.records) {
      // Lengths of unknown size in a kept row count too: 12 of 20A and 3 unknown add 15.
      if (rec.item == kItemNames[0]) q.pipeTotal += rec.quantity;
    }
  }
  return q;
}

}  // namespace tally
