// The clipboard as one more target of the page layouts: a worksheet that
// keeps the cells it is given in a table, starting at its first row and
// column, so "copy the whole page" lays the page out exactly as the export
// does.
#pragma once

#include "PageExport.h"
#include "TextTable.h"
#include "Worksheet.h"

namespace layout {

class TableSheet final : public Worksheet {
 public:
  // The layouts start at the selection; here that is the table's corner.
  CellPos SelectionStart() override { return {1, 1}; }
  // Every clipboard cell is text already; the format block would only add
  // empty rows (the totals page formats thirteen).
  void SetTextFormat(const std::u16string&, const std::u16string&) override {}
  void RightAlign(CellPos cell) override;
  void Write(CellPos cell, std::u16string_view text) override;

  const TextTable& Table() const noexcept { return table_; }

 private:
  TextTable table_;
};

// The page with this index in tally::kPages as the export lays it out.
TextTable PageTable(const PageSources& sources, int pageIndex);

}  // namespace layout
