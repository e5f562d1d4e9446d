#include "SizeQuantities.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace tally {

namespace {

// The page's items, in its order.
enum class Item {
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
static_assert(kItemNames.size() == static_cast<std::size_t>(Item::End) + 1);

// One occurrence of an item: the sizes its 口径 names, in the order
// named, none for 口径不明.
struct Entry {
  Item item;
  std::vector<SizeId> named;
  double quantity;
};

class Recorder {
 public:
  Recorder(std::span<const PipeSize> sizes, std::span<const SizeId> flowed)
      : sizes_(sizes), flowed_(flowed) {}

  SizeId Of(std::uint32_t item) const { return flowed_[item]; }

  void Add(Item item, std::vector<SizeId> named, double quantity = 1) {
    if (std::find(named.begin(), named.end(), kNoSize) != named.end()) named.clear();
    entries_.push_back({item, std::move(named), quantity});
  }

  // The sizes larger first, each once.
  std::vector<SizeId> Distinct(std::vector<SizeId> s) const {
    if (std::find(s.begin(), s.end(), kNoSize) != s.end()) return {kNoSize};
    std::sort(s.begin(), s.end(), [&](SizeId a, SizeId b) { return Before(b, a); });
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
  }

  std::vector<SizeRecord> Records(std::u16string_view lengthUnit) {
    // Sized before unknown; by the sizes named, smallest first, a name
    // before the longer names it begins.
    std::stable_sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
      if (a.item != b.item) return a.item < b.item;
      if (a.named.empty() != b.named.empty()) return b.named.empty();
      return std::lexicographical_compare(a.named.begin(), a.named.end(), b.named.begin(),
                                          b.named.end(),
                                          [&](SizeId x, SizeId y) { return Before(x, y); });
    });
    std::vector<SizeRecord> out;
    for (std::size_t i = 0; i < entries_.size();) {
      const Entry& e = entries_[i];
      double quantity = 0;
      for (; i < entries_.size() && entries_[i].item == e.item && entries_[i].named == e.named;
           ++i) {
        quantity += entries_[i].quantity;
      }
      out.push_back({std::u16string(kItemNames[static_cast<std::size_t>(e.item)]),
                     Material(e.named), Caliber(e.named), quantity,
                     e.item == Item::Pipe ? std::u16string(lengthUnit) : std::u16string(u"個")});
    }
    return out;
  }

 private:
  bool Before(SizeId a, SizeId b) const { return SizeBefore(sizes_[a], sizes_[b]); }

  std::u16string Material(const std::vector<SizeId>& named) const {
    std::vector<std::u16string_view> seen;
    for (const SizeId s : named) {
      const std::u16string& m = sizes_[s].material;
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
  std::vector<Entry> entries_;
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
  std::vector<SizeId> sides;
  for (std::uint32_t b = node.first; b < node.first + node.count; ++b) {
    sides.push_back(r.Of(g.branches[b].item));
  }
  if (!node.kind) {
    if (sides[0] >= 0 && sides[1] >= 0 && sides[0] != sides[1]) {
      r.Add(Item::Reducer, r.Distinct(sides));
    }
    return;
  }
  const Item item = ItemOf(*node.kind);
  if (item != Item::Tee) {
    r.Add(item, r.Distinct(sides));
    return;
  }
  const auto run = PassingPairs(g, node);
  if (run.empty()) {
    std::vector<SizeId> d = r.Distinct(sides);
    d.resize(std::min<std::size_t>(d.size(), 2));
    r.Add(item, std::move(d));
    return;
  }
  const auto [i, j] = run.front();
  const SizeId branch = sides[3 - i - j];
  std::vector<SizeId> named = r.Distinct({sides[i], sides[j]});
  if (named.size() == 2 || named.front() != branch) named.push_back(branch);
  r.Add(item, std::move(named));
}

}  // namespace

std::vector<SizeRecord> RowSizeRecords(std::span<const PipeSize> sizes, const RunGraph& g,
                                       std::span<const SizeId> flowed,
                                       std::u16string_view lengthUnit) {
  CheckRunGraph(g);
  if (flowed.size() != g.items.size()) {
    throw std::invalid_argument("run sizes: not one for each item");
  }
  if (std::any_of(flowed.begin(), flowed.end(),
                  [&](SizeId s) { return s < kNoSize || s >= std::ssize(sizes); })) {
    throw std::invalid_argument("run sizes: a size that is not in the list");
  }
  Recorder r(sizes, flowed);
  for (std::uint32_t i = 0; i < g.items.size(); ++i) {
    r.Add(Item::Pipe, {r.Of(i)}, g.items[i].length);
    if (g.items[i].arc) r.Add(Item::Arc, {r.Of(i)});
  }
  for (const RunNode& node : g.nodes) AddNode(r, g, node);
  return r.Records(lengthUnit);
}

SizeQuantities CountSizeQuantities(std::span<const PipeSize> sizes, std::span<const RunGraph> rows,
                                   std::u16string_view lengthUnit) {
  SizeQuantities q;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::vector<SizeId> flowed = FlowSizes(rows[row]);
    if (std::none_of(flowed.begin(), flowed.end(), [](SizeId s) { return s >= 0; })) continue;
    SizedRow& out = q.rows.emplace_back();
    out.row = row;
    out.records = RowSizeRecords(sizes, rows[row], flowed, lengthUnit);
    for (const SizeRecord& rec : out.records) {
      if (rec.item == kItemNames[0]) q.pipeTotal += rec.quantity;
    }
  }
  return q;
}

}  // namespace tally
