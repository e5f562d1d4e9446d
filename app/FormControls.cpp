#include "FormControls.h"

#include <span>
#include <utility>

#include "ControlIds.h"
#include "Settings.h"

using namespace q734;

namespace {

// Every length of the window is written for 96 DPI; LayOut() places it for
// the DPI of the monitor the window is on.
constexpr int kButtonBarHeight = 41;
constexpr int kMainHeight = kFormHeight - kButtonBarHeight;  // 440
constexpr int kOptionsHeight = 68;
constexpr int kExcelHeight = 173;
constexpr int kStatusHeight = 16;

}  // namespace

FormControls::FormControls(FormClicks clicks) : clicks_(std::move(clicks)), table_(Table()) {}

std::vector<FormControls::WindowControl> FormControls::Table() {
  const auto in = [](const ui::Panel& panel) { return panel.Handle(); };
  const auto font = [this] { return font_; };
  // A click runs what the window gave for it, when it gave something.
  const auto run = [this](std::function<void()> FormClicks::*what) {
    return [this, what] {
      if (clicks_.*what) (clicks_.*what)();
    };
  };
  const auto button = [&](ui::Button& b, const ui::Panel& panel, std::u16string_view text,
                          bool isDefault = false) {
    return [&b, &panel, text, isDefault, in, font](int id) {
      b.Create(in(panel), id, {}, text, font(), isDefault);
    };
  };
  const auto label = [&](ui::Label& l, const ui::Panel& panel, std::u16string_view text) {
    return [&l, &panel, text, in, font](int id) { l.Create(in(panel), id, {}, text, font()); };
  };
  const auto combo = [&](ui::ComboBox& box, std::span<const std::u16string_view> items) {
    return [this, &box, items, font](int id) {
      box.Create(OptionPanel.Handle(), id, {}, items, font());
    };
  };
  const auto radio = [&](ui::RadioButton& r, std::u16string_view text, bool first) {
    return [this, &r, text, first, font](int id) {
      r.Create(ExcelPanel.Handle(), id, {}, text, font(), first);
    };
  };
  // The Excel options stand in their frame, from its corner; they are
  // children of the panel, not of the frame, so that their notifications
  // reach the window.
  constexpr int gx = 8;
  constexpr int gy = 4;
  return {
      // The button bar.
      {&Button1,
       kButton1,
       {4, 4, 85, 35},
       button(Button1, ButtonBar, u"ＯＫ (&Y)", true),
       run(&FormClicks::ok)},
      {&ButtonWriteTable,
       kButtonWriteTable,
       {93, 4, 120, 35},
       button(ButtonWriteTable, ButtonBar, u"図面に書込(&W)"),
       run(&FormClicks::writeTable)},
      {&CheckBoxMarks,
       kCheckBoxMarks,
       {221, 12, 0, 0},
       [this, font](int id) {
         CheckBoxMarks.Create(ButtonBar.Handle(), id, {}, u"印も書込(&M)", font());
       }},
      // The options panel.
      {&ComboBox1, kComboBox1, {8, 6, 297, 24}, combo(ComboBox1, tally::kStrategy.items)},
      {&ComboBox3, kComboBox3, {9, 36, 89, 24}, combo(ComboBox3, tally::kMode.items)},
      {&Label6, kLabel6, {110, 40, 0, 0}, label(Label6, OptionPanel, u"小数点以下桁数：")},
      {&ComboBox4, kComboBox4, {232, 36, 73, 24}, combo(ComboBox4, tally::kDigits.items)},
      {&Label5, kLabel5, {320, 10, 0, 0}, label(Label5, OptionPanel, u"単位：")},
      {&ComboBox2, kComboBox2, {364, 6, 61, 24}, combo(ComboBox2, tally::kUnit.items)},
      {&Button3,
       kButton3,
       {320, 32, 105, 33},
       button(Button3, OptionPanel, u"再計算"),
       run(&FormClicks::recalculate)},
      // The Excel panel.
      {&GroupBox1,
       kGroupBox1,
       {gx, gy, 305, 113},
       [this, font](int id) {
         GroupBox1.Create(ExcelPanel.Handle(), id, {}, u"いずれかを選択し実行して下さい", font());
       }},
      {&RadioButton1,
       kRadioButton1,
       {gx + 8, gy + 24, 0, 0},
       radio(RadioButton1, u"新規でEXCEL起動", true)},
      {&RadioButton2,
       kRadioButton2,
       {gx + 8, gy + 48, 0, 0},
       radio(RadioButton2, u"ファイル選択をしてEXCEL起動", false)},
      {&LabelFName,
       kLabelFName,
       {gx + 24, gy + 69, 305 - 24 - 8, 16},
       [this, font](int id) {
         LabelFName.Create(ExcelPanel.Handle(), id, {}, settings::kNoFileCaption, font(),
                           {ui::Label::Align::Left, false, true});
       }},
      {&RadioButton3,
       kRadioButton3,
       {gx + 8, gy + 88, 0, 0},
       radio(RadioButton3, u"既に起動しているEXCELと接続", false)},
      {&ButtonExe,
       kButtonExe,
       {gx + 224, gy + 16, 73, 41},
       button(ButtonExe, ExcelPanel, u"実行"),
       [this] {
         if (ButtonExe.Enabled() && clicks_.connectExcel) clicks_.connectExcel();
       }},
      {&Button4,
       kButton4,
       {319, 19, 170, 41},
       button(Button4, ExcelPanel, u"現在PageをEXCELへ"),
       [this] {
         if (Button4.Enabled() && clicks_.exportPage) clicks_.exportPage();
       }},
      {&CheckBoxNumbers,
       kCheckBoxNumbers,
       {327, 68, 0, 0},
       [this, font](int id) {
         CheckBoxNumbers.Create(ExcelPanel.Handle(), id, {}, u"数値で送る(&N)", font());
       }},
      {&Label14,
       kLabel14,
       {8, 120, 0, 0},
       label(Label14, ExcelPanel, u"EXCELが起動したら／EXCELと接続したら、")},
      {&Label15,
       kLabel15,
       {8, 136, 0, 0},
       label(Label15, ExcelPanel,
             u"EXCELで表を挿入する位置(左上)を選択し［EXCELへ］をクリックして下さい。")},
  };
}

void FormControls::Create(HWND form, HFONT font) {
  font_ = font;
  const COLORREF controlColour = GetSysColor(COLOR_BTNFACE);

  MainPanel.Create(form, {}, {kFormColour, true, false}, font);
  ButtonBar.Create(form, {}, {kFormColour, false, false}, font);
  OptionPanel.Create(MainPanel.Handle(), {}, {controlColour, false, false}, font);
  ExcelPanel.Create(MainPanel.Handle(), {}, {controlColour, false, false}, font);
  // In the table's order, which within each panel is the order of the Tab key.
  for (const WindowControl& c : table_) c.create(c.id);
  LabelM.Create(ExcelPanel.Handle(), kLabelM, {}, {}, font);

  // The design-time state, a fresh installation's; the settings file
  // overrides it when shown.
  ShowChoices(tally::TallyChoices());
  CheckExcelWay(settings::Settings{}.excelWay);
  Button4.SetEnabled(false);
}

// Every position and size of the window, written for 96 DPI and placed for
// the DPI the window is laid out for; the page area takes the bounds it
// gives back.
ui::Bounds FormControls::LayOut(const ui::Dpi& dpi) {
  // The four areas of the client, top to bottom. The green main panel has a
  // one-pixel edge (a line, one pixel at every scale), inside which the page
  // area takes what the options panel and the Excel panel leave.
  const int width = dpi.Scale(kFormWidth);
  const int mainHeight = dpi.Scale(kMainHeight);
  const int innerWidth = width - 2;
  const int optionsHeight = dpi.Scale(kOptionsHeight);
  const int excelHeight = dpi.Scale(kExcelHeight);
  const int pageAreaHeight = mainHeight - 2 - optionsHeight - excelHeight;
  MainPanel.Place({0, 0, width, mainHeight});
  ButtonBar.Place({0, mainHeight, width, dpi.Scale(kFormHeight) - mainHeight});
  OptionPanel.Place({1, 1 + pageAreaHeight, innerWidth, optionsHeight});
  ExcelPanel.Place({1, 1 + pageAreaHeight + optionsHeight, innerWidth, excelHeight});
  const int statusHeight = dpi.Scale(kStatusHeight);
  LabelM.Place({0, excelHeight - statusHeight, innerWidth, statusHeight});

  for (const WindowControl& c : table_) c.control->Place(dpi.Scale(c.place));
  return {1, 1, innerWidth, pageAreaHeight};
}

// Every control takes the window's font and DPI; the caller places them
// again.
void FormControls::Rescale(HFONT font, ui::Dpi dpi) {
  font_ = font;
  for (ui::Control* panel : {&MainPanel, &OptionPanel, &ExcelPanel, &ButtonBar}) {
    panel->Rescale(font, dpi);
  }
  for (const WindowControl& c : table_) c.control->Rescale(font, dpi);
  LabelM.Rescale(font, dpi);
}

ui::Control* FormControls::OfId(int id) noexcept {
  const WindowControl* entry = EntryOfId(id);
  return entry != nullptr ? entry->control : nullptr;
}

void FormControls::Click(int id) {
  const WindowControl* entry = EntryOfId(id);
  if (entry != nullptr && entry->onClick) entry->onClick();
}

const FormControls::WindowControl* FormControls::EntryOfId(int id) const noexcept {
  for (const WindowControl& c : table_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

bool FormControls::OptionChecked(int option) const noexcept {
  switch (option) {
    case 1:
      return RadioButton1.Checked();
    case 2:
      return RadioButton2.Checked();
    case 3:
      return RadioButton3.Checked();
    default:
      return false;
  }
}

settings::ExcelWay FormControls::CheckedExcelWay() const noexcept {
  using settings::ExcelWay;
  if (RadioButton1.Checked()) return ExcelWay::NewExcel;
  if (RadioButton2.Checked()) return ExcelWay::ChosenWorkbook;
  if (RadioButton3.Checked()) return ExcelWay::RunningExcel;
  return ExcelWay::None;
}

void FormControls::CheckExcelWay(settings::ExcelWay way) {
  using settings::ExcelWay;
  RadioButton1.SetChecked(way == ExcelWay::NewExcel);
  RadioButton2.SetChecked(way == ExcelWay::ChosenWorkbook);
  RadioButton3.SetChecked(way == ExcelWay::RunningExcel);
}

void FormControls::LockExcelOptions() {
  Button4.SetEnabled(true);
  GroupBox1.SetEnabled(false);
  ButtonExe.SetEnabled(false);
  RadioButton1.SetEnabled(false);
  RadioButton2.SetEnabled(false);
  RadioButton3.SetEnabled(false);
  LabelFName.SetEnabled(false);
}

// The four boxes in the order of the choices' fields.
tally::TallyChoices FormControls::Choices() const {
  return {ComboBox1.ItemIndex(), ComboBox2.ItemIndex(), ComboBox3.ItemIndex(),
          ComboBox4.ItemIndex()};
}

void FormControls::ShowChoices(const tally::TallyChoices& choices) {
  ComboBox1.SetItemIndex(choices.strategy);
  ComboBox2.SetItemIndex(choices.unit);
  ComboBox3.SetItemIndex(choices.mode);
  ComboBox4.SetItemIndex(choices.digits);
}
