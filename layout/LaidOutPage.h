// A result page laid out once for wherever it goes: rows of cells, each row
// with the grid row it comes from and its kind, each cell with its text,
// its alignment and, for a number, the number itself. The worksheet (Excel
// and the clipboard), the table in the drawing and the command line all
// read this one object; none of them looks into the result pages or reads
// a number, a layer or a kind back out of a text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "PageModel.h"
#include "ResultPages.h"

namespace layout {

// What a page is laid out from: the result pages and the names of the
// layers (index layer group * 16 + layer) and of the layer groups.
struct PageSources {
  const tally::ResultPages& pages;
  std::span<const std::u16string> LayName;
  std::span<const std::u16string> LGrpName;
};

// A cell as the page lays it out. It is made on request from the result
// pages and the names the page was laid out from, and its text and number
// point into them: they stay valid while those are unchanged.
struct LaidCell {
  std::u16string_view text;
  bool right = false;  // a number's place: aligned right
  // Whether the page's layout gives the cell a value at all: a name column
  // leaves the rows without a name as the sheet had them, and a page with
  // names has no label over its labels.
  bool written = true;
  std::optional<tally::CellNumber> number;
};

struct LaidRow {
  // The grid row it shows, or on the totals page the total's index, 0 to 3.
  int sourceRow = 0;
  tally::RowKind kind = tally::RowKind::Data;
  tally::RowSource source;
  bool nonZero = false;  // it holds a length other than zero
  // A row the layout puts in of its own, with this text in its first
  // column and nothing in the others, in place of a row of the pages.
  bool own = false;
  std::u16string ownText;
};

// Who the page is laid out for.
enum class Form {
  // A worksheet, the clipboard and the drawing: headings over the totals,
  // names beside the layers and layer groups.
  Sheet,
  // The command line: a grid as it is, the totals as their labels.
  Lines,
  // The window: as for the command line, but every row, since the grid on
  // screen scrolls through the width page's 30,004 rows.
  Screen,
};

// The rows a page writes, in order, with what each row is; its cells are
// worked out from the result pages as they are read, so that a page of
// tens of thousands of rows costs a few bytes a row, not a copy of its
// texts. The page reads the result pages it was laid out from: it stays
// valid while they live, and shows what they hold now.
struct LaidOutPage {
  int pageIndex = -1;
  const tally::Page* model = nullptr;  // its entry in tally::kPages
  tally::PageLayout layout = tally::PageLayout::Cells;
  int columns = 0;
  // How many rows the worksheet's block of text format spans; more than
  // the page has on the totals page, whose block has always been larger.
  int formatRows = 0;
  // Per column: whether its cells below the heading are numbers' places.
  std::vector<bool> numberColumns;
  std::vector<LaidRow> rows;
  // The places its counts come from, on a page that counts places; what
  // each kind stands for is the model's markNames.
  const tally::PlaceMarks* marks = nullptr;

  // Every row has a cell in every column; none outside the page.
  std::optional<LaidCell> Cell(int row, int col) const noexcept;

  // What the cells are made from.
  const tally::ResultPages* pages = nullptr;
  const tally::Grid* grid = nullptr;  // none on the totals page
  std::span<const std::u16string> layerNames, groupNames;
  Form form = Form::Sheet;
  bool names = false;  // a column of names after the labels
};

// The page with this index in tally::kPages laid out for the given form;
// an index outside the pages gives a page without rows. The rows with data
// only (but on screen) are the heading row, once it has its headings, and
// the rows that hold a length (Grid::RowHasLength).
LaidOutPage LayOutPage(const PageSources& sources, int pageIndex, Form form = Form::Sheet);

}  // namespace layout
