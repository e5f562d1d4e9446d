// A block of text cells on its way to the clipboard: what a selection of a
// grid or a whole page looks like once it leaves the window, and the two
// forms spreadsheets and mail programs take it in (tab-separated text and
// an HTML table).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace layout {

class TextTable {
 public:
  // Rows and columns count from 0; setting a cell outside the table grows
  // it, and cells never set are empty.
  void Set(int row, int col, std::u16string_view text);
  void SetRightAligned(int row, int col);

  int Rows() const noexcept { return static_cast<int>(rows_.size()); }
  int Columns() const noexcept { return columns_; }
  std::u16string_view Text(int row, int col) const noexcept;
  bool RightAligned(int row, int col) const noexcept;

 private:
  struct Cell {
    std::u16string text;
    bool right = false;
  };
  Cell& At(int row, int col);

  std::vector<std::vector<Cell>> rows_;
  int columns_ = 0;
};

// Cells separated by tabs, every row ended by CR LF, as spreadsheets put a
// block on the clipboard. A tab or line break inside a cell would split it,
// so it becomes a space.
std::u16string TabSeparatedText(const TextTable& table);

// The table as an HTML fragment in UTF-8. Every cell is marked as text in
// the ways spreadsheets read, so that "0.000" arrives as "0.000" and not as
// the number 0.
std::string HtmlTable(const TextTable& table);

// The clipboard's "HTML Format": a header of byte offsets, then a document
// whose fragment is the given HTML (UTF-8). The offsets count bytes from
// the start of the header.
std::string HtmlClipboardData(std::string_view fragment);

}  // namespace layout
