#include "PageArea.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "Breakdown.h"
#include "ControlIds.h"
#include "TableSheet.h"
#include "ui/Clipboard.h"
#include "ui/Font.h"

using namespace q734;

namespace {

constexpr COLORREF kMemoColour = RGB(187, 235, 244);
constexpr COLORREF kCheckColour = RGB(255, 0, 0);
// Lengths at 96 DPI.
constexpr int kColumnWidth = 92;
constexpr int kTitleHeight = 25;
constexpr int kMemoWidth = 209;
constexpr int kTotalsX = 8;
constexpr int kTotalsY = 8;
constexpr int kTotalsStep = 24;
constexpr int kTotalsGap = 8;  // between the longest total and the note
// The red line, a row below the last total.
constexpr int kCheckY = kTotalsY + kTotalsStep * static_cast<int>(tally::kLabelCaptions.size());

// The copy menu's commands.
constexpr UINT kMenuCopy = 1;
constexpr UINT kMenuCopyPage = 2;

// The note on the totals page. U+3000 is the ideographic space that
// indents the continued lines and makes up the blank ones.
constexpr std::u16string_view kNoteLines[] = {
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

bool HasGrid(int index) {
  const tally::Page* page = tally::PageAt(index);
  return page && page->grid;
}

}  // namespace

std::span<const std::u16string_view> PageArea::NoteLines() noexcept { return kNoteLines; }

PageArea::PageArea(SourcesOf sources, WorkOut workOut)
    : sources_(std::move(sources)), workOut_(std::move(workOut)) {}

std::array<std::u16string, tally::kLabelCaptions.size()> PageArea::TotalTexts() const {
  std::array<std::u16string, tally::kLabelCaptions.size()> texts;
  const layout::LaidOutPage page =
      layout::LayOutPage(sources_(), tally::kTotalsPage, layout::Form::Screen);
  for (std::size_t k = 0; k < texts.size() && k < page.rows.size(); ++k) {
    if (const auto cell = page.Cell(static_cast<int>(k), 0)) texts[k] = cell->text;
  }
  return texts;
}

void PageArea::Create(HWND parent, HFONT font) {
  font_ = font;
  PageControl1.Create(parent, kPageControl1, {}, font);
  for (const tally::Page& page : tally::kPages) PageControl1.AddTab(page.tab);
  const COLORREF controlColour = GetSysColor(COLOR_BTNFACE);
  for (Sheet& sheet : sheets_) sheet.panel.Create(parent, {}, {controlColour, false, false}, font);
  // The tab control lies under its pages and never paints over them.
  SetWindowPos(PageControl1.Handle(), HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  int gridNumber = 0;
  for (int index = 0; index < tally::kPageCount; ++index) {
    if (HasGrid(index)) {
      CreateGridPage(index, gridNumber++, font);
    } else {
      CreateTotalsPage(sheets_[static_cast<std::size_t>(index)], font);
    }
  }
  SelectPage(tally::kTotalsPage);
}

void PageArea::CreateTotalsPage(Sheet& sheet, HFONT font) {
  const HWND panel = sheet.panel.Handle();
  const auto texts = TotalTexts();
  for (std::size_t k = 0; k < totals_.size(); ++k) {
    totals_[k].Create(panel, TotalLabelId(static_cast<int>(k)), {}, texts[k], font);
  }
  // Empty and hidden until a tally finds something for it.
  LabelCheck.Create(panel, kLabelCheck, {}, u"", font);
  LabelCheck.SetVisible(false);
  sheet.panel.SetChildBackground(LabelCheck, GetSysColor(COLOR_BTNFACE), kCheckColour);
  Memo1.Create(panel, kMemo1, {}, kNoteLines, font);
  sheet.panel.SetChildBackground(Memo1, kMemoColour);
}

void PageArea::CreateGridPage(int index, int gridNumber, HFONT font) {
  Sheet& sheet = sheets_[static_cast<std::size_t>(index)];
  const tally::Page& page = tally::kPages[static_cast<std::size_t>(index)];
  const COLORREF controlColour = GetSysColor(COLOR_BTNFACE);
  const HWND panel = sheet.panel.Handle();
  sheet.title.Create(panel, {}, {controlColour, true, true}, font, page.title);
  sheet.source.Show(layout::LayOutPage(sources_(), index, layout::Form::Screen));
  sheet.grid.Create({panel,
                     GridId(gridNumber),
                     {},
                     sheet.source.Columns(),
                     kColumnWidth,
                     font,
                     [this, index](POINT screen) { ShowCopyMenu(index, screen); }});
  sheet.grid.SetSource(&sheet.source);
}

// --- layout -------------------------------------------------------------------

void PageArea::Rescale(HFONT font, ui::Dpi dpi) {
  font_ = font;
  dpi_ = dpi;
  PageControl1.Rescale(font, dpi);
  for (int index = 0; index < tally::kPageCount; ++index) {
    Sheet& sheet = sheets_[static_cast<std::size_t>(index)];
    sheet.panel.Rescale(font, dpi);
    if (HasGrid(index)) {
      sheet.title.Rescale(font, dpi);
      sheet.grid.Rescale(font, dpi);
    }
  }
  for (ui::Label& total : totals_) total.Rescale(font, dpi);
  LabelCheck.Rescale(font, dpi);
  Memo1.Rescale(font, dpi);
}

// The tabs are as high as their font needs; the pages fill what they leave.
void PageArea::Place(const ui::Bounds& bounds) {
  PageControl1.Place(bounds);
  const ui::Bounds area = PageControl1.PageBounds();
  const int titleHeight = dpi_.Scale(kTitleHeight);
  for (int index = 0; index < tally::kPageCount; ++index) {
    Sheet& sheet = sheets_[static_cast<std::size_t>(index)];
    sheet.panel.Place(area);
    if (HasGrid(index)) {
      sheet.title.Place({0, 0, area.width, titleHeight});
      sheet.grid.Place({0, titleHeight, area.width, area.height - titleHeight});
    }
  }
  for (std::size_t k = 0; k < totals_.size(); ++k) {
    const int i = static_cast<int>(k);
    totals_[k].Place(dpi_.Scale({kTotalsX, kTotalsY + kTotalsStep * i, 0, 0}));
  }
  LabelCheck.Place(dpi_.Scale({kTotalsX, kCheckY, 0, 0}));
  // The note at its own width first: it measures what room its lines have.
  const int memoWidth = dpi_.Scale(kMemoWidth);
  Memo1.Place({area.width - memoWidth, 0, memoWidth, area.height});
  MakeRoomForTotals();
}

// --- showing and switching -------------------------------------------------

void PageArea::ShowPage(int index) {
  for (std::size_t k = 0; k < sheets_.size(); ++k) {
    sheets_[k].panel.SetVisible(static_cast<int>(k) == index);
  }
  if (pageShown_) pageShown_(index);
}

void PageArea::SelectPage(int index) {
  PageControl1.SelectTab(index);
  ShowPage(index);
}

void PageArea::SwitchPage(int step) {
  const int count = tally::kPageCount;
  SelectPage(((ActivePageIndex() + step) % count + count) % count);
}

bool PageArea::SelectPageOfKey(wchar_t key) {
  for (int index = 0; index < tally::kPageCount; ++index) {
    const char16_t access = tally::AccessKey(tally::kPages[static_cast<std::size_t>(index)].tab);
    if (access != u'\0' && static_cast<wchar_t>(access) == key) {
      SelectPage(index);
      return true;
    }
  }
  return false;
}

void PageArea::ShowSelectedPage() { ShowPage(ActivePageIndex()); }

void PageArea::ShowResults(bool attention) {
  const auto texts = TotalTexts();
  for (std::size_t k = 0; k < totals_.size(); ++k) totals_[k].SetCaption(texts[k]);
  attention_ = attention;
  LabelCheck.SetCaption(attention ? tally::AttentionText() : std::u16string());
  LabelCheck.SetVisible(attention);
  MakeRoomForTotals();
  // A number that is cut reads as another number: every column takes the
  // width of its widest text.
  for (int index = 0; index < tally::kPageCount; ++index) ShowWorkedOut(index, {});
}

void PageArea::ShowWorkedOut(int index, std::u16string_view note) {
  if (!HasGrid(index)) return;
  Sheet& sheet = sheets_[static_cast<std::size_t>(index)];
  std::u16string title(tally::kPages[static_cast<std::size_t>(index)].title);
  if (!note.empty()) title.append(u"（").append(note).append(u"）");
  sheet.title.SetText(title);
  sheet.source.Show(layout::LayOutPage(sources_(), index, layout::Form::Screen));
  ui::CellGrid& grid = sheet.grid;
  grid.Refresh();
  grid.FitColumns(dpi_.Scale(kColumnWidth));
}

// The note yields to the totals: it narrows from the left until the
// longest total, and the red line when it shows, ends clear of it, and
// goes away when even the whole page is not enough.
void PageArea::MakeRoomForTotals() {
  const ui::Bounds area = PageControl1.PageBounds();
  int need = 0;
  const auto leaveRoomFor = [&](std::u16string_view text) {
    const int width = static_cast<int>(ui::MeasureText(font_, text).cx);
    need = std::max(need, dpi_.Scale(kTotalsX) + width + dpi_.Scale(kTotalsGap));
  };
  for (const std::u16string& text : TotalTexts()) leaveRoomFor(text);
  if (attention_) leaveRoomFor(tally::AttentionText());
  // Its own width: where the font grows a little faster than the scale and
  // the edges and margins of the box do not grow at all, a few pixels more,
  // so that the longest line still shows whole.
  const int memoWidth = std::max(dpi_.Scale(kMemoWidth), Memo1.WidthForLongestLine());
  const int left = std::max(area.width - memoWidth, need);
  if (left >= area.width) {
    Memo1.SetVisible(false);
    return;
  }
  Memo1.SetBounds({left, 0, area.width - left, area.height});
  Memo1.SetVisible(true);
}

ui::Control* PageArea::FocusableOfId(int id) noexcept {
  if (PageControl1.Id() == id) return &PageControl1;
  if (Memo1.Id() == id) return &Memo1;
  for (int index = 0; index < tally::kPageCount; ++index) {
    ui::CellGrid& grid = sheets_[static_cast<std::size_t>(index)].grid;
    if (HasGrid(index) && grid.Id() == id) return &grid;
  }
  return nullptr;
}

// --- copying ------------------------------------------------------------------

bool PageArea::CopyPage(int index) {
  // A page stopped while it was worked out holds nothing to copy.
  if (workOut_ && !workOut_(index)) return false;
  return ui::PutTableOnClipboard(GetAncestor(PageControl1.Handle(), GA_ROOT),
                                 layout::PageTable(sources_(), index));
}

bool PageArea::OnContextMenu(HWND from, POINT screen) {
  const HWND sheet = sheets_[tally::kTotalsPage].panel.Handle();
  if (from != sheet && (!IsChild(sheet, from) || from == Memo1.Handle())) return false;
  if (screen.x == -1 && screen.y == -1) {
    // From the keyboard: below the first total.
    RECT r;
    GetWindowRect(totals_.front().Handle(), &r);
    screen = {r.left, r.bottom};
  }
  ShowCopyMenu(tally::kTotalsPage, screen);
  return true;
}

// The totals page has no cells to select; its rows are the total under the
// pointer, heading and number, as the page copy has them.
int PageArea::TotalRowAt(POINT screen) const noexcept {
  for (std::size_t k = 0; k < totals_.size(); ++k) {
    RECT r;
    GetWindowRect(totals_[k].Handle(), &r);
    r.left -= dpi_.Scale(kTotalsX);
    InflateRect(&r, 0, dpi_.Scale(4));
    if (PtInRect(&r, screen)) return static_cast<int>(k);
  }
  return -1;
}

UINT PageArea::ChooseFromMenu(HMENU menu, POINT screen) const {
  if (menuChooser_) return menuChooser_(menu, screen);
  return static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, screen.x,
                     screen.y, 0, GetAncestor(PageControl1.Handle(), GA_ROOT), nullptr));
}

void PageArea::ShowCopyMenu(int index, POINT screen) {
  const ui::UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  const bool grid = HasGrid(index);
  const int totalRow = grid ? -1 : TotalRowAt(screen);
  const bool canCopy = grid || totalRow >= 0;
  AppendMenuW(menu.get(), MF_STRING | (canCopy ? 0 : MF_GRAYED), kMenuCopy, L"コピー");
  AppendMenuW(menu.get(), MF_STRING, kMenuCopyPage, L"ページ全体をコピー");
  const UINT chosen = ChooseFromMenu(menu.get(), screen);
  bool copied = true;
  if (chosen == kMenuCopyPage) {
    copied = CopyPage(index);
  } else if (chosen == kMenuCopy && grid) {
    copied = sheets_[static_cast<std::size_t>(index)].grid.CopySelection();
  } else if (chosen == kMenuCopy && totalRow >= 0) {
    const layout::TextTable page = layout::PageTable(sources_(), index);
    layout::TextTable row;
    for (int c = 0; c < page.Columns(); ++c) row.Set(0, c, page.Text(totalRow, c));
    copied = ui::PutTableOnClipboard(GetAncestor(PageControl1.Handle(), GA_ROOT), row);
  }
  if (!copied) MessageBeep(MB_ICONWARNING);
}
