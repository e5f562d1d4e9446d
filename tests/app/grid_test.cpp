// The result grids as the user works them: the fixed label column and
// header, widening a column by its header edge, ranges by mouse and
// keyboard, numbers never cut, and what copying puts on the clipboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Breakdown.h"
#include "CalcTotals.h"
#include "PageExport.h"
#include "ResultPages.h"
#include "TJGdata.h"
#include "Unicode.h"
#include "WindowHarness.h"
#include "ui/CellGrid.h"

namespace q734::testing {
namespace {

// --- the clipboard as another program reads it ---------------------------

std::u16string ClipboardText() {
  std::u16string text;
  if (!OpenClipboard(nullptr)) return u"<no clipboard>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The fragment of the clipboard's "HTML Format", cut out by its offsets.
std::string ClipboardHtmlFragment() {
  std::string data;
  if (!OpenClipboard(nullptr)) return "<no clipboard>";
  if (HANDLE h = GetClipboardData(RegisterClipboardFormatW(L"HTML Format"))) {
    if (const auto* p = static_cast<const char*>(GlobalLock(h))) {
      data = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  auto offset = [&](const std::string& name) -> std::size_t {
    const std::size_t at = data.find(name + ":");
    return at == std::string::npos ? 0 : std::stoul(data.substr(at + name.size() + 1, 10));
  };
  const std::size_t start = offset("StartFragment");
  const std::size_t end = offset("EndFragment");
  if (start == 0 || end < start || end > data.size()) return "<bad offsets>";
  return data.substr(start, end - start);
}

void EmptyTheClipboard() {
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
}

// The HTML table read back as rows of cell texts (UTF-8, entities kept).
std::vector<std::vector<std::string>> HtmlCells(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t tr = html.find("<tr"); tr != std::string::npos; tr = html.find("<tr", tr + 1)) {
    const std::size_t end = html.find("</tr>", tr);
    rows.emplace_back();
    for (std::size_t td = html.find("<td", tr); td < end; td = html.find("<td", td + 1)) {
      const std::size_t open = html.find('>', td) + 1;
      rows.back().push_back(html.substr(open, html.find("</td>", open) - open));
    }
  }
  return rows;
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  MyFunc::Utf16ToUtf8(text, out);
  return out;
}

// --- what the export writes, recorded cell by cell ------------------------

class CellsSheet : public layout::Worksheet {
 public:
  layout::CellPos SelectionStart() override { return {1, 1}; }
  void SetTextFormat(const std::u16string&, const std::u16string&) override {}
  void RightAlign(layout::CellPos) override {}
  void WriteNumber(layout::CellPos, double, const std::u16string&) override {
    ADD_FAILURE() << "the page goes out as its texts";
  }
  void Write(layout::CellPos cell, std::u16string_view text) override {
    cells[{cell.row, cell.column}] = std::u16string(text);
    rows = std::max(rows, cell.row);
    columns = std::max(columns, cell.column);
  }
  // Tab-separated, every row ended by CR LF, cells never written empty.
  std::u16string Text() const {
    std::u16string out;
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) {
        if (c > 1) out += u'\t';
        const auto it = cells.find({r, c});
        if (it != cells.end()) out += it->second;
      }
      out += u"\r\n";
    }
    return out;
  }

  std::map<std::pair<int, int>, std::u16string> cells;
  int rows = 0;
  int columns = 0;
};

// --- driving the grid -----------------------------------------------------

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Holds keys down in this thread's keyboard state, as the grid reads it
// for Shift and Ctrl, and lets them go at the end.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), state);
    for (int k : keys) state[k] = 0x80;
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256];
};

class GridTest : public WindowTest {
 protected:
  // The sample drawing, tallied with the default choices, on this page.
  void StartOnPage(int page) {
    CopySampleDrawing();
    Start();
    ASSERT_TRUE(WaitForTally());
    PostMessageW(C(kComboBox1), WM_SYSCHAR, static_cast<WPARAM>(L'0' + page), 1 << 29);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
  }

  void Key(HWND grid, WPARAM key) { SendMessageW(grid, WM_KEYDOWN, key, 1); }

  // Picks the menu item with this text from the grid's menu at a cell.
  std::vector<std::u16string> ChooseFromMenu(HWND from, POINT screen, const std::u16string& item) {
    std::vector<std::u16string> items;
    form_->SetMenuChooser([&](HMENU menu, POINT) -> UINT {
      UINT chosen = 0;
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        items.push_back(U16(text));
        if (U16(text) == item && !(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) &
                                   (MF_GRAYED | MF_DISABLED))) {
          chosen = GetMenuItemID(menu, i);
        }
      }
      return chosen;
    });
    SendMessageW(from, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(from), At(screen));
    form_->SetMenuChooser({});
    return items;
  }

  // The drawing as the export sees it, tallied as the window did.
  void ExpectedPages(tally::ResultPages& pages, JwwGaibu::TJGdata& store) {
    ASSERT_TRUE(store.OpenTempFile(DrawingPath().u16string()));
    tally::Breakdown breakdown;
    tally::CalcTotals(store, tally::TallyChoices{}, pages, {}, &breakdown);
  }
};

TEST_F(GridTest, GridsHaveTheirRowsColumnsAndKeys) {
  Start();
  const std::pair<int, int> grids[] = {
      {kSG1, 290}, {kSG2, 18}, {kSG3, 269}, {kSG4, 54}, {kSG5, 30004}};
  for (const auto& [id, rows] : grids) {
    const HWND grid = C(id);
    EXPECT_EQ(GridRows(grid), rows) << id;
    for (int c = 0; c < 5; ++c) EXPECT_EQ(GridColumnWidth(grid, c), 92) << id;
    EXPECT_NE(GetWindowLongPtrW(grid, GWL_STYLE) & WS_TABSTOP, 0) << id;
    // The arrows are the grid's; Tab and Enter stay with the window.
    const LRESULT keys = SendMessageW(grid, WM_GETDLGCODE, 0, 0);
    EXPECT_NE(keys & DLGC_WANTARROWS, 0) << id;
    EXPECT_EQ(keys & (DLGC_WANTTAB | DLGC_WANTALLKEYS), 0) << id;
    // Nothing is shown before the first tally.
    EXPECT_EQ(GridCell(grid, 0, 1), u"") << id;
    EXPECT_EQ(GridCell(grid, 1, 0), u"") << id;
  }
}

TEST_F(GridTest, LabelColumnAndHeaderStayInPlaceWhenScrolled) {
  StartOnPage(2);
  const HWND grid = C(kSG1);
  // Widen the first number column by its header edge, as a user drags it.
  const RECT heading = GridCellRect(grid, 0, 1);
  const int before = GridColumnWidth(grid, 1);
  const POINT edge{heading.right - 1, heading.bottom / 2};
  SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, At(edge));
  SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, At({edge.x + 150, edge.y}));
  SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, At({edge.x + 300, edge.y}));
  SendMessageW(grid, WM_LBUTTONUP, 0, At({edge.x + 300, edge.y}));
  EXPECT_EQ(GridColumnWidth(grid, 1), before + 300);
  EXPECT_EQ(GridSelection(grid), (ui::CellRange{1, 1, 1, 1}));  // a resize selects nothing

  // To the last column and far down: the view scrolls both ways.
  SetFocus(grid);
  Key(grid, VK_END);
  for (int i = 0; i < 10; ++i) Key(grid, VK_NEXT);
  const POINT scrolled = GridScrollCell(grid);
  EXPECT_GT(scrolled.x, 1);
  EXPECT_GT(scrolled.y, 1);
  EXPECT_EQ(GridCellRect(grid, 1, 1).right, 0);  // column 1 and row 1 are off screen

  // The labels of the rows on screen and the headings of the columns on
  // screen stay at the left and the top edge.
  const int row = scrolled.y;
  const RECT label = GridCellRect(grid, row, 0);
  EXPECT_EQ(label.left, 0);
  EXPECT_EQ(label.right, GridColumnWidth(grid, 0));
  const RECT head = GridCellRect(grid, 0, 4);
  EXPECT_EQ(head.top, 0);
  EXPECT_EQ(head.bottom, label.top);

  // Drawn so: the label column in the fixed colour with its grid lines,
  // the number cell beside it in the cell colour.
  RECT client;
  GetClientRect(grid, &client);
  const HDC screen = GetDC(grid);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(grid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const RECT cell = GridCellRect(grid, row + 1, scrolled.x);
  EXPECT_EQ(GetPixel(dc, label.left + 1, label.top + 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, label.left + 2, label.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, label.right - 1, label.top + 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, head.left + 1, head.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, cell.left + 1, cell.top + 1), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetPixel(dc, cell.left + 2, cell.bottom - 1), GetSysColor(COLOR_3DLIGHT));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(grid, screen);
}

TEST_F(GridTest, ADragSelectsARectangleAndCopyPutsExactlyIt) {
  StartOnPage(4);
  const HWND grid = C(kSG3);
  EmptyTheClipboard();
  const POINT from = Centre(GridCellRect(grid, 2, 1));
  const POINT to = Centre(GridCellRect(grid, 4, 3));
  SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, At(from));
  SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, At({from.x + 5, to.y}));
  SendMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, At(to));
  SendMessageW(grid, WM_LBUTTONUP, 0, At(to));
  EXPECT_EQ(GridSelection(grid), (ui::CellRange{2, 1, 4, 3}));

  // Another program asks the grid to copy, as it would an edit control.
  SendMessageW(grid, WM_COPY, 0, 0);
  std::u16string expected;
  std::vector<std::vector<std::string>> expectedCells;
  for (int r = 2; r <= 4; ++r) {
    expectedCells.emplace_back();
    for (int c = 1; c <= 3; ++c) {
      expected += GridCell(grid, r, c) + (c < 3 ? u"\t" : u"\r\n");
      expectedCells.back().push_back(Utf8(GridCell(grid, r, c)));
    }
  }
  EXPECT_NE(expected.find(u"0.000"), std::u16string::npos);  // real numbers, not blanks
  EXPECT_EQ(ClipboardText(), expected);
  const std::string html = ClipboardHtmlFragment();
  EXPECT_EQ(HtmlCells(html), expectedCells) << html;
  EXPECT_NE(html.find("mso-number-format"), std::string::npos);

  // Shift and a click extend from the same corner; Ctrl+C copies that.
  EmptyTheClipboard();
  SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(Centre(GridCellRect(grid, 3, 4))));
  SendMessageW(grid, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(GridSelection(grid), (ui::CellRange{2, 1, 3, 4}));
  {
    const HeldKeys ctrl{VK_CONTROL};
    Key(grid, 'C');
  }
  const std::u16string copied = ClipboardText();
  EXPECT_EQ(std::count(copied.begin(), copied.end(), u'\n'), 2);
  EXPECT_EQ(std::count(copied.begin(), copied.end(), u'\t'), 6);
  EXPECT_EQ(copied.substr(0, GridCell(grid, 2, 1).size()), GridCell(grid, 2, 1));
}

TEST_F(GridTest, KeysMoveTheFocusAndShiftExtendsTheRange) {
  StartOnPage(6);
  const HWND grid = C(kSG5);
  SetFocus(grid);
  const int page = [&] {
    RECT client;
    GetClientRect(grid, &client);
    const RECT row = GridCellRect(grid, 1, 1);
    return (client.bottom - row.top) / (row.bottom - row.top);
  }();
  ASSERT_GT(page, 1);
  struct Step {
    WPARAM key;
    std::initializer_list<int> held;
    ui::CellRange selection;
  };
  const Step steps[] = {
      {VK_DOWN, {}, {2, 1, 2, 1}},
      {VK_RIGHT, {}, {2, 2, 2, 2}},
      {VK_RIGHT, {VK_SHIFT}, {2, 2, 2, 3}},
      {VK_DOWN, {VK_SHIFT}, {2, 2, 3, 3}},
      {VK_NEXT, {}, {3 + page, 3, 3 + page, 3}},
      {VK_PRIOR, {}, {3, 3, 3, 3}},
      {VK_END, {}, {3, 4, 3, 4}},
      {VK_HOME, {}, {3, 1, 3, 1}},
      {VK_END, {VK_CONTROL}, {30003, 4, 30003, 4}},
      {VK_DOWN, {}, {30003, 4, 30003, 4}},  // stops at the last row
      {VK_HOME, {VK_CONTROL, VK_SHIFT}, {1, 1, 30003, 4}},
      {VK_UP, {}, {1, 1, 1, 1}},
      {VK_LEFT, {}, {1, 1, 1, 1}},  // the label column takes no focus
      {'A', {VK_CONTROL}, {1, 1, 30003, 4}},
  };
  for (const Step& s : steps) {
    const HeldKeys held(s.held);
    Key(grid, s.key);
    EXPECT_EQ(GridSelection(grid), s.selection) << s.key;
  }
  // Ctrl+End showed the last rows.
  Key(grid, VK_END);
  {
    const HeldKeys ctrl{VK_CONTROL};
    Key(grid, VK_END);
  }
  EXPECT_EQ(GridCell(grid, 30003, 0), u"合計");
  EXPECT_NE(GridCellRect(grid, 30003, 0).bottom, 0);
}

TEST_F(GridTest, TheVerticalBarCoversEveryRow) {
  StartOnPage(6);
  const HWND grid = C(kSG5);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(grid, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 1);
  EXPECT_EQ(si.nMax, 30003);  // past 16 bits' worth of half the rows
  SendMessageW(grid, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GridScrollCell(grid).y, si.nMax - static_cast<int>(si.nPage) + 1);
  EXPECT_NE(GridCellRect(grid, 30003, 0).bottom, 0);
  ASSERT_TRUE(GetScrollInfo(grid, SB_VERT, &si));
  EXPECT_EQ(si.nPos, GridScrollCell(grid).y);
  SendMessageW(grid, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(GridScrollCell(grid).y, 1);
}

TEST_F(GridTest, TwelveDigitTotalsAreNeverCut) {
  // One line of 654,177,018,123 mm, shown with eight decimals.
  WriteSettings({"50", "50", "1", "0", "0", "", "0", "0", "2", "8"});
  WriteDrawing("hq\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\nlw1\r\n 0 0 654177018123 0\r\n");
  Start();
  ASSERT_TRUE(WaitForTally());
  ASSERT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：654177018123.00000000");

  const HWND first = C(kSG1);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(first, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  const HDC dc = GetDC(first);
  const HGDIOBJ old = SelectObject(dc, font);
  auto widthOf = [&](const std::u16string& text) {
    RECT r{0, 0, 0, 0};
    const std::wstring w = W(text);
    DrawTextW(dc, w.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return static_cast<int>(r.right - r.left);
  };
  for (int id = kSG1; id <= kSG7; ++id) {
    const HWND grid = C(id);
    for (int c = 0; c < GridColumns(grid); ++c) {
      const int room = GridColumnWidth(grid, c) - 2 * ui::CellGrid::kTextMargin - 1;
      EXPECT_GE(GridColumnWidth(grid, c), 92) << id << "," << c;
      int widest = 0;
      for (int r = 0; r < GridRows(grid); ++r) {
        const std::u16string text = GridCell(grid, r, c);
        if (!text.empty()) widest = std::max(widest, widthOf(text));
      }
      EXPECT_LE(widest, room) << id << "," << c;
    }
  }
  EXPECT_EQ(GridCell(C(kSG3), tally::kSG3TotalRow, 1), u"654177018123.00000000");

  // Page 1: each total ends before the note begins, and is as wide as its text.
  const RECT memo = BoundsInParent(C(kMemo1));
  for (int id = kLabel1; id <= kLabel4; ++id) {
    const RECT label = BoundsInParent(C(id));
    EXPECT_LE(label.right, memo.left) << id;
    EXPECT_GE(label.right - label.left, widthOf(TextOf(C(id)))) << id;
  }
  EXPECT_TRUE(IsWindowVisible(C(kMemo1)));
  SelectObject(dc, old);
  ReleaseDC(first, dc);
}

TEST_F(GridTest, PageCopyOfLayerAndWidthPagesMatchesTheExport) {
  CopySampleDrawing();
  Start();
  ASSERT_TRUE(WaitForTally());
  tally::ResultPages pages;
  JwwGaibu::TJGdata store;
  ExpectedPages(pages, store);
  struct Case {
    int page;  // the page control's index
    int grid;
  };
  for (const Case c : {Case{1, kSG1}, Case{5, kSG5}, Case{2, kSG2}, Case{6, kSG6}}) {
    SCOPED_TRACE(c.page);
    EmptyTheClipboard();
    PostMessageW(C(kComboBox1), WM_SYSCHAR, static_cast<WPARAM>(L'1' + c.page), 1 << 29);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    POINT at = Centre(GridCellRect(C(c.grid), 2, 2));
    ClientToScreen(C(c.grid), &at);
    const std::vector<std::u16string> items = ChooseFromMenu(C(c.grid), at, u"ページ全体をコピー");
    EXPECT_EQ(items, (std::vector<std::u16string>{u"コピー", u"ページ全体をコピー"}));

    CellsSheet exported;
    layout::WritePage(exported, {pages, store.LayName, store.LGrpName}, c.page, {1, 1});
    const std::u16string text = ClipboardText();
    EXPECT_EQ(text, exported.Text());
    // The width page: the heading, the rows with data and the total only.
    if (c.page == 5) {
      EXPECT_LT(exported.rows, 40);
    }
    // The names column of pages 2 and 3 is there, named from the drawing.
    if (c.page <= 2) {
      EXPECT_EQ(exported.cells.at({1, 2}), u"名前");
    }
    EXPECT_EQ(HtmlCells(ClipboardHtmlFragment()).size(), static_cast<std::size_t>(exported.rows));
  }
}

TEST_F(GridTest, TotalsPageMenuCopiesTheTotalUnderThePointerOrTheWholePage) {
  WriteDrawing("hq\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\nlw1\r\n 0 0 1000 0\r\n");
  Start();
  ASSERT_TRUE(WaitForTally());
  RECT label;
  GetWindowRect(C(kLabel1), &label);
  EmptyTheClipboard();
  ChooseFromMenu(C(kLabel1), Centre(label), u"コピー");
  EXPECT_EQ(ClipboardText(), u"線\t1000.000\r\n");
  EmptyTheClipboard();
  ChooseFromMenu(C(kLabel1), Centre(label), u"ページ全体をコピー");
  EXPECT_EQ(ClipboardText(),
            u"線\t1000.000\r\n円・円弧\t0.000\r\n線形ソリッド\t0.000\r\n円周ソリッド\t0.000\r\n");
}

TEST_F(GridTest, CtrlTabGoesRoundThePages) {
  Start();
  ASSERT_TRUE(WaitForTally());  // which shows page 1
  SetFocus(C(kComboBox1));
  for (int step = 1; step <= tally::kPageCount; ++step) {
    const int page = step % tally::kPageCount;
    const HeldKeys ctrl{VK_CONTROL};
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    EXPECT_EQ(SendMessageW(C(kPageControl1), TCM_GETCURSEL, 0, 0), page);
  }
  const HeldKeys back{VK_CONTROL, VK_SHIFT};
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  EXPECT_EQ(SendMessageW(C(kPageControl1), TCM_GETCURSEL, 0, 0), tally::kPageCount - 1);
  EXPECT_TRUE(IsWindowVisible(C(kSG7)));
}

// Not a check but a measurement, run on request (Q734_MEASURE=1): the
// time of one key step with its repaint, on the 30,004-row width page
// against the 18-row layer group page, taken in turns in one run, and the
// whole way down the width page with Page Down.
TEST_F(GridTest, MeasureKeyboardScrolling) {
  if (GetEnvironmentVariableW(L"Q734_MEASURE", nullptr, 0) == 0) {
    GTEST_SKIP() << "set Q734_MEASURE=1 to measure";
  }
  CopySampleDrawing();
  Start();
  ASSERT_TRUE(WaitForTally());
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  auto now = [&] {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
  };
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  auto show = [&](int page, int id) {
    PostMessageW(C(kComboBox1), WM_SYSCHAR, static_cast<WPARAM>(L'0' + page), 1 << 29);
    PumpUntilIdle(form_.get());
    const HWND grid = C(id);
    SetFocus(grid);
    ui::CellRange top{1, 1, 1, 1};
    SendMessageW(grid, ui::kGridSetSelection, 0, reinterpret_cast<LPARAM>(&top));
    UpdateWindow(grid);
    return grid;
  };
  // Steps of one key, each painted before the next; from the top again
  // whenever the last row is reached. Milliseconds per step.
  auto steps = [&](HWND grid, WPARAM key, int count, bool untilBottom) {
    std::vector<double> times;
    for (int i = 0; untilBottom || i < count; ++i) {
      if (GridSelection(grid).bottom == GridRows(grid) - 1) {
        if (untilBottom) break;
        ui::CellRange top{1, 1, 1, 1};
        SendMessageW(grid, ui::kGridSetSelection, 0, reinterpret_cast<LPARAM>(&top));
      }
      const double start = now();
      Key(grid, key);
      UpdateWindow(grid);
      times.push_back(1000.0 * (now() - start));
    }
    return times;
  };
  for (int round = 1; round <= 3; ++round) {
    const double few = median(steps(show(3, kSG2), VK_DOWN, 300, false));
    const double many = median(steps(show(6, kSG5), VK_DOWN, 300, false));
    std::printf(
        "round %d: Down with repaint, median of 300: 18 rows %.3f ms, 30,004 rows %.3f ms, "
        "ratio %.2f\n",
        round, few, many, many / few);
  }
  const HWND grid = show(6, kSG5);
  const double start = now();
  const std::vector<double> down = steps(grid, VK_NEXT, 0, true);
  std::printf(
      "Page Down from the first row to the last of 30,004: %zu steps in %.2f s, median "
      "%.3f ms, longest %.3f ms\n",
      down.size(), now() - start, median(down), *std::max_element(down.begin(), down.end()));
  EXPECT_EQ(GridSelection(grid).bottom, 30003);
}

}  // namespace
}  // namespace q734::testing
