// The controls of the main window and the one table of them: for each its
// id, how it is made in its panel, where it stands at 96 DPI and what a
// click on it does. Creation, layout, rescaling, the look-up by id and the
// clicks all walk that table. The window owns this and says through
// FormClicks what the buttons do; the page area goes where LayOut leaves
// room for it.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "Settings.h"
#include "TallyChoices.h"
#include "ui/Bounds.h"
#include "ui/Control.h"
#include "ui/Controls.h"
#include "ui/Dpi.h"
#include "ui/Panel.h"
#include "ui/StatusLine.h"

// The client area of the window at 96 DPI, and the green of the window and
// its main panel.
inline constexpr int kFormWidth = 500;
inline constexpr int kFormHeight = 481;
inline constexpr COLORREF kFormColour = RGB(192, 220, 192);

// What the buttons do. The Excel buttons run theirs only while enabled.
struct FormClicks {
  std::function<void()> ok;            // ＯＫ
  std::function<void()> recalculate;   // 再計算
  std::function<void()> writeTable;    // 図面に書込
  std::function<void()> connectExcel;  // 実行
  std::function<void()> exportPage;    // 現在PageをEXCELへ
};

class FormControls {
 public:
  explicit FormControls(FormClicks clicks);
  FormControls(const FormControls&) = delete;
  FormControls& operator=(const FormControls&) = delete;

  // Makes the panels in the window form and every control in its panel,
  // in the table's order (within a panel the order of the Tab key), with
  // the design-time state of a fresh installation.
  void Create(HWND form, HFONT font);
  // Places every control for the DPI; gives back the bounds of the page
  // area in the main panel.
  ui::Bounds LayOut(const ui::Dpi& dpi);
  // Every control takes the font and DPI; LayOut places them again.
  void Rescale(HFONT font, ui::Dpi dpi);

  // The control with this id, or null for one not in the table.
  ui::Control* OfId(int id) noexcept;
  // A click on the control with this id; nothing for one without a click.
  void Click(int id);

  // The choices as the four boxes show them, and the other way round.
  tally::TallyChoices Choices() const;
  void ShowChoices(const tally::TallyChoices& choices);
  bool OptionChecked(int option) const noexcept;  // RadioButton1 to RadioButton3 by 1 to 3
  // The way of connecting to Excel as the options show it, and the other
  // way round.
  settings::ExcelWay CheckedExcelWay() const noexcept;
  void CheckExcelWay(settings::ExcelWay way);
  // Connected: Button4 on; the options, LabelFName and ButtonExe off.
  void LockExcelOptions();

  // Containers.
  ui::Panel MainPanel;    // green, holds the page area and the two panels below it
  ui::Panel OptionPanel;  // the tally choices
  ui::Panel ExcelPanel;   // the Excel options and the status line
  ui::Panel ButtonBar;

  // Options panel.
  ui::ComboBox ComboBox1, ComboBox2, ComboBox3, ComboBox4;
  ui::Label Label5, Label6;
  ui::Button Button3;

  // Excel panel.
  ui::GroupBox GroupBox1;
  ui::RadioButton RadioButton1, RadioButton2, RadioButton3;
  ui::Label LabelFName;
  ui::Button ButtonExe, Button4;
  // 数値で送る: the export sends each number as a number in the format of
  // its decimals rather than as its text; kept in the settings.
  ui::CheckBox CheckBoxNumbers;
  ui::Label Label14, Label15;
  ui::StatusLine LabelM;

  // Button bar.
  ui::Button Button1;
  ui::Button ButtonWriteTable;  // 図面に書込
  // 印も書込: markers where the page counted, on pages that count places;
  // off at the start, and not kept in the settings.
  ui::CheckBox CheckBoxMarks;

 private:
  struct WindowControl {
    ui::Control* control;
    int id;
    ui::Bounds place;                    // at 96 DPI, in its panel
    std::function<void(int id)> create;  // in its panel, with the window's font
    std::function<void()> onClick = {};  // none for a control that only shows or chooses
  };
  std::vector<WindowControl> Table();
  const WindowControl* EntryOfId(int id) const noexcept;

  FormClicks clicks_;
  HFONT font_ = nullptr;              // the window's, owned by it
  std::vector<WindowControl> table_;  // after the controls it names
};
