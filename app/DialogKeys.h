// The main window's keyboard, taken before the controls see a key: Enter
// for the default button, Ctrl+Tab between the pages, Alt with an access
// key, and the dialog keys (Tab and the arrows between controls).
#pragma once

#include <windows.h>

#include <functional>

struct DialogKeyActions {
  // Enter, unless a push button has the focus (it is clicked instead) or an
  // open drop-down list takes the item.
  std::function<void()> pressDefault;
  // Ctrl+Tab 1, Ctrl+Shift+Tab -1.
  std::function<void(int step)> switchPage;
  // Alt with a key; true when the key was used.
  std::function<bool(wchar_t key)> accessKey;
};

// Acts on a message for the window form or one of its controls; true when
// the message was used and must not be dispatched.
bool PreTranslateDialogKey(HWND form, MSG& msg, const DialogKeyActions& actions);
