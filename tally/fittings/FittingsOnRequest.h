// Page 8 is worked out only when something needs it: it costs more than
// the rest of the tally together, and most runs never look at it. The tally
// leaves here what the page is to cover (the run's format and how far its
// loop over the entities got); the first reader of the page (its tab
// shown, its copy, its export, its table in the drawing, the command
// line's page or table) works it out, and the page is kept until the next
// tally. The lengths are the tally's (EntityLength.h, rounded per length as
// the tally adds them), over the very entities the tally reached.
//
// The marks are collected only when they are asked for; the counts are
// the same either way. Stopped while being worked out, the page holds its
// headings only and Stopped() says so; asked again, it is worked out again.
#pragma once

#include <cstdint>

#include "CalcTotals.h"
#include "Fittings.h"
#include "ResultPages.h"
#include "RunFormat.h"
#include "TJGdata.h"

namespace tally {

// Whether the page of kPages at index is page 8, which is worked out on
// request.
bool IsFittingsPage(int index) noexcept;

class FittingsOnRequest {
 public:
  // A tally has been made: the page it left (headings only) is to cover
  // the first reached entities of the store's order list.
  void Tallied(const RunFormat& format, JwwGaibu::Integer reached);

  // Whether the page is there, with its marks when they are asked for.
  bool Ready(bool withMarks) const noexcept;
  // Whether the last attempt to work it out was stopped.
  bool Stopped() const noexcept { return state_ == State::Stopped; }

  // Works the page out into pages.SG7, and its marks into pages.SG7Marks
  // when asked for, unless Ready(withMarks); pages must hold the tally's
  // pages 1 to 7 (the labels come from them). progress is asked as the
  // tally asks it (current = total = the entities reached) once before the
  // work and then every kItemsBetweenAsks lines and arcs or so; Stop leaves the page
  // with its headings only and no marks, and returns false. Nothing before
  // the first Tallied(): false. Memory that runs out leaves the page as a
  // stop does and throws std::bad_alloc on.
  bool WorkOut(const JwwGaibu::TJGdata& JG, ResultPages& pages, bool withMarks,
               const ProgressCallback& progress = {});

  // The rows of the page last worked out whole.
  const Fittings& Rows() const noexcept { return rows_; }

 private:
  enum class State { NoTally, Pending, Done, DoneWithMarks, Stopped };
  // The page with its headings only; false.
  bool Stop(ResultPages& pages);
  bool Work(const JwwGaibu::TJGdata& JG, ResultPages& pages, bool withMarks,
            const ProgressCallback& progress);
  State state_ = State::NoTally;
  RunFormat format_;
  JwwGaibu::Integer reached_ = 0;
  Fittings rows_;
};

// Status line texts while page 8 is worked out, and after it was stopped.
std::u16string FittingsStatusText();   // "経路・継手を集計中…"
std::u16string FittingsStoppedText();  // "経路・継手の集計を中断しました"

}  // namespace tally
