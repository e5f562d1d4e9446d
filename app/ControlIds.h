// The main window's caption and every control of it by its id, in one
// place. Tests and tools find the window by this caption and the controls
// by these ids to read back what the user sees.
#pragma once

#include <windows.h>

namespace q734 {

inline constexpr wchar_t kApplicationTitle[] = L"q734－線長集計→EXCEL";

enum ControlId : int {
  // Enter and the dialog keyboard treat IDOK as the default button.
  kButton1 = IDOK,
  kButton3 = 103,
  kButtonExe = 104,
  kButton4 = 105,
  kButtonWriteTable = 106,
  kCheckBoxMarks = 107,    // 印も書込: markers with the table
  kCheckBoxNumbers = 108,  // 数値で送る: numbers to Excel as numbers
  kComboBox1 = 111,
  kComboBox2 = 112,
  kComboBox3 = 113,
  kComboBox4 = 114,
  kGroupBox1 = 120,
  kRadioButton1 = 121,
  kRadioButton2 = 122,
  kRadioButton3 = 123,
  kLabelFName = 130,
  kLabel1 = 131,
  kLabel2 = 132,
  kLabel3 = 133,
  kLabel4 = 134,
  kLabel5 = 135,
  kLabel6 = 136,
  kLabel14 = 137,
  kLabel15 = 138,
  kLabelM = 139,
  kMemo1 = 140,
  kLabelCheck = 141,  // page 1's red line: page 7 has something to say
  kPageControl1 = 150,
  kSG1 = 161,
  kSG2 = 162,
  kSG3 = 163,
  kSG4 = 164,
  kSG5 = 165,
  kSG6 = 166,
  kSG7 = 167,
};

// IDCANCEL (what ESC sends) belongs to no control: ESC does nothing.
static_assert(kButton3 != IDCANCEL);

// The ids the window works out rather than names: the total label k (0 to
// 3) and the grid of the n-th page that has one (0 to 5). Each follows the
// one before, so a new label or grid takes the id after the last.
constexpr int TotalLabelId(int k) { return kLabel1 + k; }
constexpr int GridId(int n) { return kSG1 + n; }
static_assert(TotalLabelId(1) == kLabel2 && TotalLabelId(2) == kLabel3 &&
              TotalLabelId(3) == kLabel4);
static_assert(GridId(1) == kSG2 && GridId(2) == kSG3 && GridId(3) == kSG4 && GridId(4) == kSG5 &&
              GridId(5) == kSG6 && GridId(6) == kSG7);

inline constexpr UINT_PTR kTimer1 = 1;

}  // namespace q734
