// A worksheet that records every call of the page export, in order, and
// keeps the resulting sheet (values, alignment, text format blocks) so tests
// can check both the exact calls and what a user would see.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Worksheet.h"

namespace layout::testing {

struct Call {
  enum class Kind { Format, Align, Write, Number };
  Kind kind;
  CellPos cell;           // Align, Write, Number
  std::u16string text;    // Write: the value; Format: the top-left address; Number: its format
  std::u16string second;  // Format: the bottom-right address
  double value = 0;       // Number: the value

  friend bool operator==(const Call&, const Call&) = default;
};

inline Call FormatCall(std::u16string a, std::u16string b) {
  return {Call::Kind::Format, {}, std::move(a), std::move(b)};
}
inline Call AlignCall(std::int32_t r, std::int32_t c) {
  return {Call::Kind::Align, {r, c}, {}, {}};
}
inline Call WriteCall(std::int32_t r, std::int32_t c, std::u16string t) {
  return {Call::Kind::Write, {r, c}, std::move(t), {}};
}
inline Call NumberCall(std::int32_t r, std::int32_t c, double v, std::u16string format) {
  return {Call::Kind::Number, {r, c}, std::move(format), {}, v};
}

class RecordingWorksheet : public Worksheet {
 public:
  explicit RecordingWorksheet(CellPos selection = {}) : selection_(selection) {}

  // Makes the call with this 0-based number (counting SetTextFormat,
  // RightAlign, Write and WriteNumber) fail, as Excel does when it refuses.
  void FailAtCall(std::size_t n) { failAt_ = n; }

  CellPos SelectionStart() override {
    ++selectionReads;
    return selection_;
  }
  void SetTextFormat(const std::u16string& topLeft, const std::u16string& bottomRight) override {
    Record(FormatCall(topLeft, bottomRight));
  }
  void RightAlign(CellPos cell) override {
    Record(AlignCall(cell.row, cell.column));
    aligned.insert(Key(cell));
  }
  void Write(CellPos cell, std::u16string_view text) override {
    Record(WriteCall(cell.row, cell.column, std::u16string(text)));
    values[Key(cell)] = std::u16string(text);
    numbers.erase(Key(cell));
  }
  void WriteNumber(CellPos cell, double value, const std::u16string& numberFormat) override {
    Record(NumberCall(cell.row, cell.column, value, numberFormat));
    values.erase(Key(cell));
    numbers[Key(cell)] = value;
  }

  // The value of a cell as last written; "<unwritten>" for a cell never written.
  std::u16string Value(std::int32_t r, std::int32_t c) const {
    const auto it = values.find({r, c});
    return it == values.end() ? u"<unwritten>" : it->second;
  }
  bool Aligned(std::int32_t r, std::int32_t c) const { return aligned.count({r, c}) != 0; }

  std::vector<Call> calls;
  std::map<std::pair<std::int32_t, std::int32_t>, std::u16string> values;
  std::map<std::pair<std::int32_t, std::int32_t>, double> numbers;
  std::set<std::pair<std::int32_t, std::int32_t>> aligned;
  int selectionReads = 0;

 private:
  static std::pair<std::int32_t, std::int32_t> Key(CellPos c) { return {c.row, c.column}; }
  void Record(Call call) {
    if (calls.size() == failAt_) {
      throw std::runtime_error("refused");
    }
    calls.push_back(std::move(call));
  }

  CellPos selection_;
  std::size_t failAt_ = static_cast<std::size_t>(-1);
};

}  // namespace layout::testing
