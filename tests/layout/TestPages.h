// Result pages for the export tests: every data cell tells where it came
// from ("v12.3" is row 12, column 3), and every layer and layer group has a
// name. The width page holds the widths 1 and 2 and the total; the
// breakdown a section heading, a separator, counts and lengths and a note.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Breakdown.h"
#include "PageExport.h"
#include "ResultPages.h"

namespace layout::testing {

// Concatenation by append: GCC 12's -Wrestrict misreads "literal" + string
// at -O3.
inline std::u16string Join(std::initializer_list<std::u16string_view> parts) {
  std::u16string s;
  for (std::u16string_view p : parts) s.append(p);
  return s;
}

inline std::u16string Num(int v) {
  std::u16string s;
  do {
    s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v > 0);
  return s;
}

// A total of three decimals as the tally puts it in.
inline void SetTotal(tally::ResultPages& pages, int k, double v, std::u16string_view text) {
  pages.SetTotal(k, {{v, v, 3}, std::u16string(text)});
}

struct TestPages {
  TestPages() {
    for (tally::Grid* g : {&pages.SG1, &pages.SG2, &pages.SG3, &pages.SG4}) {
      for (int r = 1; r < g->RowCount(); ++r) {
        // Spacer rows of the layer page (GroupSeparatorRow: 18, 36, ... 288)
        // stay empty, as after a tally.
        if (g == &pages.SG1 && r % 18 == 0) continue;
        for (int c = 1; c < 5; ++c) {
          g->SetCell(r, c, Join({u"v", Num(r), u".", Num(c)}));
        }
        g->SetRowHasLength(r, true);
      }
    }
    const auto width = [this](int row, int col, std::u16string_view text) {
      pages.SG5.SetCell(row, col, text);
      pages.SG5.SetRowHasLength(row, true);
    };
    width(2, 1, u"10.000");
    width(3, 4, u"2.500");
    width(tally::kSG5TotalRow, 1, u"10.000");
    width(tally::kSG5TotalRow, 4, u"2.500");
    const auto row = [](tally::RowKind kind, tally::BreakdownRow::Cells cells) {
      tally::BreakdownRow r;
      r.kind = kind;
      r.cells = std::move(cells);
      return r;
    };
    using enum tally::RowKind;
    tally::PutBreakdownPage(
        {row(Section, {u"集計した図形", u"", u"", u""}), row(Data, {u"線", u"3", u"12.345", u""}),
         row(Blank, {u"", u"", u"", u""}),
         row(Data, {u"ブロック", u"2", u"", u"長さは分かりません"}),
         row(Data, {u"重複した線", u"0", u"0.000", u"なし"})},
        pages.SG6);
    SetTotal(pages, 1, 12.345, u"12.345");
    SetTotal(pages, 2, 0, u"0.000");
    SetTotal(pages, 3, 7, u"7.000");
    SetTotal(pages, 4, 2.5, u"2.500");
    for (int i = 0; i < 256; ++i) layNames.push_back(Join({u"層", Num(i)}));
    for (int i = 0; i < 16; ++i) groupNames.push_back(Join({u"組", Num(i)}));
  }

  PageSources Sources() const { return {pages, layNames, groupNames}; }

  tally::ResultPages pages;
  std::vector<std::u16string> layNames;
  std::vector<std::u16string> groupNames;
};

}  // namespace layout::testing
