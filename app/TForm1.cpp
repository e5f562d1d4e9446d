#include "TForm1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <chrono>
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

constexpr int kClientWidth = 500;
constexpr int kClientHeight = 481;
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

constexpr COLORREF kFormColour = RGB(192, 220, 192);

// Every length of the window is written for 96 DPI; LayOut() places it for
// the DPI of the monitor the window is on.
constexpr int kFontHeight = 13;
constexpr int kButtonBarHeight = 41;
constexpr int kMainHeight = kClientHeight - kButtonBarHeight;  // 440
constexpr int kOptionsHeight = 68;
constexpr int kExcelHeight = 173;
constexpr int kStatusHeight = 16;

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
  CreateControls();
  ScaleControls();
  const SIZE size = dpi_.WindowSize(dpi_.Scale(kClientWidth), dpi_.Scale(kClientHeight), kFormStyle,
                                    kFormExStyle);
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

// --- controls ------------------------------------------------------------
//
// The controls are made first and placed afterwards, by LayOut(), which
// holds every position and size of the window.

void TForm1::CreateControls() {
  const HWND form = window_.get();
  const HFONT font = font_.get();
  const COLORREF controlColour = GetSysColor(COLOR_BTNFACE);

  MainPanel.Create(form, {}, {kFormColour, true, false}, font);
  ButtonBar.Create(form, {}, {kFormColour, false, false}, font);
  OptionPanel.Create(MainPanel.Handle(), {}, {controlColour, false, false}, font);
  ExcelPanel.Create(MainPanel.Handle(), {}, {controlColour, false, false}, font);

  Button1.Create(ButtonBar.Handle(), kButton1, {}, u"ＯＫ (&Y)", font, true);
  ButtonWriteTable.Create(ButtonBar.Handle(), kButtonWriteTable, {}, u"図面に書込(&W)", font);
  CheckBoxMarks.Create(ButtonBar.Handle(), kCheckBoxMarks, {}, u"印も書込(&M)", font);
  pageArea_.SetPageShownHandler([this](int index) { PageShown(index); });

  pageArea_.Create(MainPanel.Handle(), font);
  CreateOptionsPanel();
  CreateExcelPanel();
  PageShown(pageArea_.ActivePageIndex());
}

void TForm1::CreateOptionsPanel() {
  const HWND panel = OptionPanel.Handle();
  const HFONT font = font_.get();
  ComboBox1.Create(panel, kComboBox1, {},
                   {u"各値を丸めず各合計を算出し、丸める", u"各値を丸めて各合計を算出"}, font);
  ComboBox3.Create(panel, kComboBox3, {}, {u"切り捨て", u"切り上げ", u"四捨五入"}, font);
  Label6.Create(panel, kLabel6, {}, u"小数点以下桁数：", font);
  ComboBox4.Create(panel, kComboBox4, {}, {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"},
                   font);
  Label5.Create(panel, kLabel5, {}, u"単位：", font);
  ComboBox2.Create(panel, kComboBox2, {}, {tally::kUnitNames[0], tally::kUnitNames[1]}, font);
  Button3.Create(panel, kButton3, {}, u"再計算", font);
  // The design-time items, a fresh installation's; the settings file
  // overrides them when shown.
  const tally::TallyChoices defaults;
  ComboBox1.SetItemIndex(defaults.strategy);
  ComboBox2.SetItemIndex(defaults.unit);
  ComboBox3.SetItemIndex(defaults.mode);
  ComboBox4.SetItemIndex(defaults.digits);
}

void TForm1::CreateExcelPanel() {
  const HWND panel = ExcelPanel.Handle();
  const HFONT font = font_.get();
  // The frame's contents are children of the panel, not of the frame, so
  // their notifications reach the window.
  GroupBox1.Create(panel, kGroupBox1, {}, u"いずれかを選択し実行して下さい", font);
  RadioButton1.Create(panel, kRadioButton1, {}, u"新規でEXCEL起動", font, true);
  RadioButton2.Create(panel, kRadioButton2, {}, u"ファイル選択をしてEXCEL起動", font, false);
  LabelFName.Create(panel, kLabelFName, {}, settings::kNoFileCaption, font,
                    {ui::Label::Align::Left, false, true});
  RadioButton3.Create(panel, kRadioButton3, {}, u"既に起動しているEXCELと接続", font, false);
  ButtonExe.Create(panel, kButtonExe, {}, u"実行", font);
  RadioButton1.SetChecked(true);

  Button4.Create(panel, kButton4, {}, u"現在PageをEXCELへ", font);
  Button4.SetEnabled(false);
  Label14.Create(panel, kLabel14, {}, u"EXCELが起動したら／EXCELと接続したら、", font);
  Label15.Create(panel, kLabel15, {},
                 u"EXCELで表を挿入する位置(左上)を選択し［EXCELへ］をクリックして下さい。", font);
  LabelM.Create(panel, kLabelM, {}, {}, font);
}

// --- layout -------------------------------------------------------------------

// Every position and size of the window, written for 96 DPI and placed for
// the DPI the window is laid out for.
void TForm1::LayOut() {
  const ui::Dpi& dpi = dpi_;
  // The four areas of the client, top to bottom. The green main panel has a
  // one-pixel edge (a line, one pixel at every scale), inside which the page
  // area takes what the options panel and the Excel panel leave.
  const int width = dpi.Scale(kClientWidth);
  const int mainHeight = dpi.Scale(kMainHeight);
  const int innerWidth = width - 2;
  const int optionsHeight = dpi.Scale(kOptionsHeight);
  const int excelHeight = dpi.Scale(kExcelHeight);
  const int pageAreaHeight = mainHeight - 2 - optionsHeight - excelHeight;
  MainPanel.Place({0, 0, width, mainHeight});
  ButtonBar.Place({0, mainHeight, width, dpi.Scale(kClientHeight) - mainHeight});
  pageArea_.Place({1, 1, innerWidth, pageAreaHeight});
  OptionPanel.Place({1, 1 + pageAreaHeight, innerWidth, optionsHeight});
  ExcelPanel.Place({1, 1 + pageAreaHeight + optionsHeight, innerWidth, excelHeight});
  const int statusHeight = dpi.Scale(kStatusHeight);
  LabelM.Place({0, excelHeight - statusHeight, innerWidth, statusHeight});

  // In the frame of the Excel options, from its corner.
  constexpr int gx = 8;
  constexpr int gy = 4;
  const std::pair<ui::Control*, ui::Bounds> placed[] = {
      {&Button1, {4, 4, 85, 35}},
      {&ButtonWriteTable, {93, 4, 120, 35}},
      {&CheckBoxMarks, {221, 12, 0, 0}},
      // The options panel.
      {&ComboBox1, {8, 6, 297, 24}},
      {&ComboBox3, {9, 36, 89, 24}},
      {&Label6, {110, 40, 0, 0}},
      {&ComboBox4, {232, 36, 73, 24}},
      {&Label5, {320, 10, 0, 0}},
      {&ComboBox2, {364, 6, 61, 24}},
      {&Button3, {320, 32, 105, 33}},
      // The Excel panel.
      {&GroupBox1, {gx, gy, 305, 113}},
      {&RadioButton1, {gx + 8, gy + 24, 0, 0}},
      {&RadioButton2, {gx + 8, gy + 48, 0, 0}},
      {&LabelFName, {gx + 24, gy + 69, 305 - 24 - 8, 16}},
      {&RadioButton3, {gx + 8, gy + 88, 0, 0}},
      {&ButtonExe, {gx + 224, gy + 16, 73, 41}},
      {&Button4, {319, 19, 170, 41}},
      {&Label14, {8, 120, 0, 0}},
      {&Label15, {8, 136, 0, 0}},
  };
  for (const auto& [control, bounds] : placed) control->Place(dpi.Scale(bounds));
}

// Every control takes the window's font and DPI and goes where the layout
// puts it.
void TForm1::ScaleControls() {
  ui::Control* const controls[] = {
      &MainPanel,    &OptionPanel,  &ExcelPanel,   &ButtonBar,  &ComboBox1,        &ComboBox2,
      &ComboBox3,    &ComboBox4,    &Label5,       &Label6,     &Button3,          &GroupBox1,
      &RadioButton1, &RadioButton2, &RadioButton3, &LabelFName, &ButtonExe,        &Button4,
      &Label14,      &Label15,      &LabelM,       &Button1,    &ButtonWriteTable, &CheckBoxMarks};
  for (ui::Control* control : controls) control->Rescale(font_.get(), dpi_);
  pageArea_.Rescale(font_.get(), dpi_);
  LayOut();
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

excel::PageSources TForm1::Sources() const noexcept {
  std::span<const std::u16string> layers;
  std::span<const std::u16string> groups;
  if (JG) {
    layers = JG->LayName;
    groups = JG->LGrpName;
  }
  return {pages_, layers, groups};
}

ui::Control* TForm1::ControlOfId(int id) noexcept {
  ui::Control* const all[] = {&Button1,     &ButtonWriteTable, &CheckBoxMarks, &Button3,
                              &ButtonExe,   &Button4,          &ComboBox1,     &ComboBox2,
                              &ComboBox3,   &ComboBox4,        &RadioButton1,  &RadioButton2,
                              &RadioButton3};
  for (ui::Control* c : all) {
    if (c->Id() == id) return c;
  }
  return pageArea_.FocusableOfId(id);
}

bool TForm1::OptionChecked(int option) const noexcept {
  switch (option) {
    case 1:
      return RadioButton1.Checked();
    case 2:
      return RadioButton2.Checked();
    case 3:
      return RadioButton3.Checked();
    default:
      return false;
  }
}

void TForm1::SetStatusText(std::u16string_view text) {
  LabelM.SetText(text);
  LabelM.ShowText();
}

void TForm1::LockExcelOptions() {
  Button4.SetEnabled(true);
  GroupBox1.SetEnabled(false);
  ButtonExe.SetEnabled(false);
  RadioButton1.SetEnabled(false);
  RadioButton2.SetEnabled(false);
  RadioButton3.SetEnabled(false);
  LabelFName.SetEnabled(false);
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
  LabelM.SetText(u"");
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
  options.marks = CheckBoxMarks.Enabled() && CheckBoxMarks.Checked();
  const drawing::WriteResult result = drawing::WriteTableIntoDrawing(
      *JG, Sources(), pageArea_.ActivePageIndex(), *talliedWith_, TempFile, options);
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
  CheckBoxMarks.SetEnabled(tally::MarksOfPage(pages_, index) != nullptr);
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
  const tally::TallyChoices choices{ComboBox1.ItemIndex(), ComboBox2.ItemIndex(),
                                    ComboBox3.ItemIndex(), ComboBox4.ItemIndex()};
  talliedWith_ = choices;
  // The run keeps the message loop waiting: nothing but the status line is
  // painted, and only ESC, held down, ends it early. The line keeps every
  // count to itself and is forced onto the screen only every 50 ms: showing
  // each count would cost far more than the tally itself.
  RepaintThrottle repaint(std::chrono::milliseconds(50));
  tally::Breakdown breakdown;
  tally::CalcTotals(
      *JG, choices, pages_,
      [&](std::int32_t current, std::int32_t total) {
        LabelM.SetText(tally::ProgressStatusText(current, total));
        if (repaint.Due()) LabelM.ShowText();
        return MyFunc::EscPressed() ? tally::ProgressReply::Stop : tally::ProgressReply::Continue;
      },
      &breakdown);
  pageArea_.ShowResults(tally::NeedsAttention(breakdown));
  SetStatusText(tally::EndStatusText());
}

void TForm1::OpenDatFile() {
  const settings::Settings s = settings::LoadSettings(DatFile);
  Fmx = s.Fmx;
  Fmy = s.Fmy;
  RadioButton1.SetChecked(s.RadioButton1);
  RadioButton2.SetChecked(s.RadioButton2);
  RadioButton3.SetChecked(s.RadioButton3);
  LabelFName.SetCaption(s.LabelFName);
  ComboBox1.SetItemIndex(s.ComboBox1);
  ComboBox2.SetItemIndex(s.ComboBox2);
  ComboBox3.SetItemIndex(s.ComboBox3);
  ComboBox4.SetItemIndex(s.ComboBox4);
}

void TForm1::SaveDatFile() {
  settings::Settings s;
  s.Fmx = Fmx;
  s.Fmy = Fmy;
  s.RadioButton1 = RadioButton1.Checked();
  s.RadioButton2 = RadioButton2.Checked();
  s.RadioButton3 = RadioButton3.Checked();
  s.LabelFName = LabelFName.Text();
  s.ComboBox1 = ComboBox1.ItemIndex();
  s.ComboBox2 = ComboBox2.ItemIndex();
  s.ComboBox3 = ComboBox3.ItemIndex();
  s.ComboBox4 = ComboBox4.ItemIndex();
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
         // The access keys of "ＯＫ (&Y)", "図面に書込(&W)" and "印も書込(&M)".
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
             if (!CheckBoxMarks.Enabled()) return false;
             CheckBoxMarks.SetChecked(!CheckBoxMarks.Checked());
             CheckBoxMarks.Focus();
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
  if (code != BN_CLICKED) return;
  switch (id) {
    case kButton1:
      Button1Click();
      break;
    case kButton3:
      Button3Click();
      break;
    case kButtonWriteTable:
      ButtonWriteTableClick();
      break;
    case kButtonExe:
      if (excelHooks_.ButtonExeClick && ButtonExe.Enabled()) excelHooks_.ButtonExeClick();
      break;
    case kButton4:
      if (excelHooks_.Button4Click && Button4.Enabled()) excelHooks_.Button4Click();
      break;
    default:
      // IDCANCEL from ESC among them: ESC does nothing.
      break;
  }
}

void TForm1::OnNotify(const NMHDR& header) {
  if (header.idFrom == static_cast<UINT_PTR>(kPageControl1) && header.code == TCN_SELCHANGE) {
    pageArea_.ShowSelectedPage();
  }
}
