// A result page as a table in the drawing: where it goes and what it is
// made of, in paper mm.
//
// The table is the page's export layout (layout/PageExport.h), collected
// through a TableSheet, so a page has one layout for Excel, the clipboard
// and the drawing alike. Rows whose length cells are all zero or empty are
// left out, except the heading row and the total row, on the pages whose
// tableRows say so (PageModel.h); page 1 keeps its four totals, and the
// breakdown every row, since a count of zero or a check passed is what it
// has to say. Above the table stands one title line: the page's heading, the
// unit and the decimals.
//
// Sizes: the drawing's current text kind (TextMeasure.h). A row is twice
// the text height; each column is as wide as its widest text plus a margin
// of (h + d) / 2 on each side, so a text fits whether or not Jw_cad counts
// half a spacing after a last half-width character. Labels and names stand
// left-aligned, numbers right-aligned, both on the middle of the row (text
// base point codes 3 and 5).
#pragma once

#include <string>
#include <vector>

#include "CalcTotals.h"
#include "PageExport.h"
#include "TJGdata.h"
#include "TextMeasure.h"

namespace drawing {

// Text base point codes of Jw_cad's "cc" lines used here.
inline constexpr JwwGaibu::Integer kLeftMiddle = 3;
inline constexpr JwwGaibu::Integer kRightMiddle = 5;

struct PlacedText {
  double x = 0.0, y = 0.0;  // the base point
  JwwGaibu::Integer cc = kLeftMiddle;
  double width = 0.0;   // its measured length, written as its direction
  std::u16string text;  // safe to write (DrawingSafeText)
};

struct Segment {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct Box {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool empty = true;
  void Add(double x, double y);
};

// Where the table goes.
enum class AnchorSource { IndicatedPoint, RightOfRange, Origin };

struct Placement {
  double x = 0.0, y = 0.0;  // the top-left corner of the table, title included
  AnchorSource source = AnchorSource::Origin;
  // Whether the range ("hn") and indicated points ("hp") came in real size
  // and were divided by the write layer group's scale.
  bool realSize = false;
};

struct TableDrawing {
  TextKind kind;
  std::vector<PlacedText> texts;  // the title first, then row by row
  std::vector<Segment> lines;     // the ruled lines
  Box frame;                      // the ruled block, title not included
  Placement placement;
};

// The extents of the selected entities as the file gives them: end points,
// circles and arcs as their full circles, text base points, point and
// block positions, dimension lines, solids.
Box SelectionExtents(const JwwGaibu::TJGdata& JG);

// Whether "hn" and "hp" are in real size. Without "bz" everything is. With
// it the entities are in paper mm, and nothing public says which of the two
// the range and the points are: the range is compared with the entities'
// extents and with those extents times the write layer group's scale, and
// the nearer one decides. Without a range, or at scale 1, paper.
bool FrameIsRealSize(const JwwGaibu::TJGdata& JG);

// The indicated point 1 ("hp1", from "REM #1" in the batch file) is the
// table's top-left corner; otherwise the table starts a text height to the
// right of the range's upper right corner; without a range, at the origin.
// Always in paper mm.
Placement PlaceTable(const JwwGaibu::TJGdata& JG, double textHeight);

// "レイヤグループ別表示（単位 mm、小数点以下3桁）"
std::u16string TableTitle(int pageIndex, const tally::TallyChoices& choices);

// The page with this index in tally::kPages laid out as a table for the drawing
// JG; any other index gives an empty table.
TableDrawing LayOutTable(const layout::PageSources& sources, int pageIndex,
                         const tally::TallyChoices& choices, const JwwGaibu::TJGdata& JG);

}  // namespace drawing
