// A grid of text cells as an owner-data list view: the control stores no
// text at all and asks its owner for each cell it is about to draw, so a
// grid of thirty thousand rows costs nothing until it is scrolled.
//
// The list view's header is the grid's fixed header row; column 0 is drawn
// in the colour of fixed cells, as the grid's fixed label column.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string_view>

#include "Control.h"

namespace ui {

class ListGrid : public Control {
 public:
  void Create(HWND parent, int id, const Bounds& bounds, int columns, int firstColumnWidth,
              int columnWidth, HFONT font);

  int ColumnCount() const noexcept { return columns_; }
  void SetHeaderText(int column, std::u16string_view text);
  int ColumnWidth(int column) const noexcept;
  void SetColumnWidth(int column, int width) noexcept;

  // The number of rows below the header; every row is redrawn.
  void SetRowCount(int rows) noexcept;
  int RowCount() const noexcept;

  // Answers LVN_GETDISPINFO with the text of one cell, copying at most as
  // many characters as the control's buffer holds, its terminator included.
  static void AnswerDisplayInfo(NMLVDISPINFOW& info, std::u16string_view cellText) noexcept;

  // Answers NM_CUSTOMDRAW: the label column gets the fixed cells' colour.
  static LRESULT CustomDraw(NMLVCUSTOMDRAW& draw) noexcept;

 private:
  static LRESULT DrawLabelCell(NMLVCUSTOMDRAW& draw) noexcept;

  int columns_ = 0;
};

}  // namespace ui
