// The length tally: walks the stored entities, totals the drawn length of
// lines, circles and circular arcs, linear solids and circumference solids,
// and fills the result pages.
//
// It knows nothing of windows. The caller shows StartStatusText() before a
// run and EndStatusText() after it, and passes a progress callback that
// shows ProgressStatusText() and decides whether to go on (the window polls
// ESC there).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ResultPages.h"
#include "TJGdata.h"

namespace tally {

struct Breakdown;

// The four choices of the main window, each the item index of its box.
// An index outside the box's items (-1 when nothing is selected) counts as
// item 0. The defaults are those of a missing settings file.
struct TallyChoices {
  // 0 "各値を丸めず各合計を算出し、丸める": add lengths unrounded, round the sums;
  // 1 "各値を丸めて各合計を算出": round each length before adding it.
  std::int32_t strategy = 0;
  std::int32_t unit = 0;    // 0 "mm"; 1 "ｍ" (lengths divided by 1000)
  std::int32_t mode = 2;    // 0 cut, 1 up, 2 half: RoundDigits' mode
  std::int32_t digits = 3;  // 0 to 8 decimals
};

enum class ProgressReply { Continue, Stop };

// Called before entity i for i = 0, 100, 200, ... with current = i + 1 and
// total = EntN. Stop leaves the entity loop at once (entity i and those
// after it are not counted); the pages are finished all the same.
using ProgressCallback = std::function<ProgressReply(std::int32_t current, std::int32_t total)>;

// One full run: resets the labels and lays out the pages, counts every
// entity of the store's order list, then derives, rounds and formats every
// page. Reads the store and never changes it. Returns false when the
// callback stopped the loop.
//
// Given a breakdown, the same pass also fills it (Breakdown.h) for the
// entities the loop reached; it is replaced whole.
bool CalcTotals(const JwwGaibu::TJGdata& JG, const TallyChoices& choices, ResultPages& pages,
                const ProgressCallback& progress = {}, Breakdown* breakdown = nullptr);

// Status line texts of a run.
std::u16string StartStatusText();  // "線長集計を実行します"
std::u16string EndStatusText();    // "線長集計を実行しました"
// "線長集計実行中(ESC:中断)：" current "／" total
std::u16string ProgressStatusText(std::int32_t current, std::int32_t total);

}  // namespace tally
