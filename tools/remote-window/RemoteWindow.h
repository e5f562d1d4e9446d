// Reaching q734's window from another process, for the test and measuring
// tools that watch it as a user would: never shipped. They find it by its
// caption, q734::kApplicationTitle.
#pragma once

#include <windows.h>

#include <string>

#include "ControlIds.h"

namespace q734_remote {

inline constexpr wchar_t kTallyDone[] = L"線長集計を実行しました";

// The control with this id anywhere below parent; null when there is none.
inline HWND Descendant(HWND parent, int id) {
  struct FindById {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<FindById*>(lParam);
        if (GetDlgCtrlID(hwnd) != s->id) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The text as the control gives it, asked for with a time-out because the
// window does not answer while it tallies; empty when it does not answer.
inline std::wstring TextOf(HWND hwnd, UINT waitMs = 1000) {
  wchar_t buffer[512] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL,
                           waitMs, &copied)) {
    return {};
  }
  return buffer;
}

}  // namespace q734_remote
