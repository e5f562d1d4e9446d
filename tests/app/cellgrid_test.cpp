// The grid on its own, over a source that counts what it is asked: a paint
// asks for the rows on screen only, however many rows there are.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>
#include <string_view>

#include "ui/CellGrid.h"

namespace {

class CountingSource : public ui::GridSource {
 public:
  explicit CountingSource(int rows) : rows_(rows) {}
  int RowCount() const noexcept override { return rows_; }
  std::u16string_view Cell(int row, int col) const noexcept override {
    rowsAsked.insert(row);
    ++cellsAsked;
    return col == 0 ? u"label" : u"1234.567";
  }

  mutable std::set<int> rowsAsked;
  mutable int cellsAsked = 0;

 private:
  int rows_;
};

class CellGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_ = ui::CellGrid::Register(GetModuleHandleW(nullptr));
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 500, 300, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    grid_.Create({parent_, 7, {0, 0, 480, 200}, 5, 92, nullptr, {}});
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
  }

  // Paints the whole grid into a bitmap, as WM_PAINT would.
  void Paint() {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 480, 200);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(grid_.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }

  std::unique_ptr<ui::WindowClass> class_;
  HWND parent_ = nullptr;
  ui::CellGrid grid_;
};

TEST_F(CellGridTest, APaintAsksForTheRowsOnScreenOnly) {
  CountingSource few(18);
  CountingSource many(30004);
  grid_.SetSource(&few);
  Paint();
  grid_.SetSource(&many);
  Paint();
  // The header and the same rows from the top, five cells each.
  EXPECT_EQ(many.rowsAsked, few.rowsAsked);
  EXPECT_EQ(many.cellsAsked, few.cellsAsked);
  EXPECT_LE(many.rowsAsked.size(), 12u);
  EXPECT_EQ(*many.rowsAsked.begin(), 0);

  // At the bottom: the header and the last rows.
  many.rowsAsked.clear();
  grid_.Select({30003, 4, 30003, 4});
  Paint();
  EXPECT_EQ(*many.rowsAsked.begin(), 0);
  EXPECT_EQ(*many.rowsAsked.rbegin(), 30003);
  EXPECT_GE(*std::next(many.rowsAsked.begin()), 30003 - 12);
}

TEST_F(CellGridTest, SelectionStaysInsideTheDataCells) {
  CountingSource source(18);
  grid_.SetSource(&source);
  struct Case {
    ui::CellRange asked;
    ui::CellRange kept;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {1, 1, 1, 1}},      // the fixed cells take no selection
      {{-5, 9, 40, -3}, {1, 1, 17, 4}},  // beyond every edge
      {{3, 2, 5, 4}, {3, 2, 5, 4}},      // as asked
      {{5, 4, 3, 2}, {3, 2, 5, 4}},      // from the other corner
  };
  for (const Case& c : cases) {
    grid_.Select(c.asked);
    EXPECT_EQ(grid_.Selection(), c.kept);
  }
  // Fewer rows after a change of source: the selection follows.
  CountingSource shorter(3);
  grid_.Select({10, 1, 12, 2});
  grid_.SetSource(&shorter);
  EXPECT_EQ(grid_.Selection(), (ui::CellRange{2, 1, 2, 2}));
}

TEST_F(CellGridTest, ClicksOnTheFixedCellsSelectWholeRowsAndColumns) {
  CountingSource source(18);
  grid_.SetSource(&source);
  auto clickAt = [&](int row, int col) {
    RECT r{col, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(grid_.Handle(), ui::kGridGetCellRect, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(&r)));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(grid_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(grid_.Handle(), WM_LBUTTONUP, 0, at);
  };
  struct Case {
    int row;
    int col;
    ui::CellRange selected;
  };
  const Case cases[] = {
      {3, 0, {3, 1, 3, 4}},   // a label: its row
      {0, 2, {1, 2, 17, 2}},  // a heading: its column
      {0, 0, {1, 1, 17, 4}},  // the corner: everything
      {2, 3, {2, 3, 2, 3}},   // a cell: itself
  };
  for (const Case& c : cases) {
    clickAt(c.row, c.col);
    EXPECT_EQ(grid_.Selection(), c.selected) << c.row << "," << c.col;
  }
}

// A menu or a copy that fails (out of memory, say) ends in the window
// procedure's guard: the grid answers by default and goes on, and the
// program is not ended.
TEST_F(CellGridTest, AFailingMenuReachesTheWindowProceduresGuard) {
  CountingSource source(18);
  int asked = 0;
  ui::CellGrid failing;
  failing.Create({parent_, 8, {0, 0, 480, 200}, 5, 92, nullptr, [&](POINT) {
                    ++asked;
                    throw std::bad_alloc();
                  }});
  failing.SetSource(&source);
  failing.Select({2, 2, 2, 2});
  SendMessageW(failing.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(failing.Handle()),
               MAKELPARAM(-1, -1));
  EXPECT_EQ(asked, 1);
  // Still answering, and with the same selection.
  EXPECT_EQ(SendMessageW(failing.Handle(), ui::kGridGetRowCount, 0, 0), 18);
  EXPECT_EQ(failing.Selection(), (ui::CellRange{2, 2, 2, 2}));
}

}  // namespace
