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
      if (draw.iSubItem == 0) {
        draw.clrTextBk = GetSysColor(COLOR_BTNFACE);
        draw.clrText = GetSysColor(COLOR_BTNTEXT);
      } else {
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
      }
      return CDRF_NEWFONT;
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace ui
