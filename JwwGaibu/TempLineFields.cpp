#include "TempLineFields.h"

#include <cstddef>

#include "MyFunc.h"

namespace JwwGaibu {

TempLineFields::TempLineFields() : fields_(kMaxFields) {}

// Only the three separators " ", "\"" and "=" (and the tab, which acts as a
// space) steer the split, and all of them are half-width ASCII; every other
// character, half-width or not, is copied as it comes. So a surrogate pair
// always stays together in one field: nothing between its halves can end
// the field.
void TempLineFields::Split(std::u16string_view line) {
  for (int k = 0; k < count_; ++k) fields_[static_cast<std::size_t>(k)].clear();
  std::size_t cur = 0;
  bool splitting = true;
  for (const char16_t c : line) {
    if (splitting) {
      if (c == u' ' || c == u'\t') {
        if (!fields_[cur].empty()) {
          if (cur + 1 == kMaxFields) break;  // the rest of the line is dropped
          ++cur;
        }
        continue;
      }
      if (c < u'\x20') continue;
      if (c == u'"') {
        splitting = false;  // the quote itself is not kept
        continue;
      }
      if (c == u'=') splitting = false;  // the "=" itself is kept
    } else if (c < u'\x20') {
      continue;
    }
    fields_[cur].push_back(c);
  }
  count_ = static_cast<int>(cur) + 1;
}

const std::u16string& TempLineFields::operator[](int k) const noexcept {
  if (k < 0 || k >= kMaxFields) return none_;
  return fields_[static_cast<std::size_t>(k)];
}

double TempLineFields::Real(int k) const noexcept { return MyFunc::StrToFloatEx((*this)[k]); }

std::int32_t TempLineFields::Int(int k) const noexcept { return MyFunc::StrToIntEx((*this)[k]); }

}  // namespace JwwGaibu
