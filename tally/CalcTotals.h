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
#include "TallyChoices.h"

namespace tally {

struct Breakdown;
class FittingsOnRequest;

enum class ProgressReply { Continue, Stop };

// Called before entity i for i = 0, 100, 200, ... with current = i + 1 and
// total = EntN. Stop leaves the entity loop at once (entity i and those
// after it are not counted); the pages are finished all the same.
// (FittingsOnRequest asks it too while page 8 is worked out.)
using ProgressCallback = std::function<ProgressReply(std::int32_t current, std::int32_t total)>;

// One full run: resets the labels and lays out the pages, counts every
// entity of the store's order list, then derives, rounds and formats every
// page. Reads the store and never changes it. Returns false when the
// callback stopped the loop.
//
// Given a breakdown, the same pass also fills it (Breakdown.h) for the
// entities the loop reached; it is replaced whole, and the breakdown page
// (SG6) shows it. Without one that page keeps only its heading row.
//
// Runs and fittings (page 8, SG7) are not worked out here: the page keeps
// its headings, and given fittings, the run tells it what the page is to
// cover when it is asked for (FittingsOnRequest.h).
bool CalcTotals(const JwwGaibu::TJGdata& JG, const TallyChoices& choices, ResultPages& pages,
                const ProgressCallback& progress = {}, Breakdown* breakdown = nullptr,
                FittingsOnRequest* fittings = nullptr);

// Status line texts of a run.
std::u16string StartStatusText();  // "線長集計を実行します"
std::u16string EndStatusText();    // "線長集計を実行しました"
// "線長集計実行中(ESC:中断)：" current "／" total
std::u16string ProgressStatusText(std::int32_t current, std::int32_t total);

}  // namespace tally
