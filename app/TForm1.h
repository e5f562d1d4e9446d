// The main window: the result pages, the tally choices, the Excel panel,
// the OK button and the button that writes the page into the drawing, and
// the order of the program's life from the first show to the close. The
// window computes nothing itself; it hands the store and the choices to the
// tally and shows the pages it fills.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FormControls.h"
#include "LaidOutPage.h"
#include "MessageBoxes.h"
#include "PageArea.h"
#include "ResultPages.h"
#include "TJGdata.h"
#include "TallyChoices.h"
#include "fittings/FittingsOnRequest.h"
#include "ui/Control.h"
#include "ui/Controls.h"
#include "ui/Dpi.h"
#include "ui/Handles.h"
#include "ui/OwnWindow.h"
#include "ui/Panel.h"
#include "ui/StatusLine.h"
#include "ui/Timer.h"

// What the Excel buttons do, and the release of Excel at the close. The
// window places the buttons and keeps their states; the Excel connection
// fills these in.
struct ExcelHooks {
  std::function<void()> ButtonExeClick;
  std::function<void()> Button4Click;
  std::function<void()> Release;  // at the close, after the store is freed
};

// What the status line and a message box say when memory ran out for a
// tally, a page or a table; the window goes on as before it.
inline constexpr std::u16string_view kOutOfMemory =
    u"メモリが足りません…ほかのアプリケーションを閉じてから、やり直してください";

class TForm1 : public ui::OwnWindow<TForm1> {
 public:
  static constexpr wchar_t kClassName[] = L"TForm1";

  // programPath is the full path of the running program: ExePath, the
  // settings file and the temp file all derive from it. onDestroyed runs
  // once the window is gone (the program ends its message loop there).
  TForm1(HINSTANCE instance, std::u16string programPath, std::function<void()> onDestroyed = {});
  ~TForm1();

  // The program's command line (without the program's name), before Show:
  // "/0" puts the table of 図面に書込 at the data's origin.
  void TakeCommandLine(std::u16string_view commandLine);

  // Runs the start-up sequence and shows the window.
  void Show(int showCommand);

  // The window's keyboard: Enter for the default button, the access keys,
  // Tab and the arrows between controls. True when the message was used.
  bool PreTranslate(MSG& msg);

  // --- for the Excel connection and export ---
  HWND Handle() const noexcept { return window_.get(); }  // owner of message boxes
  void SetExcelHooks(ExcelHooks hooks) { excelHooks_ = std::move(hooks); }
  int ActivePageIndex() const noexcept { return pageArea_.ActivePageIndex(); }
  const tally::ResultPages& Pages() const noexcept { return pages_; }
  const JwwGaibu::TJGdata* Store() const noexcept { return JG.get(); }
  // What a page is laid out from: the pages and the store's names.
  layout::PageSources Sources() const noexcept;
  // The same for laying out page index, which is first worked out if it is
  // a page worked out on request and not there yet (with its marks when
  // withMarks); the status line says so meanwhile and ESC stops it. None
  // when it was stopped: the page holds nothing to send.
  std::optional<layout::PageSources> SourcesOfPage(int index, bool withMarks = false);
  // RadioButton1 to RadioButton3 by 1 to 3.
  bool OptionChecked(int option) const noexcept { return controls_.OptionChecked(option); }
  std::u16string FileNameCaption() const { return controls_.LabelFName.Text(); }
  void SetFileNameCaption(std::u16string_view caption) { controls_.LabelFName.SetCaption(caption); }
  // Sets the status line and paints it at once.
  void SetStatusText(std::u16string_view text);
  std::u16string StatusText() const { return controls_.LabelM.Text(); }
  // Connected: Button4 on; the options, LabelFName and ButtonExe off for
  // the rest of the run.
  void LockExcelOptions() { controls_.LockExcelOptions(); }
  // Whether 数値で送る is checked: the export sends numbers as numbers.
  bool SendNumbers() const noexcept { return controls_.CheckBoxNumbers.Checked(); }

  // The message boxes the window and the Excel connection show, owned by
  // the window. Tests answer them through SetMessageBoxes, which must
  // outlive the window.
  MessageBoxes& Boxes() noexcept { return *boxes_; }
  void SetMessageBoxes(MessageBoxes& boxes) noexcept { boxes_ = &boxes; }

  // Tests pick from the real copy menu without a pop-up through this.
  void SetMenuChooser(PageArea::MenuChooser chooser) {
    pageArea_.SetMenuChooser(std::move(chooser));
  }

 private:
  friend class ui::OwnWindow<TForm1>;
  void Attached(HWND hwnd) noexcept { window_.reset(hwnd); }
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  void OnNotify(const NMHDR& header);

  void LayOut();
  void ScaleControls();
  void OnDpiChanged(ui::Dpi dpi, const RECT& suggested);

  // The event handlers, in the order of the window's life.
  void FormShow();
  void Timer1Timer();
  void Button1Click();
  void Button3Click();
  void ButtonWriteTableClick();
  void PageShown(int index);
  void FormClose();

  void CalcTotals();
  // Works out page index if it is worked out on request; false when ESC
  // stopped it.
  bool WorkOutPage(int index, bool withMarks);
  // Says in the status line and a message box that memory ran out.
  void OutOfMemory();
  void OpenDatFile();
  void SaveDatFile();

  ui::Control* ControlOfId(int id) noexcept;

  HINSTANCE instance_;
  std::u16string programPath_;
  std::function<void()> onDestroyed_;
  ExcelHooks excelHooks_;

  // Fields of the window's life.
  std::u16string DatFile;
  std::u16string TempFile;  // the JWC_TEMP.TXT the store was read from
  bool OKflag = false;
  std::int32_t Fmx = 50;
  std::int32_t Fmy = 50;
  std::unique_ptr<JwwGaibu::TJGdata> JG;
  tally::ResultPages pages_;
  tally::FittingsOnRequest fittings_;  // page 8, worked out when first needed
  // What the pages on screen were tallied with; nothing before the first
  // tally. A choice changed since, without 再計算, is not in the pages.
  std::optional<tally::TallyChoices> talliedWith_;
  int lastFocusId_ = 0;         // the control that had the focus when the window was left
  bool tableAtOrigin_ = false;  // "/0": the table's corner at the data's origin

  // Shared drawing resources; they outlive every window below.
  ui::Dpi dpi_;  // what the window is laid out for
  ui::UniqueBrush formBrush_;
  ui::UniqueFont font_;
  std::unique_ptr<ui::WindowClass> formClass_;
  std::unique_ptr<ui::WindowClass> panelClass_;
  std::unique_ptr<ui::WindowClass> gridClass_;
  std::unique_ptr<ui::WindowClass> statusLineClass_;

  PageArea pageArea_{[this] { return Sources(); },
                     [this](int index) { return SourcesOfPage(index).has_value(); }};

  FormControls controls_{{[this] { Button1Click(); }, [this] { Button3Click(); },
                          [this] { ButtonWriteTableClick(); },
                          [this] {
                            if (excelHooks_.ButtonExeClick) excelHooks_.ButtonExeClick();
                          },
                          [this] {
                            if (excelHooks_.Button4Click) excelHooks_.Button4Click();
                          }}};

  std::optional<SystemMessageBoxes> systemBoxes_;
  MessageBoxes* boxes_ = nullptr;

  ui::Timer Timer1;

  // Last, so that it goes first: the window and every control in it are
  // destroyed while the wrappers and resources above still exist.
  ui::UniqueHwnd window_;
};
