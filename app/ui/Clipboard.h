// Putting a table of cells on the clipboard, in the two forms spreadsheets,
// word processors and mail programs take: Unicode text with tabs and CR LF,
// and the registered "HTML Format".
#pragma once

#include <windows.h>

namespace layout {
class TextTable;
}

namespace ui {

// Replaces the clipboard's contents; false when another program holds the
// clipboard or memory runs out, in which case the clipboard may be empty.
bool PutTableOnClipboard(HWND owner, const layout::TextTable& table);

}  // namespace ui
