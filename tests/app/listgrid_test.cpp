// The owner-data grid's answer to the list view: never more than its buffer.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "ui/ListGrid.h"

namespace {

TEST(ListGrid, CopiesAtMostWhatTheBufferHolds) {
  struct Case {
    int room;
    std::wstring shown;
  };
  const Case cases[] = {
      {1, L""}, {3, L"12"}, {9, L"1234.567"}, {10, L"1234.567"}, {64, L"1234.567"}};
  for (const Case& c : cases) {
    wchar_t buffer[80];
    std::wmemset(buffer, L'#', 80);
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.pszText = buffer;
    info.item.cchTextMax = c.room;
    ui::ListGrid::AnswerDisplayInfo(info, u"1234.567");
    EXPECT_EQ(std::wstring(buffer), c.shown) << c.room;
    EXPECT_EQ(buffer[c.room], L'#') << c.room;  // nothing written past the buffer
  }
}

}  // namespace
