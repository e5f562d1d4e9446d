#include "ScaleCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "PowersOfTen.h"

namespace tally {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Coordinates carry the rounding of their digits (some 1e-12 of their
// size); a length that falls on half a unit keeps it.
constexpr double kDigitsNoise = 1e-9;

// Within half a unit of the shown number's last digit, or within
// kScaleAgreement of it.
bool Agrees(double length, double shown, int decimals) {
  const double halfUnit = 0.5 / MyFunc::kPow10[static_cast<std::size_t>(decimals)];
  const double off = std::fabs(length - shown);
  return off <= halfUnit + kDigitsNoise * std::fabs(length) || off <= kScaleAgreement * shown;
}

}  // namespace

bool DimensionValue(std::u16string_view text, DimensionNumber& number) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // Longer than any number a dimension shows: not one.
  if (text.size() > 40) return false;
  char digits[48];
  std::size_t length = 0;
  bool point = false;
  int decimals = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsDigit(c)) {
      digits[length++] = static_cast<char>(c);
      if (point) ++decimals;
    } else if (c == u',') {
      // Only between groups of digits of the whole part, three after it.
      const bool three = i + 3 < text.size() && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
                         IsDigit(text[i + 3]);
      if (point || i == 0 || !IsDigit(text[i - 1]) || !three ||
          (i + 4 < text.size() && IsDigit(text[i + 4]))) {
        return false;
      }
    } else if (c == u'.' && !point) {
      point = true;
      digits[length++] = '.';
    } else {
      return false;
    }
  }
  if (length == 0 || (length == 1 && digits[0] == '.')) return false;
  double value = 0;
  const auto r = std::from_chars(digits, digits + length, value);
  if (r.ec != std::errc() || r.ptr != digits + length) return false;
  number = {value, decimals};
  return true;
}

bool AgreesWithText(double length, const DimensionNumber& number) {
  // More decimals than the powers of ten hold: no text of a dimension.
  const int decimals = std::min(number.decimals, static_cast<int>(MyFunc::kPow10.size()) - 1);
  return Agrees(length, number.value, decimals) || Agrees(length / 1000, number.value, decimals);
}

bool IsUsableScale(double scale) { return scale > 0 && std::isfinite(scale); }

}  // namespace tally
