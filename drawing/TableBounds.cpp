#include "TableBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "Breakdown.h"
#include "MyFunc.h"
#include "PageModel.h"

namespace drawing {

namespace {

// The rows [first, end) of the list of blocks by name: those after its
// title that have a count. Both 0 when the table has no such list.
struct RowRange {
  int first = 0, end = 0;
};

RowRange BlockList(const layout::TextTable& table) {
  RowRange list;
  for (int r = 0; r < table.Rows(); ++r) {
    if (table.Text(r, 0) != tally::kBlocksByNameTitle) continue;
    list.first = list.end = r + 1;
    while (list.end < table.Rows() && !table.Text(list.end, 1).empty()) ++list.end;
    break;
  }
  return list;
}

void CopyRow(const layout::TextTable& from, int row, layout::TextTable& to) {
  const int r = to.Rows();
  for (int c = 0; c < from.Columns(); ++c) {
    to.Set(r, c, from.Text(row, c));
    if (from.RightAligned(row, c)) to.SetRightAligned(r, c);
  }
}

// What FloatToStrEx writes for a number that is not finite.
bool IsNonFiniteText(std::u16string_view text) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  return text == MyFunc::FloatToStrEx(kInf) || text == MyFunc::FloatToStrEx(-kInf) ||
         text == MyFunc::FloatToStrEx(std::numeric_limits<double>::quiet_NaN());
}

// A written number keeps about 15 significant digits, so at a distance m
// from the origin it is off by up to some m * 1e-14; the table's place must
// keep that below this share of the text height.
constexpr double kWrittenPrecision = 1e-14;
constexpr double kShareOfTextHeight = 1e-3;

}  // namespace

layout::TextTable BoundedForDrawing(layout::TextTable table, int pageIndex) {
  const tally::Page* page = tally::PageAt(pageIndex);
  if (page == nullptr || page->grid != &tally::ResultPages::SG6) return table;
  const RowRange list = BlockList(table);
  const auto listed = static_cast<int>(tally::kRowsListed);
  if (list.end - list.first <= listed) return table;

  layout::TextTable bounded;
  for (int r = 0; r < list.first + listed; ++r) CopyRow(table, r, bounded);
  const auto rest = static_cast<std::size_t>(list.end - list.first - listed);
  bounded.Set(bounded.Rows(), 0, tally::MoreItemsText(rest));
  for (int r = list.end; r < table.Rows(); ++r) CopyRow(table, r, bounded);
  return bounded;
}

std::u16string WhyNotDrawable(const TableDrawing& table) {
  double farthest = 0;
  bool finite = true;
  const auto take = [&](double v) {
    finite = finite && std::isfinite(v);
    farthest = std::max(farthest, std::fabs(v));
  };
  for (const PlacedText& t : table.texts) {
    if (t.cc == kRightMiddle && IsNonFiniteText(t.text)) {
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
