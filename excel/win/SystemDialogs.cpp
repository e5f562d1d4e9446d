#include "SystemDialogs.h"

#include <commdlg.h>

#include <vector>

namespace excel {

namespace {

// Filter pairs are separated by NULs and the list ends with two.
constexpr wchar_t kFilter[] = L"エクセルブック (*.xls;*.xlsx)\0*.xls;*.xlsx\0";

}  // namespace

std::optional<std::wstring> SystemWorkbookDialog::Choose(const std::wstring& folder,
                                                         const std::wstring& fileName) {
  // Room for long paths; the preset name is cut if it would not fit.
  std::vector<wchar_t> buffer(32768, L'\0');
  fileName.copy(buffer.data(), buffer.size() - 1);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner_;
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
              OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&ofn)) return std::nullopt;
  return std::wstring(buffer.data());
}

}  // namespace excel
