// Starts the real q734.exe in a folder of its own, as a user who unpacked
// it would, finds its window by caption, presses ＯＫ and checks that the
// process ends cleanly, having kept its settings beside itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ControlIds.h"
#include "ExeUnderTest.h"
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
// where it lies; the built one is copied into a fresh folder first, so that
// its settings file does not land in the build.
class ProgramFolder {
 public:
  ProgramFolder() {
    const std::wstring named = ExeNamedByEnvironment();
    if (!named.empty()) {
      exe_ = named;
      return;
    }
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    copy_ = fs::temp_directory_path() / ("q734-smoke-" + std::to_string(stamp));
    fs::create_directories(copy_);
    exe_ = copy_ / "q734.exe";
    fs::copy_file(BuiltExe(), exe_);
  }
  ~ProgramFolder() {
    std::error_code ec;
    if (!copy_.empty()) fs::remove_all(copy_, ec);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const fs::path& Exe() const { return exe_; }
  fs::path Settings() const { return fs::path(exe_).replace_extension(".dat"); }

 private:
  fs::path exe_;
  fs::path copy_;
};

TEST(AppSmoke, WindowOpensWithItsCaptionAndClosesOnOk) {
  const ProgramFolder folder;
  std::error_code ec;
  fs::remove(folder.Settings(), ec);

  const std::wstring exe = folder.Exe().wstring();
  std::wstring cmd = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &si, &pi))
      << GetLastError();

  HWND window = nullptr;
  const bool found = WaitUntil(
      [&] {
        window = FindWindowW(nullptr, L"q734－線長集計→EXCEL");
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
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  // Only ＯＫ keeps the settings: proof that it was ＯＫ that closed it.
  EXPECT_TRUE(fs::exists(folder.Settings())) << folder.Settings().string();
}

}  // namespace
}  // namespace q734::testing
