// Message boxes owned by the main window, behind an interface so that tests
// can answer them without a modal box holding up their thread. The window
// shows its own errors through it, and the Excel connection's (ExcelLink).
#pragma once

#include <windows.h>

#include <string>
#include <utility>

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void Information(const std::wstring& text, const std::wstring& title) = 0;
  virtual void Error(const std::wstring& text) = 0;
};

// The system's message boxes.
class SystemMessageBoxes : public MessageBoxes {
 public:
  // Error boxes carry the application's title.
  SystemMessageBoxes(HWND owner, std::wstring errorTitle)
      : owner_(owner), errorTitle_(std::move(errorTitle)) {}
  void Information(const std::wstring& text, const std::wstring& title) override;
  void Error(const std::wstring& text) override;

 private:
  HWND owner_;
  std::wstring errorTitle_;
};
