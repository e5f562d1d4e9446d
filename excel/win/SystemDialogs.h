// The real file dialog and message boxes of the Excel connection.
#pragma once

#include <windows.h>

#include <string>

#include "ExcelConnection.h"

namespace excel {

// The workbook dialog: one filter entry for both workbook extensions, no
// read-only box, folder and file must exist, resizable.
class SystemWorkbookDialog : public WorkbookDialog {
 public:
  explicit SystemWorkbookDialog(HWND owner) noexcept : owner_(owner) {}
  std::optional<std::wstring> Choose(const std::wstring& folder,
                                     const std::wstring& fileName) override;

 private:
  HWND owner_;
};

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

}  // namespace excel
