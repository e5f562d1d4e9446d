// How one run of the tally turns a drawn length into what the pages show:
// the unit and the per-length rounding while adding, and the rounding and
// decimals of every number shown. The totals, the breakdown page and every
// grid go through this one piece, so their texts agree.
#pragma once

#include <cstdint>
#include <string>

#include "ResultPages.h"
#include "TallyChoices.h"

namespace tally {

struct RunFormat {
  std::int32_t strategy = 0;
  std::int32_t unit = 0;
  std::int32_t digits = 3;
  std::int32_t mode = 2;

  // The run's choices, each index outside its box's items taken as item 0.
  static RunFormat From(const TallyChoices& choices);

  // A drawn length (already multiplied by its scale) in the chosen unit.
  double InUnit(double length) const { return unit == 1 ? length / 1000 : length; }
  // The same as it is added to a total: rounded first when each value is
  // rounded.
  double Added(double length) const {
    length = InUnit(length);
    return strategy == 1 ? R(length) : length;
  }

  double R(double x) const;          // RoundDigits with the run's digits and mode
  std::u16string F(double x) const;  // FloatToStrFix with the run's digits
  // A sum as every total shows it: rounded once, then formatted.
  std::u16string Shown(double sum) const { return F(R(sum)); }

  // A number for a page: sum as the tally has it, shown as F(rounded).
  ShownNumber Number(double sum, double rounded) const;
  // The same for a sum that every total shows rounded once.
  ShownNumber NumberOfSum(double sum) const { return Number(sum, R(sum)); }
};

// A count for a page: no decimals.
ShownNumber CountNumber(std::int32_t n);

}  // namespace tally
