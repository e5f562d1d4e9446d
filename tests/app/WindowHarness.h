// Drives the real main window in the test's own process: a folder that
// plays the program's folder, the window shown from it, a message pump that
// runs until a condition holds, and readers that ask the controls through
// their own messages for what the user sees.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "TForm1.h"
#include "ui/CellGrid.h"

namespace q734::testing {

namespace fs = std::filesystem;

inline constexpr char16_t kTallyDone[] = u"線長集計を実行しました";

inline std::u16string U16(const std::wstring& w) { return {w.begin(), w.end()}; }
inline std::wstring W(const std::u16string& s) { return {s.begin(), s.end()}; }

// Runs the message loop as q734.exe does until pred() holds; false when
// timeoutMs passes first.
template <class Pred>
bool PumpUntil(TForm1* form, Pred pred, DWORD timeoutMs = 30000) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!form || !form->PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    if (pred()) return true;
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// Until nothing is left in the queue: everything posted so far is handled.
inline bool PumpUntilIdle(TForm1* form) {
  return PumpUntil(form, [] {
    MSG m;
    return !PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
  });
}

inline HWND Child(HWND top, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      top,
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (GetDlgCtrlID(hwnd) != s->id) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline std::u16string TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return U16(text);
}

inline std::vector<std::u16string> ComboItems(HWND combo) {
  std::vector<std::u16string> items;
  const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t buffer[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    items.push_back(U16(buffer));
  }
  return items;
}

inline int ComboSelection(HWND combo) {
  return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

inline bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A grid's cell as the grid shows it: row 0 holds the headings, column 0
// the labels.
inline std::u16string GridCell(HWND grid, int row, int col) {
  wchar_t buffer[128] = {};
  ui::GridCellText request{row, col, buffer, 128};
  SendMessageW(grid, ui::kGridGetCellText, 0, reinterpret_cast<LPARAM>(&request));
  return U16(buffer);
}

inline int GridRows(HWND grid) {
  return static_cast<int>(SendMessageW(grid, ui::kGridGetRowCount, 0, 0));
}

inline int GridColumns(HWND grid) {
  return static_cast<int>(SendMessageW(grid, ui::kGridGetColumnCount, 0, 0));
}

inline int GridColumnWidth(HWND grid, int col) {
  return static_cast<int>(SendMessageW(grid, ui::kGridGetColumnWidth, static_cast<WPARAM>(col), 0));
}

inline ui::CellRange GridSelection(HWND grid) {
  ui::CellRange range{};
  SendMessageW(grid, ui::kGridGetSelection, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

// The first data column and row on screen.
inline POINT GridScrollCell(HWND grid) {
  POINT p{};
  SendMessageW(grid, ui::kGridGetScrollCell, 0, reinterpret_cast<LPARAM>(&p));
  return p;
}

// The cell's rectangle in the grid's client area; empty when off screen.
inline RECT GridCellRect(HWND grid, int row, int col) {
  RECT r{col, 0, 0, 0};
  if (!SendMessageW(grid, ui::kGridGetCellRect, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&r))) {
    return {};
  }
  return r;
}

// Place and size within the parent's client area.
inline RECT BoundsInParent(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A folder that stands for the program's folder: q734.exe "lives" there
// (only its path is used), with the settings file and JWC_TEMP.TXT beside it.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = fs::temp_directory_path() / ("q734-window-" + std::to_string(stamp));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    form_.reset();
    std::error_code ec;
    fs::permissions(SettingsPath(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  std::u16string ProgramPath() const { return (dir_ / "q734.exe").u16string(); }
  fs::path SettingsPath() const { return dir_ / "q734.dat"; }
  fs::path DrawingPath() const { return dir_ / "JWC_TEMP.TXT"; }

  void WriteBytes(const fs::path& path, const std::string& bytes) const {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  std::string ReadBytes(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Settings lines as UTF-8 with a signature and CR LF, as the program writes them.
  static std::string SettingsBytes(const std::vector<std::string>& lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }
  void WriteSettings(const std::vector<std::string>& lines) const {
    WriteBytes(SettingsPath(), SettingsBytes(lines));
  }
  void WriteDrawing(const std::string& text) const { WriteBytes(DrawingPath(), text); }
  // One of the samples in examples/, as JWC_TEMP.TXT.
  void CopySampleDrawing(const char* name = "JWC_TEMP.TXT") const {
    fs::copy_file(fs::path(Q734_SOURCE_DIR) / "examples" / name, DrawingPath(),
                  fs::copy_options::overwrite_existing);
  }

  // Creates the window; hooks run before it is shown.
  void Create() {
    destroyed_ = false;
    form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), ProgramPath(),
                                     [this] { destroyed_ = true; });
    top_ = form_->Handle();
  }
  void Show() { form_->Show(SW_SHOWNORMAL); }
  void Start() {
    Create();
    Show();
  }
  bool WaitForTally() {
    return PumpUntil(form_.get(), [&] { return TextOf(C(kLabelM)) == kTallyDone; });
  }
  bool WaitUntilClosed() {
    return PumpUntil(form_.get(), [&] { return destroyed_; });
  }

  HWND C(int id) const { return Child(top_, id); }

  // Presses a key on the control that has the focus, through the loop.
  void PressKey(int id, WPARAM key) {
    SetFocus(C(id));
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    PumpUntilIdle(form_.get());
  }

  fs::path dir_;
  std::unique_ptr<TForm1> form_;
  HWND top_ = nullptr;
  bool destroyed_ = false;
};

}  // namespace q734::testing
