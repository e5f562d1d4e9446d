#include "TForm1.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <stdexcept>
#include <utility>

#include "CalcTotals.h"
#include "ControlIds.h"
#include "ExePath.h"
#include "MyFunc.h"
#include "ProgramPaths.h"
#include "RepaintThrottle.h"
#include "ResourceIds.h"
#include "Settings.h"
#include "TableSheet.h"
#include "ui/Clipboard.h"
#include "ui/Text.h"

using namespace q734;

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr int kClientWidth = 500;
constexpr int kClientHeight = 481;
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

constexpr COLORREF kFormColour = RGB(192, 220, 192);
constexpr COLORREF kMemoColour = RGB(187, 235, 244);

// The four areas of the client, top to bottom. The green main panel has a
// one-pixel edge, inside which the page area takes what the options panel
// and the Excel panel leave.
constexpr int kButtonBarHeight = 41;
constexpr int kMainHeight = kClientHeight - kButtonBarHeight;  // 440
constexpr int kInnerWidth = kClientWidth - 2;                  // 498
constexpr int kOptionsHeight = 68;
constexpr int kExcelHeight = 173;
constexpr int kPageAreaHeight = kMainHeight - 2 - kOptionsHeight - kExcelHeight;  // 197

constexpr int kGridColumns = 5;
constexpr int kColumnWidth = 92;
constexpr int kTitleHeight = 25;
constexpr int kMemoWidth = 209;
constexpr int kTotalsX = 8;
constexpr int kTotalsGap = 8;  // between the longest total and the note
constexpr UINT kFirstTallyDelayMs = 500;

// The copy menu's commands.
constexpr UINT kMenuCopy = 1;
constexpr UINT kMenuCopyPage = 2;

constexpr std::u16string_view kPageTitles[] = {u"レイヤグループ・レイヤ別表示",
                                               u"レイヤグループ別表示", u"線色別表示",
                                               u"線種別表示", u"線幅別表示"};

// The note on page 1. U+3000 is the ideographic space that indents the
// continued lines and makes up the blank ones.
constexpr std::initializer_list<std::u16string_view> kNoteLines = {
    u"線、円・円弧、線形ソリッド、",
    u"円周ソリッド（円・円弧）の",
    u"線長集計を行います。",
    u"\u3000",
    u"レイヤ別の線長表示、",
    u"レイヤＧ別の線長表示、",
    u"線色別の線長表示、",
    u"線種別の線長表示、",
    u"線幅別の線長表示、",
    u"を行う事が出来ます",
    u"※要素の種類によっては",
    u"\u3000線色・線種を持たない",
    u"\u3000ものもあります",
    u"※線幅別の要素数表示は、",
    u"\u3000行数がかなり多いため、",
    u"\u3000Excelへ送信する際には",
    u"\u3000データ数がある行のみ",
    u"\u3000データ送信します。",
    u"\u3000",
    u"※Excel で罫線等は作図",
    u"\u3000しません。文字のみです。",
    u"※Excelでの書式設定は",
    u"\u3000表示形式の分類を",
    u"\u3000「文字列」としています。",
    u"\u3000",
    u"\u3000",
    u"◆ブロック図形内のものは",
    u"\u3000処理出来ませんので",
    u"\u3000御注意下さい。",
    u"\u3000ブロック編集内で行う",
    u"\u3000場合には、本ソフトを",
    u"\u3000Jw_cadのインストール・",
    u"\u3000フォルダに配置して",
    u"\u3000実行を行う必要がある",
    u"\u3000場合があります。",
};

bool HasClass(HWND hwnd, const wchar_t* name) {
  wchar_t buffer[32] = {};
  return hwnd && GetClassNameW(hwnd, buffer, 32) > 0 && lstrcmpiW(buffer, name) == 0;
}

bool IsPushButton(HWND hwnd) {
  if (!HasClass(hwnd, WC_BUTTONW)) return false;
  const LONG_PTR type = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// An open drop-down list uses Enter itself, to take the item.
bool IsOpenDropDown(HWND hwnd) {
  for (HWND w = hwnd; w; w = GetParent(w)) {
    if (HasClass(w, WC_COMBOBOXW)) return SendMessageW(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
  }
  return false;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, std::u16string programPath, std::function<void()> onDestroyed)
    : instance_(instance),
      programPath_(std::move(programPath)),
      onDestroyed_(std::move(onDestroyed)) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);

  // Nothing is shown on the pages until the first tally has filled them.
  for (int page = 1; page <= 5; ++page) pages_.GridOfPageIndex(page)->Clear();

  formBrush_.reset(CreateSolidBrush(kFormColour));
  font_ = ui::CreateUiFont(L"Tahoma", 13);
  formClass_ = std::make_unique<ui::WindowClass>(instance_, kFormClass, &TForm1::WindowProc,
                                                 formBrush_.get(), Q734_ICON);
  panelClass_ = ui::Panel::RegisterClass(instance_);
  gridClass_ = ui::CellGrid::RegisterClass(instance_);
  statusLineClass_ = ui::StatusLine::RegisterClass(instance_);

  RECT r{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&r, kFormStyle, FALSE, kFormExStyle);
  CreateWindowExW(kFormExStyle, kFormClass, kApplicationTitle, kFormStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance_,
                  this);
  if (!window_) throw std::runtime_error("the main window could not be created");
  CreateControls();
  Timer1.Attach(window_.get(), kTimer1);
}

TForm1::~TForm1() {
  if (window_) {
    // Torn down with the object, not closed by the user: no close sequence,
    // and no message may reach the half-destroyed object any more.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
    window_.reset();
  }
}

// --- controls ------------------------------------------------------------

void TForm1::CreateControls() {
  const HWND form = window_.get();
  const HFONT font = font_.get();
  const COLORREF controlColour = GetSysColor(COLOR_BTNFACE);

  MainPanel.Create(form, {0, 0, kClientWidth, kMainHeight}, {kFormColour, true, false}, font);
  ButtonBar.Create(form, {0, kMainHeight, kClientWidth, kButtonBarHeight},
                   {kFormColour, false, false}, font);
  OptionPanel.Create(MainPanel.Handle(), {1, 1 + kPageAreaHeight, kInnerWidth, kOptionsHeight},
                     {controlColour, false, false}, font);
  ExcelPanel.Create(MainPanel.Handle(),
                    {1, 1 + kPageAreaHeight + kOptionsHeight, kInnerWidth, kExcelHeight},
                    {controlColour, false, false}, font);

  Button1.Create(ButtonBar.Handle(), kButton1, {4, 4, 85, 35}, u"ＯＫ (&Y)", font, true);

  CreatePages(MainPanel.Handle());
  CreateOptionsPanel();
  CreateExcelPanel();
}

void TForm1::CreatePages(HWND parent) {
  const HFONT font = font_.get();
  const COLORREF controlColour = GetSysColor(COLOR_BTNFACE);

  PageControl1.Create(parent, kPageControl1, {1, 1, kInnerWidth, kPageAreaHeight}, font);
  for (int page = 1; page <= 6; ++page) {
    PageControl1.AddTab(u"Page(&" + std::u16string(1, static_cast<char16_t>(u'0' + page)) + u")");
  }
  const ui::Bounds area = PageControl1.PageBounds();
  const ui::Bounds pageBounds{area.x, area.y, area.width, area.height};
  std::array<ui::Panel*, 6> sheets = {&TabSheet1, &TabSheet2, &TabSheet3,
                                      &TabSheet4, &TabSheet5, &TabSheet6};
  for (ui::Panel* sheet : sheets)
    sheet->Create(parent, pageBounds, {controlColour, false, false}, font);
  // The tab control lies under its pages and never paints over them.
  SetWindowPos(PageControl1.Handle(), HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // Page 1: the totals and the note.
  const HWND sheet1 = TabSheet1.Handle();
  std::array<ui::Label*, 4> totals = {&Label1, &Label2, &Label3, &Label4};
  for (int k = 0; k < 4; ++k) {
    totals[static_cast<std::size_t>(k)]->Create(sheet1, kLabel1 + k, {kTotalsX, 8 + 24 * k, 0, 0},
                                                pages_.Label(k + 1), font);
  }
  Memo1.Create(sheet1, kMemo1, {area.width - kMemoWidth, 0, kMemoWidth, area.height}, kNoteLines,
               font);
  TabSheet1.SetChildBackground(Memo1, kMemoColour);

  // Pages 2 to 6: a title bar over a grid.
  std::array<ui::Panel*, 5> titles = {&Title2, &Title3, &Title4, &Title5, &Title6};
  for (int k = 0; k < 5; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const HWND sheet = sheets[i + 1]->Handle();
    titles[i]->Create(sheet, {0, 0, area.width, kTitleHeight}, {controlColour, true, true}, font,
                      kPageTitles[i]);
    ui::CellGrid& grid = *GridOfPage(k + 1);
    grid.Create({sheet,
                 kSG1 + k,
                 {0, kTitleHeight, area.width, area.height - kTitleHeight},
                 kGridColumns,
                 kColumnWidth,
                 font,
                 [this, k](POINT screen) { ShowCopyMenu(k + 1, screen); }});
    grid.SetSource(&gridSources_[i]);
  }
  ShowResults();
  PageControl1.SelectTab(0);
  ShowPage(0);
}

void TForm1::CreateOptionsPanel() {
  const HWND panel = OptionPanel.Handle();
  const HFONT font = font_.get();
  ComboBox1.Create(panel, kComboBox1, {8, 6, 297, 24},
                   {u"各値を丸めず各合計を算出し、丸める", u"各値を丸めて各合計を算出"}, font);
  ComboBox3.Create(panel, kComboBox3, {9, 36, 89, 24}, {u"切り捨て", u"切り上げ", u"四捨五入"},
                   font);
  Label6.Create(panel, kLabel6, {110, 40, 0, 0}, u"小数点以下桁数：", font);
  ComboBox4.Create(panel, kComboBox4, {232, 36, 73, 24},
                   {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}, font);
  Label5.Create(panel, kLabel5, {320, 10, 0, 0}, u"単位：", font);
  ComboBox2.Create(panel, kComboBox2, {364, 6, 61, 24}, {u"mm", u"ｍ"}, font);
  Button3.Create(panel, kButton3, {320, 32, 105, 33}, u"再計算", font);
  // The design-time items; the settings file overrides them when shown.
  ComboBox1.SetItemIndex(0);
  ComboBox2.SetItemIndex(0);
  ComboBox3.SetItemIndex(2);
  ComboBox4.SetItemIndex(3);
}

void TForm1::CreateExcelPanel() {
  const HWND panel = ExcelPanel.Handle();
  const HFONT font = font_.get();
  // The frame's contents are placed relative to the frame's corner but are
  // children of the panel, so their notifications reach the window.
  constexpr int gx = 8;
  constexpr int gy = 4;
  GroupBox1.Create(panel, kGroupBox1, {gx, gy, 305, 113}, u"いずれかを選択し実行して下さい", font);
  RadioButton1.Create(panel, kRadioButton1, gx + 8, gy + 24, u"新規でEXCEL起動", font, true);
  RadioButton2.Create(panel, kRadioButton2, gx + 8, gy + 48, u"ファイル選択をしてEXCEL起動", font,
                      false);
  LabelFName.Create(panel, kLabelFName, {gx + 24, gy + 69, 305 - 24 - 8, 16},
                    settings::kNoFileCaption, font, {ui::Label::Align::Left, false, true});
  RadioButton3.Create(panel, kRadioButton3, gx + 8, gy + 88, u"既に起動しているEXCELと接続", font,
                      false);
  ButtonExe.Create(panel, kButtonExe, {gx + 224, gy + 16, 73, 41}, u"実行", font);
  RadioButton1.SetChecked(true);

  Button4.Create(panel, kButton4, {319, 19, 170, 41}, u"現在PageをEXCELへ", font);
  Button4.SetEnabled(false);
  Label14.Create(panel, kLabel14, {8, 120, 0, 0}, u"EXCELが起動したら／EXCELと接続したら、", font);
  Label15.Create(panel, kLabel15, {8, 136, 0, 0},
                 u"EXCELで表を挿入する位置(左上)を選択し［EXCELへ］をクリックして下さい。", font);
  LabelM.Create(panel, kLabelM, {0, kExcelHeight - 16, kInnerWidth, 16}, {}, font);
}

void TForm1::ShowPage(int index) {
  std::array<ui::Panel*, 6> sheets = {&TabSheet1, &TabSheet2, &TabSheet3,
                                      &TabSheet4, &TabSheet5, &TabSheet6};
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    sheets[k]->SetVisible(static_cast<int>(k) == index);
  }
}

// Ctrl+Tab and Ctrl+Shift+Tab: the next or previous page, round.
void TForm1::SwitchPage(int step) {
  const int index = (PageControl1.ActivePageIndex() + step + 6) % 6;
  PageControl1.SelectTab(index);
  ShowPage(index);
}

void TForm1::ShowResults() {
  std::array<ui::Label*, 4> totals = {&Label1, &Label2, &Label3, &Label4};
  for (int k = 0; k < 4; ++k) totals[static_cast<std::size_t>(k)]->SetCaption(pages_.Label(k + 1));
  MakeRoomForTotals();
  // A number that is cut reads as another number: every column takes the
  // width of its widest text.
  for (int k = 1; k <= 5; ++k) {
    ui::CellGrid& grid = *GridOfPage(k);
    grid.Refresh();
    grid.FitColumns(kColumnWidth);
  }
}

// The note yields to the totals: it narrows from the left until the
// longest total ends clear of it, and goes away when even the whole page
// is not enough.
void TForm1::MakeRoomForTotals() {
  const ui::Bounds area = PageControl1.PageBounds();
  int need = 0;
  for (int k = 1; k <= 4; ++k) {
    const int width = static_cast<int>(ui::MeasureText(font_.get(), pages_.Label(k)).cx);
    need = std::max(need, kTotalsX + width + kTotalsGap);
  }
  const int left = std::max(area.width - kMemoWidth, need);
  if (left >= area.width) {
    Memo1.SetVisible(false);
    return;
  }
  Memo1.SetBounds({left, 0, area.width - left, area.height});
  Memo1.SetVisible(true);
}

ui::CellGrid* TForm1::GridOfPage(int pageIndex) noexcept {
  std::array<ui::CellGrid*, 5> grids = {&SG1, &SG2, &SG3, &SG4, &SG5};
  return pageIndex >= 1 && pageIndex <= 5 ? grids[static_cast<std::size_t>(pageIndex - 1)]
                                          : nullptr;
}

// --- copying ------------------------------------------------------------------

excel::PageSources TForm1::Sources() const noexcept {
  std::span<const std::u16string> layers;
  std::span<const std::u16string> groups;
  if (JG) {
    layers = JG->LayName;
    groups = JG->LGrpName;
  }
  return {pages_, layers, groups};
}

bool TForm1::CopyPage(int pageIndex) {
  return ui::PutTableOnClipboard(window_.get(), excel::PageTable(Sources(), pageIndex));
}

// The totals page has no cells to select; its rows are the total under the
// pointer, heading and number, as the page copy has them.
int TForm1::TotalRowAt(POINT screen) const noexcept {
  const ui::Label* const totals[] = {&Label1, &Label2, &Label3, &Label4};
  for (int k = 0; k < 4; ++k) {
    RECT r;
    GetWindowRect(totals[k]->Handle(), &r);
    r.left -= kTotalsX;
    InflateRect(&r, 0, 4);
    if (PtInRect(&r, screen)) return k;
  }
  return -1;
}

void TForm1::ShowCopyMenu(int pageIndex, POINT screen) {
  const HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const int totalRow = pageIndex == 0 ? TotalRowAt(screen) : -1;
  const bool canCopy = pageIndex > 0 || totalRow >= 0;
  AppendMenuW(menu, MF_STRING | (canCopy ? 0 : MF_GRAYED), kMenuCopy, L"コピー");
  AppendMenuW(menu, MF_STRING, kMenuCopyPage, L"ページ全体をコピー");
  const UINT chosen =
      menuChooser_ ? menuChooser_(menu, screen)
                   : static_cast<UINT>(TrackPopupMenu(
                         menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                         screen.x, screen.y, 0, window_.get(), nullptr));
  DestroyMenu(menu);
  bool copied = true;
  if (chosen == kMenuCopyPage) {
    copied = CopyPage(pageIndex);
  } else if (chosen == kMenuCopy && pageIndex > 0) {
    copied = GridOfPage(pageIndex)->CopySelection();
  } else if (chosen == kMenuCopy && totalRow >= 0) {
    const MyFunc::TextTable page = excel::PageTable(Sources(), 0);
    MyFunc::TextTable row;
    for (int c = 0; c < page.Columns(); ++c) row.Set(0, c, page.Text(totalRow, c));
    copied = ui::PutTableOnClipboard(window_.get(), row);
  }
  if (!copied) MessageBeep(MB_ICONWARNING);
}

ui::Control* TForm1::ControlOfId(int id) noexcept {
  ui::Control* const all[] = {
      &Button1,   &Button3,   &ButtonExe,    &Button4,      &ComboBox1,    &ComboBox2,
      &ComboBox3, &ComboBox4, &RadioButton1, &RadioButton2, &RadioButton3, &PageControl1,
      &SG1,       &SG2,       &SG3,          &SG4,          &SG5,          &Memo1};
  for (ui::Control* c : all) {
    if (c->Id() == id) return c;
  }
  return nullptr;
}

// --- seams ------------------------------------------------------------------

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
  LabelM.RepaintNow();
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

void TForm1::Show(int showCommand) {
  FormShow();
  ShowWindow(window_.get(), showCommand);
  UpdateWindow(window_.get());
  PageControl1.Focus();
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
  // A missing or unreadable file just leaves the store empty.
  JG->OpenTempFile(ExePath + u"JWC_TEMP.TXT");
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
  PageControl1.SelectTab(0);
  ShowPage(0);
  SetStatusText(tally::StartStatusText());
  const tally::TallyChoices choices{ComboBox1.ItemIndex(), ComboBox2.ItemIndex(),
                                    ComboBox3.ItemIndex(), ComboBox4.ItemIndex()};
  // The run keeps the message loop waiting: nothing but the status line is
  // painted, and only ESC, held down, ends it early. The line keeps every
  // count to itself and is forced onto the screen only every 50 ms: showing
  // each count would cost far more than the tally itself.
  RepaintThrottle repaint(std::chrono::milliseconds(50));
  tally::CalcTotals(*JG, choices, pages_, [&](std::int32_t current, std::int32_t total) {
    LabelM.SetText(tally::ProgressStatusText(current, total));
    if (repaint.Due()) LabelM.RepaintNow();
    return MyFunc::EscPressed() ? tally::ProgressReply::Stop : tally::ProgressReply::Continue;
  });
  ShowResults();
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
  const HWND form = window_.get();
  if (!form || (msg.hwnd != form && !IsChild(form, msg.hwnd))) return false;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
    const HWND focus = GetFocus();
    if (IsOpenDropDown(focus)) return IsDialogMessageW(form, &msg) != FALSE;
    // Enter belongs to the default button unless another button has the focus.
    if (IsPushButton(focus)) {
      if (IsWindowEnabled(focus)) SendMessageW(focus, BM_CLICK, 0, 0);
    } else {
      Button1Click();
    }
    return true;
  }
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000)) {
    SwitchPage((GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1);
    return true;
  }
  if (msg.message == WM_SYSCHAR) {
    const wchar_t key = static_cast<wchar_t>(msg.wParam);
    if (key >= L'1' && key <= L'6') {
      PageControl1.SelectTab(key - L'1');
      ShowPage(key - L'1');
      return true;
    }
    if (key == L'y' || key == L'Y') {
      Button1Click();
      return true;
    }
  }
  return IsDialogMessageW(form, &msg) != FALSE;
}

LRESULT CALLBACK TForm1::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* created = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Messages arrive before CreateWindowEx returns.
    created->window_.reset(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  try {
    return self->HandleMessage(hwnd, msg, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT TForm1::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_CONTEXTMENU: {
      // Right clicks on the totals page rise here from the page and its labels.
      const HWND from = reinterpret_cast<HWND>(wParam);
      const HWND sheet = TabSheet1.Handle();
      if (from == sheet || (IsChild(sheet, from) && from != Memo1.Handle())) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1) {
          RECT r;
          GetWindowRect(Label1.Handle(), &r);
          at = {r.left, r.bottom};
        }
        ShowCopyMenu(0, at);
        return 0;
      }
      break;
    }
    case WM_TIMER:
      if (wParam == Timer1.Id()) Timer1Timer();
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
          PageControl1.Focus();
        }
        return 0;
      }
      break;
    case WM_CLOSE:
      FormClose();
      window_.reset();
      return 0;
    case WM_NCDESTROY: {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      window_.release();
      if (onDestroyed_) onDestroyed_();
      return DefWindowProcW(hwnd, msg, wParam, lParam);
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

LRESULT TForm1::OnNotify(NMHDR& header) {
  if (header.idFrom == static_cast<UINT_PTR>(kPageControl1) && header.code == TCN_SELCHANGE) {
    ShowPage(PageControl1.ActivePageIndex());
    return 0;
  }
  return 0;
}
