// The connection to Excel and the export, against the stand-in Excel under
// Wine: every way of connecting, its failures, every page read back cell
// by cell, and what happens when Excel goes away.
#include "ExcelConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Automation.h"
#include "AutomationError.h"
#include "RecordingWorksheet.h"
#include "StandIn.h"
#include "TestPages.h"

namespace excel {
namespace {

using testing::CellOf;
using testing::ExcelWindows;
using testing::RecordingWorksheet;
using testing::TextOf;

constexpr std::u16string_view kSending = u"EXCELへデータ送信中です";

class FakeWindow : public ConnectionWindow {
 public:
  int CheckedOption() override { return option; }
  std::wstring FileNameCaption() override { return caption; }
  void SetFileNameCaption(const std::wstring& text) override { caption = text; }
  int WindowWidth() override { return width; }
  void ShowConnected() override { ++connected; }
  void SetStatus(std::u16string_view text) override { status.emplace_back(text); }

  int option = 1;
  std::wstring caption = kNoFileCaption;
  int width = 200;
  int connected = 0;
  std::vector<std::u16string> status;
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

class FakeBoxes : public MessageBoxes {
 public:
  void Information(const std::wstring& text, const std::wstring& title) override {
    infos.emplace_back(text, title);
  }
  void Error(const std::wstring& text) override { errors.push_back(text); }
  std::vector<std::pair<std::wstring, std::wstring>> infos;
  std::vector<std::wstring> errors;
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
    connection = std::make_unique<ExcelConnection>(window, dialog, boxes, L"C:\\q734\\");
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

  ComApartment apartment;
  FakeWindow window;
  FakeDialog dialog;
  FakeBoxes boxes;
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

  const testing::TestPages data;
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
    connection = std::make_unique<ExcelConnection>(window, dialog, boxes, L"C:\\q734\\");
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

class ExportTest : public ConnectionTest, protected testing::TestPages {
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
  // The stand-in's call counters.
  struct Counts {
    std::int32_t invokes = 0;
    std::int32_t lookups = 0;
  };
  static Counts ReadCounts() {
    const UniqueVariant app = Running();
    return {Get(app, L"InvokeCount").ToInt32(L""), Get(app, L"LookupCount").ToInt32(L"")};
  }
  // The calls made between two readings. Each reading adds one lookup and
  // one call per counter; a count includes the call that reads it, so two
  // of the four fall between the readings.
  static Counts CallsBetween(const Counts& before, const Counts& after) {
    return {after.invokes - before.invokes - 2, after.lookups - before.lookups - 2};
  }

  struct StoredCell {
    std::wstring value, format, alignment, alignmentType;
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
        fields.resize(4);
        cells.push_back({fields[0], fields[1], fields[2], fields[3]});
        fields.assign(1, std::wstring());
      } else {
        fields.back().push_back(ch);
      }
    }
    return cells;
  }

  UniqueVariant sheet;
};

struct PageBlock {
  int page;
  const wchar_t* start;
  CellPos startCell;
  int rows;
  int cols;
};

// Every page at a start cell other than A1, read back cell by cell: the
// values, the text format over exactly the block, and right alignment sent
// as a 16-bit integer on exactly the value cells. The stand-in also counts
// the calls it answered: two per cell operation, four for the start cell.
TEST_F(ExportTest, EveryPageReadsBackCellByCell) {
  const PageBlock blocks[] = {
      {0, L"C3", {3, 3}, 13, 2},   {1, L"F2", {2, 6}, 290, 6}, {2, L"M4", {4, 13}, 18, 6},
      {3, L"T5", {5, 20}, 269, 5}, {4, L"Z6", {6, 26}, 54, 5}, {5, L"AF7", {7, 32}, 4, 5},
  };
  std::int32_t stored = 0;
  for (const PageBlock& b : blocks) {
    SCOPED_TRACE(b.page);
    RecordingWorksheet expected(b.startCell);
    WritePage(expected, Sources(), b.page, b.startCell);

    Select(sheet, b.start);
    window.status.clear();
    const Counts before = ReadCounts();
    connection->Button4Click(Sources(), b.page);
    const Counts calls = CallsBetween(before, ReadCounts());
    ASSERT_TRUE(boxes.errors.empty()) << std::string(boxes.errors.size(), '!');
    EXPECT_EQ(window.status, (std::vector<std::u16string>{std::u16string(kSending), u""}));
    EXPECT_EQ(calls.invokes, static_cast<std::int32_t>(4 + 2 * expected.calls.size()));
    EXPECT_EQ(calls.lookups, calls.invokes);

    stored += b.rows * b.cols;
    EXPECT_EQ(StoredCells(sheet), stored);  // nothing outside the block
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
  const testing::TestPages data;
  connection->Button4Click(data.Sources(), 0);
  EXPECT_TRUE(window.status.empty());
  EXPECT_TRUE(boxes.errors.empty());
  EXPECT_TRUE(ExcelWindows().empty());
}

// Time and calls of sending each page, median of several runs. Runs only
// when Q734_MEASURE is set; it prints the figures for the README.
TEST_F(ExportTest, MeasureEachPage) {
  if (std::getenv("Q734_MEASURE") == nullptr) GTEST_SKIP() << "set Q734_MEASURE to measure";
  constexpr int kRuns = 5;
  Select(sheet, L"B2");
  std::cout << "page  invokes  lookups  median ms (" << kRuns << " runs)  all runs\n";
  for (int page = 0; page < 6; ++page) {
    std::vector<double> ms;
    Counts calls;
    for (int run = 0; run < kRuns; ++run) {
      const Counts before = ReadCounts();
      const auto t0 = std::chrono::steady_clock::now();
      connection->Button4Click(Sources(), page);
      const auto t1 = std::chrono::steady_clock::now();
      calls = CallsBetween(before, ReadCounts());
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    ASSERT_TRUE(boxes.errors.empty());
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    std::cout << page << "  " << calls.invokes << "  " << calls.lookups << "  " << sorted[kRuns / 2]
              << " ";
    for (double t : ms) std::cout << " " << t;
    std::cout << "\n";
  }
}

}  // namespace
}  // namespace excel
