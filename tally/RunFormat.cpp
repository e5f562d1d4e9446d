#include "RunFormat.h"

#include "MyFunc.h"

namespace tally {

RunFormat RunFormat::From(const TallyChoices& choices) {
  return RunFormat{kStrategy.Taken(choices.strategy), kUnit.Taken(choices.unit),
                   kDigits.Taken(choices.digits), kMode.Taken(choices.mode)};
}

double RunFormat::R(double x) const { return MyFunc::RoundDigits(x, digits, mode); }

std::u16string RunFormat::F(double x) const { return MyFunc::FloatToStrFix(x, digits); }

}  // namespace tally
