// The result table written back into the drawing: the lines Jw_cad reads
// when q734 has ended, and the one safe way to put them into JWC_TEMP.TXT.
//
// When an external transformation ends, Jw_cad reads JWC_TEMP.TXT back. A
// file that still begins with "hq" draws nothing; otherwise every entity in
// it is added to the drawing. q734 never writes "hd", so what the user drew
// stays as it is. The lines written here:
//
//   bz                        positions and sizes in paper mm
//   cn3 (or cn0 w h d col)    the text kind the table was measured with
//   cc3 / cc5, ch ...         the title and the cells, each with its length
//   lt1, x1 y1 x2 y2          the ruled lines, solid whatever type is current
//   pt x y 1 0 code           the markers and the legend's, when asked for
//   lt, lc, cn                the header's current line type, colour and
//                             text kind, put back
//   h#線長集計表を作図しました  the notice Jw_cad shows at the end
//
// No layer group or layer line, and no colour before the table: it goes
// onto the current write layer in the current colour, as anything the user
// draws. Whether Jw_cad keeps the attributes a result file ends with as
// its current ones is not documented; putting the header's back is
// harmless if it does not and right if it does. Markers and table are one
// result, so one undo in Jw_cad takes both away.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LaidOutPage.h"
#include "TJGdata.h"
#include "TableLayout.h"
#include "TallyChoices.h"

namespace drawing {

inline constexpr std::u16string_view kDrawnNotice = u"線長集計表を作図しました";

// Appends the table's lines to out's output list (after out.S_Init()).
void WriteTable(const TableDrawing& table, JwwGaibu::TJGdata& out);

// The lines of the result file for the page with this index in tally::kPages of
// the drawing JG, exactly as WriteTableIntoDrawing saves them; none when
// the table cannot be drawn (TableBounds.h), and then the reason in
// *whyNot.
std::vector<std::u16string> TableLines(const JwwGaibu::TJGdata& JG,
                                       const layout::PageSources& sources, int pageIndex,
                                       const tally::TallyChoices& choices,
                                       const TableOptions& options = {},
                                       std::u16string* whyNot = nullptr);

struct WriteResult {
  bool ok = false;
  std::u16string error;  // for the status line and the message box when not ok
};

// The one call of the window's 図面に書込: writes the page as a table into
// tempFile (the JWC_TEMP.TXT that JG was read from), in the encoding JG was
// read in (UTF-8 after UTF-8, otherwise the ANSI code page). choices are
// those the pages were tallied with (a choice changed since, without 再計算,
// would put a wrong unit or decimals into the title).
//
// The lines replace tempFile through MyFunc::ReplaceFileBytes: a new file
// beside it first, which then takes its place in one step. If anything
// fails, tempFile stays byte for byte as Jw_cad wrote it (so Jw_cad draws
// nothing) and the result says what failed; the window stays open and
// shows it.
WriteResult WriteTableIntoDrawing(const JwwGaibu::TJGdata& JG, const layout::PageSources& sources,
                                  int pageIndex, const tally::TallyChoices& choices,
                                  const std::u16string& tempFile, const TableOptions& options = {});

}  // namespace drawing
