// The page area of the main window: the tab control PageControl1 with one
// sheet per page of tally::kPages. The totals page holds the four total
// labels, the red line under them that points to the breakdown, and the
// note Memo1; every other page a title bar over a grid that shows its grid
// of the result pages. The area shows and switches the pages, lays them
// out after a tally and copies them to the clipboard.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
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
  // The pages and the store's names that copying lays out; read on each copy.
  using SourcesOf = std::function<layout::PageSources()>;
  // Shows the copy menu and returns the command picked, 0 for none.
  using MenuChooser = std::function<UINT(HMENU menu, POINT screen)>;

  PageArea(const tally::ResultPages& pages, SourcesOf sources);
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
  // A grid on screen reads its page's grid of the result pages through this.
  class GridOfPage final : public ui::GridSource {
   public:
    void Attach(const tally::Grid* grid) noexcept { grid_ = grid; }
    int RowCount() const noexcept override { return grid_ ? grid_->RowCount() : 0; }
    std::u16string_view Cell(int row, int col) const noexcept override {
      return grid_ ? grid_->Cell(row, col) : std::u16string_view();
    }
    bool IsTextColumn(int col) const noexcept override { return grid_ && grid_->IsTextColumn(col); }

   private:
    const tally::Grid* grid_ = nullptr;
  };

  // One tab's page. On the totals page only the sheet is made.
  struct Sheet {
    ui::Panel panel;
    ui::Panel title;
    ui::CellGrid grid;
    GridOfPage source;
  };

  void CreateTotalsPage(Sheet& sheet, HFONT font);
  void CreateGridPage(int index, int gridNumber, HFONT font);
  void ShowPage(int index);
  void MakeRoomForTotals();
  void ShowCopyMenu(int index, POINT screen);
  // Puts the page on the clipboard, laid out as the export lays it out;
  // false when the clipboard refused.
  bool CopyPage(int index);
  int TotalRowAt(POINT screen) const noexcept;
  UINT ChooseFromMenu(HMENU menu, POINT screen) const;

  const tally::ResultPages& pages_;
  SourcesOf sources_;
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
