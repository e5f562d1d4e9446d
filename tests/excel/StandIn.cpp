#include "StandIn.h"

#include <algorithm>
#include <optional>

#include "AutomationError.h"

namespace excel::testing {

namespace {

struct Handle {
  HANDLE h = nullptr;
  ~Handle() {
    if (h != nullptr) CloseHandle(h);
  }
};

// Without wait, success means only that the process was created, and waitMs is ignored. With wait,
// it must also end in time with exit code 0.
bool Run(const std::wstring& switches, DWORD waitMs, bool wait) {
  std::wstring line = L"\"" + StandInPath() + L"\" " + switches;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    return false;
  }
  const Handle process{pi.hProcess};
  const Handle thread{pi.hThread};
  if (!wait) return true;
  if (WaitForSingleObject(process.h, waitMs) != WAIT_OBJECT_0) return false;
  // Starts as failure, so an exit code that cannot be read does not pass for 0.
  DWORD code = 1;
  GetExitCodeProcess(process.h, &code);
  return code == 0;
}

BOOL CALLBACK CollectExcel(HWND hwnd, LPARAM param) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (lstrcmpW(name, L"XLMAIN") == 0) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

// The caller owns the handle. It is null when the window is already gone or the process cannot be
// opened.
HANDLE OpenProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid == 0 ? nullptr : OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
}

// Waits a moment for messages to this thread and handles all there are.
void PumpMessages() {
  // Returns early when a message arrives, so a polling loop checks again after at most about 20 ms
  // plus the handling.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

std::wstring StandInPath() {
  // The build gives a Unix path; Wine's drive Z: is the Unix root.
  std::wstring path;
  for (const char* p = Q734_STANDIN; *p != '\0'; ++p) {
    // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; sign extension would make
    // it 0xFFE9.
    path.push_back(*p == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p)));
  }
  if (!path.empty() && path.front() == L'\\') path.insert(0, L"Z:");
  return path;
}

bool RegisterStandIn() { return Run(L"/regserver", 30000, true); }

bool StartStandIn(const std::wstring& switches) {
  if (!Run(switches, 0, false)) return false;
  // With this switch the window is the sign of readiness; otherwise it is GetActiveObject
  // succeeding.
  if (switches.find(L"norot") != std::wstring::npos) {
    return WaitUntil([] { return !ExcelWindows().empty(); });
  }
  return WaitUntil([] {
    try {
      GetActiveObject(L"Excel.Application");
      return true;
    } catch (const AutomationError&) {
      return false;
    }
  });
}

std::vector<HWND> ExcelWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectExcel, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

void StopAllStandIns() {
  for (HWND window : ExcelWindows()) {
    // Opened before the close request, since a closed window no longer leads to its process.
    const Handle process{OpenProcessOf(window)};
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (process.h == nullptr) continue;
    const bool ended = WaitUntil([&] { return WaitForSingleObject(process.h, 0) == WAIT_OBJECT_0; },
                                 std::chrono::seconds(10));
    if (!ended) {
      TerminateProcess(process.h, 1);
      WaitForSingleObject(process.h, 10000);
    }
  }
}

void KillStandIn(HWND window) {
  const Handle process{OpenProcessOf(window)};
  if (process.h == nullptr) return;
  TerminateProcess(process.h, 1);
  // TerminateProcess only starts the ending, so wait until the process is really gone.
  WaitForSingleObject(process.h, 10000);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so even a zero timeout checks once.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    PumpMessages();
  }
}

bool WaitWhileServed(const std::function<bool()>& condition, std::chrono::milliseconds stall) {
  // Reading the counts is itself a call to the stand-in; now and then is
  // enough to tell a slow export from a stopped one.
  constexpr auto kReadingPause = std::chrono::milliseconds(500);
  using Clock = std::chrono::steady_clock;
  auto served = Clock::now();
  auto nextReading = served;
  std::optional<CallCounts> last;
  for (;;) {
    if (condition()) return true;
    const auto now = Clock::now();
    if (now >= nextReading) {
      nextReading = now + kReadingPause;
      try {
        const CallCounts counts = ReadCallCounts();
        // The first reading only sets a baseline; progress needs two successful readings in a row.
        if (last.has_value() && CallsBetween(*last, counts).invokes > 0) served = now;
        last = counts;
      } catch (const AutomationError&) {
        // Turned away while busy, perhaps halfway through the reading.
        last.reset();
      }
    }
    // Refused readings leave served unchanged, so a long busy spell counts towards the stall.
    if (now - served >= stall) return false;
    PumpMessages();
  }
}

CallCounts ReadCallCounts() {
  const UniqueVariant app = GetActiveObject(L"Excel.Application");
  return {Get(app, L"InvokeCount").ToInt32(L""), Get(app, L"LookupCount").ToInt32(L"")};
}

CallCounts CallsBetween(const CallCounts& before, const CallCounts& after) {
  // Takes off the reading's own two Gets: counts of 100 and then 102 mean 0 calls by others.
  return {after.invokes - before.invokes - 2, after.lookups - before.lookups - 2};
}

std::wstring TextOf(const UniqueVariant& v) {
  if (v.Get().vt == VT_EMPTY) return L"";
  return v.ToText(L"read back");
}

// Row comes first: C4 is row 4, column 3.
UniqueVariant CellOf(const UniqueVariant& sheet, int row, int column) {
  return Get(sheet, L"Cells", {UniqueVariant::Int32(row), UniqueVariant::Int32(column)});
}

}  // namespace excel::testing
