#include "Font.h"

#include <stdexcept>
#include <string>

#include "Text.h"

namespace ui {

UniqueFont CreateUiFont(const wchar_t* face, int characterHeight) {
  UniqueFont font(CreateFontW(-characterHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
  if (!font) throw std::runtime_error("the window font could not be created");
  return font;
}

SIZE MeasureText(HFONT font, std::u16string_view text) {
  SIZE size{0, 0};
  const WindowDc screen(nullptr);
  if (!screen) return size;
  const HDC dc = screen.get();
  const SelectedObject selected(dc, font);
  const std::wstring wide = Wide(text);
  RECT r{0, 0, 0, 0};
  // DrawText rather than GetTextExtentPoint32: it measures with the same
  // font fallback that the controls use to draw Japanese text.
  DrawTextW(dc, wide.empty() ? L" " : wide.c_str(), -1, &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  size.cx = wide.empty() ? 0 : r.right - r.left;
  size.cy = r.bottom - r.top;
  return size;
}

}  // namespace ui
