// A result page as a table in the drawing: where it goes and what it is
// made of, in paper mm.
//
// The table is the page laid out for a sheet (layout/LaidOutPage.h), so a
// page has one layout for Excel, the clipboard and the drawing alike. Rows
// without a length other than zero are left out, except the heading row
// and the total row, on the pages whose tableRows say so (PageModel.h);
// page 1 keeps its four totals, and the breakdown every row but its blank
// separators, since a count of zero or a check passed is what it has to
// say. Above the table stands one title
// line: the page's heading, the unit and the decimals.
//
// Sizes: the drawing's current text kind (TextMeasure.h). A row is twice
// the text height; each column is as wide as its widest text with a
// spacing after its last character too (TextRoom), plus h / 2 on each
// side, so a text fits in either reading of Jw_cad's spacing. Labels and
// names stand left-aligned, numbers right-aligned, and the heading of a
// column of numbers as its numbers; all on the middle of the row (text
// base point codes 3 and 5).
//
// With marks asked for, on a page that counts places (Page::marks), a
// point marker stands at each place, and a legend line under the table
// shows each kind's marker, name and count.
#pragma once

#include <string>
#include <vector>

#include "LaidOutPage.h"
#include "TJGdata.h"
#include "TallyChoices.h"
#include "TextMeasure.h"

namespace drawing {

// Text base point codes of Jw_cad's "cc" lines used here.
inline constexpr JwwGaibu::Integer kLeftMiddle = 3;
inline constexpr JwwGaibu::Integer kRightMiddle = 5;

struct PlacedText {
  double x = 0.0, y = 0.0;  // the base point
  JwwGaibu::Integer cc = kLeftMiddle;
  double width = 0.0;      // its measured length, written as its direction
  std::u16string text;     // safe to write (DrawingSafeText)
  bool nonFinite = false;  // the text of a number that is not finite
};

struct Segment {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct Box {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool empty = true;
  void Add(double x, double y);
};

// A Jw_cad point marker ("pt x y scale angle code").
struct Marker {
  double x = 0.0, y = 0.0;
  JwwGaibu::Integer code = 1;
};

// What the user asked for besides the page.
struct TableOptions {
  // "/0" on the command line: the batch file's "REM #0" made the point the
  // user indicated the data's origin, and the table's top-left corner goes
  // there.
  bool atOrigin = false;
  // Markers at the places the page's counts come from (Page::marks).
  bool marks = false;
};

// Where the table goes.
enum class AnchorSource { Origin, IndicatedPoint, RightOfSelection, RightOfRange };

struct Placement {
  double x = 0.0, y = 0.0;  // the top-left corner of the table, title included
  AnchorSource source = AnchorSource::Origin;
  // Whether the indicated point ("hp1") came in real size and was divided
  // by the write layer group's scale.
  bool realSize = false;
};

// The current attributes the file's header gave, put back after the table.
struct HeaderAttributes {
  JwwGaibu::Integer ltp = 1;  // line type
  JwwGaibu::Integer col = 1;  // line colour
  JwwGaibu::TextKind kind;
};

struct TableDrawing {
  JwwGaibu::TextKind kind;
  std::vector<PlacedText> texts;  // the title first, then row by row, then the legend
  std::vector<Segment> lines;     // the ruled lines
  std::vector<Marker> markers;    // at the places counted, then the legend's
  Box frame;                      // the ruled block, title not included
  Placement placement;
  HeaderAttributes header;
};

// The extents of the selected entities in paper mm: end points, circles
// and arcs as their full circles, text base points, point and block
// positions, dimension lines, solids. With "bz" the file's coordinates are
// paper mm already; without it each entity's are divided by the scale of
// its own layer group.
Box SelectionExtents(const JwwGaibu::TJGdata& JG);

// Whether "hn" and "hp" are in real size, for files that carry an
// indicated point. Without "bz" everything is. With it the entities are in
// paper mm, and nothing public says which of the two the range and the
// points are: the range is compared with the entities' extents and with
// those extents times the write layer group's scale, and the nearer one
// decides. Without a range, or at scale 1, paper.
bool FrameIsRealSize(const JwwGaibu::TJGdata& JG);

// Where the table's top-left corner goes, in paper mm:
// - asked for at the origin ("/0"): at (0, 0), which "REM #0" made the
//   point the user indicated, in whatever frame the file uses;
// - an indicated point 1 ("hp1", written by earlier batch files that asked
//   with "REM #1"): there, as those files always placed it;
// - otherwise a text height to the right of the upper right corner of the
//   selected entities' extents;
// - nothing selected: right of the range ("hn", real size without "bz");
// - neither: at the origin.
Placement PlaceTable(const JwwGaibu::TJGdata& JG, double textHeight, bool atOrigin = false);

// Where a place of the file's coordinates lies on paper: as it is with
// "bz"; without it divided by the scale of layer group `group`, or of the
// write layer group for -1.
void ToPaper(const JwwGaibu::TJGdata& JG, double& x, double& y, int group = -1);

// The marker code of a page's mark kind: one code per kind, from Jw_cad's
// codes 1 to 11.
JwwGaibu::Integer MarkerCode(int kind);

// "レイヤグループ別表示（単位 mm、小数点以下3桁）"
std::u16string TableTitle(int pageIndex, const tally::TallyChoices& choices);

// The page (an index of kPages) laid out as a table for the drawing JG;
// any other index gives an empty table.
TableDrawing LayOutTable(const layout::PageSources& sources, int pageIndex,
                         const tally::TallyChoices& choices, const JwwGaibu::TJGdata& JG,
                         const TableOptions& options = {});

}  // namespace drawing
