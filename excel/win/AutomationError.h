// The one error of the automation layer: every failed COM or automation
// call ends up here, with the text to show the user.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace excel {

class AutomationError : public std::runtime_error {
 public:
  AutomationError(HRESULT hr, std::wstring text, std::wstring context);

  HRESULT Code() const noexcept { return hr_; }
  // The server's own description when it gave one, otherwise the system's
  // text for the error code.
  const std::wstring& Text() const noexcept { return text_; }
  // The member or operation that failed, for instance "Workbooks.Open".
  const std::wstring& Context() const noexcept { return context_; }
  // What the error box shows: the text, and the failed member on a line of
  // its own.
  std::wstring DisplayText() const;

 private:
  HRESULT hr_;
  std::wstring text_;
  std::wstring context_;
};

// The system's text for an error code, without the trailing line break;
// the code in hexadecimal when the system has no text for it.
std::wstring SystemErrorText(HRESULT hr);

// Throws an AutomationError with the system's text when hr is a failure.
void ThrowIfFailed(HRESULT hr, std::wstring_view context);

}  // namespace excel
