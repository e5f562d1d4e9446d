// The worksheet of the page export, in Excel: every operation is a few
// late-bound calls on the application (for the selection) and the sheet.
//
// One object serves one export: it looks each member's name up once per
// kind of object it is called on and reuses the id for the rest of the
// export.
#pragma once

#include "Automation.h"
#include "Variant.h"
#include "Worksheet.h"

namespace excel {

// Excel's value for right alignment (xlRight), sent as a 16-bit integer.
inline constexpr std::int16_t kAlignRight = -4152;

class ExcelWorksheet : public layout::Worksheet {
 public:
  // Both references must outlive this object. Calls that a busy Excel
  // turns away wait as busy says.
  ExcelWorksheet(const UniqueVariant& application, const UniqueVariant& worksheet,
                 BusyWait busy) noexcept
      : app_(application),
        sheet_(worksheet),
        appIds_(busy),
        selectionIds_(busy),
        sheetIds_(busy),
        cellIds_(busy),
        blockIds_(busy) {}

  // application.Selection.Cells(1).Row and .Column
  layout::CellPos SelectionStart() override;
  // worksheet.Range(topLeft, bottomRight).NumberFormatLocal = "@"
  void SetTextFormat(const std::u16string& topLeft, const std::u16string& bottomRight) override;
  // worksheet.Cells(row, column).HorizontalAlignment = -4152
  void RightAlign(layout::CellPos cell) override;
  // worksheet.Cells(row, column).Value = text
  void Write(layout::CellPos cell, std::u16string_view text) override;
  // worksheet.Cells(row, column).NumberFormatLocal = numberFormat, then
  // .Value = value as a double
  void WriteNumber(layout::CellPos cell, double value, const std::u16string& numberFormat) override;

 private:
  UniqueVariant Cell(layout::CellPos cell);

  const UniqueVariant& app_;
  const UniqueVariant& sheet_;
  MemberIds appIds_;
  MemberIds selectionIds_;
  MemberIds sheetIds_;
  MemberIds cellIds_;
  MemberIds blockIds_;
};

}  // namespace excel
