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

}  // namespace MyFunc
