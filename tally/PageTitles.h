// What each result page is called, where a page leaves the window with a
// heading of its own (the table drawn into the drawing).
#pragma once

#include <array>
#include <string_view>

namespace tally {

// By page control index: 0 the totals, 1 to 5 the grids SG1 to SG5. Pages
// 2 to 6 carry these as their titles on screen; page 1 has none there, so
// its heading says what it holds.
inline constexpr std::array<std::u16string_view, 6> kPageHeadings = {
    u"線長合計",
    u"レイヤグループ・レイヤ別表示",
    u"レイヤグループ別表示",
    u"線色別表示",
    u"線種別表示",
    u"線幅別表示"};

// The unit's items as the window lists them (TallyChoices::unit).
inline constexpr std::array<std::u16string_view, 2> kUnitNames = {u"mm", u"ｍ"};

}  // namespace tally
