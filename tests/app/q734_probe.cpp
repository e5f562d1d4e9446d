// Test equipment for the run script: starts q734.exe, waits until its first
// tally has ended, saves pictures of the window (caption included) as BMP
// files, writes what the window shows into a report, and closes it.
//
//   q734_probe.exe <q734.exe> <output folder> [all-pages]
//
// Report (UTF-8, <output folder>\probe-report.txt): "window x y width
// height", the texts of Label1 to Label4 and LabelM, the pictures written,
// and "exit <code>" of q734.exe; "error <what>" when something failed.
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "RemoteWindow.h"
#include "Unicode.h"
#include "ui/CellGrid.h"

namespace {

using MyFunc::ToUtf8;
using q734::kApplicationTitle;
using q734_remote::Descendant;
using q734_remote::kTallyDone;
using q734_remote::TextOf;

constexpr DWORD kTimeoutMs = 120000;

template <class Pred>
bool WaitUntil(Pred pred, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!pred()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return true;
}

// Lets the window finish painting: everything is redrawn now, and a message
// that goes round its queue comes back only after it has been handled.
void SettlePainting(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
  GdiFlush();
}

// Copies the window's rectangle of the screen into a 24-bit BMP file.
bool SaveWindowPicture(HWND window, const std::wstring& path) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  const int stride = (w * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
  const int lines = GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), pixels.data(),
                              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (lines != h) return false;

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(out);
}

// Drags the mouse over a block of cells of a grid page (rows 2 to 4,
// columns 1 and 2), as a user selects a range, so the picture shows one.
// Two columns: on page 7 a third is its long 備考, and the grid would
// scroll to show it.
void SelectRange(HWND grid) {
  DWORD_PTR height = 0;
  DWORD_PTR labels = 0;
  DWORD_PTR first = 0;
  DWORD_PTR second = 0;
  if (!SendMessageTimeoutW(grid, ui::kGridGetRowHeight, 0, 0, SMTO_NORMAL, 1000, &height) ||
      !SendMessageTimeoutW(grid, ui::kGridGetColumnWidth, 0, 0, SMTO_NORMAL, 1000, &labels) ||
      !SendMessageTimeoutW(grid, ui::kGridGetColumnWidth, 1, 0, SMTO_NORMAL, 1000, &first) ||
      !SendMessageTimeoutW(grid, ui::kGridGetColumnWidth, 2, 0, SMTO_NORMAL, 1000, &second)) {
    return;
  }
  const auto h = static_cast<int>(height);
  const auto x = static_cast<int>(labels + first / 2);
  const LPARAM from = MAKELPARAM(x, 2 * h + h / 2);
  const LPARAM to = MAKELPARAM(static_cast<int>(labels + first + second / 2), 4 * h + h / 2);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(grid, WM_LBUTTONDOWN, MK_LBUTTON, from, SMTO_NORMAL, 1000, &ignored);
  SendMessageTimeoutW(grid, WM_MOUSEMOVE, MK_LBUTTON, to, SMTO_NORMAL, 1000, &ignored);
  SendMessageTimeoutW(grid, WM_LBUTTONUP, 0, to, SMTO_NORMAL, 1000, &ignored);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring exe = argv[1];
  const std::wstring outDir = std::wstring(argv[2]) + L"\\";
  const bool allPages = argc > 3 && std::wstring(argv[3]) == L"all-pages";
  std::ofstream report(std::filesystem::path(outDir + L"probe-report.txt"), std::ios::binary);
  auto fail = [&](const char* what) {
    report << "error " << what << "\n";
    return 1;
  };

  const std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/") + 1);
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi)) {
    return fail("q734.exe did not start");
  }
  CloseHandle(pi.hThread);

  HWND window = nullptr;
  const bool shown = WaitUntil(
      [&] {
        window = FindWindowW(nullptr, kApplicationTitle);
        return window && IsWindowVisible(window);
      },
      kTimeoutMs);
  HWND status = shown ? Descendant(window, q734::kLabelM) : nullptr;
  if (!status) {
    TerminateProcess(pi.hProcess, 99);
    return fail("the window did not appear");
  }
  if (!WaitUntil([&] { return TextOf(status) == kTallyDone; }, kTimeoutMs)) {
    TerminateProcess(pi.hProcess, 99);
    return fail("the first tally did not end");
  }

  RECT r;
  GetWindowRect(window, &r);
  report << "window " << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' '
         << (r.bottom - r.top) << "\n";
  const int labels[] = {q734::kLabel1, q734::kLabel2, q734::kLabel3, q734::kLabel4, q734::kLabelM};
  for (int id : labels) report << ToUtf8(TextOf(Descendant(window, id))) << "\n";

  SettlePainting(window);
  if (!SaveWindowPicture(window, outDir + L"q734-window.bmp")) return fail("no picture");
  report << "picture q734-window.bmp\n";

  if (allPages) {
    HWND tabs = Descendant(window, q734::kPageControl1);
    const auto pages = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int page = 1; page <= pages; ++page) {
      // Alt and the page's digit, as the user would press them.
      PostMessageW(tabs, WM_SYSCHAR, static_cast<WPARAM>(L'0' + page), 1u << 29);
      const bool switched = WaitUntil(
          [&] {
            DWORD_PTR index = 0;
            return SendMessageTimeoutW(tabs, TCM_GETCURSEL, 0, 0, SMTO_NORMAL, 1000, &index) &&
                   static_cast<int>(index) == page - 1;
          },
          10000);
      if (!switched) return fail("the page did not change");
      if (page > 1) SelectRange(Descendant(window, q734::GridId(page - 2)));
      SettlePainting(window);
      const std::wstring name = L"q734-page-" + std::to_wstring(page) + L".bmp";
      if (!SaveWindowPicture(window, outDir + name)) return fail("no picture");
      report << "picture " << ToUtf8(name) << "\n";
    }
  }

  PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 99);
    return fail("q734.exe did not end");
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  report << "exit " << code << "\n";
  return 0;
}
