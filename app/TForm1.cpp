#include "TForm1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <chrono>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>

#include "Breakdown.h"
#include "CalcTotals.h"
#include "CommandLine.h"
#include "ControlIds.h"
#include "DialogKeys.h"
#include "ExePath.h"
#include "MyFunc.h"
#include "PageModel.h"
#include "ProgramPaths.h"
#include "RepaintThrottle.h"
#include "ResourceIds.h"
#include "Settings.h"
#include "TableIntoDrawing.h"
#include "ui/Text.h"

using namespace q734;

namespace {

constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

constexpr int kFontHeight = 13;  // at 96 DPI

constexpr UINT kFirstTallyDelayMs = 500;

}  // namespace

TForm1::TForm1(HINSTANCE instance, std::u16string programPath, std::function<void()> onDestroyed)
    : instance_(instance),
      programPath_(std::move(programPath)),
      onDestroyed_(std::move(onDestroyed)) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);

  // Nothing is shown on the pages until the first tally has filled them.
  for (int page = 0; page < tally::kPageCount; ++page) {
    if (tally::Grid* grid = tally::GridOfPage(pages_, page)) grid->Clear();
  }

  formBrush_.reset(CreateSolidBrush(kFormColour));
  formClass_ = Register(instance_, formBrush_.get(), Q734_ICON);
  panelClass_ = ui::Panel::Register(instance_);
  gridClass_ = ui::CellGrid::Register(instance_);
  statusLineClass_ = ui::StatusLine::Register(instance_);

  CreateWindowExW(kFormExStyle, kClassName, kApplicationTitle, kFormStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, CreationParam());
  if (!window_) throw std::runtime_error("the main window could not be created");
  // Laid out for the monitor the window opens on; WM_DPICHANGED tells of
  // any other it goes to.
  dpi_ = ui::Dpi::OfWindow(window_.get());
  font_ = dpi_.Font(L"Tahoma", kFontHeight);
  systemBoxes_.emplace(window_.get(), kApplicationTitle);
  boxes_ = &*systemBoxes_;
  controls_.Create(window_.get(), font_.get());
  pageArea_.SetPageShownHandler([this](int index) { PageShown(index); });
  pageArea_.Create(controls_.MainPanel.Handle(), font_.get());
  PageShown(pageArea_.ActivePageIndex());
  ScaleControls();
  const SIZE size =
      dpi_.WindowSize(dpi_.Scale(kFormWidth), dpi_.Scale(kFormHeight), kFormStyle, kFormExStyle);
  SetWindowPos(window_.get(), nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Timer1.Attach(window_.get(), kTimer1);
}

TForm1::~TForm1() {
  if (window_) {
    // Torn down with the object, not closed by the user: no close sequence,
    // and no message may reach the half-destroyed object any more.
    Detach();
    window_.reset();
  }
}

// Every control takes the window's font and DPI and goes where the layout
// puts it.
void TForm1::ScaleControls() {
  controls_.Rescale(font_.get(), dpi_);
  pageArea_.Rescale(font_.get(), dpi_);
  LayOut();
}

void TForm1::LayOut() { pageArea_.Place(controls_.LayOut(dpi_)); }

ui::Control* TForm1::ControlOfId(int id) noexcept {
  ui::Control* control = controls_.OfId(id);
  return control != nullptr ? control : pageArea_.FocusableOfId(id);
}

// The window went to a monitor of another scale, or the scale changed: it
// takes the size Windows suggests and lays itself out again. The controls
// stay what they are, with their texts, choices and selections.
void TForm1::OnDpiChanged(ui::Dpi dpi, const RECT& suggested) {
  // The old font goes only once no control draws with it any more.
  const ui::UniqueFont old = std::exchange(font_, dpi.Font(L"Tahoma", kFontHeight));
  dpi_ = dpi;
  SetWindowPos(window_.get(), nullptr, suggested.left, suggested.top,
               suggested.right - suggested.left, suggested.bottom - suggested.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ScaleControls();
  RedrawWindow(window_.get(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// --- seams ------------------------------------------------------------------

layout::PageSources TForm1::Sources() const noexcept {
  std::span<const std::u16string> layers;
  std::span<const std::u16string> groups;
  if (JG) {
    layers = JG->LayName;
    groups = JG->LGrpName;
  }
  return {pages_, layers, groups};
}

std::optional<layout::PageSources> TForm1::SourcesOfPage(int index, bool withMarks) {
  if (!WorkOutPage(index, withMarks)) return std::nullopt;
  return Sources();
}

void TForm1::SetStatusText(std::u16string_view text) {
  controls_.LabelM.SetText(text);
  controls_.LabelM.ShowText();
}

// --- the window's life ----------------------------------------------------

void TForm1::TakeCommandLine(std::u16string_view commandLine) {
  tableAtOrigin_ = TableAtOriginAsked(commandLine);
}

void TForm1::Show(int showCommand) {
  FormShow();
  ShowWindow(window_.get(), showCommand);
  UpdateWindow(window_.get());
  pageArea_.Focus();
}

void TForm1::FormShow() {
  ExePath = FolderOf(programPath_);
  DatFile = WithExtension(programPath_, u".dat");
  OpenDatFile();
  // Wherever the settings say, on a screen or not.
  SetWindowPos(window_.get(), nullptr, Fmx, Fmy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  controls_.LabelM.SetText(u"");
  OKflag = false;
  JG = std::make_unique<JwwGaibu::TJGdata>();
  TempFile = ExePath + u"JWC_TEMP.TXT";
  // A missing or unreadable file just leaves the store empty.
  JG->OpenTempFile(TempFile);
  JG->S_Init();
  // The first tally waits for the window to be painted.
  Timer1.Start(kFirstTallyDelayMs);
}

void TForm1::Timer1Timer() {
  Timer1.Stop();
  CalcTotals();
}

void TForm1::Button1Click() {
  OKflag = true;
  PostMessageW(window_.get(), WM_CLOSE, 0, 0);
}

void TForm1::Button3Click() { CalcTotals(); }

void TForm1::ButtonWriteTableClick() {
  // Once ＯＫ or a write has started the close, JWC_TEMP.TXT is final.
  if (!JG || OKflag) return;
  // Pressed before the first tally: the pages are still empty, so the tally
  // runs now, as it would have in a moment.
  if (!talliedWith_) {
    Timer1.Stop();
    CalcTotals();
  }
  drawing::TableOptions options;
  options.atOrigin = tableAtOrigin_;
  options.marks = controls_.CheckBoxMarks.Enabled() && controls_.CheckBoxMarks.Checked();
  const int index = pageArea_.ActivePageIndex();
  // A page stopped while it was worked out holds nothing to write.
  if (!WorkOutPage(index, options.marks)) return;
  drawing::WriteResult result;
  try {
    result =
        drawing::WriteTableIntoDrawing(*JG, Sources(), index, *talliedWith_, TempFile, options);
  } catch (const std::bad_alloc&) {
    // Nothing was renamed over JWC_TEMP.TXT: it is as Jw_cad wrote it.
    OutOfMemory();
    return;
  }
  if (!result.ok) {
    // JWC_TEMP.TXT is as Jw_cad wrote it; the user may free the way and
    // press again, or close.
    SetStatusText(result.error);
    boxes_->Error(ui::Wide(result.error));
    return;
  }
  Button1Click();
}

// The marks box is for the pages that count places; it keeps its tick
// while another page is shown.
void TForm1::PageShown(int index) {
  controls_.CheckBoxMarks.SetEnabled(tally::MarksOfPage(pages_, index) != nullptr);
  WorkOutPage(index, false);
}

void TForm1::FormClose() {
  Timer1.Stop();
  if (OKflag) {
    RECT r;
    GetWindowRect(window_.get(), &r);
    Fmx = r.left;
    Fmy = r.top;
    SaveDatFile();
  }
  JG.reset();
  if (excelHooks_.Release) excelHooks_.Release();
}

void TForm1::CalcTotals() {
  if (!JG) return;
  pageArea_.SelectPage(tally::kTotalsPage);
  SetStatusText(tally::StartStatusText());
  const tally::TallyChoices choices = controls_.Choices();
  talliedWith_ = choices;
  // The run keeps the message loop waiting: nothing but the status line is
  // painted, and only ESC, held down, ends it early. The line keeps every
  // count to itself and is forced onto the screen only every 50 ms: showing
  // each count would cost far more than the tally itself.
  RepaintThrottle repaint(std::chrono::milliseconds(50));
  tally::Breakdown breakdown;
  try {
    tally::CalcTotals(
        *JG, choices, pages_,
        [&](std::int32_t current, std::int32_t total) {
          controls_.LabelM.SetText(tally::ProgressStatusText(current, total));
          if (repaint.Due()) controls_.LabelM.ShowText();
          return MyFunc::EscPressed() ? tally::ProgressReply::Stop : tally::ProgressReply::Continue;
        },
        &breakdown, &fittings_);
  } catch (const std::bad_alloc&) {
    // Half a tally would read as a whole one: the pages go back to empty,
    // and nothing is drawn or sent from them until a tally has run whole.
    talliedWith_.reset();
    pages_.Layout();
    pageArea_.ShowResults(false);
    OutOfMemory();
    return;
  }
  pageArea_.ShowResults(tally::NeedsAttention(breakdown));
  SetStatusText(tally::EndStatusText());
}

void TForm1::OutOfMemory() {
  SetStatusText(kOutOfMemory);
  boxes_->Error(ui::Wide(kOutOfMemory));
}

bool TForm1::WorkOutPage(int index, bool withMarks) {
  if (!JG || !tally::IsFittingsPage(index) || !talliedWith_ || fittings_.Ready(withMarks)) {
    return true;
  }
  // As the tally: only the status line is painted meanwhile, and ESC,
  // held down, stops it.
  SetStatusText(tally::FittingsStatusText());
  RepaintThrottle repaint(std::chrono::milliseconds(50));
  bool done = false;
  try {
    done = fittings_.WorkOut(*JG, pages_, withMarks, [&](std::int32_t, std::int32_t) {
      if (repaint.Due()) controls_.LabelM.ShowText();
      return MyFunc::EscPressed() ? tally::ProgressReply::Stop : tally::ProgressReply::Continue;
    });
  } catch (const std::bad_alloc&) {
    // The page is left as a stopped one, worked out again when asked again.
    pageArea_.ShowWorkedOut(index, kOutOfMemory);
    OutOfMemory();
    return false;
  }
  pageArea_.ShowWorkedOut(index, done ? std::u16string_view() : tally::FittingsStoppedText());
  SetStatusText(done ? tally::EndStatusText() : tally::FittingsStoppedText());
  return done;
}

void TForm1::OpenDatFile() {
  const settings::Settings s = settings::LoadSettings(DatFile);
  Fmx = s.Fmx;
  Fmy = s.Fmy;
  controls_.CheckExcelWay(s.excelWay);
  controls_.LabelFName.SetCaption(s.workbookPath);
  controls_.ShowChoices(s.choices);
  controls_.CheckBoxNumbers.SetChecked(s.sendNumbers);
}

void TForm1::SaveDatFile() {
  settings::Settings s;
  s.Fmx = Fmx;
  s.Fmy = Fmy;
  s.excelWay = controls_.CheckedExcelWay();
  s.workbookPath = controls_.LabelFName.Text();
  s.choices = controls_.Choices();
  s.sendNumbers = controls_.CheckBoxNumbers.Checked();
  // A failure is not reported; the settings the user had stay as they were.
  settings::SaveSettings(DatFile, s);
}

// --- messages ---------------------------------------------------------------

bool TForm1::PreTranslate(MSG& msg) {
  return PreTranslateDialogKey(
      window_.get(), msg,
      {[this] { Button1Click(); }, [this](int step) { pageArea_.SwitchPage(step); },
       [this](wchar_t key) {
         if (pageArea_.SelectPageOfKey(key)) return true;
         // The access keys of "ＯＫ (&Y)", "図面に書込(&W)", "印も書込(&M)" and
         // "数値で送る(&N)".
         switch (key) {
           case L'y':
           case L'Y':
             Button1Click();
             return true;
           case L'w':
           case L'W':
             ButtonWriteTableClick();
             return true;
           case L'm':
           case L'M':
             if (!controls_.CheckBoxMarks.Enabled()) return false;
             controls_.CheckBoxMarks.SetChecked(!controls_.CheckBoxMarks.Checked());
             controls_.CheckBoxMarks.Focus();
             return true;
           case L'n':
           case L'N':
             controls_.CheckBoxNumbers.SetChecked(!controls_.CheckBoxNumbers.Checked());
             controls_.CheckBoxNumbers.Focus();
             return true;
           default:
             return false;
         }
       }});
}

LRESULT TForm1::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = window_.get();
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      // Nothing the window hears of asks for an answer.
      OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return 0;
    case WM_CONTEXTMENU:
      // Right clicks on the totals page rise here from the page and its labels.
      if (pageArea_.OnContextMenu(reinterpret_cast<HWND>(wParam),
                                  {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == Timer1.Id()) Timer1Timer();
      return 0;
    case WM_DPICHANGED:
      // Both halves of wParam carry the new DPI, the same for x and y.
      OnDpiChanged(ui::Dpi(HIWORD(wParam)), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) lastFocusId_ = GetDlgCtrlID(focus);
      } else if (!HIWORD(wParam)) {
        ui::Control* last = ControlOfId(lastFocusId_);
        if (last && last->Enabled()) {
          last->Focus();
        } else {
          pageArea_.Focus();
        }
        return 0;
      }
      break;
    case WM_CLOSE:
      FormClose();
      // The handle stays ours until the window's last message.
      DestroyWindow(hwnd);
      return 0;
    case WM_NCDESTROY: {
      const LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
      window_.release();
      if (onDestroyed_) onDestroyed_();
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void TForm1::OnCommand(int id, int code) {
  // IDCANCEL, what ESC sends, belongs to no control: ESC does nothing.
  if (code == BN_CLICKED) controls_.Click(id);
}

void TForm1::OnNotify(const NMHDR& header) {
  if (header.idFrom == static_cast<UINT_PTR>(kPageControl1) && header.code == TCN_SELCHANGE) {
    pageArea_.ShowSelectedPage();
  }
}
