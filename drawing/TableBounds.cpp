#include "TableBounds.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Breakdown.h"

namespace drawing {

namespace {

// The rows [first, end) of the list of blocks by name; both 0 when the
// page has none.
struct RowRange {
  std::size_t first = 0, end = 0;
};

RowRange BlockList(const layout::LaidOutPage& page) {
  RowRange list;
  const auto isBlock = [](const layout::LaidRow& row) { return row.source.block >= 0; };
  const auto first = std::find_if(page.rows.begin(), page.rows.end(), isBlock);
  const auto end = std::find_if_not(first, page.rows.end(), isBlock);
  list.first = static_cast<std::size_t>(first - page.rows.begin());
  list.end = static_cast<std::size_t>(end - page.rows.begin());
  return list;
}

// A written number keeps about 15 significant digits, so at a distance m
// from the origin it is off by up to some m * 1e-14; the table's place must
// keep that below this share of the text height.
constexpr double kWrittenPrecision = 1e-14;
constexpr double kShareOfTextHeight = 1e-3;

}  // namespace

layout::LaidOutPage BoundedForDrawing(layout::LaidOutPage page) {
  const RowRange list = BlockList(page);
  if (list.end - list.first <= tally::kRowsListed) return page;

  const std::size_t rest = list.end - list.first - tally::kRowsListed;
  layout::LaidRow more;
  more.kind = tally::RowKind::Note;
  more.sourceRow = page.rows[list.first + tally::kRowsListed].sourceRow;
  more.own = true;
  more.ownText = tally::MoreItemsText(rest);
  const auto from =
      page.rows.begin() + static_cast<std::ptrdiff_t>(list.first + tally::kRowsListed);
  const auto to = page.rows.erase(from, page.rows.begin() + static_cast<std::ptrdiff_t>(list.end));
  page.rows.insert(to, std::move(more));
  return page;
}

std::u16string WhyNotDrawable(const TableDrawing& table) {
  double farthest = 0;
  bool finite = true;
  const auto take = [&](double v) {
    finite = finite && std::isfinite(v);
    farthest = std::max(farthest, std::fabs(v));
  };
  for (const PlacedText& t : table.texts) {
    if (t.nonFinite) {
      return u"ページに数として表せない値（" + t.text + u"）があるため、表にできません";
    }
    take(t.x);
    take(t.y);
    take(t.width);
  }
  for (const Segment& s : table.lines) {
    take(s.x1);
    take(s.y1);
    take(s.x2);
    take(s.y2);
  }
  const bool tableFits = farthest * kWrittenPrecision <= table.kind.h * kShareOfTextHeight;
  // A marker is one point: where it stands needs no room, only a number.
  for (const Marker& m : table.markers) finite = finite && std::isfinite(m.x) && std::isfinite(m.y);
  if (!finite || !tableFits) {
    return u"書込位置か文字の大きさが大きすぎて、表を図面の座標に置けません";
  }
  return {};
}

}  // namespace drawing
