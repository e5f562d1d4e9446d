#include "Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "Font.h"
#include "Text.h"

namespace ui {

void Label::Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font,
                   const Options& options) {
  autoSize_ = options.autoSize;
  DWORD style = WS_VISIBLE | SS_NOPREFIX | (options.align == Align::Centre ? SS_CENTER : SS_LEFT);
  if (options.pathEllipsis) style |= SS_PATHELLIPSIS;
  CreateWindowOf(parent, WC_STATICW, style, 0, id, bounds, text, font);
  if (autoSize_) FitToText();
}

void Label::SetCaption(std::u16string_view text) {
  SetText(text);
  if (autoSize_) FitToText();
}

void Label::Place(const Bounds& bounds) {
  SetBounds(bounds);
  if (autoSize_) FitToText();
}

void Label::FitToText() {
  const SIZE size = MeasureText(font_, Text());
  RECT mine;
  GetWindowRect(hwnd_, &mine);
  MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&mine), 2);
  RECT parent;
  GetClientRect(GetParent(hwnd_), &parent);
  const int width = std::min<int>(size.cx, std::max<int>(0, parent.right - mine.left));
  SetWindowPos(hwnd_, nullptr, 0, 0, width, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Button::Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font,
                    bool isDefault) {
  CreateWindowOf(parent, WC_BUTTONW,
                 WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, id,
                 bounds, text, font);
}

void RadioButton::Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text,
                         HFONT font, bool startsGroup) {
  CreateWindowOf(parent, WC_BUTTONW,
                 WS_VISIBLE | BS_AUTORADIOBUTTON | (startsGroup ? WS_GROUP | WS_TABSTOP : 0), 0, id,
                 bounds, text, font);
  Place(bounds);
}

void CheckBox::Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text,
                      HFONT font) {
  CreateWindowOf(parent, WC_BUTTONW, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, id, bounds, text,
                 font);
  Place(bounds);
}

void BoxButton::Place(const Bounds& bounds) {
  // The box, a gap and the text, as wide as the text needs. The box grows
  // with the display scale as the text does.
  const SIZE size = MeasureText(font_, Text());
  SetBounds({bounds.x, bounds.y, size.cx + dpi_.Scale(20),
             std::max<int>(size.cy, dpi_.Scale(13)) + dpi_.Scale(4)});
}

bool BoxButton::Checked() const noexcept {
  return hwnd_ && SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void BoxButton::SetChecked(bool checked) noexcept {
  if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void GroupBox::Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text,
                      HFONT font) {
  CreateWindowOf(parent, WC_BUTTONW, WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS, 0, id, bounds,
                 text, font);
  // Below the controls it frames, so that it never paints over them.
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ComboBox::Create(HWND parent, int id, const Bounds& bounds,
                      std::span<const std::u16string_view> items, HFONT font) {
  CreateWindowOf(parent, WC_COMBOBOXW, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                 id, WithList(bounds), {}, font);
  for (std::u16string_view item : items) {
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  Place(bounds);
}

// The window of a drop-down list is as high as the closed box and the list
// that opens below it.
Bounds ComboBox::WithList(const Bounds& bounds) const noexcept {
  constexpr int kListHeight = 200;
  Bounds withList = bounds;
  withList.height += dpi_.Scale(kListHeight);
  return withList;
}

void ComboBox::Place(const Bounds& bounds) {
  SetBounds(WithList(bounds));
  // The closed box takes its height from the font. Stretch its field when
  // that is lower than laid out; a taller font keeps its own height, so that
  // no text is clipped.
  RECT r;
  GetWindowRect(hwnd_, &r);
  const LRESULT field = SendMessageW(hwnd_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  const int grow = bounds.height - static_cast<int>(r.bottom - r.top);
  if (field != CB_ERR && grow > 0) {
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + grow);
  }
}

int ComboBox::Count() const noexcept {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)) : 0;
}

int ComboBox::ItemIndex() const noexcept {
  if (!hwnd_) return -1;
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void ComboBox::SetItemIndex(int index) noexcept {
  if (!hwnd_) return;
  // Not every version of the control clears the selection for an index
  // past the end, so an outside index clears it explicitly.
  const bool inside = index >= 0 && index < Count();
  SendMessageW(hwnd_, CB_SETCURSEL, inside ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1),
               0);
}

int Memo::WidthForLongestLine() const {
  if (!hwnd_) return 0;
  // What the box keeps for itself (edge, margins, scroll bar) does not grow
  // in step with its font, so it is measured, not scaled.
  RECT window;
  RECT text{0, 0, 0, 0};
  GetWindowRect(hwnd_, &window);
  SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
  int longest = 0;
  const std::u16string all = Text();
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(u"\r\n", start);
    if (end == std::u16string::npos) end = all.size();
    const std::u16string_view line = std::u16string_view(all).substr(start, end - start);
    longest = std::max<int>(longest, MeasureText(font_, line).cx);
    start = end + 2;
  }
  return longest + (window.right - window.left) - (text.right - text.left);
}

void Memo::Create(HWND parent, int id, const Bounds& bounds,
                  std::span<const std::u16string_view> lines, HFONT font) {
  std::u16string text;
  bool first = true;
  for (std::u16string_view line : lines) {
    if (!first) text += u"\r\n";
    first = false;
    text += line;
  }
  CreateWindowOf(
      parent, WC_EDITW,
      WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
      WS_EX_CLIENTEDGE, id, bounds, text, font);
}

}  // namespace ui
