#include "TempLineFields.h"

#include <cstddef>

#include "MyFunc.h"

namespace JwwGaibu {

TempLineFields::TempLineFields() : fields_(kMaxFields) {}

namespace {

// Characters that a split line copies as they come, without a second look.
bool Plain(char16_t c) { return c > u' ' && c != u'"' && c != u'='; }

}  // namespace

// Only the three separators " ", "\"" and "=" (and the tab, which acts as a
// space) steer the split, and all of them are half-width ASCII; every other
// character, half-width or not, is copied as it comes. So a surrogate pair
// always stays together in one field: nothing between its halves can end
// the field. Runs of plain characters are copied in one go, which keeps the
// large files of a million lines fast.
void TempLineFields::Split(std::u16string_view line) {
  for (int k = 0; k < count_; ++k) fields_[static_cast<std::size_t>(k)].clear();
  std::size_t cur = 0;
  std::u16string* field = &fields_[0];
  const char16_t* p = line.data();
  const char16_t* const end = p + line.size();
  while (p != end) {
    const char16_t c = *p;
    if (Plain(c)) {
      const char16_t* q = p + 1;
      while (q != end && Plain(*q)) ++q;
      field->append(p, static_cast<std::size_t>(q - p));
      p = q;
    } else if (c == u' ' || c == u'\t') {
      if (!field->empty()) {
        if (cur + 1 == kMaxFields) break;  // the rest of the line is dropped
        field = &fields_[++cur];
      }
      ++p;
    } else if (c == u'"') {
      AppendRest(*field, p + 1, end);  // the quote itself is not kept
      break;
    } else if (c == u'=') {
      AppendRest(*field, p, end);  // the "=" itself is kept
      break;
    } else {
      ++p;  // a control character
    }
  }
  count_ = static_cast<int>(cur) + 1;
}

// Once splitting is off, only control characters are left out.
void TempLineFields::AppendRest(std::u16string& field, const char16_t* p, const char16_t* end) {
  while (p != end) {
    const char16_t* q = p;
    while (q != end && *q >= u'\x20') ++q;
    field.append(p, static_cast<std::size_t>(q - p));
    p = q == end ? q : q + 1;
  }
}

const std::u16string& TempLineFields::operator[](int k) const noexcept {
  if (k < 0 || k >= kMaxFields) return none_;
  return fields_[static_cast<std::size_t>(k)];
}

double TempLineFields::Real(int k) const noexcept { return MyFunc::StrToFloatEx((*this)[k]); }

std::int32_t TempLineFields::Int(int k) const noexcept { return MyFunc::StrToIntEx((*this)[k]); }

}  // namespace JwwGaibu
