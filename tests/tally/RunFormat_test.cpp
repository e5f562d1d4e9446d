// How a run reads the window's four choices.
#include "RunFormat.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

TEST(RunFormat, TakesEachChoiceWithinItsItemsAndCountsAnyOtherIndexAsItemZero) {
  struct Case {
    TallyChoices choices;
    RunFormat expected;  // strategy, unit, digits, mode
  };
  const Case cases[] = {
      {TallyChoices{}, {0, 0, 3, 2}},   {{1, 1, 2, 8}, {1, 1, 8, 2}},  // every last item
      {{2, 2, 3, 9}, {0, 0, 0, 0}},                                    // one past each last item
      {{-1, -1, -1, -1}, {0, 0, 0, 0}},                                // nothing selected
      {{1, 0, 0, 0}, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const RunFormat f = RunFormat::From(c.choices);
    EXPECT_EQ(f.strategy, c.expected.strategy) << c.choices.strategy;
    EXPECT_EQ(f.unit, c.expected.unit) << c.choices.unit;
    EXPECT_EQ(f.digits, c.expected.digits) << c.choices.digits;
    EXPECT_EQ(f.mode, c.expected.mode) << c.choices.mode;
  }
}

}  // namespace
}  // namespace tally
