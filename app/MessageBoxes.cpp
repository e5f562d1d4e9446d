/*
 * Shows each message in a modal box over owner_, blocking the caller until the user dismisses it.
 */
#include "MessageBoxes.h"

void SystemMessageBoxes::Information(const std::wstring& text, const std::wstring& title) {
  MessageBoxW(owner_, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

void SystemMessageBoxes::Error(const std::wstring& text) {
  MessageBoxW(owner_, text.c_str(), errorTitle_.c_str(), MB_OK | MB_ICONERROR);
}
