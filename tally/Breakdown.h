// The breakdown of a tally (page 7, "内訳・確認"): what was counted and
// what was passed over, block insertions by name, and the checks that catch
// a wrong takeoff. The tally fills it in the same pass as the totals when it
// is given one (CalcTotals' last argument); BreakdownRows() lays it out as
// rows of four cells with the run's unit, rounding and decimals, and the
// same run puts them into the page's grid, ResultPages::SG6.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Overlap.h"
#include "ResultPages.h"
#include "RunFormat.h"
#include "ScaleCheck.h"
#include "TJGdata.h"

namespace tally {

struct KindTally {
  JwwGaibu::Integer count = 0;
  double length = 0;  // in the run's unit, added as the totals add
};

// A linear dimension whose drawn length times its layer group's scale
// disagrees with the number of its own text.
struct ScaleMismatch {
  JwwGaibu::Integer group = 0;  // of the dimension line
  double scale = 1;             // that group's scale
  double length = 0;            // drawn length x scale, in drawing units
  std::u16string text;          // the dimension's text as written
};

// A list on the page that may run long shows this many of its items, then
// one row MoreItemsText(the rest).
inline constexpr std::size_t kRowsListed = 100;
std::u16string MoreItemsText(std::size_t rest);  // "ほか 5 件"

// The title of the list of blocks by name; the rows of the list have their
// block as their source (RowSource::block).
inline constexpr std::u16string_view kBlocksByNameTitle = u"ブロック別個数";

struct Breakdown {
  RunFormat format;  // the run's, for laying the rows out

  // Lines, circles and arcs, linear solids, circumference solids: the
  // lengths are the run's four grand totals, so they read as page 1 does.
  std::array<KindTally, 4> counted{};

  // Passed over by the totals. Ellipses and elliptic arcs ("ci" with a
  // flattening other than 1) and elliptic circumference solids carry their
  // true length.
  KindTally ellipses;
  KindTally ellipticSolids;
  JwwGaibu::Integer blocks = 0;
  JwwGaibu::Integer dimensions = 0;
  JwwGaibu::Integer texts = 0;
  JwwGaibu::Integer points = 0;       // points and marked points
  JwwGaibu::Integer otherSolids = 0;  // three- and four-point, "sc", "so", "sg"

  // Block insertions by name, in name order.
  std::vector<std::pair<std::u16string, JwwGaibu::Integer>> blocksByName;

  // Counted entities lying on top of each other (Overlap.h); the lengths
  // in the run's unit.
  OverlapFinding lines;
  OverlapFinding curves;

  // Counted circles, arcs and circumference solids with a negative radius,
  // whose lengths the totals take as they are, below zero.
  KindTally negativeRadii;

  // Dimensions whose length x scale disagrees with the number of their
  // text, taken as millimetres or as metres (AgreesWithText); the first
  // kMismatchesListed of them in file order.
  JwwGaibu::Integer scaleMismatches = 0;
  std::vector<ScaleMismatch> mismatchesListed;
  static constexpr std::size_t kMismatchesListed = kRowsListed;

  // Each layer group with counted entities whose scale gives no length
  // (IsUsableScale), with that scale: its totals are zero or below.
  GroupScales unusableScaleGroups;

  // Where the ellipses, the elliptic solids, the dimensions failing the
  // scale check and the stretches counted twice are (SG6Mark), in the
  // order found; the tally puts them into ResultPages::SG6Marks.
  PlaceMarks marks;

  // A drawing without "bz" has real-size coordinates, and the totals still
  // multiply them by the scales: each layer group with counted entities
  // whose scale is not 1, with that scale.
  GroupScales realSizeGroups;
};

// Page 1 says AttentionText() when this holds: a check found something, or
// ellipses were left out of the totals.
bool NeedsAttention(const Breakdown& b);
// "確認事項があります（Page(7)）": the breakdown's page named as its tab
// names it (PageModel.h), so that the two never disagree.
std::u16string AttentionText();

// The page: a heading row (kBreakdownHeadings), then rows of 区分, 個数,
// 長さ, 備考, each with its kind and the numbers of its 個数 and 長さ.
struct BreakdownRow {
  using Cells = std::array<std::u16string, kSG6Columns>;
  Cells cells;
  RowKind kind = RowKind::Data;
  std::int32_t block = -1;  // a block by name: its place in Breakdown::blocksByName
  std::optional<CellNumber> count;
  std::optional<CellNumber> length;

  const std::u16string& operator[](std::size_t c) const { return cells[c]; }
};
std::vector<BreakdownRow> BreakdownRows(const Breakdown& b);

// The page's grid: the heading row, then these rows; it takes as many rows
// as they need.
void PutBreakdownPage(const std::vector<BreakdownRow>& rows, Grid& grid);

}  // namespace tally
