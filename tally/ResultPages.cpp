#include "ResultPages.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace tally {

Grid::Grid(int rows, int columns)
    : rows_(rows < 0 ? 0 : rows),
      columns_(columns < 1 ? 1 : columns),
      spans_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)),
      rowLengths_(static_cast<std::size_t>(rows_), 0),
      rowInfo_(static_cast<std::size_t>(rows_)) {}

std::u16string_view Grid::Cell(int row, int col) const noexcept {
  if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return {};
  const Span& s = spans_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                         static_cast<std::size_t>(col)];
  return std::u16string_view(text_).substr(s.pos, s.len);
}

void Grid::SetCell(int row, int col, std::u16string_view text) {
  if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return;
  if (!numberOf_.empty()) numberOf_[Index(row, col)] = 0;
  Span& s = SpanAt(row, col);
  live_ -= s.len;
  if (text.size() <= s.len) {
    // Shorter or equal texts fit where the old one was; no buffer growth.
    text.copy(text_.data() + s.pos, text.size());
    s.len = static_cast<std::uint32_t>(text.size());
  } else {
    s.pos = static_cast<std::uint32_t>(text_.size());
    s.len = static_cast<std::uint32_t>(text.size());
    text_.append(text);
  }
  live_ += s.len;
  // A caller that keeps replacing cells with longer texts would otherwise
  // grow the buffer without end.
  if (text_.size() > 2 * live_ + 4096) Compact();
}

void Grid::SetNumber(int row, int col, const ShownNumber& n) {
  if (row < 0 || row >= rows_ || col < 0 || col >= columns_) return;
  SetCell(row, col, n.text);
  if (numberOf_.empty()) numberOf_.assign(spans_.size(), 0);
  if (values_.size() + 1 >= (1u << kPlaceBits)) throw std::length_error("too many numbers");
  values_.push_back({n.number.sum, n.number.shown});
  const auto decimals = static_cast<std::uint32_t>(n.number.decimals) & 0xFu;
  numberOf_[Index(row, col)] = decimals << kPlaceBits | static_cast<std::uint32_t>(values_.size());
}

std::optional<CellNumber> Grid::Number(int row, int col) const noexcept {
  if (row < 0 || row >= rows_ || col < 0 || col >= columns_ || numberOf_.empty()) return {};
  const std::uint32_t k = numberOf_[Index(row, col)];
  if (k == 0) return {};
  const Values& v = values_[(k & ((1u << kPlaceBits) - 1)) - 1];
  return CellNumber{v.sum, v.shown, static_cast<std::int8_t>(k >> kPlaceBits)};
}

void Grid::SetRow(int row, RowKind kind, const RowSource& source) {
  if (row < 0 || row >= rows_) return;
  rowInfo_[static_cast<std::size_t>(row)] = {kind, source};
}

RowKind Grid::Kind(int row) const noexcept {
  return row >= 0 && row < rows_ ? rowInfo_[static_cast<std::size_t>(row)].kind : RowKind::Data;
}

RowSource Grid::Source(int row) const noexcept {
  return row >= 0 && row < rows_ ? rowInfo_[static_cast<std::size_t>(row)].source : RowSource{};
}

void Grid::Compact() {
  std::u16string packed;
  packed.reserve(live_);
  for (Span& s : spans_) {
    const auto pos = static_cast<std::uint32_t>(packed.size());
    packed.append(text_, s.pos, s.len);
    s.pos = pos;
  }
  text_.swap(packed);
}

bool Grid::RowHasData(int row) const noexcept {
  for (int c = 1; c < columns_; ++c) {
    if (!Cell(row, c).empty()) return true;
  }
  return false;
}

void Grid::SetRowHasLength(int row, bool nonZero) {
  if (row < 0 || row >= rows_) return;
  rowLengths_[static_cast<std::size_t>(row)] |=
      nonZero ? kHoldsLength | kNonZeroLength : kHoldsLength;
}

bool Grid::RowHasLength(int row) const noexcept {
  return row >= 0 && row < rows_ &&
         (rowLengths_[static_cast<std::size_t>(row)] & kHoldsLength) != 0;
}

bool Grid::RowHasNonZeroLength(int row) const noexcept {
  return row >= 0 && row < rows_ &&
         (rowLengths_[static_cast<std::size_t>(row)] & kNonZeroLength) != 0;
}

void Grid::SetTextColumn(int col) noexcept {
  if (col >= 0 && col < columns_ && col < 32) textColumns_ |= 1u << col;
}

bool Grid::IsTextColumn(int col) const noexcept {
  return col >= 0 && col < 32 && (textColumns_ >> col & 1u) != 0;
}

void Grid::Clear() {
  for (Span& s : spans_) s = Span{};
  text_.clear();
  live_ = 0;
  std::fill(rowLengths_.begin(), rowLengths_.end(), std::uint8_t{0});
  std::fill(rowInfo_.begin(), rowInfo_.end(), RowInfo{});
  numberOf_.clear();
  values_.clear();
}

namespace {

char16_t HexDigit(int v) { return static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + (v - 10)); }

// Row labels are a prefix and ASCII digits; to_chars keeps them free of any
// locale. Built on the stack: the width page alone has 30,001 of them.
class NumberLabel {
 public:
  NumberLabel(std::u16string_view prefix, int n) {
    prefix.copy(text_, prefix.size());
    len_ = prefix.size();
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    for (const char* p = digits; p != end; ++p) text_[len_++] = static_cast<char16_t>(*p);
  }
  operator std::u16string_view() const { return {text_, len_}; }

 private:
  char16_t text_[16];  // the longest prefix has 3 characters
  std::size_t len_;
};

void PutHeadings(Grid& g) {
  g.SetRow(0, RowKind::Heading);
  for (int c = 1; c < kTallyColumns; ++c) {
    g.SetCell(0, c, kHeadings[static_cast<std::size_t>(c - 1)]);
  }
}

}  // namespace

Grid BreakdownGrid(int rows) {
  Grid grid(rows + 1, kSG6Columns);
  grid.SetTextColumn(kSG6Columns - 1);  // 備考
  grid.SetRow(0, RowKind::Heading);
  for (int c = 0; c < kSG6Columns; ++c) {
    grid.SetCell(0, c, kBreakdownHeadings[static_cast<std::size_t>(c)]);
  }
  return grid;
}

Grid FittingsGrid(int rows) {
  Grid grid(rows + 1, kSG7Columns);
  for (int c = 0; c < kFittingsTextColumns; ++c) grid.SetTextColumn(c);
  grid.SetRow(0, RowKind::Heading);
  for (int c = 0; c < kSG7Columns; ++c) {
    grid.SetCell(0, c, kFittingsHeadings[static_cast<std::size_t>(c)]);
  }
  return grid;
}

ResultPages::ResultPages() { Layout(); }

void ResultPages::Layout() {
  for (int k = 1; k <= 4; ++k) Label(k) = kLabelCaptions[static_cast<std::size_t>(k - 1)];
  totalNumbers_.fill(std::nullopt);
  for (std::u16string& text : totalTexts_) text.clear();

  SG1.Clear();
  PutHeadings(SG1);
  for (int g = 0; g < 16; ++g) {
    const auto group = static_cast<std::int8_t>(g);
    for (int l = 0; l < 16; ++l) {
      const char16_t label[] = {HexDigit(g), u'-', HexDigit(l)};
      SG1.SetCell(LayerRow(g, l), 0, std::u16string_view(label, 3));
      SG1.SetRow(LayerRow(g, l), RowKind::Data,
                 RowSource{.group = group, .layer = static_cast<std::int8_t>(l)});
    }
    const char16_t subtotal[] = {HexDigit(g), u'－', u'計'};
    SG1.SetCell(GroupSubtotalRow(g), 0, std::u16string_view(subtotal, 3));
    SG1.SetRow(GroupSubtotalRow(g), RowKind::Sum, RowSource{.group = group});
    SG1.SetRow(GroupSeparatorRow(g), RowKind::Blank);
  }
  SG1.SetCell(kSG1TotalRow, 0, u"合計");
  SG1.SetRow(kSG1TotalRow, RowKind::Sum);

  SG2.Clear();
  PutHeadings(SG2);
  for (int g = 0; g < 16; ++g) {
    const char16_t label[] = {u'[', HexDigit(g), u']'};
    SG2.SetCell(GroupRow(g), 0, std::u16string_view(label, 3));
    SG2.SetRow(GroupRow(g), RowKind::Data, RowSource{.group = static_cast<std::int8_t>(g)});
  }
  SG2.SetCell(kSG2TotalRow, 0, u"合計");
  SG2.SetRow(kSG2TotalRow, RowKind::Sum);

  SG3.Clear();
  PutHeadings(SG3);
  for (int r = 1; r <= 10; ++r) SG3.SetCell(r, 0, NumberLabel(u"線色", r));
  for (int r = 11; r <= 266; ++r) SG3.SetCell(r, 0, NumberLabel(u"SXF", r - 10));
  SG3.SetCell(kSG3UnknownRow, 0, u"？");
  for (int r = 1; r <= kSG3UnknownRow; ++r) {
    SG3.SetRow(r, RowKind::Data, RowSource{.colourRow = static_cast<std::int16_t>(r)});
  }
  SG3.SetCell(kSG3TotalRow, 0, u"合計");
  SG3.SetRow(kSG3TotalRow, RowKind::Sum);

  SG4.Clear();
  PutHeadings(SG4);
  for (int r = 1; r <= 19; ++r) SG4.SetCell(r, 0, NumberLabel(u"線種", r));
  for (int r = 20; r <= 51; ++r) SG4.SetCell(r, 0, NumberLabel(u"SXF", r - 19));
  SG4.SetCell(kSG4UnknownRow, 0, u"？");
  for (int r = 1; r <= kSG4UnknownRow; ++r) {
    SG4.SetRow(r, RowKind::Data, RowSource{.ltypeRow = static_cast<std::int16_t>(r)});
  }
  SG4.SetCell(kSG4TotalRow, 0, u"合計");
  SG4.SetRow(kSG4TotalRow, RowKind::Sum);

  SG5.Clear();
  PutHeadings(SG5);
  for (int r = 1; r <= 30001; ++r) SG5.SetCell(r, 0, NumberLabel(u"", r - 1));
  SG5.SetCell(kSG5UnknownRow, 0, u"？");
  for (int r = 1; r <= kSG5UnknownRow; ++r) {
    SG5.SetRow(r, RowKind::Data, RowSource{.widthRow = static_cast<std::int16_t>(r)});
  }
  SG5.SetCell(kSG5TotalRow, 0, u"合計");
  SG5.SetRow(kSG5TotalRow, RowKind::Sum);

  SG6 = BreakdownGrid(0);
  SG6Marks.clear();
  SG7 = FittingsGrid(0);
  SG7Marks.clear();
}

std::u16string& ResultPages::Label(int k) {
  switch (k) {
    case 1:
      return Label1;
    case 2:
      return Label2;
    case 3:
      return Label3;
    case 4:
      return Label4;
    default:
      throw std::out_of_range("total labels are numbered 1 to 4");
  }
}

const std::u16string& ResultPages::Label(int k) const {
  return const_cast<ResultPages*>(this)->Label(k);
}

void ResultPages::SetTotal(int k, const ShownNumber& n) {
  std::u16string& label = Label(k);
  label = kLabelCaptions[static_cast<std::size_t>(k - 1)];
  label += n.text;
  totalNumbers_[static_cast<std::size_t>(k - 1)] = n.number;
  totalTexts_[static_cast<std::size_t>(k - 1)] = n.text;
}

const std::optional<CellNumber>& ResultPages::TotalNumber(int k) const {
  Label(k);  // the same range check
  return totalNumbers_[static_cast<std::size_t>(k - 1)];
}

const std::u16string& ResultPages::TotalText(int k) const {
  Label(k);
  return totalTexts_[static_cast<std::size_t>(k - 1)];
}

}  // namespace tally
