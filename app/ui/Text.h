// Win32 takes wide text; the rest of the program keeps UTF-16 as
// std::u16string. On Windows both are the same 16-bit code units, so the
// conversion is a copy, never a re-encoding.
#pragma once

#include <string>
#include <string_view>

namespace ui {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text is UTF-16");

inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

inline std::u16string FromWide(std::wstring_view text) { return {text.begin(), text.end()}; }

}  // namespace ui
