// Starts the real q734.exe in a folder of its own, as a user who unpacked
// it would, finds its window by caption, presses ＯＫ and checks that the
// process ends cleanly, having kept its settings beside itself; and sees
// the box a failed 図面に書込 shows, owned by the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "ExeUnderTest.h"
#include "TextFile.h"
#include "WindowHarness.h"

namespace q734::testing {
namespace {

template <class Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!pred()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return true;
}

// The program to start and its folder. A program named from outside runs
// where it lies, unless the test needs a folder of its own; the built one is
// always copied into a fresh folder first, so that its settings file does
// not land in the build.
class ProgramFolder {
 public:
  enum class Where { AsNamed, OwnFolder };

  explicit ProgramFolder(Where where = Where::AsNamed) {
    const std::wstring named = ExeNamedByEnvironment();
    if (!named.empty() && where == Where::AsNamed) {
      exe_ = named;
      return;
    }
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    copy_ = fs::temp_directory_path() / ("q734-smoke-" + std::to_string(stamp));
    fs::create_directories(copy_);
    exe_ = copy_ / "q734.exe";
    fs::copy_file(ExeUnderTest(), exe_);
  }
  ~ProgramFolder() {
    std::error_code ec;
    if (!copy_.empty()) fs::remove_all(copy_, ec);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const fs::path& Exe() const { return exe_; }
  fs::path Settings() const { return fs::path(exe_).replace_extension(".dat"); }
  fs::path Drawing() const { return fs::path(exe_).replace_filename("JWC_TEMP.TXT"); }

  // Starts the program; the caller owns the process handle, which is null
  // when the start failed.
  PROCESS_INFORMATION Start() const {
    const std::wstring exe = exe_.wstring();
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
      return {};
    }
    CloseHandle(pi.hThread);
    pi.hThread = nullptr;
    return pi;
  }

 private:
  fs::path exe_;
  fs::path copy_;
};

TEST(AppSmoke, WindowOpensWithItsCaptionAndClosesOnOk) {
  const ProgramFolder folder;
  std::error_code ec;
  fs::remove(folder.Settings(), ec);

  const PROCESS_INFORMATION pi = folder.Start();
  ASSERT_NE(pi.hProcess, nullptr) << GetLastError();

  HWND window = nullptr;
  const bool found = WaitUntil(
      [&] {
        window = FindWindowW(nullptr, kApplicationTitle);
        return window != nullptr && IsWindowVisible(window);
      },
      60000);
  EXPECT_TRUE(found);
  if (found) {
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right - client.left, 500);
    EXPECT_EQ(client.bottom - client.top, 481);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZEBOX, 0);
  }
  const HWND ok = found ? Child(window, kButton1) : nullptr;
  EXPECT_NE(ok, nullptr);
  if (ok) {
    PostMessageW(ok, BM_CLICK, 0, 0);
  } else {
    TerminateProcess(pi.hProcess, 99);
  }
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 12345;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hProcess);
  // Only ＯＫ keeps the settings: proof that it was ＯＫ that closed it.
  EXPECT_TRUE(fs::exists(folder.Settings())) << folder.Settings().string();
}

// The texts of a message box: its caption and its static texts.
std::vector<std::u16string> BoxTexts(HWND box) {
  std::vector<std::u16string> texts{TextOf(box)};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM param) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Static") == 0) {
          reinterpret_cast<std::vector<std::u16string>*>(param)->push_back(TextOf(child));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

TEST(AppSmoke, AFailedWriteIntoTheDrawingShowsABoxOwnedByTheWindowThatStaysOpen) {
  const ProgramFolder folder(ProgramFolder::Where::OwnFolder);
  fs::copy_file(fs::path(Q734_SOURCE_DIR) / "examples" / "JWC_TEMP.TXT", folder.Drawing());
  // Folders stand under every name the new file may take.
  for (int attempt = 0; attempt < MyFunc::kNewFileAttempts; ++attempt) {
    fs::create_directory(fs::path(MyFunc::NewFileBeside(folder.Drawing().u16string(), attempt)));
  }
  const auto read = [&] {
    std::ifstream in(folder.Drawing(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string before = read();

  const PROCESS_INFORMATION pi = folder.Start();
  ASSERT_NE(pi.hProcess, nullptr) << GetLastError();
  HWND window = nullptr;
  const bool tallied = WaitUntil(
      [&] {
        window = FindWindowW(nullptr, kApplicationTitle);
        return window != nullptr && TextOf(Child(window, kLabelM)) == kTallyDone;
      },
      60000);

  HWND box = nullptr;
  if (tallied) {
    // What the button tells its parent when clicked; posted, since the
    // handler's box waits for an answer.
    const HWND button = Child(window, kButtonWriteTable);
    PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(kButtonWriteTable, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    WaitUntil(
        [&] {
          box = nullptr;
          EnumThreadWindows(
              GetWindowThreadProcessId(window, nullptr),
              [](HWND w, LPARAM param) -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(w, name, 16);
                if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(w)) return TRUE;
                *reinterpret_cast<HWND*>(param) = w;
                return FALSE;
              },
              reinterpret_cast<LPARAM>(&box));
          return box != nullptr;
        },
        30000);
  }
  std::vector<std::u16string> said;
  bool owned = false;
  std::u16string status;
  if (box) {
    said = BoxTexts(box);
    owned = GetWindow(box, GW_OWNER) == window;
    status = TextOf(Child(window, kLabelM));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return IsWindow(box) == FALSE; }, 30000);
  }
  const bool stillRunning = WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT;
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
  CloseHandle(pi.hProcess);

  ASSERT_TRUE(tallied);
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_TRUE(owned);
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[0], U16(kApplicationTitle));
  bool named = false;
  for (const std::u16string& text : said) {
    named = named || (text.starts_with(u"図面に書き込めません：") && text == status);
  }
  EXPECT_TRUE(named) << "the box and the status line say what failed";
  EXPECT_TRUE(stillRunning);
  EXPECT_EQ(read(), before);
  EXPECT_FALSE(fs::exists(folder.Settings())) << "the close box saves nothing";
}

}  // namespace
}  // namespace q734::testing
