#include "Settings.h"

#include <cstddef>

#include "MyFunc.h"
#include "TextFile.h"

namespace settings {

namespace {

constexpr std::size_t kLineCount = 11;

// The way of lines 3 to 5, line 3 first.
constexpr ExcelWay kWayOfLine[] = {ExcelWay::NewExcel, ExcelWay::ChosenWorkbook,
                                   ExcelWay::RunningExcel};

// Checking one option of the group unchecks the others; unchecking leaves
// the others alone, so a file may end up with no option checked at all.
void SetOption(Settings& s, ExcelWay option, bool checked) {
  if (checked) {
    s.excelWay = option;
  } else if (s.excelWay == option) {
    s.excelWay = ExcelWay::None;
  }
}

}  // namespace

void ApplyLines(const std::vector<std::u16string>& lines, Settings& s) {
  for (std::size_t i = 0; i < lines.size() && i < kLineCount; ++i) {
    const std::u16string& line = lines[i];
    switch (i) {
      case 0:
        s.Fmx = MyFunc::StrToIntEx(line);
        break;
      case 1:
        s.Fmy = MyFunc::StrToIntEx(line);
        break;
      case 2:
      case 3:
      case 4:
        SetOption(s, kWayOfLine[i - 2], MyFunc::StrToBoolEx(line));
        break;
      case 5:
        s.workbookPath = line;  // a path or the bare caption, taken as it is
        break;
      case 6:
        s.choices.strategy = MyFunc::StrToIntEx(line);
        break;
      case 7:
        s.choices.unit = MyFunc::StrToIntEx(line);
        break;
      case 8:
        s.choices.mode = MyFunc::StrToIntEx(line);
        break;
      case 9:
        s.choices.digits = MyFunc::StrToIntEx(line);
        break;
      default:
        s.sendNumbers = MyFunc::StrToBoolEx(line);
        break;
    }
  }
}

std::vector<std::u16string> SettingsLines(const Settings& s) {
  return {MyFunc::IntToStrEx(s.Fmx),
          MyFunc::IntToStrEx(s.Fmy),
          MyFunc::BoolToStrEx(s.excelWay == kWayOfLine[0]),
          MyFunc::BoolToStrEx(s.excelWay == kWayOfLine[1]),
          MyFunc::BoolToStrEx(s.excelWay == kWayOfLine[2]),
          s.workbookPath,
          MyFunc::IntToStrEx(s.choices.strategy),
          MyFunc::IntToStrEx(s.choices.unit),
          MyFunc::IntToStrEx(s.choices.mode),
          MyFunc::IntToStrEx(s.choices.digits),
          MyFunc::BoolToStrEx(s.sendNumbers)};
}

Settings LoadSettings(const std::u16string& path) {
  Settings s;
  if (!MyFunc::FileExistsEx(path)) return s;
  const MyFunc::TextFileLines file = MyFunc::LoadTextLines(path);
  if (file.ok) ApplyLines(file.lines, s);
  return s;
}

bool SaveSettings(const std::u16string& path, const Settings& s) {
  const std::vector<std::u16string> lines = SettingsLines(s);
  return MyFunc::SaveTextFile(path, lines, MyFunc::SaveEncoding::Utf8WithSignature);
}

}  // namespace settings
