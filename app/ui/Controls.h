// The standard controls of the main window, each a thin wrapper over one
// Win32 control class.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "Control.h"

namespace ui {

// A line of static text. An auto-sized label takes the width of its text
// whenever the text changes, as far as its parent's edge.
class Label : public Control {
 public:
  enum class Align { Left, Centre };
  struct Options {
    Align align = Align::Left;
    bool autoSize = true;
    bool pathEllipsis = false;  // shortens a long path in the middle when drawn
  };

  void Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font,
              const Options& options);
  void Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font) {
    Create(parent, id, bounds, text, font, Options{});
  }

  // Sets the text and, for an auto-sized label, fits the width to it.
  void SetCaption(std::u16string_view text);

  // An auto-sized label takes only the corner and keeps its text's size.
  void Place(const Bounds& bounds) override;

 private:
  void FitToText();

  bool autoSize_ = true;
};

class Button : public Control {
 public:
  void Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font,
              bool isDefault = false);
};

// A button drawn as a box and its text, checked or not. It is as wide as
// its box and its text: only the corner of its bounds counts.
class BoxButton : public Control {
 public:
  void Place(const Bounds& bounds) override;
  bool Checked() const noexcept;
  void SetChecked(bool checked) noexcept;
};

// An option button; the first of a group carries startsGroup, and checking
// one unchecks the others of its group. SetChecked sets this button alone;
// the others of the group keep their state.
class RadioButton : public BoxButton {
 public:
  void Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font,
              bool startsGroup);
};

// A check box, which a click turns on and off.
class CheckBox : public BoxButton {
 public:
  void Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font);
};

class GroupBox : public Control {
 public:
  void Create(HWND parent, int id, const Bounds& bounds, std::u16string_view text, HFONT font);
};

// A drop-down list: the user picks an item and cannot type.
class ComboBox : public Control {
 public:
  // bounds.height is the height of the closed box; the list opens below it.
  void Create(HWND parent, int id, const Bounds& bounds, std::span<const std::u16string_view> items,
              HFONT font);
  void Place(const Bounds& bounds) override;
  int Count() const noexcept;
  // -1 when nothing is selected.
  int ItemIndex() const noexcept;
  // An index outside the items leaves the list with no selection.
  void SetItemIndex(int index) noexcept;

 private:
  Bounds WithList(const Bounds& bounds) const noexcept;
};

// A read-only multi-line text box with a vertical scroll bar and no word
// wrap, which Tab passes by.
class Memo : public Control {
 public:
  void Create(HWND parent, int id, const Bounds& bounds, std::span<const std::u16string_view> lines,
              HFONT font);
  // The width at which the longest line shows whole beside the scroll bar.
  int WidthForLongestLine() const;
};

}  // namespace ui
