// The status line: one centred line of text that looks like a static text
// control but keeps its text to itself.
//
// The tally writes a new count into the line every hundred entities. A
// static control hands every new text to the window system and draws it at
// once; under Wine that costs more than the hundred entities between two
// counts. This line only stores a new text. It shows it when it is
// repainted, and only then does it hand it to the system, where other
// processes read a window's text.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "Control.h"
#include "OwnWindow.h"

namespace ui {

class StatusLine : public Control, public OwnWindow<StatusLine> {
 public:
  static constexpr wchar_t kClassName[] = L"q734StatusLine";

  StatusLine() = default;

  void Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font);

  // Shows the latest text now, and leaves it where other processes read it:
  // they ask the system, not this window, for a window's text.
  void ShowText() noexcept;

 private:
  friend class OwnWindow<StatusLine>;
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT CopyText(WPARAM size, LPARAM buffer) const noexcept;
  void Paint(HDC dc) const;

  std::wstring text_;
};

}  // namespace ui
