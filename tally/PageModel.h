// The pages of the result, in the order of their tabs: what each one is
// called, what it shows and how it is laid out wherever it goes (the
// window, the clipboard, a worksheet, the command line).
//
// A page is known everywhere by its index in kPages, the index of its tab.
// Nothing else in the program numbers the pages: a new page is one more
// entry here, plus its grid in ResultPages and what is new in its layout.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ResultPages.h"

namespace tally {

// How a page is written out, cell by cell, into a sheet or a table.
enum class PageLayout {
  Totals,          // the total labels: a heading and the number of each
  WithLayerNames,  // the grid with a column of layer names after the labels
  WithGroupNames,  // the grid with a column of layer group names after the labels
  Cells,           // the grid cell for cell
  RowsWithData,    // only the grid rows that hold a length, without gaps
};

// Which rows of a page go into the table written into the drawing.
enum class TableRows {
  All,          // every row: a zero there says something (a count, a check passed)
  WithLengths,  // the heading, the total and the rows with a length other than zero
};

struct Page {
  std::u16string_view tab;      // the tab's caption; "&" marks the access key
  std::u16string_view title;    // the title bar over the grid; none on the totals page
  std::u16string_view summary;  // what the page holds, for the command line's help
  Grid ResultPages::*grid;      // null on the totals page
  PageLayout layout;
  TableRows tableRows;
  // The places its counts come from, and what each PlaceMark::kind stands
  // for; null and empty on pages that count no places.
  PlaceMarks ResultPages::*marks = nullptr;
  std::span<const std::u16string_view> markNames = {};
};

inline constexpr std::array kPages = {
    Page{u"Page(&1)", u"", u"the four totals, one per line, caption then number", nullptr,
         PageLayout::Totals, TableRows::All},
    Page{u"Page(&2)", u"レイヤグループ・レイヤ別表示", u"by layer group and layer",
         &ResultPages::SG1, PageLayout::WithLayerNames, TableRows::WithLengths},
    Page{u"Page(&3)", u"レイヤグループ別表示", u"by layer group", &ResultPages::SG2,
         PageLayout::WithGroupNames, TableRows::WithLengths},
    Page{u"Page(&4)", u"線色別表示", u"by line colour", &ResultPages::SG3, PageLayout::Cells,
         TableRows::WithLengths},
    Page{u"Page(&5)", u"線種別表示", u"by line type", &ResultPages::SG4, PageLayout::Cells,
         TableRows::WithLengths},
    Page{u"Page(&6)", u"線幅別表示", u"by line width", &ResultPages::SG5, PageLayout::RowsWithData,
         TableRows::WithLengths},
    Page{u"Page(&7)", u"内訳・確認", u"what was counted and passed over, and the checks",
         &ResultPages::SG6, PageLayout::Cells, TableRows::All, &ResultPages::SG6Marks,
         kSG6MarkNames},
    Page{u"Page(&8)", u"経路・継手",
         u"runs and fittings (ends, bends, tees) by layer, colour and type", &ResultPages::SG7,
         PageLayout::Cells, TableRows::All, &ResultPages::SG7Marks, kSG7MarkNames},
};

inline constexpr int kPageCount = static_cast<int>(kPages.size());

// The page shown at start and during every tally.
inline constexpr int kTotalsPage = 0;
static_assert(kPages[kTotalsPage].layout == PageLayout::Totals);

// What a page is called where it leaves the window with a heading of its
// own (the table drawn into the drawing): its title, or for the totals
// page, which has none on screen, what it holds.
inline constexpr std::u16string_view kTotalsHeading = u"線長合計";
constexpr std::u16string_view Heading(const Page& page) noexcept {
  return page.title.empty() ? kTotalsHeading : page.title;
}

// The page with this index, or null for an index outside the pages.
constexpr const Page* PageAt(int index) noexcept {
  return index >= 0 && index < kPageCount ? &kPages[static_cast<std::size_t>(index)] : nullptr;
}

// The grid a page shows; null for the totals page and for an index outside
// the pages.
Grid* GridOfPage(ResultPages& pages, int index) noexcept;
const Grid* GridOfPage(const ResultPages& pages, int index) noexcept;

// The places a page's counts come from; null for a page that counts none
// and for an index outside the pages.
const PlaceMarks* MarksOfPage(const ResultPages& pages, int index) noexcept;

// The character after the "&" of a tab's caption, the key that with Alt
// shows the page; 0 for a caption without one.
char16_t AccessKey(std::u16string_view tab) noexcept;

}  // namespace tally
