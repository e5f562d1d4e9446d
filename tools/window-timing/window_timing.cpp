// q734-window-timing: how long the window keeps a user waiting, measured
// from outside as a user would see it.
//
//   q734-window-timing.exe [--runs K] REPORT FOLDER...
//
// Each FOLDER holds a q734.exe and the JWC_TEMP.TXT it is to read. For each
// run, and within a run for each folder in turn (so that several builds
// meet the same load), it starts q734.exe and times two things:
//
// - start: from starting the process until the four total labels show
//   their totals (the labels are asked through WM_GETTEXT; a window that is
//   busy answers only once it is idle again);
// - recalc: the "再計算" handler, sent as the button's notification and
//   timed until it returns, which is when the tally has ended.
//
// Then the window is closed through its close box, which keeps no settings.
// The report gets one line per measurement, "folder run start_s recalc_s
// label1" with folders numbered from 1 as given (UTF-8), or "error <what>"
// and exit code 1.
#include <windows.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ControlIds.h"
#include "RemoteWindow.h"
#include "Unicode.h"

namespace {

using MyFunc::ToUtf8;
using q734::kApplicationTitle;
using q734_remote::Descendant;
using q734_remote::kTallyDone;
using q734_remote::TextOf;

constexpr ULONGLONG kTimeoutMs = 600000;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct FindForm {
  DWORD process;
  HWND found;
};

// The main window of one process: an earlier run's window may still be
// going away.
HWND FormOf(DWORD process) {
  FindForm search{process, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<FindForm*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t text[64] = {};
        if (owner != s->process || GetWindowTextW(hwnd, text, 64) == 0 ||
            std::wstring_view(text) != kApplicationTitle) {
          return TRUE;
        }
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A total label shows its total once its text runs past its caption, which
// ends in "："; before the first tally it holds the caption alone.
bool ShowsTotal(HWND label) {
  const std::wstring text = TextOf(label, 200);
  const std::size_t colon = text.find(L'：');
  return colon != std::wstring::npos && colon + 1 < text.size();
}

template <class Pred>
bool PollUntil(Pred pred, ULONGLONG timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!pred()) {
    if (GetTickCount64() > end) return false;
    Sleep(5);
  }
  return true;
}

struct Measurement {
  double startSeconds = 0;
  double recalcSeconds = 0;
  std::wstring label1;
};

class Failure {
 public:
  explicit Failure(std::string what) : what_(std::move(what)) {}
  const std::string& What() const { return what_; }

 private:
  std::string what_;
};

Measurement MeasureOnce(const std::wstring& folder) {
  const std::wstring exe = folder + L"q734.exe";
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const Clock::time_point started = Clock::now();
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi)) {
    throw Failure("q734.exe did not start");
  }
  CloseHandle(pi.hThread);
  struct Process {
    HANDLE h;
    ~Process() {
      if (WaitForSingleObject(h, 0) != WAIT_OBJECT_0) TerminateProcess(h, 99);
      WaitForSingleObject(h, 30000);
      CloseHandle(h);
    }
  } process{pi.hProcess};

  HWND form = nullptr;
  if (!PollUntil([&] { return (form = FormOf(pi.dwProcessId)) != nullptr; }, kTimeoutMs)) {
    throw Failure("the window did not appear");
  }
  // The window is there before its controls are.
  HWND labels[4] = {};
  HWND status = nullptr;
  HWND recalc = nullptr;
  const bool complete = PollUntil(
      [&] {
        for (int k = 0; k < 4; ++k) labels[k] = Descendant(form, q734::kLabel1 + k);
        status = Descendant(form, q734::kLabelM);
        recalc = Descendant(form, q734::kButton3);
        return labels[3] != nullptr && status != nullptr && recalc != nullptr;
      },
      kTimeoutMs);
  if (!complete) throw Failure("controls missing");

  Measurement m;
  const bool shown = PollUntil(
      [&] {
        for (HWND label : labels) {
          if (!ShowsTotal(label)) return false;
        }
        return true;
      },
      kTimeoutMs);
  m.startSeconds = SecondsSince(started);
  if (!shown) throw Failure("the totals did not appear");
  if (!PollUntil([&] { return TextOf(status, 1000) == kTallyDone; }, kTimeoutMs)) {
    throw Failure("the first tally did not end");
  }
  m.label1 = TextOf(labels[0], 1000);

  // What the button tells its parent when clicked; sent, so it returns when
  // the handler does.
  const Clock::time_point clicked = Clock::now();
  DWORD_PTR ignored = 0;
  if (!SendMessageTimeoutW(GetParent(recalc), WM_COMMAND, MAKEWPARAM(q734::kButton3, BN_CLICKED),
                           reinterpret_cast<LPARAM>(recalc), SMTO_NORMAL,
                           static_cast<UINT>(kTimeoutMs), &ignored)) {
    throw Failure("the recalculation did not return");
  }
  m.recalcSeconds = SecondsSince(clicked);
  if (TextOf(status, 1000) != kTallyDone) throw Failure("the recalculation did not end");

  PostMessageW(form, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.h, 30000) != WAIT_OBJECT_0) throw Failure("q734.exe did not end");
  return m;
}

int Usage() {
  std::fputs("Usage: q734-window-timing [--runs K] REPORT FOLDER...\n", stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int runs = 5;
  int i = 1;
  if (i + 1 < argc && std::wstring_view(argv[i]) == L"--runs") {
    const std::string k = ToUtf8(argv[i + 1]);
    if (std::from_chars(k.data(), k.data() + k.size(), runs).ptr != k.data() + k.size() ||
        runs < 1) {
      return Usage();
    }
    i += 2;
  }
  if (argc - i < 2) return Usage();
  std::ofstream report(std::filesystem::path(argv[i]), std::ios::binary);
  if (!report) return Usage();
  std::vector<std::wstring> folders;
  for (++i; i < argc; ++i) {
    std::wstring folder = argv[i];
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    folders.push_back(folder);
  }

  for (int run = 1; run <= runs; ++run) {
    for (std::size_t f = 0; f < folders.size(); ++f) {
      const std::wstring& folder = folders[f];
      try {
        const Measurement m = MeasureOnce(folder);
        report << f + 1 << ' ' << run << ' ' << m.startSeconds << ' ' << m.recalcSeconds << ' '
               << ToUtf8(m.label1) << '\n'
               << std::flush;
      } catch (const Failure& failure) {
        report << "error " << ToUtf8(folder) << ' ' << failure.What() << '\n';
        return 1;
      }
    }
  }
  return 0;
}
