#include "RunFormat.h"

#include "MyFunc.h"

namespace tally {

namespace {

// Each choice box counts an index outside its items as its first item.
std::int32_t ItemOrFirst(std::int32_t index, std::int32_t items) {
  return index >= 0 && index < items ? index : 0;
}

}  // namespace

RunFormat RunFormat::From(const TallyChoices& choices) {
  return RunFormat{ItemOrFirst(choices.strategy, 2), ItemOrFirst(choices.unit, 2),
                   ItemOrFirst(choices.digits, 9), ItemOrFirst(choices.mode, 3)};
}

double RunFormat::R(double x) const { return MyFunc::RoundDigits(x, digits, mode); }

std::u16string RunFormat::F(double x) const { return MyFunc::FloatToStrFix(x, digits); }

}  // namespace tally
