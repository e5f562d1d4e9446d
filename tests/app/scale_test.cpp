// The window at the display scale it finds, and at a new one: every text
// measured against the control that shows it, with the control's own font,
// and the window's size against the scale.
//
// CTest runs these tests in the build's own prefix (100 %) and again in a
// second prefix at 125 %, 150 % and 200 % (see tests/app/CMakeLists.txt).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "WindowHarness.h"
#include "ui/Dpi.h"
#include "ui/Handles.h"

namespace q734::testing {
namespace {

// The scale Wine was started with: the DPI of the screen.
ui::Dpi SystemDpi() {
  const ui::WindowDc screen(nullptr);
  return ui::Dpi(GetDeviceCaps(screen.get(), LOGPIXELSY));
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring WindowText(HWND hwnd) { return W(TextOf(hwnd)); }

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

// What a button or a tab shows of its caption: an ampersand marks the
// access key and is not drawn, two of them draw one.
std::wstring Shown(const std::wstring& caption) {
  std::wstring shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

std::vector<std::wstring> LinesOf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L"\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::wstring::npos) return lines;
    start = end + 2;
  }
}

// Measures texts in one font, each text once.
class Ruler {
 public:
  explicit Ruler(HFONT font) : dc_(nullptr), old_(SelectObject(dc_.get(), font)) {}
  ~Ruler() { SelectObject(dc_.get(), old_); }
  Ruler(const Ruler&) = delete;
  Ruler& operator=(const Ruler&) = delete;

  SIZE Extent(const std::wstring& text) {
    const auto [known, added] = known_.try_emplace(text, SIZE{0, 0});
    if (added) {
      GetTextExtentPoint32W(dc_.get(), text.c_str(), static_cast<int>(text.size()), &known->second);
    }
    return known->second;
  }
  int DigitWidth() {
    INT width = 0;
    GetCharWidth32W(dc_.get(), L'0', L'0', &width);
    return width;
  }

 private:
  ui::WindowDc dc_;
  HGDIOBJ old_;
  std::unordered_map<std::wstring, SIZE> known_;
};

HFONT FontOf(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

std::vector<HWND> Descendants(HWND top) {
  std::vector<HWND> all;
  EnumChildWindows(
      top,
      [](HWND hwnd, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// "id 131 'text'": which control, for the failure messages.
std::string Named(HWND hwnd, const std::wstring& text = {}) {
  std::string name = "control " + std::to_string(GetDlgCtrlID(hwnd));
  std::wstring cls = ClassOf(hwnd);
  name += " (" + std::string(cls.begin(), cls.end()) + ")";
  if (!text.empty()) name += " '" + Utf8(text) + "'";
  return name;
}

// Every text of the window inside the control that shows it, as wide and
// as high as the control's font draws it. Where a control keeps part of
// itself for something else (the box of an option button, the arrow of a
// drop-down list, the frame of a button), the text has to fit beside it.
void ExpectNothingCut(HWND top, ui::Dpi dpi) {
  for (const HWND hwnd : Descendants(top)) {
    const std::wstring cls = ClassOf(hwnd);
    const std::wstring text = WindowText(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const int width = client.right;
    const int height = client.bottom;
    Ruler ruler(FontOf(hwnd));
    auto fits = [&](const std::wstring& shown, int room, int roomHeight) {
      const SIZE size = ruler.Extent(shown);
      EXPECT_LE(size.cx, room) << Named(hwnd, shown) << " is cut at the right";
      EXPECT_LE(size.cy, roomHeight) << Named(hwnd, shown) << " is cut at the bottom";
    };

    if (cls == L"Static" || cls == L"q734StatusLine") {
      if (!text.empty()) fits(text, width, height);
    } else if (cls == L"Button") {
      const LONG_PTR type = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
      if (type == BS_GROUPBOX) {
        // The caption interrupts the top line of the frame, a little in
        // from either corner.
        fits(text, width - 2 * dpi.Scale(8), height);
      } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == BS_CHECKBOX ||
                 type == BS_AUTOCHECKBOX) {
        // The box, then half a digit's space before the text.
        fits(Shown(text), width - dpi.Scale(13) - ruler.DigitWidth() / 2, height);
      } else {
        // Inside the frame (2 pixels), the default button's outline and a
        // margin either side.
        fits(Shown(text), width - 2 * dpi.Scale(4), height - 2 * 3);
      }
    } else if (cls == L"ComboBox") {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      ASSERT_TRUE(GetComboBoxInfo(hwnd, &info)) << Named(hwnd);
      EXPECT_LE(info.rcItem.right, info.rcButton.left) << Named(hwnd) << ": text over the arrow";
      // The field draws its text a pixel in from a pixel's edge.
      const int room = info.rcItem.right - info.rcItem.left - 3;
      const int roomHeight = info.rcItem.bottom - info.rcItem.top;
      for (const std::u16string& item : ComboItems(hwnd)) fits(W(item), room, roomHeight);
    } else if (cls == L"Edit") {
      RECT format{};
      SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
      for (const std::wstring& line : LinesOf(text)) {
        fits(line, format.right - format.left, format.bottom - format.top);
      }
    } else if (cls == L"SysTabControl32") {
      // Every tab on screen: in rows when they need more than one, never
      // behind scroll arrows.
      EXPECT_EQ(FindWindowExW(hwnd, nullptr, L"msctls_updown32", nullptr), nullptr) << Named(hwnd);
      const int tabs = static_cast<int>(SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0));
      for (int i = 0; i < tabs; ++i) {
        wchar_t caption[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        item.cchTextMax = 64;
        SendMessageW(hwnd, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        RECT r{};
        SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        EXPECT_LE(r.right, width) << Named(hwnd, caption) << ": the tab leaves the control";
        EXPECT_GE(r.left, 0) << Named(hwnd, caption) << ": the tab leaves the control";
        fits(Shown(caption), r.right - r.left, r.bottom - r.top);
      }
    } else if (cls == L"q734Panel") {
      // Only the title bars of the pages show their text, inside a
      // one-pixel edge.
      if (!text.empty()) fits(text, width - 2, height - 2);
    } else if (cls == L"q734Grid") {
      const int margin = dpi.Scale(ui::CellGrid::kTextMargin);
      const int rowHeight = static_cast<int>(SendMessageW(hwnd, ui::kGridGetRowHeight, 0, 0));
      const int rows = GridRows(hwnd);
      for (int col = 0; col < GridColumns(hwnd); ++col) {
        // The text, a margin either side and the grid line.
        const int room = GridColumnWidth(hwnd, col) - 2 * margin - 1;
        int widest = 0;
        int highest = 0;
        std::wstring widestText;
        for (int row = 0; row < rows; ++row) {
          const std::wstring cell = W(GridCell(hwnd, row, col));
          if (cell.empty()) continue;
          const SIZE size = ruler.Extent(cell);
          if (size.cx > widest) widestText = cell;
          widest = std::max<int>(widest, size.cx);
          highest = std::max<int>(highest, size.cy);
        }
        EXPECT_LE(widest, room) << Named(hwnd, widestText) << " column " << col << " is cut";
        EXPECT_LE(highest, rowHeight - 1) << Named(hwnd) << " rows are lower than their text";
      }
    }
  }
}

// No control of the window lies over another or reaches past its parent,
// except the frame around its option buttons and the tabs under the pages.
void ExpectNothingOverlaps(HWND top) {
  std::map<HWND, std::vector<HWND>> siblings;
  for (const HWND hwnd : Descendants(top)) {
    if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
    const bool frame = ClassOf(hwnd) == L"Button" &&
                       (GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    RECT parent;
    GetClientRect(GetParent(hwnd), &parent);
    const RECT r = BoundsInParent(hwnd);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= parent.right && r.bottom <= parent.bottom)
        << Named(hwnd, WindowText(hwnd)) << " reaches past its parent";
    if (!frame && ClassOf(hwnd) != L"SysTabControl32") siblings[GetParent(hwnd)].push_back(hwnd);
  }
  for (const auto& [parent, children] : siblings) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      for (std::size_t j = i + 1; j < children.size(); ++j) {
        const RECT a = BoundsInParent(children[i]);
        const RECT b = BoundsInParent(children[j]);
        RECT both;
        EXPECT_FALSE(IntersectRect(&both, &a, &b))
            << Named(children[i], WindowText(children[i])) << " overlaps "
            << Named(children[j], WindowText(children[j]));
      }
    }
  }
}

void ExpectClientArea(HWND top, ui::Dpi dpi) {
  RECT client;
  GetClientRect(top, &client);
  // Scaled from 500 x 481, give or take the rounding of the parts.
  EXPECT_NEAR(client.right, dpi.Scale(500), 2) << "at " << dpi.Value() << " DPI";
  EXPECT_NEAR(client.bottom, dpi.Scale(481), 2) << "at " << dpi.Value() << " DPI";
}

int FontHeight(HWND hwnd) {
  LOGFONTW font{};
  GetObjectW(FontOf(hwnd), sizeof font, &font);
  return font.lfHeight;
}

class ScaledWindowTest : public WindowTest {
 protected:
  void ShowPage(int page) {
    PostMessageW(C(kComboBox1), WM_SYSCHAR, static_cast<WPARAM>(L'0' + page), 1 << 29);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    ASSERT_EQ(form_->ActivePageIndex(), page - 1);
  }
};

// The plain sample, and the one whose breakdown has something to say: the
// red line under the totals on page 1 and the long notes of page 7.
TEST_F(ScaledWindowTest, TheWindowGrowsWithTheDisplayScaleAndNoTextIsCut) {
  for (const char* sample : {"JWC_TEMP.TXT", "JWC_TEMP_CHECKS.TXT"}) {
    SCOPED_TRACE(sample);
    form_.reset();
    CopySampleDrawing(sample);
    Start();
    ASSERT_TRUE(WaitForTally());
    const ui::Dpi dpi = SystemDpi();
    SCOPED_TRACE("at " + std::to_string(dpi.Value()) + " DPI");

    ExpectClientArea(top_, dpi);
    for (const int id : {kLabel1, kComboBox1, kButton1, kSG1, kLabelM, kMemo1, kPageControl1}) {
      EXPECT_EQ(FontHeight(C(id)), -dpi.Scale(13)) << id;
    }
    ExpectNothingCut(top_, dpi);
    for (int page = 1; page <= 7; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      ShowPage(page);
      ExpectNothingOverlaps(top_);
    }
  }
}

// Moved to a monitor of another scale, as Windows tells it: the new DPI
// and the window it suggests. Wine has one scale for every monitor and
// never sends this, so the test does. It runs at 100 % only (the scales of
// the other runs would make the window larger than their screen).
class DpiChangeTest : public ScaledWindowTest {
 protected:
  void ChangeDpi(ui::Dpi dpi, RECT suggested) {
    SendMessageW(top_, WM_DPICHANGED, MAKEWPARAM(dpi.Value(), dpi.Value()),
                 reinterpret_cast<LPARAM>(&suggested));
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
  }
  // Where every control is; the tab control places its own scroll arrows.
  std::map<HWND, RECT> Places() const {
    std::map<HWND, RECT> places;
    for (const HWND hwnd : Descendants(top_)) {
      if (ClassOf(GetParent(hwnd)) != WC_TABCONTROLW) places[hwnd] = BoundsInParent(hwnd);
    }
    return places;
  }
  std::vector<int> ColumnWidths() const {
    std::vector<int> widths;
    for (int id = kSG1; id <= kSG7; ++id) {
      for (int col = 0; col < GridColumns(C(id)); ++col)
        widths.push_back(GridColumnWidth(C(id), col));
    }
    return widths;
  }
};

TEST_F(DpiChangeTest, ANewScaleLaysTheWindowOutAgainAndKeepsWhatTheUserSees) {
  CopySampleDrawing();
  Start();
  ASSERT_TRUE(WaitForTally());
  const ui::Dpi start = SystemDpi();
  const ui::Dpi larger(start.Value() * 3 / 2);
  RECT window;
  GetWindowRect(top_, &window);
  RECT client;
  GetClientRect(top_, &client);
  const std::map<HWND, RECT> startPlaces = Places();
  const std::vector<int> startWidths = ColumnWidths();

  // What the user has chosen and is looking at.
  SendMessageW(C(kComboBox1), CB_SETCURSEL, 1, 0);
  SendMessageW(C(kComboBox4), CB_SETCURSEL, 5, 0);
  SendMessageW(C(kRadioButton3), BM_CLICK, 0, 0);
  form_->LockExcelOptions();
  ShowPage(3);
  const ui::CellRange range{2, 1, 5, 3};
  SendMessageW(C(kSG2), ui::kGridSetSelection, 0, reinterpret_cast<LPARAM>(&range));
  const POINT scrolled = GridScrollCell(C(kSG2));
  const std::u16string total = TextOf(C(kLabel1));

  // Windows suggests the client grown by the scale, in the frame the
  // window has there, a little elsewhere on the screen.
  const int frameWidth = (window.right - window.left) - client.right;
  const int frameHeight = (window.bottom - window.top) - client.bottom;
  const RECT suggested{window.left + 40, window.top + 30,
                       window.left + 40 + larger.Scale(500) + frameWidth,
                       window.top + 30 + larger.Scale(481) + frameHeight};
  ChangeDpi(larger, suggested);

  RECT now;
  GetWindowRect(top_, &now);
  EXPECT_TRUE(EqualRect(&now, &suggested));
  ExpectClientArea(top_, larger);
  for (const int id : {kLabel1, kComboBox2, kRadioButton1, kSG2, kLabelM, kMemo1}) {
    EXPECT_EQ(FontHeight(C(id)), -larger.Scale(13)) << id;
  }
  ExpectNothingCut(top_, larger);
  ExpectNothingOverlaps(top_);

  EXPECT_EQ(form_->ActivePageIndex(), 2);
  EXPECT_TRUE(IsWindowVisible(C(kSG2)));
  EXPECT_FALSE(IsWindowVisible(C(kLabel1)));
  EXPECT_EQ(GridSelection(C(kSG2)), range);
  EXPECT_EQ(GridScrollCell(C(kSG2)).y, scrolled.y);
  EXPECT_EQ(ComboSelection(C(kComboBox1)), 1);
  EXPECT_EQ(ComboSelection(C(kComboBox4)), 5);
  EXPECT_TRUE(Checked(C(kRadioButton3)));
  EXPECT_FALSE(Checked(C(kRadioButton1)));
  EXPECT_TRUE(IsWindowEnabled(C(kButton4)));
  EXPECT_FALSE(IsWindowEnabled(C(kButtonExe)));
  EXPECT_EQ(TextOf(C(kLabel1)), total);
  EXPECT_EQ(TextOf(C(kLabelM)), kTallyDone);

  // Back on the first monitor every control is where it was, to the pixel.
  ChangeDpi(start, window);
  GetWindowRect(top_, &now);
  EXPECT_TRUE(EqualRect(&now, &window));
  for (const auto& [hwnd, place] : startPlaces) {
    const RECT r = BoundsInParent(hwnd);
    EXPECT_TRUE(EqualRect(&r, &place)) << Named(hwnd, WindowText(hwnd));
  }
  EXPECT_EQ(ColumnWidths(), startWidths);
  EXPECT_EQ(FontHeight(C(kLabel1)), -start.Scale(13));
}

}  // namespace
}  // namespace q734::testing
