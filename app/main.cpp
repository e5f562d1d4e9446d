// Program start: the main window and its message loop, until the window
// closes.
#include <windows.h>

#include <string>

#include "Automation.h"
#include "ControlIds.h"
#include "ExcelLink.h"
#include "TForm1.h"
#include "ui/Text.h"

namespace {

// The full path of the running program, however long.
std::u16string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return ui::FromWide(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) noexcept {
  try {
    // Automation objects live in this thread's single-threaded apartment.
    const excel::ComApartment apartment;
    TForm1 form(instance, ProgramPath(), [] { PostQuitMessage(0); });
    form.TakeCommandLine(commandLine != nullptr ? ui::FromWide(commandLine) : std::u16string());
    form.Show(showCommand);
    const ExcelLink excel(form);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (!form.PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    return static_cast<int>(msg.wParam);
  } catch (...) {
    MessageBoxW(nullptr, L"q734 を起動できませんでした。", q734::kApplicationTitle,
                MB_ICONERROR | MB_OK);
    return 1;
  }
}
