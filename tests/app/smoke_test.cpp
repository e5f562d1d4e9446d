// Starts the real q734.exe, finds its window by caption, closes it and
// checks that the process ends cleanly.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The build passes a host path; under Wine the host root is drive Z:.
std::wstring ExePath() {
  std::string host = Q734_EXE;
  std::wstring path = host.starts_with("/") ? L"Z:" : L"";
  for (char c : host) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

template <class Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!pred()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return true;
}

TEST(AppSmoke, WindowOpensWithItsCaptionAndClosesWithExitCodeZero) {
  std::wstring exe = ExePath();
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
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    TerminateProcess(pi.hProcess, 99);
  }
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 12345;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

}  // namespace
