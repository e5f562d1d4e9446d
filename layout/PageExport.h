// Sending a laid-out page (LaidOutPage.h) into a worksheet.
//
// Every page starts at a given cell, first gives its whole block the text
// format, then writes cell by cell, right-aligning the number cells, in the
// order its layout has always written them. Sent with numbers, each number
// cell gets its number and a number format of its decimals instead of its
// text; labels and words stay text. Nothing here knows about Excel itself:
// see Worksheet.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "LaidOutPage.h"
#include "Worksheet.h"

namespace layout {

// Shown in the status line while a page goes out.
inline constexpr std::u16string_view kSendingStatus = u"EXCELへデータ送信中です";

// "B3" for row 3, column 2: the column letters followed by the row number.
std::u16string CellAddress(CellPos cell);

// The number format that shows a number with these decimals as the pages
// do: "0" for none, "0.000" for three; the pages show no thousands
// separator.
std::u16string NumberFormat(int decimals);

// How the number cells go out: as the texts the page shows, or as numbers.
enum class Cells { Texts, Numbers };

// Writes the laid-out page with its top-left corner at start. A page
// without rows writes nothing. Errors of the worksheet propagate unchanged;
// the cells written before them stay written.
void WritePage(Worksheet& sheet, const LaidOutPage& page, CellPos start,
               Cells cells = Cells::Texts);
// The page with the given index in tally::kPages, laid out for a sheet.
void WritePage(Worksheet& sheet, const PageSources& sources, int pageIndex, CellPos start,
               Cells cells = Cells::Texts);

// One click of the export: shows the sending status, reads the start cell
// from the selection, writes the page and clears the status. When the
// worksheet fails, the error propagates and the status keeps its text, so
// the user sees where it stopped.
void ExportPage(Worksheet& sheet, const PageSources& sources, int pageIndex,
                const std::function<void(std::u16string_view)>& setStatus,
                Cells cells = Cells::Texts);

}  // namespace layout
