// Sending the page on screen into a worksheet.
//
// Every page has its own layout on the sheet; each starts at a given cell,
// first gives its whole block the text format, then writes cell by cell,
// right-aligning the value cells. Nothing here knows about Excel itself:
// see Worksheet.h.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "PageModel.h"
#include "ResultPages.h"
#include "Worksheet.h"

namespace layout {

// What the export reads: the result pages and the names of the layers
// (index layer group * 16 + layer) and of the layer groups.
struct PageSources {
  const tally::ResultPages& pages;
  std::span<const std::u16string> LayName;
  std::span<const std::u16string> LGrpName;
};

// Shown in the status line while a page goes out.
inline constexpr std::u16string_view kSendingStatus = u"EXCELへデータ送信中です";

// "B3" for row 3, column 2: the column letters followed by the row number.
std::u16string CellAddress(CellPos cell);

// The grid rows that a page of this layout writes, in order, one sheet row
// each: every row, or on a page of rows with data only the heading row and
// the rows that hold a length (Grid::RowHasLength), without gaps.
std::vector<std::int32_t> WrittenRows(const tally::Grid& grid, tally::PageLayout layout);

// Writes the page with the given index in tally::kPages by its layout, with
// its top-left corner at start. An index outside the pages writes nothing. Errors of the worksheet
// propagate unchanged; the cells written before them stay written.
void WritePage(Worksheet& sheet, const PageSources& sources, int pageIndex, CellPos start);

// One click of the export: shows the sending status, reads the start cell
// from the selection, writes the page and clears the status. When the
// worksheet fails, the error propagates and the status keeps its text, so
// the user sees where it stopped.
void ExportPage(Worksheet& sheet, const PageSources& sources, int pageIndex,
                const std::function<void(std::u16string_view)>& setStatus);

}  // namespace layout
