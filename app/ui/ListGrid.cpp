#include "ListGrid.h"

#include <algorithm>
#include <string>

#include "Text.h"

namespace ui {

void ListGrid::Create(HWND parent, int id, const Bounds& bounds, int columns, int firstColumnWidth,
                      int columnWidth, HFONT font) {
  CreateWindowOf(
      parent, WC_LISTVIEWW,
      WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
      WS_EX_CLIENTEDGE, id, bounds, {}, font);
  SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  columns_ = columns;
  for (int c = 0; c < columns; ++c) {
    wchar_t empty[] = L"";
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    // Numbers read best right-aligned; the first column of a list view is
    // always left-aligned, which suits the labels.
    column.fmt = c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
    column.cx = c == 0 ? firstColumnWidth : columnWidth;
    column.pszText = empty;
    column.iSubItem = c;
    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c),
                 reinterpret_cast<LPARAM>(&column));
  }
}

void ListGrid::SetHeaderText(int column, std::u16string_view text) {
  std::wstring wide = Wide(text);
  LVCOLUMNW c{};
  c.mask = LVCF_TEXT;
  c.pszText = wide.data();
  SendMessageW(hwnd_, LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
}

int ListGrid::ColumnWidth(int column) const noexcept {
  return hwnd_ ? static_cast<int>(
                     SendMessageW(hwnd_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0))
               : 0;
}

void ListGrid::SetColumnWidth(int column, int width) noexcept {
  if (hwnd_) SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
}

void ListGrid::SetRowCount(int rows) noexcept {
  if (!hwnd_) return;
  SendMessageW(hwnd_, LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(rows, 0)), 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

int ListGrid::RowCount() const noexcept {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListGrid::AnswerDisplayInfo(NMLVDISPINFOW& info, std::u16string_view cellText) noexcept {
  if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0) return;
  const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
  const std::size_t n = std::min(room, cellText.size());
  std::copy_n(cellText.data(), n, info.item.pszText);
  info.item.pszText[n] = L'\0';
}

LRESULT ListGrid::CustomDraw(NMLVCUSTOMDRAW& draw) noexcept {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      return draw.iSubItem == 0 ? DrawLabelCell(draw) : CDRF_DODEFAULT;
    default:
      return CDRF_DODEFAULT;
  }
}

// The label column is drawn here rather than by the list view: the list
// view keeps a wide margin before the first column's text, which would cut
// labels such as "SXF256" short in a column of 48 pixels.
LRESULT ListGrid::DrawLabelCell(NMLVCUSTOMDRAW& draw) noexcept {
  const HWND list = draw.nmcd.hdr.hwndFrom;
  const int item = static_cast<int>(draw.nmcd.dwItemSpec);
  RECT cell{};
  cell.top = 0;  // the sub-item
  cell.left = LVIR_BOUNDS;
  if (!SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item),
                    reinterpret_cast<LPARAM>(&cell))) {
    return CDRF_DODEFAULT;
  }
  // For sub-item 0 the bounds span the whole row; the cell ends at the
  // column's width.
  cell.right = cell.left + static_cast<LONG>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));

  wchar_t text[64] = {};
  LVITEMW request{};
  request.iSubItem = 0;
  request.pszText = text;
  request.cchTextMax = 64;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
               reinterpret_cast<LPARAM>(&request));

  const bool selected =
      (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED) &
       LVIS_SELECTED) != 0;
  const HDC dc = draw.nmcd.hdc;
  FillRect(dc, &cell, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  RECT textArea = cell;
  InflateRect(&textArea, -2, 0);
  DrawTextW(dc, text, -1, &textArea,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  return CDRF_SKIPDEFAULT;
}

}  // namespace ui
