// q734.exe itself with the stand-in Excel: the buttons of the real window,
// the error box it owns, and Excel left running when the tool closes.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "Automation.h"
#include "AutomationError.h"
#include "ControlIds.h"
#include "StandIn.h"

namespace excel {
namespace {

using q734::kApplicationTitle;
using q734::kButton4;
using q734::kButtonExe;
using q734::kLabel1;
using q734::kLabelM;
using q734::kPageControl1;
using q734::kRadioButton1;
using q734::kRadioButton3;
using q734::kSG1;
using testing::CellOf;
using testing::ExcelWindows;
using testing::TextOf;
using testing::WaitUntil;

constexpr wchar_t kBusyText[] = L"EXCELが応答しません。待っています";

std::wstring ProgramPath() {
  std::wstring path;
  for (const char* p = Q734_EXE; *p != '\0'; ++p) {
    path.push_back(*p == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p)));
  }
  if (!path.empty() && path.front() == L'\\') path.insert(0, L"Z:");
  return path;
}

struct FindChild {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK MatchId(HWND hwnd, LPARAM param) {
  auto* f = reinterpret_cast<FindChild*>(param);
  if (GetDlgCtrlID(hwnd) == f->id) {
    f->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

std::wstring WindowText(HWND w) {
  wchar_t text[512] = {};
  GetWindowTextW(w, text, 512);
  return text;
}

struct OwnedBox {
  HWND owner;
  HWND box = nullptr;
};

BOOL CALLBACK MatchOwned(HWND hwnd, LPARAM param) {
  auto* f = reinterpret_cast<OwnedBox*>(param);
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (lstrcmpW(name, L"#32770") == 0 && GetWindow(hwnd, GW_OWNER) == f->owner &&
      IsWindowVisible(hwnd)) {
    f->box = hwnd;
    return FALSE;
  }
  return TRUE;
}

class ProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing::RegisterStandIn()); }

  void SetUp() override {
    testing::StopAllStandIns();
    std::wstring line = L"\"" + ProgramPath() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi));
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    ASSERT_TRUE(
        WaitUntil([&] { return (form_ = FindWindowW(nullptr, kApplicationTitle)) != nullptr; }));
    // The first tally has run once the total label carries a number.
    ASSERT_TRUE(WaitUntil([&] {
      const HWND label = Child(kLabel1);
      const std::wstring text = label != nullptr ? WindowText(label) : L"";
      return text.starts_with(L"線の合計長さ：") && text.size() > 7;
    }));
  }

  void TearDown() override {
    if (process_ != nullptr) {
      if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 10000);
      }
      CloseHandle(process_);
    }
    testing::StopAllStandIns();
  }

  HWND Child(int id) const {
    FindChild f{id};
    EnumChildWindows(form_, MatchId, reinterpret_cast<LPARAM>(&f));
    return f.found;
  }

  // What a button tells its parent when clicked. Posted, not sent: a click
  // handler that calls out through COM must not run inside a message sent
  // from another process. (BM_CLICK would need the mouse capture, which a
  // window in the background does not always get.)
  void Click(int id) const {
    const HWND button = Child(id);
    PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }

  // Checks one option button, whatever the settings file chose.
  void Choose(int option) const {
    for (int id = kRadioButton1; id <= kRadioButton3; ++id) {
      PostMessageW(Child(id), BM_SETCHECK, id == option ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }

  // The visible dialog box owned by the main window, once it is there.
  HWND OwnedDialog() const {
    OwnedBox f{form_};
    WaitUntil([&] {
      f.box = nullptr;
      EnumWindows(MatchOwned, reinterpret_cast<LPARAM>(&f));
      return f.box != nullptr;
    });
    return f.box;
  }

  void Connect() {
    Choose(kRadioButton1);
    Click(kButtonExe);
    // The window turns the export on first, then the options off.
    ASSERT_TRUE(WaitUntil([&] {
      return IsWindowEnabled(Child(kButton4)) != FALSE &&
             IsWindowEnabled(Child(kRadioButton1)) == FALSE;
    }));
    ASSERT_EQ(ExcelWindows().size(), 1u);
  }
  static UniqueVariant FirstSheet() {
    return Get(Get(GetActiveObject(L"Excel.Application"), L"ActiveWorkbook"), L"WorkSheets",
               {UniqueVariant::Int32(1)});
  }

  ComApartment apartment_;
  HANDLE process_ = nullptr;
  HWND form_ = nullptr;
};

TEST_F(ProgramTest, ExportsTheTotalsAndLeavesExcelRunningWhenClosed) {
  Connect();
  EXPECT_FALSE(IsWindowEnabled(Child(kButtonExe)));
  Call(Get(FirstSheet(), L"Range", {UniqueVariant::Text(std::wstring_view(L"C4"))}), L"Select");
  Click(kButton4);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(Get(CellOf(FirstSheet(), 7, 3), L"Value")) != L""; }));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(Child(kLabelM)).empty(); }));

  PostMessageW(form_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }));
  ASSERT_EQ(ExcelWindows().size(), 1u);  // Excel stays, with what was written
  const UniqueVariant sheet = FirstSheet();
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 4, 3), L"Value")), L"線");
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 7, 3), L"Value")), L"円周ソリッド");
  const std::wstring label = L"線の合計長さ：" + TextOf(Get(CellOf(sheet, 4, 4), L"Value"));
  EXPECT_EQ(label.size() > 7 ? label : L"", label);
}

TEST_F(ProgramTest, ExcelGoneShowsAnErrorBoxOwnedByTheWindowAndTheToolCarriesOn) {
  Connect();
  testing::KillStandIn(ExcelWindows().at(0));
  Click(kButton4);
  const HWND box = OwnedDialog();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), kApplicationTitle);
  EXPECT_EQ(WindowText(Child(kLabelM)), L"EXCELへデータ送信中です");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindow(box) == FALSE; }));
  EXPECT_EQ(WaitForSingleObject(process_, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(IsWindowEnabled(Child(kButton4)));
  PostMessageW(form_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }));
}

// Excel busy in the middle of page 2, as when the user clicks into a cell
// and types: the window's status line says that q734 waits, the window is
// painted meanwhile, and once the user leaves the cell the page arrives
// whole, with no error box (which would leave the sending text in the
// status line). The page is some 6,000 calls across processes, each of
// them many times slower on a loaded machine, so the waits go by calls
// answered rather than by the clock, and the spell lasts until the user
// ends it.
TEST_F(ProgramTest, BusyExcelIsWaitedOutWhileTheStatusLineSaysSo) {
  Connect();
  PostMessageW(Child(kButton4), WM_SYSCHAR, L'2', 1 << 29);  // Alt+2
  ASSERT_TRUE(
      WaitUntil([&] { return SendMessageW(Child(kPageControl1), TCM_GETCURSEL, 0, 0) == 1; }));
  const HWND excel = ExcelWindows().at(0);
  // Should the test stop before it ends the spell, the spell still ends
  // within the time q734 waits for one call.
  Call(GetActiveObject(L"Excel.Application"), L"BusyAfter",
       {UniqueVariant::Int32(2000), UniqueVariant::Int32(25000)});
  Click(kButton4);
  ASSERT_TRUE(testing::WaitWhileServed([&] { return WindowText(Child(kLabelM)) == kBusyText; }));
  // As when another window moved off it: all of it needs painting, and is
  // painted while Excel still refuses.
  const HWND grid = Child(kSG1);
  RedrawWindow(form_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  EXPECT_TRUE(WaitUntil([&] {
    return GetUpdateRect(form_, nullptr, FALSE) == FALSE &&
           GetUpdateRect(grid, nullptr, FALSE) == FALSE;
  }));
  EXPECT_EQ(WindowText(Child(kLabelM)), kBusyText);
  PostMessageW(excel, WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(testing::WaitWhileServed([&] { return WindowText(Child(kLabelM)).empty(); }));
  EXPECT_EQ(Get(FirstSheet(), L"StoredCells").ToInt32(L""), 290 * 6);
}

TEST_F(ProgramTest, AttachingWithoutExcelShowsTheInformationBox) {
  Choose(kRadioButton3);
  Click(kButtonExe);
  const HWND box = OwnedDialog();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), L"情報");
  bool textFound = false;
  for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    textFound = textFound || WindowText(c) == L"エクセルは起動していません";
  }
  EXPECT_TRUE(textFound);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindow(box) == FALSE; }));
  EXPECT_TRUE(IsWindowEnabled(Child(kButtonExe)));  // nothing else changed
  EXPECT_FALSE(IsWindowEnabled(Child(kButton4)));
  EXPECT_TRUE(ExcelWindows().empty());
}

}  // namespace
}  // namespace excel
