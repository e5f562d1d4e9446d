// The settings file: eleven lines beside the program that carry the window's
// place and the user's choices from one run to the next.
//
//   1 window left        2 window top
//   3 "新規でEXCEL起動" checked ("1" or "0")
//   4 "ファイル選択をしてEXCEL起動" checked
//   5 "既に起動しているEXCELと接続" checked
//   6 the workbook chosen last, or "ファイル名："
//   7 to 10 item index of ComboBox1 to ComboBox4 (-1 for no selection)
//  11 CheckBoxNumbers "数値で送る" checked; a file of ten lines, as
//     every earlier version wrote, leaves it unchecked
//
// Written as UTF-8 with a signature, every line ending in CR LF. Read with
// any signature (or none: the ANSI code page) and any line ending. Nothing
// here throws and nothing reports: a file that cannot be read leaves the
// defaults, a file that cannot be written leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TallyChoices.h"

namespace settings {

// The caption of the workbook's name while no workbook has been chosen.
inline constexpr std::u16string_view kNoFileCaption = u"ファイル名：";

// How the window connects to Excel: the option checked in the Excel panel,
// in the order of lines 3 to 5. A file may leave none checked.
enum class ExcelWay : std::uint8_t { None, NewExcel, ChosenWorkbook, RunningExcel };

// The eleven values. The member initialisers are the defaults of a missing
// file, which are also the window's own design-time state.
struct Settings {
  std::int32_t Fmx = 50;  // window left, screen pixels, never clamped
  std::int32_t Fmy = 50;  // window top
  ExcelWay excelWay = ExcelWay::NewExcel;
  // The caption under ChosenWorkbook: the workbook's path, or
  // kNoFileCaption while none has been chosen.
  std::u16string workbookPath{kNoFileCaption};
  // ComboBox1 to ComboBox4: the rounding strategy, the unit, the rounding
  // mode and the decimals, the order of the tally's choices.
  tally::TallyChoices choices;
  bool sendNumbers = false;  // CheckBoxNumbers

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Applies the lines of a settings file to s, line 1 first; lines after the
// eleventh are ignored, missing lines leave their values alone. The three
// options form one group: a line that reads true checks its option and
// unchecks the other two, a line that reads false unchecks only its own. A
// line that is not a number reads as 0; indexes are taken as they are.
void ApplyLines(const std::vector<std::u16string>& lines, Settings& s);

// The eleven lines that SaveSettings writes.
std::vector<std::u16string> SettingsLines(const Settings& s);

// The defaults, overridden by the file at path when there is one that can
// be read.
Settings LoadSettings(const std::u16string& path);

// Writes the eleven lines to path. The new text goes to a file beside it first
// and replaces the old one only once it is complete, so a failed save keeps
// the settings the user had. False when the file could not be written.
bool SaveSettings(const std::u16string& path, const Settings& s);

}  // namespace settings
