// The clipboard's form of a page: the laid-out page as a table of texts,
// the numbers as the page shows them, so "copy the whole page" holds the
// same cells as the export.
#pragma once

#include "LaidOutPage.h"
#include "TextTable.h"

namespace layout {

TextTable PageTable(const LaidOutPage& page);

// The page with this index in tally::kPages, laid out for a sheet.
TextTable PageTable(const PageSources& sources, int pageIndex);

}  // namespace layout
