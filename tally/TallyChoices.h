// The four choices of a tally, and their defaults: those of a fresh
// installation, which the settings file starts from and the window shows
// before the settings are read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tally {

// The four choices of the main window, each the item index of its box.
// An index outside the box's items (-1 when nothing is selected) counts as
// item 0.
struct TallyChoices {
  // 0 "各値を丸めず各合計を算出し、丸める": add lengths unrounded, round the sums;
  // 1 "各値を丸めて各合計を算出": round each length before adding it.
  std::int32_t strategy = 0;
  std::int32_t unit = 0;    // 0 "mm"; 1 "ｍ" (lengths divided by 1000)
  std::int32_t mode = 2;    // 0 cut, 1 up, 2 half: RoundDigits' mode
  std::int32_t digits = 3;  // 0 to 8 decimals

  friend bool operator==(const TallyChoices&, const TallyChoices&) = default;
};

// The unit's items, as the window lists them and a drawn table names them.
inline constexpr std::array<std::u16string_view, 2> kUnitNames = {u"mm", u"ｍ"};

}  // namespace tally
