// The four choices of a tally: the items of their boxes in the window, the
// item a fresh installation starts from (which the settings file starts from
// and the window shows before the settings are read), and their options in
// q734-tally. The window's boxes, the tally's run format, the command line
// and the title of a drawn table all read them here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tally {

// One choice, chosen by its item's index.
struct Choice {
  std::u16string_view option;  // q734-tally's option, which takes an index
  std::span<const std::u16string_view> items;
  std::int32_t initial;  // the index a fresh installation starts from

  constexpr std::int32_t Last() const { return static_cast<std::int32_t>(items.size()) - 1; }
  // The item a run takes: an index outside the items (-1 when nothing is
  // selected) counts as item 0.
  constexpr std::int32_t Taken(std::int32_t index) const {
    return index >= 0 && index <= Last() ? index : 0;
  }
};

inline constexpr std::u16string_view kStrategyItems[] = {
    u"各値を丸めず各合計を算出し、丸める",  // add lengths unrounded, round the sums
    u"各値を丸めて各合計を算出",            // round each length before adding it
};
// A drawn table's title names the unit by its item.
inline constexpr std::u16string_view kUnitItems[] = {u"mm", u"ｍ"};  // ｍ divides by 1000
// RoundDigits' modes, in their order.
inline constexpr std::u16string_view kModeItems[] = {u"切り捨て", u"切り上げ", u"四捨五入"};
inline constexpr std::u16string_view kDigitsItems[] = {u"0", u"1", u"2", u"3", u"4",
                                                       u"5", u"6", u"7", u"8"};

inline constexpr Choice kStrategy{u"--strategy", kStrategyItems, 0};
inline constexpr Choice kUnit{u"--unit", kUnitItems, 0};
inline constexpr Choice kMode{u"--mode", kModeItems, 2};
inline constexpr Choice kDigits{u"--digits", kDigitsItems, 3};

// The four choices of the main window, each the item index of its box.
struct TallyChoices {
  std::int32_t strategy = kStrategy.initial;
  std::int32_t unit = kUnit.initial;
  std::int32_t mode = kMode.initial;
  std::int32_t digits = kDigits.initial;

  friend bool operator==(const TallyChoices&, const TallyChoices&) = default;
};

// Each choice with the field that holds it, in the order of the fields.
struct ChoiceField {
  const Choice* choice;
  std::int32_t TallyChoices::*field;
};
inline constexpr std::array<ChoiceField, 4> kChoiceFields = {{
    {&kStrategy, &TallyChoices::strategy},
    {&kUnit, &TallyChoices::unit},
    {&kMode, &TallyChoices::mode},
    {&kDigits, &TallyChoices::digits},
}};

}  // namespace tally
