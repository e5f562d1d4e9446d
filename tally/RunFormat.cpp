#include "RunFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "MyFunc.h"

namespace tally {

RunFormat RunFormat::From(const TallyChoices& choices) {
  return RunFormat{kStrategy.Taken(choices.strategy), kUnit.Taken(choices.unit),
                   kDigits.Taken(choices.digits), kMode.Taken(choices.mode)};
}

double RunFormat::R(double x) const { return MyFunc::RoundDigits(x, digits, mode); }

std::u16string RunFormat::F(double x) const { return MyFunc::FloatToStrFix(x, digits); }

}  // namespace tally

namespace tally {

ShownNumber RunFormat::Number(double sum, double rounded) const {
  ShownNumber n{{sum, rounded, static_cast<std::int8_t>(digits)}, F(rounded)};
  if (!std::isfinite(rounded)) return n;
  // The text is the decimal the page shows; the number Excel sums must be
  // the double nearest to it, which the rounded binary value need not be.
  char ascii[512];
  const std::size_t len = std::min(n.text.size(), sizeof ascii);
  for (std::size_t i = 0; i < len; ++i) ascii[i] = static_cast<char>(n.text[i]);
  double value = 0;
  if (std::from_chars(ascii, ascii + len, value).ec == std::errc{}) n.number.shown = value;
  return n;
}

ShownNumber CountNumber(std::int32_t n) {
  const auto v = static_cast<double>(n);
  return {{v, v, 0}, MyFunc::IntToStrEx(n)};
}

}  // namespace tally
