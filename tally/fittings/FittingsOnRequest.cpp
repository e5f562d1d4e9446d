/*
 * Works out page 8 on demand and keeps its progress in one state. Tallied() sets it to pending;
 * WorkOut() returns at once when the page is ready, and otherwise Work() feeds lines and arcs to a
 * FittingsCollector, lays out its rows and sets the done state last. A stop and exhausted memory
 * both end in Stop(), so a later call begins afresh.
 */
#include "FittingsOnRequest.h"

#include <cstddef>
#include <functional>
#include <new>

#include "EntityLength.h"
#include "FittingsCollector.h"
#include "PageModel.h"

namespace tally {

bool IsFittingsPage(int index) noexcept {
  return index >= 0 && index < kPageCount &&
         kPages[static_cast<std::size_t>(index)].grid == &ResultPages::SG7;
}

void FittingsOnRequest::Tallied(const RunFormat& format, JwwGaibu::Integer reached) {
  state_ = State::Pending;
  format_ = format;
  reached_ = reached;
  rows_ = {};
}

bool FittingsOnRequest::Ready(bool withMarks) const noexcept {
  // A page with marks also serves a request without them, but not the other way round.
  return state_ == State::DoneWithMarks || (state_ == State::Done && !withMarks);
}

bool FittingsOnRequest::Stop(ResultPages& pages) {
  state_ = State::Stopped;
  rows_ = {};
  pages.SG7Marks.clear();
  pages.SG7 = FittingsGrid(0);
  return false;
}

bool FittingsOnRequest::WorkOut(const JwwGaibu::TJGdata& JG, ResultPages& pages, bool withMarks,
                                const ProgressCallback& progress) {
  if (state_ == State::NoTally) return false;
  if (Ready(withMarks)) return true;
  try {
    return Work(JG, pages, withMarks, progress);
  } catch (const std::bad_alloc&) {
    // Half a page would read as a whole one: it goes as a stopped one does,
    // and the caller says why.
    Stop(pages);
    throw;
  }
}

bool FittingsOnRequest::Work(const JwwGaibu::TJGdata& JG, ResultPages& pages, bool withMarks,
                             const ProgressCallback& progress) {
  const JwwGaibu::Integer n = reached_;
  const auto goOn = [&] { return progress(n, n) != ProgressReply::Stop; };
  // Finish() does not ask an empty function; goOn calls progress unchecked, so it is wrapped only
  // when there is one.
  const std::function<bool()> asked =
      progress ? std::function<bool()>(goOn) : std::function<bool()>();

  // Asked once before any work, as the tally is before its first entity,
  // so that ESC held down stops even a page of a few lines.
  if (progress && !goOn()) return Stop(pages);
  FittingsCollector collector(JG, format_);
  const std::size_t listed = JG.EntNo.size();
  // The second bound keeps the index inside EntNo should the list be shorter than the count
  // reached.
  for (JwwGaibu::Integer i = 0; i < n && static_cast<std::size_t>(i) < listed; ++i) {
    const JwwGaibu::TJwwEntNo& entry = JG.EntNo[static_cast<std::size_t>(i)];
    if (entry.yn != JwwGaibu::kLine && entry.yn != JwwGaibu::kArc) continue;
    double length = 0;
    int column = 0;
    const JwwGaibu::TJwwEntAttr* att = nullptr;
    if (!LengthOf(JG, entry, length, column, att)) continue;
    collector.Counted(entry, *att, format_.Added(length));
  }
  // Finish() leaves the marks alone when given null, so those of an earlier tally would otherwise
  // stay.
  pages.SG7Marks.clear();
  rows_ = {};
  // Stopped midway, rows_ may already hold whole layers; Stop() drops them.
  if (!collector.Finish(rows_, withMarks ? &pages.SG7Marks : nullptr, asked)) return Stop(pages);
  PutFittingsPage(rows_, JG.LayName, pages);
  state_ = withMarks ? State::DoneWithMarks : State::Done;
  return true;
}

std::u16string FittingsStatusText() { return u"経路・継手を集計中…"; }

std::u16string FittingsStoppedText() { return u"経路・継手の集計を中断しました"; }

}  // namespace tally
