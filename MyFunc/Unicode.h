// UTF-8 <-> UTF-16 conversion, written out by hand so that it runs in one
// pass, needs no locale and behaves the same on every platform.
#pragma once

#include <string>
#include <string_view>

namespace MyFunc {

// Strict decoding: overlong forms, encoded surrogates, values above
// U+10FFFF and truncated sequences make it fail. Replaces out.
bool Utf8ToUtf16(std::string_view in, std::u16string& out) noexcept;

// Decoding that never fails on content, for text files: every invalid
// sequence becomes one U+FFFD (a maximal part of a sequence that could have
// been valid counts as one, as the Unicode Standard recommends), and every
// valid character around it is kept. Replaces out; false only when memory
// runs out.
bool Utf8ToUtf16Replacing(std::string_view in, std::u16string& out) noexcept;

// Encodes; a lone surrogate becomes U+FFFD, as Windows does. Appends to out.
bool Utf16ToUtf8(std::u16string_view in, std::string& out) noexcept;

// Encodes, failing on a lone surrogate (for file names, where a substitute
// would name another file). Replaces out.
bool Utf16ToUtf8Strict(std::u16string_view in, std::string& out) noexcept;

// The substituting conversions above, for callers that want the text back:
// a lone surrogate or an invalid sequence becomes U+FFFD. These allocate
// and throw std::bad_alloc when memory runs out.
std::string ToUtf8(std::u16string_view in);
std::u16string FromUtf8(std::string_view in);

#if defined(_WIN32)
// Win32's wide text is UTF-16 as well, so the same conversions serve it.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text is UTF-16");
inline std::string ToUtf8(std::wstring_view in) {
  return ToUtf8(std::u16string(in.begin(), in.end()));
}
inline std::wstring WideFromUtf8(std::string_view in) {
  const std::u16string text = FromUtf8(in);
  return std::wstring(text.begin(), text.end());
}
#endif

}  // namespace MyFunc
