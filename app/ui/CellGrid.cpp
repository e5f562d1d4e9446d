#include "CellGrid.h"

#include <windowsx.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "Clipboard.h"
#include "Handles.h"
#include "TextTable.h"

namespace ui {

namespace {

// At 96 DPI, as every length below.
constexpr int kMinColumnWidth = 8;
constexpr int kEdgeGrip = 3;  // pixels either side of a header edge that start a resize

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// A bitmap the size of the area being painted, so a scroll or a resize
// never shows a half-drawn grid.
class BackBuffer {
 public:
  BackBuffer(HDC target, int width, int height)
      : dc_(CreateCompatibleDC(target)),
        bitmap_(CreateCompatibleBitmap(target, std::max(width, 1), std::max(height, 1))),
        selected_(dc_.get(), bitmap_.get()) {}

  // Null when the buffer could not be made: then paint straight on the target.
  HDC get() const noexcept { return selected_ ? dc_.get() : nullptr; }

 private:
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  SelectedObject selected_;
};

}  // namespace

void CellGrid::Create(const CreateArgs& args) {
  onContextMenu_ = args.onContextMenu;
  widths_.assign(static_cast<std::size_t>(std::max(args.columns, 1)), args.columnWidth);
  fitMin_.assign(widths_.size(), 0);
  CreateWindowOf(args.parent, kClassName, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL,
                 WS_EX_CLIENTEDGE, args.id, args.bounds, {}, args.font, CreationParam());
  MeasureRows();
  UpdateScrollBars();
}

void CellGrid::Rescale(HFONT font, Dpi dpi) {
  const Dpi old = dpi_;
  Control::Rescale(font, dpi);
  MeasureRows();
  std::vector<int> widths = TextWidths();
  for (std::size_t col = 0; col < widths.size(); ++col) {
    const bool fitted = fitMin_[col] > 0;
    if (fitted) fitMin_[col] = dpi.ScaleFrom(fitMin_[col], old);
    widths[col] = std::max(widths[col], fitted ? fitMin_[col] : dpi.ScaleFrom(widths_[col], old));
  }
  SetWidths(std::move(widths));
}

void CellGrid::MeasureRows() noexcept {
  const WindowDc screen(hwnd_);
  if (!screen) return;
  const SelectedObject font(screen.get(), font_);
  TEXTMETRICW tm{};
  if (GetTextMetricsW(screen.get(), &tm)) rowHeight_ = tm.tmHeight + 3;
}

void CellGrid::SetSource(const GridSource* source) noexcept {
  source_ = source;
  Refresh();
}

void CellGrid::Refresh() noexcept {
  const int last = std::max(Rows() - 1, 1);
  anchor_.row = std::clamp(anchor_.row, 1, last);
  focus_.row = std::clamp(focus_.row, 1, last);
  topRow_ = std::clamp(topRow_, 1, MaxTopRow());
  UpdateScrollBars();
  InvalidateAll();
}

bool CellGrid::RightAligned(int col) const noexcept {
  return col > 0 && !(source_ && source_->IsTextColumn(col));
}

int CellGrid::Rows() const noexcept { return source_ ? source_->RowCount() : 1; }

std::u16string_view CellGrid::CellText(int row, int col) const noexcept {
  return source_ ? source_->Cell(row, col) : std::u16string_view();
}

int CellGrid::ColumnWidth(int col) const noexcept {
  return col >= 0 && col < ColumnCount() ? widths_[static_cast<std::size_t>(col)] : 0;
}

void CellGrid::SetColumnWidth(int col, int width) noexcept {
  if (col < 0 || col >= ColumnCount()) return;
  widths_[static_cast<std::size_t>(col)] = std::max(width, dpi_.Scale(kMinColumnWidth));
  fitMin_[static_cast<std::size_t>(col)] = 0;
  leftCol_ = std::clamp(leftCol_, 1, MaxLeftCol());
  UpdateScrollBars();
  InvalidateAll();
}

void CellGrid::FitColumns(int minWidth) {
  std::vector<int> widths = TextWidths();
  for (int& width : widths) width = std::max(width, minWidth);
  fitMin_.assign(widths.size(), std::max(minWidth, 1));
  SetWidths(std::move(widths));
}

std::vector<int> CellGrid::TextWidths() const {
  std::vector<int> widest(widths_.size(), 0);
  const WindowDc screen(hwnd_);
  if (!screen) return widths_;
  const HDC dc = screen.get();
  const SelectedObject font(dc, font_);
  // Where every digit is as wide as any other (so in the usual interface
  // fonts; checked here), texts that differ only in their digits have one
  // width, and the 30,000 labels of the width page take five measurements.
  INT digits[10] = {};
  const bool evenDigits = GetCharWidth32W(dc, L'0', L'9', digits) &&
                          std::all_of(digits, digits + 10, [&](INT w) { return w == digits[0]; });
  std::unordered_map<std::u16string, int> measured;
  std::u16string shape;
  const int rows = Rows();
  for (int col = 0; col < ColumnCount(); ++col) {
    int& w = widest[static_cast<std::size_t>(col)];
    for (int row = 0; row < rows; ++row) {
      const std::u16string_view text = CellText(row, col);
      if (text.empty()) continue;
      shape.assign(text);
      if (evenDigits) {
        for (char16_t& ch : shape) {
          if (ch >= u'1' && ch <= u'9') ch = u'0';
        }
      }
      const auto [known, added] = measured.try_emplace(shape, 0);
      if (added) {
        SIZE size{};
        // The same call DrawText measures with, so the measured width is
        // the drawn one, font fallback for Japanese included.
        if (GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(shape.data()),
                                  static_cast<int>(shape.size()), &size)) {
          known->second = static_cast<int>(size.cx);
        }
      }
      w = std::max(w, known->second);
    }
  }
  // The text, its margins and the grid line at the cell's right edge.
  for (int& width : widest) width += 2 * TextMargin() + 1;
  return widest;
}

void CellGrid::SetWidths(std::vector<int> widths) noexcept {
  widths_ = std::move(widths);
  leftCol_ = std::clamp(leftCol_, 1, MaxLeftCol());
  UpdateScrollBars();
  InvalidateAll();
}

// --- selection ----------------------------------------------------------

CellRange CellGrid::Selection() const noexcept {
  return {std::min(anchor_.row, focus_.row), std::min(anchor_.col, focus_.col),
          std::max(anchor_.row, focus_.row), std::max(anchor_.col, focus_.col)};
}

void CellGrid::Select(const CellRange& range) noexcept {
  const int lastRow = std::max(Rows() - 1, 1);
  const int lastCol = std::max(ColumnCount() - 1, 1);
  anchor_ = {std::clamp(range.top, 1, lastRow), std::clamp(range.left, 1, lastCol)};
  focus_ = {std::clamp(range.bottom, 1, lastRow), std::clamp(range.right, 1, lastCol)};
  ScrollIntoView(focus_);
  InvalidateAll();
}

void CellGrid::SelectAll() noexcept {
  // The focus stays where the user is; only the anchor moves to the far
  // corner.
  const int lastRow = std::max(Rows() - 1, 1);
  const int lastCol = std::max(ColumnCount() - 1, 1);
  anchor_ = {1, 1};
  focus_ = {lastRow, lastCol};
  InvalidateAll();
}

layout::TextTable CellGrid::SelectionTable() const {
  const CellRange s = Selection();
  layout::TextTable table;
  for (int row = s.top; row <= s.bottom; ++row) {
    for (int col = s.left; col <= s.right; ++col) {
      table.Set(row - s.top, col - s.left, CellText(row, col));
      if (RightAligned(col)) table.SetRightAligned(row - s.top, col - s.left);
    }
  }
  return table;
}

bool CellGrid::CopySelection() const {
  return hwnd_ && PutTableOnClipboard(hwnd_, SelectionTable());
}

void CellGrid::MoveFocus(Cell to, bool extend) noexcept {
  const int lastRow = std::max(Rows() - 1, 1);
  const int lastCol = std::max(ColumnCount() - 1, 1);
  to.row = std::clamp(to.row, 1, lastRow);
  to.col = std::clamp(to.col, 1, lastCol);
  focus_ = to;
  if (!extend) anchor_ = to;
  ScrollIntoView(focus_);
  InvalidateAll();
}

// --- layout -------------------------------------------------------------

CellGrid::Extent CellGrid::ClientSize() const noexcept {
  RECT r{0, 0, 0, 0};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return {static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

int CellGrid::VisibleRows() const noexcept {
  return std::max((ClientSize().cy - rowHeight_) / rowHeight_, 1);
}

int CellGrid::MaxTopRow() const noexcept { return std::max(Rows() - VisibleRows(), 1); }

// The first column from which the last column is wholly on screen.
int CellGrid::MaxLeftCol() const noexcept {
  const int room = ClientSize().cx - ColumnWidth(0);
  int used = 0;
  int col = ColumnCount() - 1;
  while (col > 1 && used + ColumnWidth(col) + ColumnWidth(col - 1) <= room) {
    used += ColumnWidth(col);
    --col;
  }
  return std::max(col, 1);
}

int CellGrid::ColumnLeft(int col) const noexcept {
  if (col == 0) return 0;
  if (col < leftCol_ || col >= ColumnCount()) return -1;
  int x = ColumnWidth(0);
  for (int c = leftCol_; c < col; ++c) x += ColumnWidth(c);
  return x;
}

int CellGrid::RowTop(int row) const noexcept {
  if (row == 0) return 0;
  if (row < topRow_ || row >= Rows()) return -1;
  return rowHeight_ * (1 + row - topRow_);
}

bool CellGrid::CellAt(POINT p, Cell& cell) const noexcept {
  const Extent size = ClientSize();
  if (p.x < 0 || p.y < 0 || p.x >= size.cx || p.y >= size.cy) return false;
  if (p.y < rowHeight_) {
    cell.row = 0;
  } else {
    cell.row = topRow_ + (p.y - rowHeight_) / rowHeight_;
    if (cell.row >= Rows()) return false;
  }
  int x = ColumnWidth(0);
  if (p.x < x) {
    cell.col = 0;
    return true;
  }
  for (int c = leftCol_; c < ColumnCount(); ++c) {
    x += ColumnWidth(c);
    if (p.x < x) {
      cell.col = c;
      return true;
    }
  }
  return false;
}

int CellGrid::HeaderEdgeAt(POINT p) const noexcept {
  if (p.y < 0 || p.y >= rowHeight_) return -1;
  for (int c = 0; c < ColumnCount(); ++c) {
    const int left = ColumnLeft(c);
    if (left < 0) continue;
    const int edge = left + ColumnWidth(c);
    const int grip = dpi_.Scale(kEdgeGrip);
    if (p.x >= edge - grip && p.x <= edge + grip) return c;
  }
  return -1;
}

void CellGrid::UpdateScrollBars() noexcept {
  if (!hwnd_ || updatingBars_) return;
  updatingBars_ = true;
  // Showing or hiding one bar changes the room for the other: settle twice.
  for (int pass = 0; pass < 2; ++pass) {
    topRow_ = std::clamp(topRow_, 1, MaxTopRow());
    leftCol_ = std::clamp(leftCol_, 1, MaxLeftCol());
    SCROLLINFO v{sizeof v,
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 1,
                 std::max(Rows() - 1, 1),
                 static_cast<UINT>(VisibleRows()),
                 topRow_,
                 0};
    SetScrollInfo(hwnd_, SB_VERT, &v, TRUE);
    const int maxLeft = MaxLeftCol();
    SCROLLINFO h{sizeof h,
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 1,
                 std::max(ColumnCount() - 1, 1),
                 static_cast<UINT>(std::max(ColumnCount() - maxLeft, 1)),
                 leftCol_,
                 0};
    SetScrollInfo(hwnd_, SB_HORZ, &h, TRUE);
  }
  updatingBars_ = false;
}

void CellGrid::ScrollTo(int topRow, int leftCol) noexcept {
  topRow = std::clamp(topRow, 1, MaxTopRow());
  leftCol = std::clamp(leftCol, 1, MaxLeftCol());
  if (topRow == topRow_ && leftCol == leftCol_) return;
  topRow_ = topRow;
  leftCol_ = leftCol;
  UpdateScrollBars();
  InvalidateAll();
}

void CellGrid::ScrollIntoView(Cell cell) noexcept {
  int top = topRow_;
  if (cell.row < top) top = cell.row;
  if (cell.row >= top + VisibleRows()) top = cell.row - VisibleRows() + 1;
  int left = leftCol_;
  if (cell.col < left) left = cell.col;
  const int room = ClientSize().cx - ColumnWidth(0);
  // Move right until the column ends on screen, or is the first one shown.
  while (left < cell.col) {
    int x = 0;
    for (int c = left; c <= cell.col; ++c) x += ColumnWidth(c);
    if (x <= room) break;
    ++left;
  }
  ScrollTo(top, left);
}

void CellGrid::InvalidateAll() noexcept {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

// --- drawing ------------------------------------------------------------

void CellGrid::Paint(HDC target, const RECT& area) const {
  const Extent size = ClientSize();
  const BackBuffer buffer(target, size.cx, size.cy);
  const HDC dc = buffer.get() ? buffer.get() : target;
  const RECT all{0, 0, size.cx, size.cy};
  FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
  const SelectedObject font(dc, font_);
  SetBkMode(dc, TRANSPARENT);

  std::vector<int> rows = {0};
  for (int row = topRow_; row < Rows() && RowTop(row) < size.cy; ++row) rows.push_back(row);
  std::vector<int> cols = {0};
  for (int col = leftCol_; col < ColumnCount() && ColumnLeft(col) < size.cx; ++col) {
    cols.push_back(col);
  }
  for (const int row : rows) {
    const int y = RowTop(row);
    for (const int col : cols) {
      const int x = ColumnLeft(col);
      const RECT r{x, y, x + ColumnWidth(col), y + rowHeight_};
      if (r.right > area.left && r.left < area.right && r.bottom > area.top &&
          r.top < area.bottom) {
        DrawCell(dc, row, col, r);
      }
    }
  }
  if (GetFocus() == hwnd_) {
    const int x = ColumnLeft(focus_.col);
    const int y = RowTop(focus_.row);
    if (x >= 0 && y >= 0) {
      RECT r{x, y, x + ColumnWidth(focus_.col) - 1, y + rowHeight_ - 1};
      DrawFocusRect(dc, &r);
    }
  }
  if (dc != target) {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc,
           area.left, area.top, SRCCOPY);
  }
}

void CellGrid::DrawCell(HDC dc, int row, int col, const RECT& r) const {
  const bool fixed = row == 0 || col == 0;
  const bool selected = !fixed && Selection().Contains(row, col);
  const int fill = fixed ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
  RECT inside{r.left, r.top, r.right - 1, r.bottom - 1};
  FillRect(dc, &inside, GetSysColorBrush(fill));

  // Grid lines along the right and bottom edges, darker in the fixed parts.
  const HBRUSH line = GetSysColorBrush(fixed ? COLOR_BTNSHADOW : COLOR_3DLIGHT);
  const RECT right{r.right - 1, r.top, r.right, r.bottom};
  const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
  FillRect(dc, &right, line);
  FillRect(dc, &bottom, line);

  const std::u16string_view text = CellText(row, col);
  if (text.empty()) return;
  SetTextColor(dc, GetSysColor(fixed      ? COLOR_BTNTEXT
                               : selected ? COLOR_HIGHLIGHTTEXT
                                          : COLOR_WINDOWTEXT));
  RECT area{inside.left + TextMargin(), inside.top, inside.right + 1 - TextMargin(), inside.bottom};
  const UINT align = RightAligned(col) ? DT_RIGHT : DT_LEFT;
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &area,
            align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// --- input --------------------------------------------------------------

void CellGrid::OnKeyDown(WPARAM key) {
  const bool ctrl = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  Cell to = focus_;
  switch (key) {
    case 'C':
    case VK_INSERT:
      if (ctrl) CopySelection();
      return;
    case 'A':
      if (ctrl) SelectAll();
      return;
    case VK_UP:
      --to.row;
      break;
    case VK_DOWN:
      ++to.row;
      break;
    case VK_LEFT:
      --to.col;
      break;
    case VK_RIGHT:
      ++to.col;
      break;
    case VK_PRIOR:
      to.row -= VisibleRows();
      break;
    case VK_NEXT:
      to.row += VisibleRows();
      break;
    case VK_HOME:
      to.col = 1;
      if (ctrl) to.row = 1;
      break;
    case VK_END:
      to.col = ColumnCount() - 1;
      if (ctrl) to.row = Rows() - 1;
      break;
    default:
      return;
  }
  MoveFocus(to, shift);
}

void CellGrid::OnScroll(int bar, int code) noexcept {
  const bool vertical = bar == SB_VERT;
  int pos = vertical ? topRow_ : leftCol_;
  const int page = vertical ? VisibleRows() : 1;
  switch (code) {
    case SB_LINEUP:
      --pos;
      break;
    case SB_LINEDOWN:
      ++pos;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_TOP:
      pos = 1;
      break;
    case SB_BOTTOM:
      pos = vertical ? Rows() : ColumnCount();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message carries only 16 bits of position; the bar has all 32.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      if (GetScrollInfo(hwnd_, bar, &si)) pos = si.nTrackPos;
      break;
    }
    default:
      return;
  }
  if (vertical) {
    ScrollTo(pos, leftCol_);
  } else {
    ScrollTo(topRow_, pos);
  }
  // Live: the rows follow the thumb while it is dragged.
  UpdateWindow(hwnd_);
}

void CellGrid::OnMouseDown(POINT p, bool shift) noexcept {
  SetFocus(hwnd_);
  const int edge = HeaderEdgeAt(p);
  if (edge >= 0) {
    drag_ = Drag::Resize;
    resizeCol_ = edge;
    resizeStartX_ = p.x;
    resizeStartWidth_ = ColumnWidth(edge);
    SetCapture(hwnd_);
    return;
  }
  Cell cell{};
  if (!CellAt(p, cell)) return;
  if (cell.row == 0 && cell.col == 0) {
    SelectAll();
    return;
  }
  if (cell.row == 0) {
    // A heading selects its column, a label its row.
    anchor_ = {1, cell.col};
    focus_ = {Rows() - 1, cell.col};
    InvalidateAll();
    return;
  }
  if (cell.col == 0) {
    anchor_ = {cell.row, 1};
    focus_ = {cell.row, ColumnCount() - 1};
    InvalidateAll();
    return;
  }
  MoveFocus(cell, shift);
  drag_ = Drag::Select;
  SetCapture(hwnd_);
}

void CellGrid::OnMouseMove(POINT p) noexcept {
  if (drag_ == Drag::Resize) {
    SetColumnWidth(resizeCol_, resizeStartWidth_ + p.x - resizeStartX_);
    UpdateWindow(hwnd_);
    return;
  }
  if (drag_ != Drag::Select) return;
  // Past an edge, the grid scrolls a step towards the pointer.
  const Extent size = ClientSize();
  Cell to = focus_;
  if (p.y < rowHeight_) {
    to.row = std::max(topRow_ - 1, 1);
  } else if (p.y >= size.cy) {
    to.row = topRow_ + VisibleRows();
  } else {
    to.row = topRow_ + (p.y - rowHeight_) / rowHeight_;
  }
  if (p.x < ColumnWidth(0)) {
    to.col = std::max(leftCol_ - 1, 1);
  } else if (p.x >= size.cx) {
    to.col = ColumnCount() - 1;
  } else {
    Cell cell{};
    if (CellAt(p, cell) && cell.col > 0) to.col = cell.col;
  }
  if (to.row != focus_.row || to.col != focus_.col) MoveFocus(to, true);
}

void CellGrid::OnContextMenu(POINT screen) {
  if (!onContextMenu_) return;
  if (screen.x == -1 && screen.y == -1) {
    // From the keyboard: at the focus cell.
    const int x = std::max(ColumnLeft(focus_.col), 0);
    const int y = std::max(RowTop(focus_.row), 0);
    screen = {x + TextMargin(), y + rowHeight_};
    ClientToScreen(hwnd_, &screen);
  } else {
    // A right click outside the selection selects the cell under it first.
    POINT p = screen;
    ScreenToClient(hwnd_, &p);
    Cell cell{};
    if (CellAt(p, cell) && cell.row > 0 && cell.col > 0 &&
        !Selection().Contains(cell.row, cell.col)) {
      MoveFocus(cell, false);
    }
  }
  onContextMenu_(screen);
}

// --- messages -----------------------------------------------------------

LRESULT CellGrid::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT mouse{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT: {
      const PaintDc paint(hwnd_);
      if (paint) Paint(paint.get(), paint.Area());
      return 0;
    }
    case WM_PRINTCLIENT: {
      const Extent size = ClientSize();
      Paint(reinterpret_cast<HDC>(wParam), RECT{0, 0, size.cx, size.cy});
      return 0;
    }
    case WM_SIZE:
      UpdateScrollBars();
      InvalidateAll();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateAll();
      return 0;
    case WM_GETDLGCODE:
      // The arrows and the other moving keys belong to the grid; Tab and
      // Enter stay with the window.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      return 0;
    case WM_VSCROLL:
      OnScroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      OnScroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
      const int notches = wheelRest_ / WHEEL_DELTA;
      wheelRest_ -= notches * WHEEL_DELTA;
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      ScrollTo(topRow_ - notches * static_cast<int>(std::min(lines, 100u)), leftCol_);
      return 0;
    }
    case WM_LBUTTONDOWN:
      OnMouseDown(mouse, (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(mouse);
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (drag_ != Drag::None) {
        drag_ = Drag::None;
        if (msg == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        const bool onEdge = drag_ == Drag::Resize || HeaderEdgeAt(p) >= 0;
        SetCursor(LoadCursorW(nullptr, onEdge ? IDC_SIZEWE : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU:
      OnContextMenu(mouse);
      return 0;
    case WM_COPY:
      CopySelection();
      return 0;
    case kGridGetRowCount:
      return Rows();
    case kGridGetRowHeight:
      return rowHeight_;
    case kGridGetColumnCount:
      return ColumnCount();
    case kGridGetColumnWidth:
      return ColumnWidth(static_cast<int>(wParam));
    case kGridGetCellText: {
      auto* request = reinterpret_cast<GridCellText*>(lParam);
      if (!request) return 0;
      const std::u16string_view text = CellText(request->row, request->col);
      if (request->buffer && request->size > 0) {
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(request->size) - 1);
        std::copy_n(text.data(), n, request->buffer);
        request->buffer[n] = L'\0';
      }
      return static_cast<LRESULT>(text.size());
    }
    case kGridGetSelection:
      if (auto* range = reinterpret_cast<CellRange*>(lParam)) *range = Selection();
      return 0;
    case kGridSetSelection:
      if (const auto* range = reinterpret_cast<const CellRange*>(lParam)) Select(*range);
      return 0;
    case kGridGetScrollCell:
      if (auto* p = reinterpret_cast<POINT*>(lParam)) *p = {leftCol_, topRow_};
      return 0;
    case kGridGetCellRect: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      const int row = static_cast<int>(wParam);
      const int col = r->left;
      const int x = ColumnLeft(col);
      const int y = RowTop(row);
      if (x < 0 || y < 0) return FALSE;
      *r = {x, y, x + ColumnWidth(col), y + rowHeight_};
      return TRUE;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

}  // namespace ui
