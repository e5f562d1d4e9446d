// The few things a page export does to a worksheet.
//
// The page layouts are written against this interface only, so they stay
// free of any platform code: the Excel implementation turns every call into
// late-bound automation calls, and the tests record the calls instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace layout {

// A cell by its 1-based row and column numbers.
struct CellPos {
  std::int32_t row = 1;
  std::int32_t column = 1;

  friend bool operator==(const CellPos&, const CellPos&) = default;
};

class Worksheet {
 public:
  virtual ~Worksheet() = default;

  // The first cell of the user's current selection in Excel.
  virtual CellPos SelectionStart() = 0;

  // Gives the block between two cell addresses (column letters and row
  // number, for instance "B3" and "G292") the text number format, so Excel
  // keeps every value as the text the page shows.
  virtual void SetTextFormat(const std::u16string& topLeft, const std::u16string& bottomRight) = 0;

  // Right-aligns one cell.
  virtual void RightAlign(CellPos cell) = 0;

  // Sets the value of one cell to a text; the empty text clears the cell.
  virtual void Write(CellPos cell, std::u16string_view text) = 0;

  // Gives one cell a number format ("0.000") and then a number as its value.
  virtual void WriteNumber(CellPos cell, double value, const std::u16string& numberFormat) = 0;
};

}  // namespace layout
