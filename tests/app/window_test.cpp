// The main window as the user meets it, driven in this process: what it
// shows at start, the first tally, recalculation, the status line, the
// keyboard, what the settings file keeps, and the table written into the
// drawing.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "AllocationFailure.h"
#include "Breakdown.h"
#include "CalcTotals.h"
#include "PageModel.h"
#include "Platform.h"
#include "ResultPages.h"
#include "TJGdata.h"
#include "TableIntoDrawing.h"
#include "TextFile.h"
#include "WindowHarness.h"
#include "fittings/FittingsOnRequest.h"

namespace q734::testing {
namespace {

// One line of 1000 in layer group 0, layer 0, colour 2, type 1, width 1.
const std::string kOneLine = "hq\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\nlw1\r\n 0 0 1000 0\r\n";

std::string Lines(int count) {
  std::string text = "hq\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw1\r\n";
  for (int i = 0; i < count; ++i) text += " 0 0 1 0\r\n";
  return text;
}

// Records every text written into the status line, and whether the line
// was painted before the next one came.
class StatusRecorder {
 public:
  struct Entry {
    std::u16string text;
    int paintsAfter = 0;
  };

  explicit StatusRecorder(HWND label) : label_(label) {
    SetWindowSubclass(label_, &StatusRecorder::Proc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~StatusRecorder() {
    if (IsWindow(label_)) RemoveWindowSubclass(label_, &StatusRecorder::Proc, 1);
  }
  StatusRecorder(const StatusRecorder&) = delete;
  StatusRecorder& operator=(const StatusRecorder&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const Entry& e : entries_) texts.push_back(e.text);
    return texts;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    auto* self = reinterpret_cast<StatusRecorder*>(data);
    if (msg == WM_SETTEXT) {
      self->entries_.push_back({U16(reinterpret_cast<const wchar_t*>(lParam)), 0});
    } else if (msg == WM_PAINT && !self->entries_.empty()) {
      ++self->entries_.back().paintsAfter;
    } else if (msg == WM_NCDESTROY) {
      RemoveWindowSubclass(hwnd, &StatusRecorder::Proc, 1);
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }

  HWND label_;
  std::vector<Entry> entries_;
};

// --- the window at start -------------------------------------------------

TEST_F(WindowTest, ShowsItsCaptionSizeAndFontAndPlacesEveryControl) {
  Start();
  EXPECT_EQ(TextOf(top_), U16(kApplicationTitle));
  RECT client;
  GetClientRect(top_, &client);
  EXPECT_EQ(client.right, 500);
  EXPECT_EQ(client.bottom, 481);
  const LONG_PTR style = GetWindowLongPtrW(top_, GWL_STYLE);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_NE(style & WS_SYSMENU, 0);
  RECT window;
  GetWindowRect(top_, &window);
  EXPECT_EQ(window.left, 50);  // no settings file: the default place
  EXPECT_EQ(window.top, 50);

  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(C(kLabel1), WM_GETFONT, 0, 0)), sizeof font,
             &font);
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");
  EXPECT_EQ(font.lfHeight, -13);

  struct Place {
    int id;
    RECT bounds;  // left, top, right, bottom in the parent
  };
  const Place places[] = {
      {kPageControl1, {1, 1, 499, 198}}, {kButton1, {4, 4, 89, 39}},
      {kComboBox1, {8, 6, 305, 30}},     {kComboBox3, {9, 36, 98, 60}},
      {kComboBox4, {232, 36, 305, 60}},  {kComboBox2, {364, 6, 425, 30}},
      {kButton3, {320, 32, 425, 65}},    {kGroupBox1, {8, 4, 313, 117}},
      {kButtonExe, {232, 20, 305, 61}},  {kButton4, {319, 19, 489, 60}},
      {kLabelM, {0, 157, 498, 173}},
  };
  for (const Place& p : places) {
    const RECT r = BoundsInParent(C(p.id));
    EXPECT_EQ(r.left, p.bounds.left) << p.id;
    EXPECT_EQ(r.top, p.bounds.top) << p.id;
    EXPECT_EQ(r.right, p.bounds.right) << p.id;
    // A closed drop-down list is as high as its font needs, at least as laid out.
    if (p.id >= kComboBox1 && p.id <= kComboBox4) {
      EXPECT_GE(r.bottom, p.bounds.bottom) << p.id;
    } else {
      EXPECT_EQ(r.bottom, p.bounds.bottom) << p.id;
    }
  }
  // The options panel and the Excel panel sit below the page area.
  RECT options = BoundsInParent(GetParent(C(kComboBox1)));
  RECT excel = BoundsInParent(GetParent(C(kButton4)));
  EXPECT_EQ(options.top, 198);
  EXPECT_EQ(options.bottom - options.top, 68);
  EXPECT_EQ(excel.top, 266);
  EXPECT_EQ(excel.bottom - excel.top, 173);
  // The radio buttons and the file label sit where the frame places them.
  EXPECT_EQ(BoundsInParent(C(kRadioButton1)).left, 16);
  EXPECT_EQ(BoundsInParent(C(kRadioButton1)).top, 28);
  EXPECT_EQ(BoundsInParent(C(kRadioButton2)).top, 52);
  EXPECT_EQ(BoundsInParent(C(kLabelFName)).left, 32);
  EXPECT_EQ(BoundsInParent(C(kLabelFName)).top, 73);
  EXPECT_EQ(BoundsInParent(C(kRadioButton3)).top, 92);
}

TEST_F(WindowTest, ShowsEveryTextAndChoiceAtStart) {
  Start();
  const HWND tabs = C(kPageControl1);
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), tally::kPageCount);
  for (int page = 0; page < tally::kPageCount; ++page) {
    wchar_t buffer[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 32;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(buffer), L"Page(&" + std::to_wstring(page + 1) + L")");
  }
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(IsWindowVisible(C(kLabel1)));
  EXPECT_FALSE(IsWindowVisible(C(kSG1)));

  const std::pair<int, std::u16string> texts[] = {
      {kLabel1, u"線の合計長さ："},
      {kLabel2, u"円・円弧の合計長さ："},
      {kLabel3, u"線形ソリッドの合計長さ："},
      {kLabel4, u"円周ソリッドの合計長さ："},
      {kLabel5, u"単位："},
      {kLabel6, u"小数点以下桁数："},
      {kButton3, u"再計算"},
      {kGroupBox1, u"いずれかを選択し実行して下さい"},
      {kRadioButton1, u"新規でEXCEL起動"},
      {kRadioButton2, u"ファイル選択をしてEXCEL起動"},
      {kRadioButton3, u"既に起動しているEXCELと接続"},
      {kLabelFName, u"ファイル名："},
      {kButtonExe, u"実行"},
      {kButton4, u"現在PageをEXCELへ"},
      {kCheckBoxNumbers, u"数値で送る(&N)"},
      {kLabel14, u"EXCELが起動したら／EXCELと接続したら、"},
      {kLabel15, u"EXCELで表を挿入する位置(左上)を選択し［EXCELへ］をクリックして下さい。"},
      {kLabelM, u""},
      {kButton1, u"ＯＫ (&Y)"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(TextOf(C(id)), text) << id;

  using Items = std::vector<std::u16string>;
  EXPECT_EQ(ComboItems(C(kComboBox1)),
            (Items{u"各値を丸めず各合計を算出し、丸める", u"各値を丸めて各合計を算出"}));
  EXPECT_EQ(ComboItems(C(kComboBox2)), (Items{u"mm", u"ｍ"}));
  EXPECT_EQ(ComboItems(C(kComboBox3)), (Items{u"切り捨て", u"切り上げ", u"四捨五入"}));
  EXPECT_EQ(ComboItems(C(kComboBox4)),
            (Items{u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}));
  EXPECT_EQ(ComboSelection(C(kComboBox1)), 0);
  EXPECT_EQ(ComboSelection(C(kComboBox2)), 0);
  EXPECT_EQ(ComboSelection(C(kComboBox3)), 2);
  EXPECT_EQ(ComboSelection(C(kComboBox4)), 3);
  for (int id : {kComboBox1, kComboBox2, kComboBox3, kComboBox4}) {
    EXPECT_EQ(GetWindowLongPtrW(C(id), GWL_STYLE) & 3, CBS_DROPDOWNLIST) << id;
  }

  EXPECT_TRUE(Checked(C(kRadioButton1)));
  EXPECT_FALSE(Checked(C(kRadioButton2)));
  EXPECT_FALSE(Checked(C(kRadioButton3)));
  EXPECT_TRUE(IsWindowEnabled(C(kButtonExe)));
  EXPECT_FALSE(IsWindowEnabled(C(kButton4)));
  EXPECT_EQ(GetWindowLongPtrW(C(kButton1), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(WindowTest, NoteTextHasItsThirtyFiveLinesAndStaysOutOfTheTabOrder) {
  Start();
  const std::span<const std::u16string_view> lines = PageArea::NoteLines();
  ASSERT_EQ(lines.size(), 35u);
  std::u16string expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) expected += u"\r\n";
    expected += lines[i];
  }
  const HWND memo = C(kMemo1);
  EXPECT_EQ(TextOf(memo), expected);
  EXPECT_EQ(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), 35);
  const LONG_PTR style = GetWindowLongPtrW(memo, GWL_STYLE);
  EXPECT_NE(style & ES_READONLY, 0);
  EXPECT_NE(style & WS_VSCROLL, 0);
  EXPECT_EQ(style & WS_TABSTOP, 0);
  EXPECT_EQ(style & ES_WANTRETURN, 0);
  const RECT r = BoundsInParent(memo);
  RECT page;
  GetClientRect(GetParent(memo), &page);
  EXPECT_EQ(r.right - r.left, 209);
  EXPECT_EQ(r.right, page.right);
  EXPECT_EQ(r.bottom - r.top, page.bottom);
}

// --- tallies -----------------------------------------------------------------

TEST_F(WindowTest, FirstTallyOfTheSampleShowsThePagesCellForCell) {
  CopySampleDrawing();
  Start();
  ASSERT_TRUE(WaitForTally());

  // What the tally makes of the same drawing with the default choices.
  JwwGaibu::TJGdata store;
  ASSERT_TRUE(store.OpenTempFile(DrawingPath().u16string()));
  tally::ResultPages expected;
  tally::Breakdown breakdown;
  tally::CalcTotals(store, tally::TallyChoices{}, expected, {}, &breakdown);

  EXPECT_EQ(SendMessageW(C(kPageControl1), TCM_GETCURSEL, 0, 0), 0);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(TextOf(C(kLabel1 + k - 1)), expected.Label(k));
  EXPECT_NE(expected.Label1, u"線の合計長さ：0.000");  // the sample has lines

  for (int page = 1; page <= 6; ++page) {
    const HWND list = C(kSG1 + page - 1);
    const tally::Grid& grid = *tally::GridOfPage(expected, page);
    ASSERT_EQ(GridRows(list), grid.RowCount());
    ASSERT_EQ(GridColumns(list), grid.ColCount());
    int mismatches = 0;
    for (int row = 0; row < grid.RowCount() && mismatches < 5; ++row) {
      for (int col = 0; col < grid.ColCount(); ++col) {
        const std::u16string shown = GridCell(list, row, col);
        if (shown != grid.Cell(row, col)) {
          ++mismatches;
          ADD_FAILURE() << "page " << page + 1 << " row " << row << " col " << col;
        }
      }
    }
  }
  // Spot checks of what the user reads there.
  EXPECT_EQ(GridCell(C(kSG1), 0, 1), u"線");
  EXPECT_EQ(GridCell(C(kSG1), 0, 4), u"円周SLD");
  EXPECT_EQ(GridCell(C(kSG1), 1, 0), u"0-0");
  EXPECT_EQ(GridCell(C(kSG1), 17, 0), u"0－計");
  EXPECT_EQ(GridCell(C(kSG1), 289, 0), u"合計");
  EXPECT_EQ(GridCell(C(kSG2), 16, 0), u"[F]");
  EXPECT_EQ(GridCell(C(kSG3), 11, 0), u"SXF1");
  EXPECT_EQ(GridCell(C(kSG4), 52, 0), u"？");
  EXPECT_EQ(GridCell(C(kSG5), 30001, 0), u"30000");
  EXPECT_EQ(GridCell(C(kSG6), 0, 3), u"備考");
  EXPECT_EQ(GridCell(C(kSG6), 2, 0), u"線");
  EXPECT_EQ(GridCell(C(kSG6), 2, 2), expected.Label1.substr(tally::kLabelCaptions[0].size()));
}

// The colour a label's text is drawn in: what its parent answers when the
// label asks before painting.
COLORREF TextColourOf(HWND label) {
  const HDC dc = GetDC(label);
  SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(label));
  const COLORREF colour = GetTextColor(dc);
  ReleaseDC(label, dc);
  return colour;
}

// The title bar over a page's grid.
HWND TitleOf(HWND grid) { return FindWindowExW(GetParent(grid), nullptr, L"q734Panel", nullptr); }

// Alt with a page's access key, as the user presses it, through the
// window's own loop.
void ShowPageOfKey(TForm1* form, HWND control, wchar_t key) {
  PostMessageW(control, WM_SYSCHAR, key, 1 << 29);
  ASSERT_TRUE(PumpUntilIdle(form));
}

// Holds ESC down while a click runs, and lets it go; false when it could
// not be held down here. The key's own messages are left in the queue.
bool WithEscHeld(TForm1* form, const std::function<void()>& click) {
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = VK_ESCAPE;
  if (SendInput(1, &key, sizeof key) != 1u) return false;
  const bool down = PumpUntil(
      form, [] { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }, 5000);
  click();
  key.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof key);
  return down;
}

// Page 7 after the first tally, and page 1's red line that points to it:
// there for the sample with an ellipse, a line drawn twice and a dimension
// at the wrong scale; gone after a tally that reached nothing; back with
// the next full one; never there for a drawing with nothing passed over.
// Page 8 on the piping sample: not worked out by the tally, but when its
// tab is first shown, with the status line saying so meanwhile; then the
// tally's runs and fittings cell for cell, and every tab on screen in the
// window's width, none behind scroll arrows.
TEST_F(WindowTest, PageEightIsWorkedOutWhenItsTabIsFirstShown) {
  CopySampleDrawing("JWC_TEMP_PIPING.TXT");
  Start();
  ASSERT_TRUE(WaitForTally());
  JwwGaibu::TJGdata store;
  ASSERT_TRUE(store.OpenTempFile(DrawingPath().u16string()));
  tally::ResultPages expected;
  tally::FittingsOnRequest fittings;
  tally::CalcTotals(store, tally::TallyChoices{}, expected, {}, nullptr, &fittings);
  ASSERT_TRUE(fittings.WorkOut(store, expected, false));
  ASSERT_GT(expected.SG7.RowCount(), 2);
  const HWND page = C(kSG7);
  EXPECT_EQ(GridRows(page), 1);

  StatusRecorder status(C(kLabelM));
  PostMessageW(C(kComboBox1), WM_SYSCHAR, L'8', 1 << 29);
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  EXPECT_EQ(form_->ActivePageIndex(), 7);
  EXPECT_EQ(status.Texts(), (std::vector<std::u16string>{tally::FittingsStatusText(), kTallyDone}));
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_EQ(TextOf(FindWindowExW(GetParent(page), nullptr, L"q734Panel", nullptr)), u"経路・継手");
  ASSERT_EQ(GridRows(page), expected.SG7.RowCount());
  ASSERT_EQ(GridColumns(page), tally::kSG7Columns);
  for (int row = 0; row < expected.SG7.RowCount(); ++row) {
    for (int col = 0; col < tally::kSG7Columns; ++col) {
      ASSERT_EQ(GridCell(page, row, col), expected.SG7.Cell(row, col)) << row << "," << col;
    }
  }

  const HWND tabs = C(kPageControl1);
  const RECT control = BoundsInParent(tabs);
  for (int tab = 0; tab < tally::kPageCount; ++tab) {
    RECT r{};
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab),
                             reinterpret_cast<LPARAM>(&r)));
    EXPECT_GE(r.left, 0) << tab;
    EXPECT_LE(r.right, control.right - control.left) << tab;
  }
  EXPECT_EQ(FindWindowExW(tabs, nullptr, L"msctls_updown32", nullptr), nullptr);
}

TEST_F(WindowTest, PageSevenAndTheRedLineOnPageOneFollowTheDrawing) {
  CopySampleDrawing("JWC_TEMP_CHECKS.TXT");
  Start();
  ASSERT_TRUE(WaitForTally());
  const HWND line = C(kLabelCheck);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(IsWindowVisible(line));
  EXPECT_EQ(TextOf(line), tally::AttentionText());
  EXPECT_EQ(TextColourOf(line), RGB(255, 0, 0));
  // A row under the four totals, where it starts, and clear of the note.
  const RECT last = BoundsInParent(C(kLabel4));
  const RECT red = BoundsInParent(line);
  EXPECT_EQ(red.left, last.left);
  EXPECT_GE(red.top, last.bottom);
  EXPECT_LE(red.right, BoundsInParent(C(kMemo1)).left);

  JwwGaibu::TJGdata store;
  ASSERT_TRUE(store.OpenTempFile(DrawingPath().u16string()));
  tally::ResultPages expected;
  tally::Breakdown breakdown;
  tally::CalcTotals(store, tally::TallyChoices{}, expected, {}, &breakdown);
  ASSERT_TRUE(tally::NeedsAttention(breakdown));

  PostMessageW(C(kComboBox1), WM_SYSCHAR, L'7', 1 << 29);
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  EXPECT_EQ(form_->ActivePageIndex(), 6);
  const HWND page = C(kSG6);
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_FALSE(IsWindowVisible(line));
  EXPECT_EQ(TextOf(FindWindowExW(GetParent(page), nullptr, L"q734Panel", nullptr)), u"内訳・確認");
  ASSERT_EQ(GridRows(page), expected.SG6.RowCount());
  ASSERT_EQ(GridColumns(page), 4);
  for (int row = 0; row < expected.SG6.RowCount(); ++row) {
    for (int col = 0; col < 4; ++col) {
      ASSERT_EQ(GridCell(page, row, col), expected.SG6.Cell(row, col)) << row << "," << col;
    }
  }

  // ESC held through 再計算 stops the tally before its first entity.
  ASSERT_TRUE(WithEscHeld(form_.get(), [&] { SendMessageW(C(kButton3), BM_CLICK, 0, 0); }))
      << "ESC could not be held down here";
  EXPECT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：0.000");
  EXPECT_FALSE(IsWindowVisible(line));
  EXPECT_EQ(TextOf(line), u"");
  EXPECT_EQ(GridCell(page, 2, 1), u"0");  // 線: none reached
  // ESC up again, and its messages handled: a full tally brings the line back.
  ASSERT_TRUE(PumpUntil(
      form_.get(), [] { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) == 0; }, 5000));
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  SendMessageW(C(kButton3), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindowVisible(line));
  EXPECT_EQ(TextOf(line), tally::AttentionText());

  // Another drawing, another window: one line, nothing passed over.
  form_.reset();
  WriteDrawing(kOneLine);
  Start();
  ASSERT_TRUE(WaitForTally());
  EXPECT_FALSE(IsWindowVisible(C(kLabelCheck)));
  EXPECT_EQ(TextOf(C(kLabelCheck)), u"");
  EXPECT_EQ(GridCell(C(kSG6), 2, 1), u"1");
  EXPECT_EQ(GridCell(C(kSG6), 2, 2), u"1000.000");
}

TEST_F(WindowTest, RecalculatesWithTheNewUnitFromTheStoreOnly) {
  WriteDrawing(kOneLine);
  Start();
  ASSERT_TRUE(WaitForTally());
  EXPECT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：1000.000");

  // Choosing "ｍ" alone recomputes nothing.
  SendMessageW(C(kComboBox2), CB_SETCURSEL, 1, 0);
  PostMessageW(C(kComboBox2), WM_SYSCHAR, L'3', 1 << 29);  // Alt+3: page 3
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  EXPECT_EQ(SendMessageW(C(kPageControl1), TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(IsWindowVisible(C(kSG2)));
  EXPECT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：1000.000");

  // The temp file is not read again: "再計算" works on the store.
  std::filesystem::remove(DrawingPath());
  SendMessageW(C(kButton3), BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(C(kPageControl1), TCM_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(IsWindowVisible(C(kLabel1)));
  EXPECT_FALSE(IsWindowVisible(C(kSG2)));
  EXPECT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：1.000");
  EXPECT_EQ(GridCell(C(kSG1), 1, 1), u"1.000");    // layer 0-0
  EXPECT_EQ(GridCell(C(kSG1), 289, 1), u"1.000");  // total
  EXPECT_EQ(GridCell(C(kSG2), 1, 1), u"1.000");    // group 0
  EXPECT_EQ(GridCell(C(kSG3), 2, 1), u"1.000");    // colour 2
  EXPECT_EQ(GridCell(C(kSG4), 1, 1), u"1.000");    // type 1
  EXPECT_EQ(GridCell(C(kSG5), 2, 1), u"1.000");    // width 1
  EXPECT_EQ(GridCell(C(kSG5), 1, 1), u"");         // width 0 had nothing
  EXPECT_EQ(TextOf(C(kLabelM)), kTallyDone);
}

TEST_F(WindowTest, StatusLineShowsEachHundredthEntityAndIsPaintedAtStartAndEnd) {
  WriteDrawing(Lines(250));
  Create();
  StatusRecorder status(C(kLabelM));
  Show();
  ASSERT_TRUE(WaitForTally());
  const std::vector<std::u16string> expected = {
      u"",  // cleared when shown
      u"線長集計を実行します",
      u"線長集計実行中(ESC:中断)：1／250",
      u"線長集計実行中(ESC:中断)：101／250",
      u"線長集計実行中(ESC:中断)：201／250",
      u"線長集計を実行しました",
  };
  EXPECT_EQ(status.Texts(), expected);
  // The start and end texts are forced onto the screen; the counts between
  // them only once 50 ms have passed, which a run this short may not reach.
  ASSERT_EQ(status.Entries().size(), expected.size());
  EXPECT_GE(status.Entries()[1].paintsAfter, 1);
  EXPECT_GE(status.Entries().back().paintsAfter, 1);
}

TEST_F(WindowTest, EscHeldDownStopsTheTallyAtItsFirstCheck) {
  WriteDrawing(kOneLine);
  Start();
  ASSERT_TRUE(WaitForTally());
  ASSERT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：1000.000");

  ASSERT_TRUE(WithEscHeld(form_.get(), [&] { SendMessageW(C(kButton3), BM_CLICK, 0, 0); }))
      << "ESC could not be held down here";

  EXPECT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：0.000");
  EXPECT_EQ(GridCell(C(kSG1), 1, 1), u"0.000");
  EXPECT_EQ(GridCell(C(kSG5), 2, 1), u"");
  EXPECT_EQ(GridCell(C(kSG5), 30003, 1), u"0.000");
  EXPECT_EQ(TextOf(C(kLabelM)), kTallyDone);
  // The ESC key itself, handled after the run, closes nothing.
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  EXPECT_FALSE(destroyed_);
}

// ESC held while page 8 is worked out for its tab: the page shows nothing
// and says it was stopped; shown again, it is worked out again.
TEST_F(WindowTest, EscWhilePageEightIsWorkedOutStopsItAndItIsWorkedOutAgain) {
  CopySampleDrawing("JWC_TEMP_PIPING.TXT");
  Start();
  ASSERT_TRUE(WaitForTally());
  const HWND page = C(kSG7);
  const HWND title = TitleOf(page);
  const auto showPage = [&](wchar_t key) { ShowPageOfKey(form_.get(), C(kComboBox1), key); };

  ASSERT_TRUE(WithEscHeld(form_.get(), [&] { showPage(L'8'); }))
      << "ESC could not be held down here";
  EXPECT_EQ(form_->ActivePageIndex(), 7);
  EXPECT_EQ(GridRows(page), 1);
  EXPECT_EQ(TextOf(title), u"経路・継手（" + tally::FittingsStoppedText() + u"）");
  EXPECT_EQ(TextOf(C(kLabelM)), tally::FittingsStoppedText());
  ASSERT_TRUE(PumpUntil(
      form_.get(), [] { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) == 0; }, 5000));
  EXPECT_FALSE(destroyed_);

  showPage(L'1');
  showPage(L'8');
  EXPECT_GT(GridRows(page), 2);
  EXPECT_EQ(TextOf(title), u"経路・継手");
  EXPECT_EQ(TextOf(C(kLabelM)), kTallyDone);
}

TEST_F(WindowTest, ClosingWithinHalfASecondRunsNoTally) {
  WriteDrawing(kOneLine);
  Create();
  StatusRecorder status(C(kLabelM));
  Show();
  SendMessageW(top_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(status.Texts(), std::vector<std::u16string>{u""});
}

// --- keyboard ----------------------------------------------------------------

TEST_F(WindowTest, EscOutsideATallyDoesNothing) {
  WriteDrawing(kOneLine);
  Start();
  ASSERT_TRUE(WaitForTally());
  for (int id : {kComboBox1, kSG1, kButton3, kPageControl1}) {
    PressKey(id, VK_ESCAPE);
    EXPECT_FALSE(destroyed_) << id;
  }
  EXPECT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：1000.000");
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(WindowTest, EnterPressesOkUnlessAnotherButtonHasTheFocus) {
  struct Case {
    int focus;
    bool closes;
  };
  const Case cases[] = {
      {kComboBox1, true}, {kComboBox4, true},    {kSG1, true},     {kPageControl1, true},
      {kMemo1, true},     {kRadioButton1, true}, {kButton1, true}, {kButton3, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(SettingsPath());
    WriteDrawing(kOneLine);
    Start();
    ASSERT_TRUE(WaitForTally());
    if (c.focus == kSG1 || c.focus == kMemo1) {
      // Reachable with the mouse: show the page that holds it first.
      const int page = c.focus == kSG1 ? 1 : 0;
      SendMessageW(C(kPageControl1), TCM_SETCURSEL, page, 0);
      PostMessageW(C(kPageControl1), WM_SYSCHAR, static_cast<WPARAM>(L'1' + page), 1 << 29);
      PumpUntilIdle(form_.get());
    }
    PressKey(c.focus, VK_RETURN);
    if (c.closes) {
      EXPECT_TRUE(WaitUntilClosed()) << c.focus;
      EXPECT_TRUE(std::filesystem::exists(SettingsPath())) << c.focus;  // OK saves
    } else {
      EXPECT_FALSE(destroyed_) << c.focus;
      EXPECT_EQ(TextOf(C(kLabelM)), kTallyDone);
      EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
    }
    form_.reset();
  }
}

TEST_F(WindowTest, AltAndADigitShowsThatPage) {
  Start();
  // The first tally goes back to page 1; it must not land between the keys.
  ASSERT_TRUE(WaitForTally());
  for (int page = tally::kPageCount; page >= 1; --page) {
    PostMessageW(C(kComboBox1), WM_SYSCHAR, static_cast<WPARAM>(L'0' + page), 1 << 29);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    EXPECT_EQ(SendMessageW(C(kPageControl1), TCM_GETCURSEL, 0, 0), page - 1);
    EXPECT_EQ(IsWindowVisible(C(kLabel1)) != FALSE, page == 1);
    for (int k = 2; k <= tally::kPageCount; ++k) {
      EXPECT_EQ(IsWindowVisible(C(kSG1 + k - 2)) != FALSE, k == page);
    }
  }
}

// --- settings ----------------------------------------------------------------

TEST_F(WindowTest, OkSavesThePlaceAndTheChoices) {
  WriteDrawing(kOneLine);
  Start();
  ASSERT_TRUE(WaitForTally());
  SendMessageW(C(kComboBox1), CB_SETCURSEL, 1, 0);
  SendMessageW(C(kComboBox3), CB_SETCURSEL, 0, 0);
  SendMessageW(C(kRadioButton3), BM_CLICK, 0, 0);
  EXPECT_FALSE(Checked(C(kCheckBoxNumbers)));  // off in a fresh installation
  SendMessageW(C(kCheckBoxNumbers), BM_CLICK, 0, 0);
  SetWindowPos(top_, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(C(kButton1), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(ReadBytes(SettingsPath()), SettingsBytes({"123", "77", "0", "0", "1",
                                                      "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3"
                                                      "\x83\xAB\xE5\x90\x8D\xEF\xBC\x9A",
                                                      "1", "0", "0", "3", "1"}));
}

TEST_F(WindowTest, TheCloseBoxKeepsTheOldSettings) {
  const std::vector<std::string> old = {"10",         "20", "0", "1", "0",
                                        "C:\\a.xlsx", "1",  "1", "1", "1"};
  WriteSettings(old);
  Start();
  SetWindowPos(top_, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(C(kComboBox4), CB_SETCURSEL, 8, 0);
  SendMessageW(top_, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(ReadBytes(SettingsPath()), SettingsBytes(old));
}

TEST_F(WindowTest, RestoresThePlaceAndTheChoicesOfTheSettingsFile) {
  WriteSettings({"-8", "3000", "0", "1", "0", "C:\\表\\集計.xlsx", "1", "1", "0", "5", "1"});
  Start();
  EXPECT_TRUE(Checked(C(kCheckBoxNumbers)));
  RECT r;
  GetWindowRect(top_, &r);
  EXPECT_EQ(r.left, -8);  // not moved back onto a screen
  EXPECT_EQ(r.top, 3000);
  EXPECT_FALSE(Checked(C(kRadioButton1)));
  EXPECT_TRUE(Checked(C(kRadioButton2)));
  EXPECT_FALSE(Checked(C(kRadioButton3)));
  EXPECT_EQ(TextOf(C(kLabelFName)), u"C:\\表\\集計.xlsx");
  EXPECT_EQ(ComboSelection(C(kComboBox1)), 1);
  EXPECT_EQ(ComboSelection(C(kComboBox2)), 1);
  EXPECT_EQ(ComboSelection(C(kComboBox3)), 0);
  EXPECT_EQ(ComboSelection(C(kComboBox4)), 5);
}

TEST_F(WindowTest, OddSettingsLeaveListsWithoutSelectionAndTheTallyUsesFirstItems) {
  WriteSettings({"abc", "", "0", "0", "0", "", "1", "1", "7", "12", "eleventh"});
  WriteDrawing("hq\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\nlw1\r\n 0 0 1999.9 0\r\n");
  Start();
  RECT r;
  GetWindowRect(top_, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_FALSE(Checked(C(kRadioButton1)));
  EXPECT_FALSE(Checked(C(kRadioButton2)));
  EXPECT_FALSE(Checked(C(kRadioButton3)));
  EXPECT_EQ(TextOf(C(kLabelFName)), u"");
  EXPECT_EQ(ComboSelection(C(kComboBox3)), -1);
  EXPECT_EQ(ComboSelection(C(kComboBox4)), -1);
  EXPECT_FALSE(Checked(C(kCheckBoxNumbers)));  // an eleventh line that is no Boolean
  ASSERT_TRUE(WaitForTally());
  // Unit m, each value rounded, no selection = cut and 0 decimals: 1.9999 m is 1.
  EXPECT_EQ(TextOf(C(kLabel1)), u"線の合計長さ：1");
  SendMessageW(C(kButton1), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(ReadBytes(SettingsPath()),
            SettingsBytes({"0", "0", "0", "0", "0", "", "1", "1", "-1", "-1", "0"}));
}

TEST_F(WindowTest, AFailedSaveKeepsTheSettingsTheUserHad) {
  const std::vector<std::string> old = {"10", "20", "1", "0", "0", "x", "0", "0", "2", "3"};
  WriteSettings(old);
  Start();
  // Another program holds the file open and lets nobody replace it.
  HANDLE held = CreateFileW(SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  SendMessageW(C(kComboBox4), CB_SETCURSEL, 6, 0);
  SendMessageW(C(kButton1), BM_CLICK, 0, 0);
  const bool closed = WaitUntilClosed();  // closes all the same, with no message
  CloseHandle(held);
  ASSERT_TRUE(closed);
  EXPECT_EQ(ReadBytes(SettingsPath()), SettingsBytes(old));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"q734.dat"});  // no half-written file either
}

// --- 図面に書込 ----------------------------------------------------------------

// Answers the window's message boxes and keeps what they said.
class RecordingBoxes : public MessageBoxes {
 public:
  void Information(const std::wstring& text, const std::wstring&) override {
    texts.push_back(U16(text));
  }
  void Error(const std::wstring& text) override { texts.push_back(U16(text)); }
  std::vector<std::u16string> texts;
};

// Memory that runs out while page 8 is worked out for its tab: the status
// line and a message box say so, the page holds nothing, and the window
// goes on; shown again, the page is worked out whole.
TEST_F(WindowTest, MemoryRunningOutWhilePageEightIsWorkedOutIsSaidAndTheWindowGoesOn) {
  // Enough lines that page 8's work asks for blocks far larger than
  // anything the window asks for meanwhile.
  std::string drawing = "hq\r\nbz\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n";
  for (int i = 0; i < 40000; ++i) {
    for (const int v : {i, i % 2, i + 1, (i + 1) % 2})
      drawing.append(" ").append(std::to_string(v));
    drawing.append("\r\n");
  }
  WriteDrawing(drawing);
  RecordingBoxes boxes;
  Create();
  form_->SetMessageBoxes(boxes);
  Show();
  ASSERT_TRUE(WaitForTally());
  const HWND page = C(kSG7);
  const HWND title = TitleOf(page);
  const auto showPage = [&](wchar_t key) { ShowPageOfKey(form_.get(), C(kComboBox1), key); };

  q734_test::FailAllocationsOfAtLeast(256 * 1024);
  showPage(L'8');
  q734_test::AllowAllocations();
  EXPECT_EQ(form_->ActivePageIndex(), 7);
  EXPECT_EQ(GridRows(page), 1);
  EXPECT_EQ(TextOf(title), u"経路・継手（" + std::u16string(kOutOfMemory) + u"）");
  EXPECT_EQ(TextOf(C(kLabelM)), kOutOfMemory);
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{std::u16string(kOutOfMemory)});
  EXPECT_FALSE(destroyed_);

  showPage(L'1');
  showPage(L'8');
  EXPECT_EQ(GridRows(page), 3);  // the headings, the one row and 合計
  EXPECT_EQ(TextOf(title), u"経路・継手");
  EXPECT_EQ(TextOf(C(kLabelM)), kTallyDone);
  EXPECT_EQ(boxes.texts.size(), 1u);
}

// The lines of a file the program wrote in the ANSI code page, CR LF.
std::vector<std::u16string> AnsiLines(const std::string& bytes) {
  std::u16string text;
  EXPECT_TRUE(MyFunc::Platform::AnsiToUtf16(bytes, text));
  std::vector<std::u16string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find(u"\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::u16string::npos ? text.size() : end + 2;
  }
  return lines;
}

// What the table of a page of the sample would hold, tallied with choices
// as the window tallies.
std::vector<std::u16string> ExpectedTable(const std::filesystem::path& drawing, int page,
                                          const tally::TallyChoices& choices) {
  JwwGaibu::TJGdata store;
  EXPECT_TRUE(store.OpenTempFile(drawing.u16string()));
  tally::ResultPages pages;
  tally::Breakdown breakdown;
  tally::CalcTotals(store, choices, pages, {}, &breakdown);
  return drawing::TableLines(store, {pages, store.LayName, store.LGrpName}, page, choices);
}

std::vector<std::string> FolderNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(WindowTest, WriteIntoTheDrawingPutsThePageOnScreenIntoTheFileAndClosesLikeOk) {
  // The button and its access key, either case.
  const std::function<void(HWND)> presses[] = {
      [](HWND button) { SendMessageW(button, BM_CLICK, 0, 0); },
      [](HWND button) { PostMessageW(button, WM_SYSCHAR, L'w', 1 << 29); },
      [](HWND button) { PostMessageW(button, WM_SYSCHAR, L'W', 1 << 29); },
  };
  for (std::size_t way = 0; way < std::size(presses); ++way) {
    SCOPED_TRACE(way);
    std::filesystem::remove(SettingsPath());
    CopySampleDrawing();
    // The pages are tallied with the defaults: 3 decimals.
    const std::vector<std::u16string> expected =
        ExpectedTable(DrawingPath(), 2, tally::TallyChoices{});
    Start();
    ASSERT_TRUE(WaitForTally());
    PostMessageW(C(kComboBox1), WM_SYSCHAR, L'3', 1 << 29);  // page 3, by layer group
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    ASSERT_EQ(form_->ActivePageIndex(), 2);
    // A choice changed without 再計算 is in no page, so not in the table
    // either; ＯＫ keeps it all the same.
    SendMessageW(C(kComboBox4), CB_SETCURSEL, 1, 0);
    SetWindowPos(top_, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    presses[way](C(kButtonWriteTable));
    ASSERT_TRUE(WaitUntilClosed());

    const std::string bytes = ReadBytes(DrawingPath());
    EXPECT_TRUE(bytes.starts_with("bz\r\n"));
    const std::vector<std::u16string> lines = AnsiLines(bytes);
    EXPECT_EQ(lines, expected);
    for (const std::u16string& line : lines) {
      EXPECT_NE(line, u"hq");
      EXPECT_NE(line, u"hd");
    }
    // Page 3's own texts, read back by our reader.
    JwwGaibu::TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(DrawingPath().u16string()));
    EXPECT_TRUE(back.Zusun);
    std::vector<std::u16string> texts;
    for (int i = 0; i < back.EntTextN; ++i) texts.push_back(back.EntText[i].st);
    for (const char16_t* text :
         {u"レイヤグループ別表示（単位 mm、小数点以下3桁）", u"[0]", u"131310.000", u"合計"}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end())
          << ::testing::PrintToString(std::u16string(text));
    }

    EXPECT_EQ(ReadBytes(SettingsPath()), SettingsBytes({"123", "77", "1", "0", "0",
                                                        "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3"
                                                        "\x83\xAB\xE5\x90\x8D\xEF\xBC\x9A",
                                                        "0", "0", "2", "1", "0"}));
    EXPECT_EQ(FolderNames(dir_), (std::vector<std::string>{"JWC_TEMP.TXT", "q734.dat"}));
    form_.reset();
  }
}

// Page 7 goes into the drawing with every row, its notes among them.
TEST_F(WindowTest, WriteIntoTheDrawingOnPageSevenWritesTheBreakdown) {
  CopySampleDrawing("JWC_TEMP_CHECKS.TXT");
  const std::vector<std::u16string> expected =
      ExpectedTable(DrawingPath(), 6, tally::TallyChoices{});
  // A failed write would say so in a box; answered here, it cannot hang the test.
  RecordingBoxes boxes;
  Create();
  form_->SetMessageBoxes(boxes);
  Show();
  ASSERT_TRUE(WaitForTally());
  PostMessageW(C(kComboBox1), WM_SYSCHAR, L'7', 1 << 29);
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  ASSERT_EQ(form_->ActivePageIndex(), 6);
  SendMessageW(C(kButtonWriteTable), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntilClosed()) << ::testing::PrintToString(boxes.texts);
  const std::vector<std::u16string> lines = AnsiLines(ReadBytes(DrawingPath()));
  EXPECT_EQ(lines, expected);
  for (const char16_t* text : {u"内訳・確認（単位 mm、小数点以下3桁）", u"重複した線",
                               u"実寸のデータ", u"寸法値 8,000（縮尺 1/50）"}) {
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::u16string& l) { return l.ends_with(text); }),
              lines.end())
        << ::testing::PrintToString(std::u16string(text));
  }
}

// The pages whose table can carry marks, each with a sample that gives it
// places to mark: each one a line here.
constexpr struct {
  int page;
  const char* sample;
} kMarkedPages[] = {{6, "JWC_TEMP_CHECKS.TXT"}, {7, "JWC_TEMP_PIPING.TXT"}};

// On a page that counts places the box 印も書込 is there to tick; with it,
// 図面に書込 puts a marker at each place and the legend's under the table,
// page 8's marks collected for it though its tab showed the page without.
TEST_F(WindowTest, MarksGoIntoTheDrawingWithTheTableWhenTicked) {
  for (const auto& [page, sample] : kMarkedPages) {
    SCOPED_TRACE(page);
    CopySampleDrawing(sample);
    RecordingBoxes boxes;
    Create();
    form_->SetMessageBoxes(boxes);
    Show();
    ASSERT_TRUE(WaitForTally());
    const HWND box = C(kCheckBoxMarks);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsWindowEnabled(box)) << "the totals page counts no places";
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "off at the start";
    PostMessageW(C(kComboBox1), WM_SYSCHAR, static_cast<WPARAM>(L'1' + page), 1 << 29);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    ASSERT_EQ(form_->ActivePageIndex(), page);
    ASSERT_TRUE(IsWindowEnabled(box));
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Page 8's marks are collected only for the write that asks for them.
    EXPECT_EQ(tally::MarksOfPage(form_->Pages(), page)->empty(), tally::IsFittingsPage(page));
    const std::size_t kinds = tally::kPages[static_cast<std::size_t>(page)].markNames.size();

    SendMessageW(C(kButtonWriteTable), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntilClosed()) << ::testing::PrintToString(boxes.texts);
    const tally::PlaceMarks marks = *tally::MarksOfPage(form_->Pages(), page);
    ASSERT_FALSE(marks.empty());
    JwwGaibu::TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(DrawingPath().u16string()));
    ASSERT_EQ(static_cast<std::size_t>(back.EntMarkN), marks.size() + kinds);
    for (std::size_t i = 0; i < marks.size(); ++i) {
      EXPECT_NEAR(back.EntMark[i].px, marks[i].x, 1e-9) << i;
      EXPECT_NEAR(back.EntMark[i].py, marks[i].y, 1e-9) << i;
    }
    EXPECT_GT(back.EntTextN, 0);
    form_.reset();
  }
}

// Unticked, or on a page that counts no places, no marker; started with
// "/0" (q734-table.bat), the table's corner is the origin that "REM #0"
// made of the point the user indicated.
TEST_F(WindowTest, NoMarksUnlessTickedAndTheOriginWithSlashZero) {
  const struct {
    const char* what;
    std::u16string commandLine;
    int page;
    bool tick;
  } cases[] = {
      {"page 7 unticked", u"", 6, false},
      {"ticked on page 7, written from page 3", u" /0 ", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CopySampleDrawing("JWC_TEMP_CHECKS.TXT");
    RecordingBoxes boxes;
    Create();
    form_->SetMessageBoxes(boxes);
    form_->TakeCommandLine(c.commandLine);
    Show();
    ASSERT_TRUE(WaitForTally());
    PostMessageW(C(kComboBox1), WM_SYSCHAR, L'7', 1 << 29);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    if (c.tick) SendMessageW(C(kCheckBoxMarks), BM_CLICK, 0, 0);
    PostMessageW(C(kComboBox1), WM_SYSCHAR, static_cast<WPARAM>(L'1' + c.page), 1 << 29);
    ASSERT_TRUE(PumpUntilIdle(form_.get()));
    ASSERT_EQ(form_->ActivePageIndex(), c.page);
    EXPECT_EQ(IsWindowEnabled(C(kCheckBoxMarks)) != FALSE, c.page == 6);
    SendMessageW(C(kButtonWriteTable), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntilClosed()) << ::testing::PrintToString(boxes.texts);
    JwwGaibu::TJGdata back;
    ASSERT_TRUE(back.OpenTempFile(DrawingPath().u16string()));
    EXPECT_EQ(back.EntMarkN, 0);
    ASSERT_GT(back.EntTextN, 0);
    if (!c.commandLine.empty()) {
      // The title's left middle half a row (one text height, kind 3's 3 mm)
      // under the corner.
      EXPECT_NEAR(back.EntText[0].x1, 0, 1e-9);
      EXPECT_NEAR(back.EntText[0].y1, -3, 1e-9);
    } else {
      EXPECT_GT(back.EntText[0].x1, 100) << "beside the selection";
    }
    form_.reset();
  }
}

TEST_F(WindowTest, WriteIntoTheDrawingBeforeTheFirstTallyTalliesFirst) {
  CopySampleDrawing();
  const std::vector<std::u16string> expected =
      ExpectedTable(DrawingPath(), tally::kTotalsPage, tally::TallyChoices{});
  Start();
  SendMessageW(C(kButtonWriteTable), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(AnsiLines(ReadBytes(DrawingPath())), expected);
}

TEST_F(WindowTest, OkAndTheCloseBoxLeaveTheDrawingAsJwCadWroteIt) {
  const UINT closes[] = {BM_CLICK, WM_SYSCOMMAND};
  for (UINT close : closes) {
    SCOPED_TRACE(close);
    // As q734.bat makes Jw_cad write it: "hq" first, which draws nothing.
    std::filesystem::copy_file(
        std::filesystem::path(Q734_SOURCE_DIR) / "examples" / "JWC_TEMP_BZ.TXT", DrawingPath(),
        std::filesystem::copy_options::overwrite_existing);
    const std::string before = ReadBytes(DrawingPath());
    ASSERT_TRUE(before.starts_with("hq\r\n"));
    Start();
    ASSERT_TRUE(WaitForTally());
    if (close == BM_CLICK) {
      SendMessageW(C(kButton1), BM_CLICK, 0, 0);
    } else {
      SendMessageW(top_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(ReadBytes(DrawingPath()), before);
    form_.reset();
  }
}

TEST_F(WindowTest, AFailedWriteLeavesTheDrawingAndKeepsTheWindowOpenSayingWhy) {
  CopySampleDrawing();
  const std::string before = ReadBytes(DrawingPath());
  // Folders stand under every name the new file may take.
  std::vector<std::filesystem::path> inTheWay;
  for (int attempt = 0; attempt < MyFunc::kNewFileAttempts; ++attempt) {
    inTheWay.emplace_back(MyFunc::NewFileBeside(DrawingPath().u16string(), attempt));
    std::filesystem::create_directory(inTheWay.back());
  }
  RecordingBoxes boxes;
  Create();
  form_->SetMessageBoxes(boxes);
  Show();
  ASSERT_TRUE(WaitForTally());
  PostMessageW(C(kComboBox1), WM_SYSCHAR, L'3', 1 << 29);
  ASSERT_TRUE(PumpUntilIdle(form_.get()));

  PostMessageW(C(kComboBox1), WM_SYSCHAR, L'w', 1 << 29);
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  EXPECT_FALSE(destroyed_);
  EXPECT_EQ(ReadBytes(DrawingPath()), before);
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
  ASSERT_EQ(boxes.texts.size(), 1u);
  const std::u16string said = boxes.texts[0];
  EXPECT_TRUE(said.starts_with(u"図面に書き込めません：")) << ::testing::PrintToString(said);
  EXPECT_NE(said.find(DrawingPath().u16string()), std::u16string::npos);
  EXPECT_EQ(TextOf(C(kLabelM)), said);
  EXPECT_EQ(form_->ActivePageIndex(), 2);

  // With the way free, a second press writes and closes.
  for (const std::filesystem::path& folder : inTheWay) std::filesystem::remove(folder);
  SendMessageW(C(kButtonWriteTable), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_TRUE(ReadBytes(DrawingPath()).starts_with("bz\r\n"));
  EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
  EXPECT_EQ(boxes.texts.size(), 1u);
}

// A drawing whose table cannot be placed at finite coordinates fails as a
// failed write does: the file as Jw_cad wrote it, the window open, the
// reason said.
TEST_F(WindowTest, ATableBeyondTheDrawingsNumbersIsAFailedWrite) {
  CopySampleDrawing();
  std::string drawing = ReadBytes(DrawingPath());
  const std::size_t point = drawing.find("hp1 30 60\r\n");
  ASSERT_NE(point, std::string::npos);
  drawing.replace(point, 9, "hp1 1e300 1e300");
  WriteBytes(DrawingPath(), drawing);
  RecordingBoxes boxes;
  Create();
  form_->SetMessageBoxes(boxes);
  Show();
  ASSERT_TRUE(WaitForTally());

  SendMessageW(C(kButtonWriteTable), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntilIdle(form_.get()));
  EXPECT_FALSE(destroyed_);
  EXPECT_EQ(ReadBytes(DrawingPath()), drawing);
  ASSERT_EQ(boxes.texts.size(), 1u);
  const std::u16string said = boxes.texts[0];
  EXPECT_TRUE(said.starts_with(u"図面に書き込めません：")) << ::testing::PrintToString(said);
  EXPECT_NE(said.find(u"表を図面の座標に置けません"), std::u16string::npos);
  EXPECT_EQ(TextOf(C(kLabelM)), said);
  EXPECT_FALSE(std::filesystem::exists(MyFunc::NewFileBeside(DrawingPath().u16string(), 0)));
}

// --- seams for the Excel buttons ---------------------------------------------

TEST_F(WindowTest, ConnectingLocksTheOptionsAndEnablesTheExportButton) {
  Start();
  int exeClicks = 0;
  int exportClicks = 0;
  form_->SetExcelHooks({[&] { ++exeClicks; }, [&] { ++exportClicks; }, {}});
  SendMessageW(C(kButton4), BM_CLICK, 0, 0);  // disabled: nothing happens
  SendMessageW(C(kButtonExe), BM_CLICK, 0, 0);
  EXPECT_EQ(exeClicks, 1);
  EXPECT_EQ(exportClicks, 0);

  form_->LockExcelOptions();
  EXPECT_TRUE(IsWindowEnabled(C(kButton4)));
  for (int id :
       {kGroupBox1, kButtonExe, kRadioButton1, kRadioButton2, kRadioButton3, kLabelFName}) {
    EXPECT_FALSE(IsWindowEnabled(C(id))) << id;
  }
  for (int id : {kButton3, kComboBox1, kComboBox2, kComboBox3, kComboBox4, kButton1}) {
    EXPECT_TRUE(IsWindowEnabled(C(id))) << id;
  }
  SendMessageW(C(kButton4), BM_CLICK, 0, 0);
  EXPECT_EQ(exportClicks, 1);
  EXPECT_EQ(form_->ActivePageIndex(), 0);
}

TEST_F(WindowTest, TheCloseReleasesExcelAfterFreeingTheStore) {
  Start();
  bool storeGoneAtRelease = false;
  form_->SetExcelHooks({{}, {}, [&] { storeGoneAtRelease = form_->Store() == nullptr; }});
  ASSERT_NE(form_->Store(), nullptr);
  SendMessageW(top_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_TRUE(storeGoneAtRelease);
}

}  // namespace
}  // namespace q734::testing
