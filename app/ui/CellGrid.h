// A read-only grid of text cells drawn by us: one fixed header row and one
// fixed label column that never scroll away, grid lines everywhere, columns
// the user widens by dragging the header's edges, and rectangular ranges
// selected with the mouse or with Shift and the arrows.
//
// The grid stores no text. It asks its source for the cells of the rows on
// screen only, so thirty thousand rows cost no more than eighteen.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Control.h"
#include "OwnWindow.h"

namespace layout {
class TextTable;
}

namespace ui {

// Where the cells come from: row 0 holds the headings, column 0 the labels.
class GridSource {
 public:
  virtual ~GridSource() = default;
  virtual int RowCount() const noexcept = 0;
  // Empty for a position outside the grid.
  virtual std::u16string_view Cell(int row, int col) const noexcept = 0;
  // A column of words, left-aligned like the labels; the others hold numbers.
  virtual bool IsTextColumn(int) const noexcept { return false; }
};

// A block of cells, inclusive at both ends.
struct CellRange {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;

  bool Contains(int row, int col) const noexcept {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

// Messages the grid answers besides the standard ones (WM_COPY copies the
// selection, as an edit control copies its own). Other parts of the program
// and tests read the grid through them.
enum GridMessage : UINT {
  kGridGetRowCount = WM_APP + 0x100,  // returns the rows, the header included
  kGridGetColumnWidth,                // wParam column; returns its width
  kGridGetCellText,                   // lParam GridCellText*; returns the text's length
  kGridGetSelection,                  // lParam CellRange*
  kGridSetSelection,                  // lParam const CellRange*; the focus goes to its end
  kGridGetScrollCell,                 // lParam POINT*: x the first scrolled column, y row
  kGridGetCellRect,                   // wParam row, lParam RECT* (left: column in, rect out);
                                      // returns FALSE when the cell is not on screen
  kGridGetRowHeight,                  // returns the height of every row, the header's too
  kGridGetColumnCount,                // returns the columns, the label column included
};

struct GridCellText {
  int row;
  int col;
  wchar_t* buffer;  // receives at most size - 1 characters and a terminator
  int size;
};

class CellGrid : public Control, public OwnWindow<CellGrid> {
 public:
  static constexpr wchar_t kClassName[] = L"q734Grid";

  // Space between a cell's edge and its text, on either side, at 96 DPI.
  static constexpr int kTextMargin = 4;

  struct CreateArgs {
    HWND parent = nullptr;
    int id = 0;
    Bounds bounds;
    int columns = 5;
    int columnWidth = 92;
    HFONT font = nullptr;
    // The user asked for the grid's menu at this screen point.
    std::function<void(POINT)> onContextMenu;
  };

  CellGrid() = default;

  void Create(const CreateArgs& args);

  // The source must outlive the grid's window or be replaced first.
  void SetSource(const GridSource* source) noexcept;
  // The source's cells or row count have changed.
  void Refresh() noexcept;

  int ColumnCount() const noexcept { return static_cast<int>(widths_.size()); }
  int ColumnWidth(int col) const noexcept;
  void SetColumnWidth(int col, int width) noexcept;
  // Every column as wide as its widest text, and at least minWidth.
  void FitColumns(int minWidth);

  // The rows take the new font's height; the columns keep their share of
  // the grid (the widths scale with the DPI) and widen where a text would
  // no longer fit. A column fitted to its texts is fitted again, so that a
  // move to another scale and back leaves it as it was.
  void Rescale(HFONT font, Dpi dpi) override;

  CellRange Selection() const noexcept;
  void Select(const CellRange& range) noexcept;
  void SelectAll() noexcept;

  // The selected cells, numbers right-aligned as on screen.
  layout::TextTable SelectionTable() const;
  // Puts the selection on the clipboard; false when the clipboard refused.
  bool CopySelection() const;

 private:
  struct Cell {
    int row;
    int col;
  };

  friend class OwnWindow<CellGrid>;
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  int Rows() const noexcept;
  std::u16string_view CellText(int row, int col) const noexcept;
  // The labels and the columns of words read left to right; numbers and
  // their headings line up on the right.
  bool RightAligned(int col) const noexcept;

  // Layout.
  void MeasureRows() noexcept;
  // The width each column needs for its widest text.
  std::vector<int> TextWidths() const;
  void SetWidths(std::vector<int> widths) noexcept;
  int TextMargin() const noexcept { return dpi_.Scale(kTextMargin); }
  struct Extent {
    int cx;
    int cy;
  };
  Extent ClientSize() const noexcept;
  int VisibleRows() const noexcept;  // whole data rows below the header
  int MaxTopRow() const noexcept;
  int MaxLeftCol() const noexcept;
  int ColumnLeft(int col) const noexcept;  // -1 when scrolled out of view
  int RowTop(int row) const noexcept;      // -1 when scrolled out of view
  bool CellAt(POINT p, Cell& cell) const noexcept;
  int HeaderEdgeAt(POINT p) const noexcept;  // the column whose right edge is at p, or -1
  void UpdateScrollBars() noexcept;
  void ScrollTo(int topRow, int leftCol) noexcept;
  void ScrollIntoView(Cell cell) noexcept;

  // Drawing.
  void Paint(HDC dc, const RECT& area) const;
  void DrawCell(HDC dc, int row, int col, const RECT& r) const;

  // Selection and input.
  void MoveFocus(Cell to, bool extend) noexcept;
  // These two may copy and open a menu, which may fail; the window
  // procedure answers for them then.
  void OnKeyDown(WPARAM key);
  void OnScroll(int bar, int code) noexcept;
  void OnMouseDown(POINT p, bool shift) noexcept;
  void OnMouseMove(POINT p) noexcept;
  void OnContextMenu(POINT screen);
  void InvalidateAll() noexcept;

  const GridSource* source_ = nullptr;
  std::function<void(POINT)> onContextMenu_;
  std::vector<int> widths_;
  // Per column, the least width FitColumns gave it, at the grid's DPI; 0
  // for a column it has not fitted or the user has sized since.
  std::vector<int> fitMin_;
  int rowHeight_ = 18;
  int topRow_ = 1;   // first data row on screen
  int leftCol_ = 1;  // first data column on screen
  Cell anchor_{1, 1};
  Cell focus_{1, 1};
  enum class Drag { None, Select, Resize } drag_ = Drag::None;
  int resizeCol_ = 0;
  int resizeStartX_ = 0;
  int resizeStartWidth_ = 0;
  int wheelRest_ = 0;
  bool updatingBars_ = false;
};

}  // namespace ui
