#include "TempLineFields.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "MyFunc.h"

namespace JwwGaibu {

namespace {

// Characters that a field keeps as they come, without a second look.
bool Plain(char16_t c) { return c > u' ' && c != u'"' && c != u'='; }

bool Separator(char16_t c) { return c == u' ' || c == u'\t'; }

// Sixteen units of a line: which are separators, and which would need the
// cleaned split. Bit i stands for unit i.
struct UnitKinds {
  std::uint32_t separators = 0;
  std::uint32_t others = 0;  // control characters but the tab, quotes, "="
};

#if defined(__SSE2__)
[[gnu::always_inline]] inline UnitKinds Classify(const char16_t* p) noexcept {
  const auto kinds = [](__m128i u, __m128i& separators, __m128i& others) {
    const __m128i space = _mm_cmpeq_epi16(u, _mm_set1_epi16(0x20));
    const __m128i tab = _mm_cmpeq_epi16(u, _mm_set1_epi16(0x09));
    // Units up to U+0020, compared without sign: the kanji above U+7FFF too
    // must count as plain.
    const __m128i low =
        _mm_cmpeq_epi16(_mm_subs_epu16(u, _mm_set1_epi16(0x20)), _mm_setzero_si128());
    const __m128i quote = _mm_cmpeq_epi16(u, _mm_set1_epi16(0x22));
    const __m128i equals = _mm_cmpeq_epi16(u, _mm_set1_epi16(0x3D));
    separators = _mm_or_si128(space, tab);
    others = _mm_or_si128(_mm_andnot_si128(separators, low), _mm_or_si128(quote, equals));
  };
  __m128i s0, o0, s1, o1;
  kinds(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), s0, o0);
  kinds(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), s1, o1);
  // Each compare gives 0 or -1 per unit; packing keeps that, a byte a unit.
  return {static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(s0, s1))),
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(o0, o1)))};
}
#else
inline UnitKinds Classify(const char16_t* p) noexcept {
  UnitKinds k;
  for (int i = 0; i < 16; ++i) {
    const char16_t c = p[i];
    if (Separator(c)) {
      k.separators |= 1u << i;
    } else if (!Plain(c)) {
      k.others |= 1u << i;
    }
  }
  return k;
}
#endif

}  // namespace

// Only the three separators " ", "\"" and "=" (and the tab, which acts as a
// space) steer the split, and all of them are half-width ASCII; every other
// character, half-width or not, is kept as it comes. So a surrogate pair
// always stays together in one field: nothing between its halves can end
// the field.
void TempLineFields::Split(std::u16string_view line) {
  Resume resume;
  cutByFullRules_ = !SplitInPlace(line, resume);
  if (cutByFullRules_) SplitCleaned(line, resume);
}

// A line of plain runs and separators only: every field is one run, a view
// into the line. Anything else (a control character, a quote, an "=") asks
// for the cleaned split. The line is looked at sixteen units at a time, and
// fields are found from the separator bits, not unit by unit.
bool TempLineFields::SplitInPlace(std::u16string_view line, Resume& resume) noexcept {
  constexpr std::size_t kBlock = 16;
  const char16_t* const begin = line.data();
  const std::size_t size = line.size();
  if (size < kBlock) return SplitShort(line);
  std::size_t fields = 0;
  std::size_t start = 0;  // where the open field began
  bool open = false;
  for (std::size_t base = 0; base < size && fields < kMaxFields; base += kBlock) {
    const std::size_t n = size - base < kBlock ? size - base : kBlock;
    UnitKinds k;
    if (n == kBlock) {
      k = Classify(begin + base);
    } else {
      // The last units: the block that ends with the line, moved down past
      // the units already looked at. Nothing past the line may be read.
      k = Classify(begin + size - kBlock);
      k.separators >>= kBlock - n;
      k.others >>= kBlock - n;
    }
    if (k.others != 0) {
      // Nothing of this block has been looked at yet: the full rules take
      // over at its start, or where the field still open began.
      resume = {open ? start : base, fields};
      return false;
    }
    const std::uint32_t valid = n == kBlock ? 0xFFFFu : (1u << n) - 1;
    for (std::uint32_t at = 0; at < n && fields < kMaxFields;) {
      if (!open) {
        const std::uint32_t plain = ~k.separators & valid & (~0u << at);
        if (plain == 0) break;
        at = static_cast<std::uint32_t>(std::countr_zero(plain));
        start = base + at;
        open = true;
      }
      const std::uint32_t ends = k.separators & (~0u << at);
      if (ends == 0) break;
      at = static_cast<std::uint32_t>(std::countr_zero(ends));
      fields_[fields++] = line.substr(start, base + at - start);
      open = false;
    }
  }
  if (open && fields < kMaxFields) fields_[fields++] = line.substr(start);
  SetCount(line, fields);
  return true;
}

// A line shorter than a block, unit by unit, by the same rules: at a few
// units a line, that is quicker than padding it out to a block.
bool TempLineFields::SplitShort(std::u16string_view line) noexcept {
  std::size_t fields = 0;
  std::size_t start = 0;
  bool open = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (Separator(c)) {
      if (open) fields_[fields++] = line.substr(start, i - start);
      open = false;
    } else if (!Plain(c)) {
      return false;
    } else if (!open) {
      start = i;
      open = true;
    }
  }
  if (open) fields_[fields++] = line.substr(start);
  SetCount(line, fields);
  return true;
}

void TempLineFields::SetCount(std::u16string_view line, std::size_t fields) noexcept {
  if (fields == 0) {
    fields_[0] = {};
    count_ = 1;
  } else if (fields < kMaxFields && Separator(line.back())) {
    fields_[fields] = {};  // a trailing separator begins an empty last field
    count_ = static_cast<int>(fields) + 1;
  } else {
    count_ = static_cast<int>(fields);
  }
}

void TempLineFields::SplitCleaned(std::u16string_view line, Resume resume) {
  // Cleaning only drops characters, so the buffer never grows past this and
  // the views into it stay put while it fills.
  cleaned_.clear();
  cleaned_.reserve(line.size() - resume.at);
  std::size_t cur = resume.field;
  std::size_t start = 0;  // where the current field begins in cleaned_
  const auto close = [&] {
    fields_[cur] = std::u16string_view(cleaned_.data() + start, cleaned_.size() - start);
  };
  // Once the rest of the line belongs to the current field, only control
  // characters are left out.
  const auto appendRest = [&](const char16_t* p, const char16_t* end) {
    for (; p != end; ++p) {
      if (*p >= u'\x20') cleaned_.push_back(*p);
    }
  };
  const char16_t* p = line.data() + resume.at;
  const char16_t* const end = line.data() + line.size();
  while (p != end) {
    const char16_t c = *p;
    if (Plain(c)) {
      const char16_t* q = p + 1;
      while (q != end && Plain(*q)) ++q;
      cleaned_.append(p, static_cast<std::size_t>(q - p));
      p = q;
    } else if (Separator(c)) {
      if (cleaned_.size() != start) {
        close();
        if (cur + 1 == kMaxFields) break;  // the rest of the line is dropped
        ++cur;
        start = cleaned_.size();
      }
      ++p;
    } else if (c == u'"') {
      appendRest(p + 1, end);  // the quote itself is not kept
      break;
    } else if (c == u'=') {
      appendRest(p, end);  // the "=" itself is kept
      break;
    } else {
      ++p;  // a control character
    }
  }
  close();
  count_ = static_cast<int>(cur) + 1;
}

double TempLineFields::Real(int k) const noexcept { return MyFunc::StrToFloatEx((*this)[k]); }

std::int32_t TempLineFields::Int(int k) const noexcept { return MyFunc::StrToIntEx((*this)[k]); }

}  // namespace JwwGaibu
