// The connection to Excel and the export, against the stand-in Excel under
// Wine: every way of connecting, its failures, every page read back cell
// by cell, and what happens when Excel goes away.
#include "ExcelConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../common/SourcePath.h"
#include "Automation.h"
#include "AutomationError.h"
#include "CalcTotals.h"
#include "ExcelWorksheet.h"
#include "MyFunc.h"
#include "RecordingWorksheet.h"
#include "Settings.h"
#include "StandIn.h"
#include "TJGdata.h"
#include "TestPages.h"

namespace excel {
namespace {

using layout::CellAddress;
using layout::CellPos;
using layout::Worksheet;
using layout::WritePage;
using layout::testing::RecordingWorksheet;
using layout::testing::TestPages;
using testing::CallCounts;
using testing::CallsBetween;
using testing::CellOf;
using testing::ExcelWindows;
using testing::ReadCallCounts;
using testing::TextOf;

constexpr std::u16string_view kSending = u"EXCELへデータ送信中です";

// What the window's message boxes were asked to show.
struct FakeBoxes {
  std::vector<std::pair<std::wstring, std::wstring>> infos;
  std::vector<std::wstring> errors;
};

class FakeWindow : public ConnectionWindow {
 public:
  int CheckedOption() override { return option; }
  std::wstring FileNameCaption() override { return caption; }
  void SetFileNameCaption(const std::wstring& text) override { caption = text; }
  int WindowWidth() override { return width; }
  void ShowConnected() override { ++connected; }
  void Information(const std::wstring& text, const std::wstring& title) override {
    boxes.infos.emplace_back(text, title);
  }
  void Error(const std::wstring& text) override { boxes.errors.push_back(text); }
  std::u16string StatusText() override { return statusText; }
  void SetStatus(std::u16string_view text) override {
    statusText = text;
    status.emplace_back(text);
    statusTimes.push_back(std::chrono::steady_clock::now());
  }

  int option = 1;
  std::wstring caption{settings::kNoFileCaption.begin(), settings::kNoFileCaption.end()};
  int width = 200;
  int connected = 0;
  FakeBoxes boxes;
  std::u16string statusText;           // what the status line shows
  std::vector<std::u16string> status;  // every text it was given, in order
  std::vector<std::chrono::steady_clock::time_point> statusTimes;  // and when
};

class FakeDialog : public WorkbookDialog {
 public:
  std::optional<std::wstring> Choose(const std::wstring& folder,
                                     const std::wstring& fileName) override {
    asked.emplace_back(folder, fileName);
    return answer;
  }
  std::optional<std::wstring> answer;
  std::vector<std::pair<std::wstring, std::wstring>> asked;
};

UniqueVariant Text(std::wstring_view s) { return UniqueVariant::Text(s); }

class ConnectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing::RegisterStandIn()); }

  void SetUp() override {
    testing::StopAllStandIns();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + L"q734-excel-test\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    workbook = folder + L"集計.xlsx";
    const HANDLE file = CreateFileW(workbook.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    connection = std::make_unique<ExcelConnection>(window, dialog, L"C:\\q734\\", busyLimit);
  }

  void TearDown() override {
    connection.reset();
    testing::StopAllStandIns();
    DeleteFileW(workbook.c_str());
    RemoveDirectoryW(folder.c_str());
  }

  // The running stand-in's application, as a second client sees it.
  static UniqueVariant Running() { return GetActiveObject(L"Excel.Application"); }
  static UniqueVariant FirstSheet() {
    return Get(Get(Running(), L"ActiveWorkbook"), L"WorkSheets", {UniqueVariant::Int32(1)});
  }
  static RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }

  // Makes the running stand-in answer this many more calls, then turn every
  // call away as busy for so long.
  static void BusyAfter(std::int32_t calls, std::chrono::milliseconds spell) {
    Call(Running(), L"BusyAfter",
         {UniqueVariant::Int32(calls),
          UniqueVariant::Int32(static_cast<std::int32_t>(spell.count()))});
  }

  ComApartment apartment;
  std::chrono::milliseconds busyLimit = kBusyLimit;
  FakeWindow window;
  FakeDialog dialog;
  FakeBoxes& boxes = window.boxes;
  std::unique_ptr<ExcelConnection> connection;
  std::wstring folder;
  std::wstring workbook;
};

TEST_F(ConnectionTest, NewExcelShowsANewWorkbook) {
  window.option = 1;
  connection->ButtonExeClick();
  EXPECT_TRUE(boxes.errors.empty()) << (boxes.errors.empty() ? "" : "error");
  EXPECT_EQ(window.connected, 1);
  const std::vector<HWND> windows = ExcelWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_TRUE(IsWindowVisible(windows[0]));
  EXPECT_EQ(Get(Get(Running(), L"Workbooks"), L"Count").ToInt32(L""), 1);
  EXPECT_TRUE(dialog.asked.empty());
  EXPECT_TRUE(window.status.empty());  // connecting leaves the status line alone
}

TEST_F(ConnectionTest, ChosenWorkbookOpensWithItsFirstSheetActive) {
  window.option = 2;
  dialog.answer = workbook;
  connection->ButtonExeClick();
  ASSERT_TRUE(boxes.errors.empty()) << std::string(boxes.errors.size(), '!');
  ASSERT_EQ(dialog.asked.size(), 1u);
  EXPECT_EQ(dialog.asked[0], std::pair(std::wstring(L"C:\\q734\\"), std::wstring()));
  EXPECT_EQ(window.caption, workbook);
  EXPECT_EQ(window.connected, 1);
  EXPECT_EQ(TextOf(Get(Get(Running(), L"ActiveWorkbook"), L"FullName")), workbook);
  // Only the active sheet can take a selection.
  EXPECT_NO_THROW(Call(Get(FirstSheet(), L"Range", {Text(L"A1")}), L"Select"));
  EXPECT_TRUE(IsWindowVisible(ExcelWindows().at(0)));
}

TEST_F(ConnectionTest, DialogStartsAtTheLastChosenWorkbookAndCancelChangesNothing) {
  window.option = 2;
  window.caption = L"D:\\図面\\集計\\前回.xlsx";
  dialog.answer.reset();
  connection->ButtonExeClick();
  ASSERT_EQ(dialog.asked.size(), 1u);
  EXPECT_EQ(dialog.asked[0],
            std::pair(std::wstring(L"D:\\図面\\集計\\"), std::wstring(L"前回.xlsx")));
  EXPECT_EQ(window.caption, L"D:\\図面\\集計\\前回.xlsx");
  EXPECT_EQ(window.connected, 0);
  EXPECT_FALSE(connection->HoldsExcel());
  EXPECT_TRUE(ExcelWindows().empty());
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_TRUE(boxes.infos.empty());
}

TEST_F(ConnectionTest, MissingWorkbookReportsAndTheNextTryReusesExcel) {
  window.option = 2;
  const std::wstring missing = folder + L"ない.xlsx";
  dialog.answer = missing;
  connection->ButtonExeClick();
  ASSERT_EQ(boxes.errors.size(), 1u);
  EXPECT_NE(boxes.errors[0].find(missing), std::wstring::npos);  // the stand-in's own text
  EXPECT_EQ(window.caption, missing);                            // the new path stays
  EXPECT_EQ(window.connected, 0);                                // options stay usable
  EXPECT_TRUE(connection->HoldsExcel());                         // Excel keeps running
  EXPECT_EQ(ExcelWindows().size(), 1u);

  dialog.answer = workbook;
  connection->ButtonExeClick();
  EXPECT_EQ(boxes.errors.size(), 1u);
  EXPECT_EQ(window.connected, 1);
  EXPECT_EQ(ExcelWindows().size(), 1u);
  EXPECT_EQ(dialog.asked.back().second, L"ない.xlsx");  // the dialog offered the last choice
  EXPECT_EQ(TextOf(Get(Get(Running(), L"ActiveWorkbook"), L"FullName")), workbook);
}

// After a failed try has started Excel, the first option connects to that
// Excel as it is, without a workbook; the export then reports the error
// instead of writing anywhere.
TEST_F(ConnectionTest, NewExcelAfterAFailedTryKeepsTheExcelItHas) {
  window.option = 2;
  dialog.answer = folder + L"ない.xlsx";
  connection->ButtonExeClick();
  ASSERT_EQ(boxes.errors.size(), 1u);
  window.option = 1;
  connection->ButtonExeClick();
  EXPECT_EQ(window.connected, 1);
  EXPECT_EQ(boxes.errors.size(), 1u);
  EXPECT_EQ(ExcelWindows().size(), 1u);  // nothing new started
  EXPECT_EQ(Get(Get(Running(), L"Workbooks"), L"Count").ToInt32(L""), 0);

  const TestPages data;
  connection->Button4Click(data.Sources(), 0);
  ASSERT_EQ(boxes.errors.size(), 2u);
  // Excel without a workbook has no selection either: the first call on it fails.
  EXPECT_NE(boxes.errors[1].find(L"オブジェクトがありません"), std::wstring::npos);
  EXPECT_EQ(window.status.back(), kSending);
}

TEST_F(ConnectionTest, AttachingWithoutExcelTellsTheUserThenAttachesOnceItRuns) {
  for (int option : {3, 0}) {  // no option checked behaves as the third
    SCOPED_TRACE(option);
    testing::StopAllStandIns();
    connection = std::make_unique<ExcelConnection>(window, dialog, L"C:\\q734\\");
    boxes = FakeBoxes();
    window = FakeWindow();
    window.option = option;
    connection->ButtonExeClick();
    ASSERT_EQ(boxes.infos.size(), 1u);
    EXPECT_EQ(boxes.infos[0].first, L"エクセルは起動していません");
    EXPECT_EQ(boxes.infos[0].second, L"情報");
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(window.connected, 0);
    EXPECT_FALSE(connection->HoldsExcel());

    ASSERT_TRUE(testing::StartStandIn());
    connection->ButtonExeClick();
    EXPECT_EQ(boxes.infos.size(), 1u);
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_EQ(window.connected, 1);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const RECT placed = WindowRect(ExcelWindows().at(0));
    EXPECT_EQ(placed.left, area.left);
    EXPECT_EQ(placed.top, area.top);
    EXPECT_EQ(placed.right - placed.left, area.right - window.width);
    EXPECT_EQ(placed.bottom - placed.top, area.bottom - area.top);
  }
}

// Excel busy when the user attaches: the connection waits it out, saying
// so in the status line, and leaves the line as it found it.
TEST_F(ConnectionTest, AttachingToABusyExcelWaitsThenConnects) {
  ASSERT_TRUE(testing::StartStandIn());
  window.option = 3;
  window.SetStatus(u"集計しました");
  BusyAfter(0, std::chrono::milliseconds(2500));
  connection->ButtonExeClick();
  EXPECT_TRUE(boxes.errors.empty()) << std::string(boxes.errors.size(), '!');
  EXPECT_EQ(window.connected, 1);
  EXPECT_EQ(window.status, (std::vector<std::u16string>{
                               u"集計しました", std::u16string(kBusyStatus), u"集計しました"}));
}

TEST_F(ConnectionTest, AttachFailuresReportTheErrorAndKeepTheWindowPlaced) {
  struct Case {
    const wchar_t* switches;
    HRESULT code;  // S_OK: any text of the failure
  };
  const Case cases[] = {
      {L"/norot", MK_E_UNAVAILABLE},  // running, but not yet in the table
      {L"/nobook", S_OK},             // running without an active workbook
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.switches, c.switches + wcslen(c.switches)));
    testing::StopAllStandIns();
    boxes = FakeBoxes();
    window.option = 3;
    ASSERT_TRUE(testing::StartStandIn(c.switches));
    connection->ButtonExeClick();
    ASSERT_EQ(boxes.errors.size(), 1u);
    if (c.code != S_OK) {
      EXPECT_EQ(boxes.errors[0].find(SystemErrorText(c.code)), 0u) << c.code;
    }
    EXPECT_FALSE(boxes.errors[0].empty());
    EXPECT_EQ(window.connected, 0);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(WindowRect(ExcelWindows().at(0)).top, area.top);
  }
}

// ------------------------------------------------------------------ export

// A page's block on the sheet: its page index, start cell (as an address and
// as a position), size, and the names one export of it looks up.
struct PageBlock {
  int page;
  const wchar_t* start;
  CellPos startCell;
  int rows;
  int cols;
  int lookups;
};

class ExportTest : public ConnectionTest, protected TestPages {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    window.option = 1;
    connection->ButtonExeClick();
    ASSERT_EQ(window.connected, 1);
    sheet = FirstSheet();
  }
  void TearDown() override {
    sheet.Reset();
    ConnectionTest::TearDown();
  }

  void Select(const UniqueVariant& onSheet, const wchar_t* address) {
    Call(Get(onSheet, L"Range", {Text(address)}), L"Select");
  }
  std::int32_t StoredCells(const UniqueVariant& onSheet) {
    return Get(onSheet, L"StoredCells").ToInt32(L"");
  }
  struct StoredCell {
    std::wstring value, format, alignment, alignmentType, valueType;
  };
  // The cells of a block as the stand-in keeps them, in one call.
  std::vector<StoredCell> Dump(const UniqueVariant& onSheet, CellPos topLeft, CellPos bottomRight) {
    const UniqueVariant block = Get(
        onSheet, L"Range",
        {UniqueVariant::Text(CellAddress(topLeft)), UniqueVariant::Text(CellAddress(bottomRight))});
    const std::wstring text = TextOf(Get(block, L"Dump"));
    std::vector<StoredCell> cells;
    std::vector<std::wstring> fields(1);
    for (const wchar_t ch : text) {
      if (ch == L'\x1f') {
        fields.emplace_back();
      } else if (ch == L'\x1e') {
        fields.resize(5);
        cells.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
        fields.assign(1, std::wstring());
      } else {
        fields.back().push_back(ch);
      }
    }
    return cells;
  }

  // The page's block on the sheet, cell by cell, against what the
  // recording sheet got from the same layout.
  void ExpectBlockAsRecorded(const RecordingWorksheet& expected, const PageBlock& b) {
    const std::vector<StoredCell> cells =
        Dump(sheet, b.startCell, {b.startCell.row + b.rows - 1, b.startCell.column + b.cols - 1});
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(b.rows * b.cols));
    std::size_t i = 0;
    for (int r = 0; r < b.rows; ++r) {
      for (int c = 0; c < b.cols; ++c, ++i) {
        const int row = b.startCell.row + r;
        const int col = b.startCell.column + c;
        std::u16string want = expected.Value(row, col);
        if (want == u"<unwritten>") want.clear();
        ASSERT_EQ(std::u16string(cells[i].value.begin(), cells[i].value.end()), want)
            << row << "," << col;
        ASSERT_EQ(cells[i].format, L"@") << row << "," << col;
        const bool aligned = expected.Aligned(row, col);
        ASSERT_EQ(cells[i].alignment, aligned ? L"-4152" : L"1") << row << "," << col;
        ASSERT_EQ(cells[i].alignmentType, aligned ? L"2" : L"0") << row << "," << col;  // VT_I2
      }
    }
  }

  UniqueVariant sheet;
};

// Every page at a start cell other than A1, read back cell by cell: the
// values, the text format over exactly the block, and right alignment sent
// as a 16-bit integer on exactly the value cells. The stand-in also counts
// the calls it answered: two per cell operation, four for the start cell;
// and the names it looked up: each once per export, on the application
// (Selection), the selection (Cells), the sheet (Range, Cells), the block
// (NumberFormatLocal) and the cells (Row, Column, HorizontalAlignment,
// Value).
TEST_F(ExportTest, EveryPageReadsBackCellByCell) {
  const PageBlock blocks[] = {
      {0, L"C3", {3, 3}, 13, 2, 9},   {1, L"F2", {2, 6}, 290, 6, 9}, {2, L"M4", {4, 13}, 18, 6, 9},
      {3, L"T5", {5, 20}, 269, 5, 9}, {4, L"Z6", {6, 26}, 54, 5, 9}, {5, L"AF7", {7, 32}, 4, 5, 9},
      {6, L"AL8", {8, 38}, 6, 4, 9},
  };
  std::int32_t stored = 0;
  for (const PageBlock& b : blocks) {
    SCOPED_TRACE(b.page);
    RecordingWorksheet expected(b.startCell);
    WritePage(expected, Sources(), b.page, b.startCell);

    Select(sheet, b.start);
    window.status.clear();
    const CallCounts before = ReadCallCounts();
    connection->Button4Click(Sources(), b.page);
    const CallCounts calls = CallsBetween(before, ReadCallCounts());
    ASSERT_TRUE(boxes.errors.empty()) << std::string(boxes.errors.size(), '!');
    EXPECT_EQ(window.status, (std::vector<std::u16string>{std::u16string(kSending), u""}));
    EXPECT_EQ(calls.invokes, static_cast<std::int32_t>(4 + 2 * expected.calls.size()));
    EXPECT_EQ(calls.lookups, b.lookups);

    stored += b.rows * b.cols;
    EXPECT_EQ(StoredCells(sheet), stored);  // nothing outside the block
    ExpectBlockAsRecorded(expected, b);
  }
}

// With 数値で送る, the sample's layer page: each number arrives as a double
// (VT_R8) in the format of the page's decimals, every other cell as the
// text it was, in the text format; and what the layers add up to, shown to
// those decimals, is the page's total, as a SUM in Excel would show it.
TEST_F(ExportTest, NumbersArriveAsNumbersThatAddUpToThePagesTotal) {
  for (const int digits : {0, 3, 8}) {
    SCOPED_TRACE(digits);
    JwwGaibu::TJGdata JG;
    ASSERT_TRUE(JG.OpenTempFile(q734_test::SourcePath("examples/JWC_TEMP.TXT")));
    tally::ResultPages tallied;
    tally::CalcTotals(JG, {.digits = digits}, tallied);
    const layout::PageSources sample{tallied, JG.LayName, JG.LGrpName};
    const PageBlock block{1, L"B2", {2, 2}, 290, 6, 9};
    RecordingWorksheet expected(block.startCell);
    WritePage(expected, sample, block.page, block.startCell, layout::Cells::Numbers);

    Select(sheet, block.start);
    connection->Button4Click(sample, block.page, layout::Cells::Numbers);
    ASSERT_TRUE(boxes.errors.empty());
    const std::vector<StoredCell> cells = Dump(sheet, block.startCell, {291, 7});
    ASSERT_EQ(cells.size(), 290u * 6u);
    std::array<double, 4> sums{};
    int numbers = 0;
    for (int r = 0; r < block.rows; ++r) {
      for (int c = 0; c < block.cols; ++c) {
        const StoredCell& cell = cells[static_cast<std::size_t>(r * block.cols + c)];
        const auto number = expected.numbers.find({2 + r, 2 + c});
        if (number == expected.numbers.end()) {
          std::u16string want = expected.Value(2 + r, 2 + c);
          if (want == u"<unwritten>") want.clear();
          ASSERT_EQ(std::u16string(cell.value.begin(), cell.value.end()), want) << r << "," << c;
          ASSERT_EQ(cell.format, L"@") << r << "," << c;
          ASSERT_EQ(cell.valueType, want.empty() ? L"0" : L"8") << r << "," << c;  // VT_BSTR
          continue;
        }
        ++numbers;
        ASSERT_EQ(cell.valueType, L"5") << r << "," << c;  // VT_R8
        const std::u16string format = layout::NumberFormat(digits);
        ASSERT_EQ(cell.format, std::wstring(format.begin(), format.end())) << r << "," << c;
        const double value = std::wcstod(cell.value.c_str(), nullptr);
        ASSERT_EQ(value, number->second) << r << "," << c;
        if (tallied.SG1.Kind(r) == tally::RowKind::Data)
          sums[static_cast<std::size_t>(c - 2)] += value;
      }
    }
    EXPECT_EQ(numbers, 289 * 4 - 16 * 4);  // every length cell but the blank separators'
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(MyFunc::FloatToStrFix(sums[static_cast<std::size_t>(c - 1)], digits),
                tallied.SG1.Cell(tally::kSG1TotalRow, c))
          << c;
    }
  }
}

// Ids the export looked up stop working halfway through (the stand-in
// renumbers every member after a given number of calls): each refused id
// is looked up again once and its call repeated, and the page arrives
// whole. Only the ids already reused by then cost a second look-up.
TEST_F(ExportTest, RenumberedMembersAreLookedUpAgainAndThePageArrivesWhole) {
  const PageBlock block{4, L"B2", {2, 2}, 54, 5, 9};
  RecordingWorksheet expected(block.startCell);
  WritePage(expected, Sources(), block.page, block.startCell);
  const std::int32_t pageCalls = static_cast<std::int32_t>(4 + 2 * expected.calls.size());
  struct Case {
    std::int32_t renumberAfter;
    std::int32_t lookedUpAgain;
  };
  const Case cases[] = {
      {4, 0},    // after the start cell: the rest is looked up afresh
      {8, 2},    // after the first cell: its Cells and Value
      {120, 3},  // after the first aligned cell: Cells, HorizontalAlignment, Value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renumberAfter);
    Select(sheet, block.start);
    const CallCounts before = ReadCallCounts();
    Put(Running(), L"RenumberAfter", UniqueVariant::Int32(c.renumberAfter));
    connection->Button4Click(Sources(), block.page);
    const CallCounts calls = CallsBetween(before, ReadCallCounts());
    ASSERT_TRUE(boxes.errors.empty()) << std::string(boxes.errors.size(), '!');
    // The renumbering order itself is one look-up and one call.
    EXPECT_EQ(calls.lookups, 1 + block.lookups + c.lookedUpAgain);
    EXPECT_EQ(calls.invokes, 1 + pageCalls + c.lookedUpAgain);
    ExpectBlockAsRecorded(expected, block);
  }
}

// The layer page (page 2, the longest but one) with Excel busy for two
// seconds halfway through, as when the user clicks into a cell: the export
// waits, saying so, and goes on where it stopped. Excel answers exactly the
// calls of an export without the spell, and the page arrives whole.
TEST_F(ExportTest, BusySpellIsWaitedOutAndThePageArrivesWhole) {
  const PageBlock block{1, L"B2", {2, 2}, 290, 6, 9};
  RecordingWorksheet expected(block.startCell);
  WritePage(expected, Sources(), block.page, block.startCell);
  const std::int32_t pageCalls = static_cast<std::int32_t>(4 + 2 * expected.calls.size());
  const auto spell = std::chrono::seconds(2);

  Select(sheet, block.start);
  window.status.clear();
  const CallCounts before = ReadCallCounts();
  BusyAfter(4 + 2 * static_cast<std::int32_t>(expected.calls.size() / 2), spell);
  const auto t0 = std::chrono::steady_clock::now();
  connection->Button4Click(Sources(), block.page);
  const auto took = std::chrono::steady_clock::now() - t0;
  const CallCounts calls = CallsBetween(before, ReadCallCounts());

  ASSERT_TRUE(boxes.errors.empty()) << std::string(boxes.errors.size(), '!');
  EXPECT_EQ(window.status,
            (std::vector<std::u16string>{std::u16string(kSending), std::u16string(kBusyStatus),
                                         std::u16string(kSending), u""}));
  EXPECT_GE(took, spell);
  // BusyAfter itself is one look-up and one call; the calls turned away
  // were never answered.
  EXPECT_EQ(calls.invokes, 1 + pageCalls);
  EXPECT_EQ(calls.lookups, 1 + block.lookups);
  EXPECT_EQ(StoredCells(sheet), block.rows * block.cols);
  ExpectBlockAsRecorded(expected, block);
}

// Excel busy for longer than the limit: the export gives up at the limit,
// while Excel is still busy, and fails as any refused call does: the error
// box with the refusal's text, the cells before it written, and the
// status line still telling that the page was being sent.
class ShortBusyLimitTest : public ExportTest {
 protected:
  ShortBusyLimitTest() { busyLimit = std::chrono::seconds(1); }
};

TEST_F(ShortBusyLimitTest, SpellLongerThanTheLimitEndsWithTheErrorAndTheCellsBeforeIt) {
  const PageBlock block{1, L"B2", {2, 2}, 290, 6, 9};
  RecordingWorksheet whole(block.startCell);
  WritePage(whole, Sources(), block.page, block.startCell);
  const std::size_t answered = whole.calls.size() / 2;
  RecordingWorksheet written(block.startCell);  // what is on the sheet when Excel turns busy
  written.FailAtCall(answered);
  EXPECT_THROW(WritePage(written, Sources(), block.page, block.startCell), std::runtime_error);

  Select(sheet, block.start);
  window.status.clear();
  BusyAfter(4 + 2 * static_cast<std::int32_t>(answered), std::chrono::seconds(4));
  connection->Button4Click(Sources(), block.page);
  // Still busy: the export did not wait for the spell to end.
  EXPECT_THROW(StoredCells(sheet), AutomationError);

  ASSERT_EQ(boxes.errors.size(), 1u);
  EXPECT_EQ(boxes.errors[0], SystemErrorText(RPC_E_CALL_REJECTED) + L"\r\n(Cells)");
  EXPECT_EQ(window.status,
            (std::vector<std::u16string>{std::u16string(kSending), std::u16string(kBusyStatus),
                                         std::u16string(kSending)}));
  ASSERT_TRUE(testing::WaitUntil([&] {
    try {
      return StoredCells(sheet) >= 0;
    } catch (const AutomationError&) {
      return false;
    }
  }));
  EXPECT_EQ(StoredCells(sheet), block.rows * block.cols);  // the text format covers the block
  ExpectBlockAsRecorded(written, block);
}

TEST_F(ExportTest, BlockPastTheLastColumnIsRefusedBeforeAnyCellIsWritten) {
  Select(sheet, L"ZX10");  // column 700: the layer page needs six columns
  connection->Button4Click(Sources(), 1);
  ASSERT_EQ(boxes.errors.size(), 1u);
  EXPECT_NE(boxes.errors[0].find(L"無効"), std::wstring::npos);
  EXPECT_NE(boxes.errors[0].find(L"Range"), std::wstring::npos);
  EXPECT_EQ(StoredCells(sheet), 0);
  EXPECT_EQ(window.status, (std::vector<std::u16string>{std::u16string(kSending)}));

  // The button stays usable: the next export at a good place goes through.
  Select(sheet, L"B2");
  connection->Button4Click(Sources(), 0);
  EXPECT_EQ(boxes.errors.size(), 1u);
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 2, 2), L"Value")), L"線");
}

TEST_F(ExportTest, SelectionOnAnotherSheetGivesOnlyThePosition) {
  const UniqueVariant second =
      Get(Get(Running(), L"ActiveWorkbook"), L"WorkSheets", {UniqueVariant::Int32(2)});
  Call(second, L"Activate");
  Select(second, L"E7");
  connection->Button4Click(Sources(), 0);
  ASSERT_TRUE(boxes.errors.empty());
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 7, 5), L"Value")), L"線");
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 7, 6), L"Value")), L"12.345");
  EXPECT_EQ(StoredCells(second), 0);
}

TEST_F(ExportTest, WholeBlockIsOverwrittenEmptyCellsIncluded) {
  for (int row : {2, 3}) {
    Put(CellOf(sheet, row, 2), L"Value", Text(L"古い値"));
  }
  Select(sheet, L"B2");
  connection->Button4Click(Sources(), 3);
  ASSERT_TRUE(boxes.errors.empty());
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 2, 2), L"Value")), L"");
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 3, 2), L"Value")), L"線色1");
}

TEST_F(ExportTest, ExcelGoneAfterConnectingIsReportedAndTheToolCarriesOn) {
  testing::KillStandIn(ExcelWindows().at(0));
  sheet.Reset();
  for (int attempt = 0; attempt < 2; ++attempt) {
    connection->Button4Click(Sources(), 0);
    ASSERT_EQ(boxes.errors.size(), static_cast<std::size_t>(attempt + 1));
    EXPECT_FALSE(boxes.errors.back().empty());
    EXPECT_EQ(window.status.back(), kSending);
  }
  connection->Release();
  EXPECT_FALSE(connection->HoldsExcel());
}

TEST_F(ExportTest, ClosingTheToolLeavesExcelRunningWithItsCells) {
  Select(sheet, L"D4");
  connection->Button4Click(Sources(), 0);
  ASSERT_TRUE(boxes.errors.empty());
  sheet.Reset();
  connection.reset();
  ASSERT_EQ(ExcelWindows().size(), 1u);
  EXPECT_TRUE(IsWindowVisible(ExcelWindows()[0]));
  const UniqueVariant app = Running();
  EXPECT_EQ(Get(Get(app, L"Workbooks"), L"Count").ToInt32(L""), 1);
  const UniqueVariant first = FirstSheet();
  EXPECT_EQ(TextOf(Get(CellOf(first, 4, 4), L"Value")), L"線");
  EXPECT_EQ(TextOf(Get(CellOf(first, 7, 5), L"Value")), L"2.500");
}

TEST_F(ConnectionTest, ExportWithoutConnectionDoesNothing) {
  const TestPages data;
  connection->Button4Click(data.Sources(), 0);
  EXPECT_TRUE(window.status.empty());
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_TRUE(ExcelWindows().empty());
}

// The export as it went before names were looked up once per export: every
// call looks its member up first. Kept to measure the two side by side.
class LookUpEveryCallWorksheet : public Worksheet {
 public:
  LookUpEveryCallWorksheet(const UniqueVariant& app, const UniqueVariant& sheet)
      : app_(app), sheet_(sheet) {}
  CellPos SelectionStart() override {
    const UniqueVariant first = Get(Get(app_, L"Selection"), L"Cells", {UniqueVariant::Int32(1)});
    return {Get(first, L"Row").ToInt32(L""), Get(first, L"Column").ToInt32(L"")};
  }
  void SetTextFormat(const std::u16string& topLeft, const std::u16string& bottomRight) override {
    Put(Get(sheet_, L"Range", {UniqueVariant::Text(topLeft), UniqueVariant::Text(bottomRight)}),
        L"NumberFormatLocal", UniqueVariant::Text(std::wstring_view(L"@")));
  }
  void RightAlign(CellPos cell) override {
    Put(CellOf(sheet_, cell.row, cell.column), L"HorizontalAlignment",
        UniqueVariant::Int16(kAlignRight));
  }
  void Write(CellPos cell, std::u16string_view text) override {
    Put(CellOf(sheet_, cell.row, cell.column), L"Value", UniqueVariant::Text(text));
  }
  void WriteNumber(CellPos cell, double value, const std::u16string& numberFormat) override {
    Put(CellOf(sheet_, cell.row, cell.column), L"NumberFormatLocal",
        UniqueVariant::Text(numberFormat));
    Put(CellOf(sheet_, cell.row, cell.column), L"Value", UniqueVariant::Double(value));
  }

 private:
  const UniqueVariant& app_;
  const UniqueVariant& sheet_;
};

// Time and calls of sending each page, median of several runs, with every
// name looked up on every call (before) and once per export (after), the
// two taking turns. Runs only when Q734_MEASURE is set; it prints the
// figures for the README.
TEST_F(ExportTest, MeasureEachPage) {
  if (std::getenv("Q734_MEASURE") == nullptr) GTEST_SKIP() << "set Q734_MEASURE to measure";
  constexpr int kRuns = 5;
  Select(sheet, L"B2");
  const UniqueVariant app = Running();
  LookUpEveryCallWorksheet before(app, sheet);
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::cout << "page  invokes before/after  lookups before/after  median ms before/after (" << kRuns
            << " runs each)  after/before\n";
  for (int page = 0; page < 6; ++page) {
    std::vector<double> msBefore, msAfter;
    CallCounts callsBefore, callsAfter;
    for (int run = 0; run < kRuns; ++run) {
      for (const bool cached : {false, true}) {
        const CallCounts start = ReadCallCounts();
        const auto t0 = std::chrono::steady_clock::now();
        if (cached) {
          connection->Button4Click(Sources(), page);
        } else {
          ExportPage(before, Sources(), page, [](std::u16string_view) {});
        }
        const auto t1 = std::chrono::steady_clock::now();
        (cached ? callsAfter : callsBefore) = CallsBetween(start, ReadCallCounts());
        (cached ? msAfter : msBefore)
            .push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
    }
    ASSERT_TRUE(boxes.errors.empty());
    const double b = median(msBefore), a = median(msAfter);
    std::cout << page << "  " << callsBefore.invokes << "/" << callsAfter.invokes << "  "
              << callsBefore.lookups << "/" << callsAfter.lookups << "  " << b << "/" << a << "  "
              << a / b << "\n";
  }
}

// The time a busy spell of two seconds halfway through adds to sending the
// layer page, median of several runs, beside runs without a spell, the two
// taking turns; and how long the export stood still, from the first call
// turned away to the first one answered after it (the status line's busy
// text shown and taken away), which a loaded machine hardly blurs. Runs
// only when Q734_MEASURE is set.
TEST_F(ExportTest, MeasureBusySpell) {
  if (std::getenv("Q734_MEASURE") == nullptr) GTEST_SKIP() << "set Q734_MEASURE to measure";
  constexpr int kRuns = 5;
  const auto spell = std::chrono::seconds(2);
  const PageBlock block{1, L"B2", {2, 2}, 290, 6, 9};
  RecordingWorksheet expected(block.startCell);
  WritePage(expected, Sources(), block.page, block.startCell);
  Select(sheet, block.start);
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const auto ms = [](std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  std::vector<double> msPlain, msBusy, msStill;
  for (int run = 0; run < kRuns; ++run) {
    for (const bool busy : {false, true}) {
      if (busy) BusyAfter(4 + 2 * static_cast<std::int32_t>(expected.calls.size() / 2), spell);
      window.status.clear();
      window.statusTimes.clear();
      const auto t0 = std::chrono::steady_clock::now();
      connection->Button4Click(Sources(), block.page);
      const auto t1 = std::chrono::steady_clock::now();
      (busy ? msBusy : msPlain).push_back(ms(t1 - t0));
      if (busy) {
        ASSERT_EQ(window.status.size(), 4u);
        msStill.push_back(ms(window.statusTimes[2] - window.statusTimes[1]));
      }
    }
  }
  ASSERT_TRUE(boxes.errors.empty());
  const double plain = median(msPlain), busy = median(msBusy);
  std::cout << "page 2, median of " << kRuns << " runs: " << plain << " ms without a spell, "
            << busy << " ms with a 2 s spell, " << busy - plain << " ms added; stood still "
            << median(msStill) << " ms\n";
}

}  // namespace
}  // namespace excel
