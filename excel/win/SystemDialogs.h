// The real workbook dialog of the Excel connection.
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

}  // namespace excel
