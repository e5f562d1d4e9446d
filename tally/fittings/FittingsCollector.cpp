#include "FittingsCollector.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "EntityRecords.h"
#include "LayerWork.h"

namespace tally {

using fittings::KindRef;
using fittings::LayerWork;
using fittings::RowIndex;
using JwwGaibu::Integer;

FittingsCollector::FittingsCollector(const JwwGaibu::TJGdata& JG, const RunFormat& format)
    : JG_(JG), format_(format) {
  // Room for every line and arc of the store at once: growing would hold
  // the old and the new array together.
  items_.reserve(static_cast<std::size_t>(std::max<Integer>(JG.EntLineN, 0)) +
                 static_cast<std::size_t>(std::max<Integer>(JG.EntArcN, 0)));
}

std::uint32_t FittingsCollector::RowFor(const JwwGaibu::TJwwEntAttr& att) {
  const int colour = ColourRow(att.Col), ltype = LtypeRow(att.Ltp);
  bool added = false;
  const std::uint32_t row = index_.RowOf(RowIndex::KeyOf(att.LGrp, att.Lay, colour, ltype), added);
  if (added) {
    Row& r = rows_.emplace_back();
    r.key = RowIndex::KeyOf(att.LGrp, att.Lay, colour, ltype);
    r.result.group = att.LGrp;
    r.result.layer = att.Lay;
    r.result.colourRow = colour;
    r.result.ltypeRow = ltype;
  }
  return row;
}

void FittingsCollector::Counted(const JwwGaibu::TJwwEntNo& entry, const JwwGaibu::TJwwEntAttr& att,
                                double length) {
  if (entry.yn != JwwGaibu::kLine && entry.yn != JwwGaibu::kArc) return;
  if (!InGroupRange(att.LGrp) || !InGroupRange(att.Lay)) return;
  const std::uint32_t row = RowFor(att);
  FittingRow& result = rows_[row].result;
  result.length += length;
  const bool arc = entry.yn == JwwGaibu::kArc;
  if (arc) ++result.counts.arcs;
  const auto no = static_cast<std::uint32_t>(entry.no);
  items_.push_back({row, arc ? KindRef::Arc(no) : KindRef::Line(no)});
}

bool FittingsCollector::Finish(Fittings& out, PlaceMarks* marks,
                               const std::function<bool()>& goOn) {
  // The rows in the page's order, and their items beside them in that
  // order, each row's lines before its arcs, in the order counted: one
  // counting pass instead of a list per row.
  std::vector<std::uint32_t> order(rows_.size());
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return rows_[a].key < rows_[b].key; });
  std::vector<std::uint32_t> start(2 * rows_.size() + 1, 0);
  {
    std::vector<std::uint32_t> rank(rows_.size());
    for (std::uint32_t k = 0; k < order.size(); ++k) rank[order[k]] = k;
    for (Item& item : items_) {
      item.row = 2 * rank[item.row] + (item.ref.IsArc() ? 1u : 0u);
      ++start[item.row + 1];
    }
  }
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<std::uint32_t> refs(items_.size());
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const Item& item : items_) refs[next[item.row]++] = item.ref.Number();
  }
  items_ = {};
  // The rows in the page's order are the result's rows; the rows by key
  // are not needed any more.
  out = {};
  out.format = format_;
  out.rows.reserve(rows_.size());
  for (const std::uint32_t row : order) out.rows.push_back(rows_[row].result);
  rows_ = {};
  index_.Clear();

  // At most one mark per end: room for that many at once costs only the
  // pages the marks fill, where growing would hold the old and the new
  // array together.
  if (marks != nullptr) {
    marks->clear();
    marks->reserve(2 * refs.size());
  }
  LayerWork work;
  std::vector<LayerWork::RowRefs> layerRefs;
  std::size_t sinceAsked = 0;
  const std::function<bool()> goesOn = [&] {
    if (++sinceAsked < kItemsBetweenAsks || !goOn) return true;
    sinceAsked = 0;
    return goOn();
  };
  const std::span<const std::uint32_t> all(refs);
  bool completed = true;
  for (std::size_t begin = 0; begin < out.rows.size();) {
    // The rows of one layer, which may connect to each other.
    const auto layerOf = [&](std::size_t k) { return out.rows[k].group * 16 + out.rows[k].layer; };
    std::size_t end = begin + 1;
    while (end < out.rows.size() && layerOf(end) == layerOf(begin)) ++end;
    layerRefs.clear();
    for (std::size_t k = begin; k < end; ++k) {
      layerRefs.push_back({all.subspan(start[2 * k], start[2 * k + 1] - start[2 * k]),
                           all.subspan(start[2 * k + 1], start[2 * k + 2] - start[2 * k + 1])});
    }
    const std::size_t marked = marks != nullptr ? marks->size() : 0;
    // A layer is written whole or not at all: its rows' connections need
    // every row of it.
    if (!work.Run(JG_, layerRefs, std::span<FittingRow>(out.rows).subspan(begin, end - begin),
                  marks, goesOn)) {
      out.rows.resize(begin);
      if (marks != nullptr) marks->resize(marked);
      completed = false;
      break;
    }
    begin = end;
  }
  return completed;
}

}  // namespace tally
