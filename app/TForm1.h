// The main window: the result pages, the tally choices, the Excel panel and
// the OK button, and the order of the program's life from the first show to
// the close. The window computes nothing itself; it hands the store and the
// choices to the tally and shows the pages it fills.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "PageExport.h"
#include "ResultPages.h"
#include "TJGdata.h"
#include "ui/CellGrid.h"
#include "ui/Control.h"
#include "ui/Controls.h"
#include "ui/Handles.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/StatusLine.h"
#include "ui/Timer.h"

inline constexpr wchar_t kApplicationTitle[] = L"q734－線長集計→EXCEL";

// What the Excel buttons do, and the release of Excel at the close. The
// window places the buttons and keeps their states; the Excel connection
// fills these in.
struct ExcelHooks {
  std::function<void()> ButtonExeClick;
  std::function<void()> Button4Click;
  std::function<void()> Release;  // at the close, after the store is freed
};

class TForm1 {
 public:
  // programPath is the full path of the running program: ExePath, the
  // settings file and the temp file all derive from it. onDestroyed runs
  // once the window is gone (the program ends its message loop there).
  TForm1(HINSTANCE instance, std::u16string programPath, std::function<void()> onDestroyed = {});
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Runs the start-up sequence and shows the window.
  void Show(int showCommand);

  // The window's keyboard: Enter for the default button, the access keys,
  // Tab and the arrows between controls. True when the message was used.
  bool PreTranslate(MSG& msg);

  // --- for the Excel connection and export ---
  HWND Handle() const noexcept { return window_.get(); }  // owner of message boxes
  void SetExcelHooks(ExcelHooks hooks) { excelHooks_ = std::move(hooks); }
  int ActivePageIndex() const noexcept { return PageControl1.ActivePageIndex(); }
  const tally::ResultPages& Pages() const noexcept { return pages_; }
  const JwwGaibu::TJGdata* Store() const noexcept { return JG.get(); }
  // What a page is laid out from: the pages and the store's names.
  excel::PageSources Sources() const noexcept;
  bool OptionChecked(int option) const noexcept;  // RadioButton1 to RadioButton3 by 1 to 3
  std::u16string FileNameCaption() const { return LabelFName.Text(); }
  void SetFileNameCaption(std::u16string_view caption) { LabelFName.SetCaption(caption); }
  // Sets the status line and paints it at once.
  void SetStatusText(std::u16string_view text);
  std::u16string StatusText() const { return LabelM.Text(); }
  // Connected: Button4 on; the options, LabelFName and ButtonExe off for
  // the rest of the run.
  void LockExcelOptions();

  // --- copying --------------------------------------------------------------
  // Puts the page with this page control index on the clipboard, laid out
  // as the export lays it out; false when the clipboard refused.
  bool CopyPage(int pageIndex);
  // Shows the copy menu and returns the command picked, 0 for none. Tests
  // replace it to pick from the real menu without a pop-up.
  using MenuChooser = std::function<UINT(HMENU menu, POINT screen)>;
  void SetMenuChooser(MenuChooser chooser) { menuChooser_ = std::move(chooser); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  LRESULT OnNotify(NMHDR& header);

  void CreateControls();
  void CreatePages(HWND parent);
  void CreateOptionsPanel();
  void CreateExcelPanel();

  // The event handlers, in the order of the window's life.
  void FormShow();
  void Timer1Timer();
  void Button1Click();
  void Button3Click();
  void FormClose();

  void CalcTotals();
  void OpenDatFile();
  void SaveDatFile();

  void ShowPage(int index);
  void SwitchPage(int step);
  void ShowResults();
  void MakeRoomForTotals();
  void ShowCopyMenu(int pageIndex, POINT screen);
  int TotalRowAt(POINT screen) const noexcept;
  ui::CellGrid* GridOfPage(int pageIndex) noexcept;
  ui::Control* ControlOfId(int id) noexcept;

  HINSTANCE instance_;
  std::u16string programPath_;
  std::function<void()> onDestroyed_;
  ExcelHooks excelHooks_;

  // Fields of the window's life.
  std::u16string DatFile;
  bool OKflag = false;
  std::int32_t Fmx = 50;
  std::int32_t Fmy = 50;
  std::unique_ptr<JwwGaibu::TJGdata> JG;
  tally::ResultPages pages_;
  int lastFocusId_ = 0;  // the control that had the focus when the window was left
  MenuChooser menuChooser_;

  // The grids on screen read the result pages through these.
  class PageGrid final : public ui::GridSource {
   public:
    explicit PageGrid(const tally::Grid& grid) : grid_(grid) {}
    int RowCount() const noexcept override { return grid_.RowCount(); }
    std::u16string_view Cell(int row, int col) const noexcept override {
      return grid_.Cell(row, col);
    }

   private:
    const tally::Grid& grid_;
  };
  std::array<PageGrid, 5> gridSources_{PageGrid(pages_.SG1), PageGrid(pages_.SG2),
                                       PageGrid(pages_.SG3), PageGrid(pages_.SG4),
                                       PageGrid(pages_.SG5)};

  // Shared drawing resources; they outlive every window below.
  ui::UniqueBrush formBrush_;
  ui::UniqueFont font_;
  std::unique_ptr<ui::WindowClass> formClass_;
  std::unique_ptr<ui::WindowClass> panelClass_;
  std::unique_ptr<ui::WindowClass> gridClass_;
  std::unique_ptr<ui::WindowClass> statusLineClass_;

  // Containers.
  ui::Panel MainPanel;    // green, holds the page area and the two panels below it
  ui::Panel OptionPanel;  // the tally choices
  ui::Panel ExcelPanel;   // the Excel options and the status line
  ui::Panel ButtonBar;

  // Page area.
  ui::PageControl PageControl1;
  ui::Panel TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5, TabSheet6;
  ui::Label Label1, Label2, Label3, Label4;
  ui::Memo Memo1;
  ui::Panel Title2, Title3, Title4, Title5, Title6;
  ui::CellGrid SG1, SG2, SG3, SG4, SG5;

  // Options panel.
  ui::ComboBox ComboBox1, ComboBox2, ComboBox3, ComboBox4;
  ui::Label Label5, Label6;
  ui::Button Button3;

  // Excel panel.
  ui::GroupBox GroupBox1;
  ui::RadioButton RadioButton1, RadioButton2, RadioButton3;
  ui::Label LabelFName;
  ui::Button ButtonExe, Button4;
  ui::Label Label14, Label15;
  ui::StatusLine LabelM;

  // Button bar.
  ui::Button Button1;

  ui::Timer Timer1;

  // Last, so that it goes first: the window and every control in it are
  // destroyed while the wrappers and resources above still exist.
  ui::UniqueHwnd window_;
};
