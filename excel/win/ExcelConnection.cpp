#include "ExcelConnection.h"

#include <exception>
#include <utility>

#include "Automation.h"
#include "AutomationError.h"
#include "ExcelWorksheet.h"
#include "Settings.h"
#include "Unicode.h"

namespace excel {

namespace {

// Runs one click; any error ends it with the error box and nothing else.
template <class F>
void Guarded(ConnectionWindow& window, F&& step) noexcept {
  try {
    try {
      std::forward<F>(step)();
    } catch (const AutomationError& e) {
      window.Error(e.DisplayText());
    } catch (const std::exception& e) {
      window.Error(MyFunc::WideFromUtf8(e.what()));
    }
  } catch (...) {
    // The message box itself failed (out of memory); the click still ends
    // quietly rather than taking the window down.
  }
}

}  // namespace

ExcelConnection::ExcelConnection(ConnectionWindow& window, WorkbookDialog& dialog,
                                 std::wstring exePath, std::chrono::milliseconds busyLimit)
    : window_(window), dialog_(dialog), exePath_(std::move(exePath)), busy_(busyLimit, window) {}

void ExcelConnection::ButtonExeClick() noexcept {
  Guarded(window_, [this] {
    switch (window_.CheckedOption()) {
      case 1:
        NewExcel();
        break;
      case 2:
        ChooseWorkbook();
        break;
      default:  // the third option, or none checked
        AttachRunning();
        break;
    }
  });
}

void ExcelConnection::NewExcel() {
  // A second click after a failure reuses the Excel it already started and
  // keeps whatever workbook and sheet it got that far.
  if (FExcelObj.Empty()) {
    FExcelObj = CreateObject(kProgId);
    FWorkBook = Once().Call(Once().Get(FExcelObj, L"Workbooks"), L"Add");
    FWorkSheet = Once().Get(FWorkBook, L"WorkSheets", {UniqueVariant::Int32(1)});
    Once().Put(FExcelObj, L"Visible", UniqueVariant::Bool(true));
  }
  Connected();
}

void ExcelConnection::ChooseWorkbook() {
  const std::wstring caption = window_.FileNameCaption();
  std::wstring folder = exePath_;
  std::wstring fileName;
  const std::u16string_view noFile = settings::kNoFileCaption;
  if (caption != std::wstring(noFile.begin(), noFile.end())) {
    const std::size_t slash = caption.find_last_of(L"\\/");
    const std::size_t cut = slash == std::wstring::npos ? 0 : slash + 1;
    folder = caption.substr(0, cut);
    fileName = caption.substr(cut);
  }
  const std::optional<std::wstring> chosen = dialog_.Choose(folder, fileName);
  if (!chosen) return;
  window_.SetFileNameCaption(*chosen);

  if (FExcelObj.Empty()) FExcelObj = CreateObject(kProgId);
  if (!FWorkBook.Empty()) {
    // A workbook from an earlier, failed try. Excel may ask about unsaved
    // changes while closing it, so its window comes to the front first.
    const std::wstring title = Once().Get(FExcelObj, L"Caption").ToText(L"Caption");
    if (HWND excel = FindWindowW(nullptr, title.c_str())) {
      SetWindowPos(excel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    Once().Call(FWorkBook, L"Close");
  }
  FWorkBook = Once().Call(Once().Get(FExcelObj, L"Workbooks"), L"Open",
                          {UniqueVariant::Text(window_.FileNameCaption())});
  FWorkSheet = Once().Get(FWorkBook, L"WorkSheets", {UniqueVariant::Int32(1)});
  Once().Put(FExcelObj, L"Visible", UniqueVariant::Bool(true));
  Once().Call(FWorkSheet, L"Activate");
  Connected();
}

void ExcelConnection::AttachRunning() {
  HWND excel = FindWindowW(kExcelWindowClass, nullptr);
  if (excel == nullptr) {
    window_.Information(kNotRunningText, kNotRunningTitle);
    return;
  }
  // Excel takes the work area's height from its top-left corner and leaves
  // a strip at the right as wide as our window.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  SetWindowPos(excel, HWND_TOP, area.left, area.top, area.right - window_.WindowWidth(),
               area.bottom - area.top, SWP_SHOWWINDOW);

  FExcelObj = GetActiveObject(kProgId);
  FWorkBook = Once().Get(FExcelObj, L"ActiveWorkbook");
  FWorkSheet = Once().Get(FWorkBook, L"WorkSheets", {UniqueVariant::Int32(1)});
  Once().Put(FExcelObj, L"Visible", UniqueVariant::Bool(true));
  Once().Call(FWorkSheet, L"Activate");
  Connected();
}

void ExcelConnection::Connected() { window_.ShowConnected(); }

void ExcelConnection::Button4Click(const layout::PageSources& sources, int pageIndex,
                                   layout::Cells cells) noexcept {
  if (FExcelObj.Empty()) return;
  Guarded(window_, [&] {
    ExcelWorksheet sheet(FExcelObj, FWorkSheet, busy_);
    layout::ExportPage(
        sheet, sources, pageIndex, [this](std::u16string_view text) { window_.SetStatus(text); },
        cells);
  });
}

void ExcelConnection::Release() noexcept {
  if (FExcelObj.Empty()) return;
  FWorkBook.Reset();
  FWorkSheet.Reset();
  FExcelObj.Reset();
}

}  // namespace excel
