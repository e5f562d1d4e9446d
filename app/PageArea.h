// The page area of the main window: the tab control PageControl1 with one
// sheet per page of tally::kPages. The totals page holds the four total
// labels, the red line under them that points to the breakdown, and the
// note Memo1; every other page a title bar over a grid that shows the page
// laid out for the screen (layout::Form::Screen). The area shows and
// switches the pages, lays them out after a tally and copies them to the
// clipboard.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "LaidOutPage.h"
#include "PageModel.h"
#include "ResultPages.h"
#include "ui/CellGrid.h"
#include "ui/Controls.h"
#include "ui/Dpi.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"

class PageArea {
 public:
  // The pages and the store's names that the area lays out; read whenever
  // it lays a page out, at its creation, after a tally and on each copy.
  using SourcesOf = std::function<layout::PageSources()>;
  // Works out a page that is worked out only when asked for, before it is
  // copied; false when it was stopped and holds nothing to copy.
  using WorkOut = std::function<bool(int index)>;
  // Shows the copy menu and returns the command picked, 0 for none.
  using MenuChooser = std::function<UINT(HMENU menu, POINT screen)>;

  PageArea(SourcesOf sources, WorkOut workOut);
  // The note beside the totals, line by line.
  static std::span<const std::u16string_view> NoteLines() noexcept;
  PageArea(const PageArea&) = delete;
  PageArea& operator=(const PageArea&) = delete;

  // Creates the tab control and every page in parent, the totals page shown.
  // The area has no place until Place() gives it one.
  void Create(HWND parent, HFONT font);
  // Every control of the area takes the window's font and DPI; Place()
  // lays it out for them.
  void Rescale(HFONT font, ui::Dpi dpi);
  // The tab control takes the bounds, in its parent's pixels, and the pages
  // fill what its tabs leave.
  void Place(const ui::Bounds& bounds);

  int ActivePageIndex() const noexcept { return PageControl1.ActivePageIndex(); }
  // Selects the page's tab and shows the page.
  void SelectPage(int index);
  // The next or previous page (step 1 or -1), round.
  void SwitchPage(int step);
  // Alt with the access key of a tab shows that page; false for no such tab.
  bool SelectPageOfKey(wchar_t key);
  // The tab control's own selection changed: shows its page.
  void ShowSelectedPage();

  // After a tally: the totals, the red line under them when the breakdown
  // needs the user's attention, the room the note leaves them, and every
  // grid's rows and column widths.
  void ShowResults(bool attention);
  // A page worked out after the tally: its grid's rows and column widths,
  // and its title with the note (none: the title alone).
  void ShowWorkedOut(int index, std::u16string_view note);

  void SetMenuChooser(MenuChooser chooser) { menuChooser_ = std::move(chooser); }
  // Told the index of every page the area shows, however it was chosen.
  void SetPageShownHandler(std::function<void(int)> shown) { pageShown_ = std::move(shown); }
  // A right click on the totals page or its labels, as the window hears of
  // it; false when it came from elsewhere.
  bool OnContextMenu(HWND from, POINT screen);

  void Focus() noexcept { PageControl1.Focus(); }
  // The control of the area with this id that can take the focus, if any.
  ui::Control* FocusableOfId(int id) noexcept;

 private:
  // A grid on screen reads its page, laid out for the screen, through this.
  class ScreenPage final : public ui::GridSource {
   public:
    void Show(layout::LaidOutPage page) noexcept { page_ = std::move(page); }
    int Columns() const noexcept { return page_.columns; }
    int RowCount() const noexcept override { return static_cast<int>(page_.rows.size()); }
    std::u16string_view Cell(int row, int col) const noexcept override {
      const std::optional<layout::LaidCell> cell = page_.Cell(row, col);
      return cell ? cell->text : std::u16string_view();
    }
    // The label column is no column of words; the others are unless they
    // hold numbers.
    bool IsTextColumn(int col) const noexcept override {
      return col > 0 && col < page_.columns && !page_.numberColumns[static_cast<std::size_t>(col)];
    }

   private:
    layout::LaidOutPage page_;
  };

  // One tab's page. On the totals page only the sheet is made.
  struct Sheet {
    ui::Panel panel;
    ui::Panel title;
    ui::CellGrid grid;
    ScreenPage source;
  };

  void CreateTotalsPage(Sheet& sheet, HFONT font);
  void CreateGridPage(int index, int gridNumber, HFONT font);
  void ShowPage(int index);
  void MakeRoomForTotals();
  // The four total labels as the totals page lays them out for the screen.
  std::array<std::u16string, tally::kLabelCaptions.size()> TotalTexts() const;
  void ShowCopyMenu(int index, POINT screen);
  // Puts the page on the clipboard, laid out as the export lays it out;
  // false when the clipboard refused.
  bool CopyPage(int index);
  int TotalRowAt(POINT screen) const noexcept;
  UINT ChooseFromMenu(HMENU menu, POINT screen) const;

  SourcesOf sources_;
  WorkOut workOut_;
  MenuChooser menuChooser_;
  std::function<void(int)> pageShown_;
  HFONT font_ = nullptr;  // shared, owned by the top-level window
  ui::Dpi dpi_;           // what the area is laid out for

  ui::PageControl PageControl1;
  std::array<Sheet, tally::kPageCount> sheets_;                 // TabSheet1 and on
  std::array<ui::Label, tally::kLabelCaptions.size()> totals_;  // Label1 to Label4
  ui::Label LabelCheck;
  bool attention_ = false;  // whether LabelCheck shows, after the last tally
  ui::Memo Memo1;
};
