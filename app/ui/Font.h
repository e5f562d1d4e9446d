// The window's fonts: one made by face and height, and the size a line of
// text takes in one.
#pragma once

#include <windows.h>

#include <string_view>

#include "Handles.h"

namespace ui {

// A font by face name and character height in pixels (the height of the
// characters themselves, without the internal leading).
UniqueFont CreateUiFont(const wchar_t* face, int characterHeight);

// The pixel size of a single line of text in the given font.
SIZE MeasureText(HFONT font, std::u16string_view text);

}  // namespace ui
