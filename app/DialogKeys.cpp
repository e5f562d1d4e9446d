#include "DialogKeys.h"

#include <commctrl.h>

namespace {

bool HasClass(HWND hwnd, const wchar_t* name) {
  wchar_t buffer[32] = {};
  return hwnd && GetClassNameW(hwnd, buffer, 32) > 0 && lstrcmpiW(buffer, name) == 0;
}

bool IsPushButton(HWND hwnd) {
  if (!HasClass(hwnd, WC_BUTTONW)) return false;
  const LONG_PTR type = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// An open drop-down list uses Enter itself, to take the item.
bool IsOpenDropDown(HWND hwnd) {
  for (HWND w = hwnd; w; w = GetParent(w)) {
    if (HasClass(w, WC_COMBOBOXW)) return SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
  }
  return false;
}

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

bool PreTranslateDialogKey(HWND form, MSG& msg, const DialogKeyActions& actions) {
  if (!form || (msg.hwnd != form && !IsChild(form, msg.hwnd))) return false;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
    const HWND focus = GetFocus();
    if (IsOpenDropDown(focus)) return IsDialogMessageW(form, &msg) != FALSE;
    // Enter belongs to the default button unless another button has the focus.
    if (IsPushButton(focus)) {
      if (IsWindowEnabled(focus)) SendMessageW(focus, BM_CLICK, 0, 0);
    } else {
      actions.pressDefault();
    }
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && KeyDown(VK_CONTROL)) {
    actions.switchPage(KeyDown(VK_SHIFT) ? -1 : 1);
    return true;
  }
  if (msg.message == WM_SYSCHAR && actions.accessKey(static_cast<wchar_t>(msg.wParam))) {
    return true;
  }
  return IsDialogMessageW(form, &msg) != FALSE;
}
