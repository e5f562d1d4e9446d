#include "Settings.h"

#include <cstddef>

#include "MyFunc.h"
#include "TextFile.h"

namespace settings {

namespace {

constexpr std::size_t kLineCount = 11;

// Checking one option of the group unchecks the others; unchecking leaves
// the others alone, so a file may end up with no option checked at all.
void SetOption(Settings& s, int option, bool checked) {
  bool* const options[] = {&s.RadioButton1, &s.RadioButton2, &s.RadioButton3};
  if (checked) {
    for (bool* o : options) *o = false;
  }
  *options[option] = checked;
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
        SetOption(s, static_cast<int>(i - 2), MyFunc::StrToBoolEx(line));
        break;
      case 5:
        s.LabelFName = line;  // a path or the bare caption, taken as it is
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
          MyFunc::BoolToStrEx(s.RadioButton1),
          MyFunc::BoolToStrEx(s.RadioButton2),
          MyFunc::BoolToStrEx(s.RadioButton3),
          s.LabelFName,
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
