// What the stand-in keeps: workbooks of sheets of cells, each cell with its
// value, number format and horizontal alignment.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Dispatch.h"

namespace standin {

// The sheet is as large as two column letters can name.
inline constexpr std::int32_t kMaxColumn = 702;
inline constexpr std::int32_t kMaxRow = 1048576;
inline constexpr wchar_t kGeneralFormat[] = L"G/標準";
inline constexpr std::int32_t kAlignGeneral = 1;

struct CellData {
  // A text as it came, or a number: its shortest text that reads back as
  // the same double.
  std::wstring value;
  VARTYPE valueType = VT_EMPTY;  // VT_BSTR for a text, VT_R8 for a number
  double number = 0;
  std::wstring format = kGeneralFormat;
  std::int32_t alignment = kAlignGeneral;
  VARTYPE alignmentType = VT_EMPTY;  // the type the alignment was sent as

  bool Blank() const {
    return value.empty() && valueType != VT_R8 && format == kGeneralFormat &&
           alignment == kAlignGeneral;
  }
};

// A rectangle of cells, 1-based and inclusive.
struct Area {
  std::int32_t top = 1;
  std::int32_t left = 1;
  std::int32_t bottom = 1;
  std::int32_t right = 1;
};

struct SheetData {
  std::wstring name;
  std::map<std::pair<std::int32_t, std::int32_t>, CellData> cells;
  Area selection;
};

struct WorkbookData {
  std::wstring name;
  std::wstring fullName;
  std::vector<std::shared_ptr<SheetData>> sheets;
  std::size_t activeSheet = 0;
  bool closed = false;
};

// The whole application.
struct ExcelState {
  HWND window = nullptr;
  std::vector<std::shared_ptr<WorkbookData>> books;  // open ones, oldest first
  std::shared_ptr<WorkbookData> active;
  std::int32_t nextBookNumber = 1;
  std::shared_ptr<DispatchState> dispatch = std::make_shared<DispatchState>();

  std::shared_ptr<WorkbookData> AddBook(std::wstring name, std::wstring fullName);
  void CloseBook(const std::shared_ptr<WorkbookData>& book);
  void Activate(const std::shared_ptr<WorkbookData>& book);
};

// "B3", "$B$3", "b3"; nothing for text that is no single cell address of
// the sheet.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseCell(const std::wstring& text);

// One address or "B3:G292".
std::optional<Area> ParseArea(const std::wstring& text);

}  // namespace standin
