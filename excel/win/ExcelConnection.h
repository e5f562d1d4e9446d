// The connection to Excel behind the "実行" button, and the export behind
// "現在PageをEXCELへ", with the window (its message boxes among it) and the
// file dialog behind small interfaces so tests can answer them.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "Automation.h"
#include "BusyWait.h"
#include "PageExport.h"
#include "Variant.h"

namespace excel {

inline constexpr wchar_t kProgId[] = L"Excel.Application";
inline constexpr wchar_t kExcelWindowClass[] = L"XLMAIN";
inline constexpr wchar_t kNotRunningText[] = L"エクセルは起動していません";
inline constexpr wchar_t kNotRunningTitle[] = L"情報";

// What the connection needs from the main window, the status line and the
// message boxes among it.
class ConnectionWindow : public StatusDisplay {
 public:
  virtual ~ConnectionWindow() = default;
  // 1, 2 or 3 for the checked option button (new Excel, choose a workbook,
  // attach to the running Excel), 0 when none is checked.
  virtual int CheckedOption() = 0;
  // The caption of LabelFName.
  virtual std::wstring FileNameCaption() = 0;
  virtual void SetFileNameCaption(const std::wstring& caption) = 0;
  // The main window's outer width in pixels; Excel's window leaves that
  // much room at the right of the work area.
  virtual int WindowWidth() = 0;
  // Connected: the export button becomes usable, the options are locked.
  virtual void ShowConnected() = 0;
  // A notice with a title of its own, and an error under the program's
  // title; both modal, owned by the main window.
  virtual void Information(const std::wstring& text, const std::wstring& title) = 0;
  virtual void Error(const std::wstring& text) = 0;
};

// The workbook file dialog. Gives the chosen file's full path, or nothing
// when the user cancels.
class WorkbookDialog {
 public:
  virtual ~WorkbookDialog() = default;
  virtual std::optional<std::wstring> Choose(const std::wstring& folder,
                                             const std::wstring& fileName) = 0;
};

class ExcelConnection {
 public:
  // exePath is the program's folder with its trailing separator, where the
  // file dialog starts when no workbook has been chosen before. A call that
  // a busy Excel turns away is tried again for up to busyLimit.
  ExcelConnection(ConnectionWindow& window, WorkbookDialog& dialog, std::wstring exePath,
                  std::chrono::milliseconds busyLimit = kBusyLimit);
  ExcelConnection(const ExcelConnection&) = delete;
  ExcelConnection& operator=(const ExcelConnection&) = delete;
  ~ExcelConnection() { Release(); }

  // "実行": connects by the checked option. A failed automation call ends
  // the click with an error box; nothing done before it is undone and the
  // options stay usable for another try.
  void ButtonExeClick() noexcept;

  // "現在PageをEXCELへ": sends the page with this index to the first cell of
  // Excel's selection, its numbers as texts or as numbers. Does nothing
  // while not connected.
  void Button4Click(const layout::PageSources& sources, int pageIndex,
                    layout::Cells cells = layout::Cells::Texts) noexcept;

  // At close: lets go of the workbook, the sheet and Excel, in this order,
  // without closing or quitting anything in Excel.
  void Release() noexcept;

  // Whether the Excel application reference is held.
  bool HoldsExcel() const noexcept { return !FExcelObj.Empty(); }

 private:
  void NewExcel();
  void ChooseWorkbook();
  void AttachRunning();
  void Connected();
  // For a single call by name, looked up every time; it waits while Excel
  // is busy.
  MemberIds Once() const noexcept { return MemberIds(busy_); }

  ConnectionWindow& window_;
  WorkbookDialog& dialog_;
  std::wstring exePath_;
  BusyWait busy_;

  UniqueVariant FExcelObj;
  UniqueVariant FWorkBook;
  UniqueVariant FWorkSheet;
};

}  // namespace excel
