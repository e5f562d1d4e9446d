#include "Unicode.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace MyFunc {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// Continuation byte check.
bool IsTrail(unsigned char b) noexcept { return (b & 0xC0) == 0x80; }

// Encodes code point c (never a surrogate) at p; returns the new end.
char* PutUtf8(char* p, char32_t c) noexcept {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

// Shared by the substituting and the strict encoder.
bool EncodeUtf8(std::u16string_view in, std::string& out, bool strict) noexcept {
  try {
    const std::size_t start = out.size();
    // Each UTF-16 unit gives at most 3 bytes (a pair gives 4 for 2 units).
    out.resize(start + in.size() * 3);
    char* p = out.data() + start;
    const char16_t* s = in.data();
    const char16_t* const end = s + in.size();
    while (s < end) {
      const char32_t c = *s++;
      if (c < 0x80) {
        *p++ = static_cast<char>(c);
      } else if (IsHighSurrogate(c) && s < end && IsLowSurrogate(*s)) {
        const char32_t low = *s++;
        p = PutUtf8(p, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
      } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
        if (strict) {
          out.resize(start);
          return false;
        }
        p = PutUtf8(p, kReplacement);
      } else {
        p = PutUtf8(p, c);
      }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Decodes from s until end or the first invalid sequence and returns where
// it stopped. With kWrite the units go to d, which is advanced; without, the
// text is only checked.
template <bool kWrite>
const unsigned char* ScanUtf8(const unsigned char* s, const unsigned char* const end,
                              char16_t*& d) noexcept {
  while (s < end) {
    // Most of our files are ASCII: take eight such bytes at a time.
    if (end - s >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        if constexpr (kWrite) {
          for (int i = 0; i < 8; ++i) d[i] = s[i];
          d += 8;
        }
        s += 8;
        continue;
      }
    }
    const unsigned char b = *s;
    if (b < 0x80) {
      if constexpr (kWrite) *d++ = b;
      ++s;
      continue;
    }
    char32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
      if (end - s < 2 || !IsTrail(s[1])) break;
      c = (char32_t{b} & 0x1F) << 6 | (s[1] & 0x3F);
      s += 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      if (end - s < 3 || !IsTrail(s[1]) || !IsTrail(s[2])) break;
      c = (char32_t{b} & 0x0F) << 12 | char32_t{s[1] & 0x3Fu} << 6 | (s[2] & 0x3F);
      if (c < 0x800 || IsHighSurrogate(c) || IsLowSurrogate(c)) break;
      s += 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      if (end - s < 4 || !IsTrail(s[1]) || !IsTrail(s[2]) || !IsTrail(s[3])) break;
      c = (char32_t{b} & 0x07) << 18 | char32_t{s[1] & 0x3Fu} << 12 | char32_t{s[2] & 0x3Fu} << 6 |
          (s[3] & 0x3F);
      if (c < 0x10000 || c > 0x10FFFF) break;
      s += 4;
      if constexpr (kWrite) {
        c -= 0x10000;
        *d++ = static_cast<char16_t>(0xD800 + (c >> 10));
        *d++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
      }
      continue;
    } else {
      break;  // stray continuation byte, C0, C1 or F5..FF
    }
    if constexpr (kWrite) *d++ = static_cast<char16_t>(c);
  }
  return s;
}

// How many bytes at s, which do not start a valid sequence, make up the
// one invalid sequence that a single U+FFFD stands for: a lead byte with
// the continuation bytes that could still have completed it, or one byte.
std::size_t InvalidSequenceLength(const unsigned char* s, const unsigned char* end) noexcept {
  const unsigned char b = *s;
  std::size_t trail;
  unsigned char low = 0x80, high = 0xBF;  // what the byte after the lead may be
  if (b >= 0xC2 && b <= 0xDF) {
    trail = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    trail = 2;
    if (b == 0xE0) low = 0xA0;   // no overlong forms
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    trail = 3;
    if (b == 0xF0) low = 0x90;   // no overlong forms
    if (b == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  const auto left = static_cast<std::size_t>(end - s);
  std::size_t n = 1;
  if (left > 1 && s[1] >= low && s[1] <= high) {
    n = 2;
    // The sequence is invalid, so it breaks off before it is complete.
    while (n < trail && n < left && IsTrail(s[n])) ++n;
  }
  return n;
}

}  // namespace

bool Utf8ToUtf16Replacing(std::string_view in, std::u16string& out) noexcept {
  try {
    // Every byte gives at most one UTF-16 unit, a replacement included.
    out.resize(in.size());
    char16_t* d = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const unsigned char* const end = s + in.size();
    while ((s = ScanUtf8<true>(s, end, d)) != end) {
      *d++ = static_cast<char16_t>(kReplacement);
      s += InvalidSequenceLength(s, end);
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
    return true;
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
}

bool Utf8ToUtf16(std::string_view in, std::u16string& out) noexcept {
  try {
    // Every byte gives at most one UTF-16 unit (four bytes give two).
    out.resize(in.size());
    char16_t* d = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const unsigned char* const end = s + in.size();
    if (ScanUtf8<true>(s, end, d) != end) {
      out.clear();
      return false;
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
    return true;
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
}

bool Utf16ToUtf8(std::u16string_view in, std::string& out) noexcept {
  return EncodeUtf8(in, out, false);
}

bool Utf16ToUtf8Strict(std::u16string_view in, std::string& out) noexcept {
  out.clear();
  return EncodeUtf8(in, out, true);
}

std::string ToUtf8(std::u16string_view in) {
  std::string out;
  if (!Utf16ToUtf8(in, out)) throw std::bad_alloc();
  return out;
}

std::u16string FromUtf8(std::string_view in) {
  std::u16string out;
  if (!Utf8ToUtf16Replacing(in, out)) throw std::bad_alloc();
  return out;
}

}  // namespace MyFunc
