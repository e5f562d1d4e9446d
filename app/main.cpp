// Program start: one main window, one message loop.
#include <windows.h>

#include "TForm1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) noexcept {
  try {
    TForm1 form(instance);
    form.Show(showCommand);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (!form.PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    return static_cast<int>(msg.wParam);
  } catch (...) {
    MessageBoxW(nullptr, L"q734 could not start.", kApplicationTitle, MB_ICONERROR | MB_OK);
    return 1;
  }
}
