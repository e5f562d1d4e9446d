// The result pages: the four totals of the totals page and the grids SG1
// to SG7. Which page shows which of them is PageModel.h's to say.
//
// A page holds data, not only texts: each grid row knows its kind and where
// it comes from (layer group and layer, colour, line type, width, block,
// row of runs and fittings), and each number cell its number, the sum as
// the tally worked it out beside the value its text shows. The texts are
// made from those numbers as they are put in (SetNumber, SetTotal), so
// whoever lays a page out reads the numbers and kinds here and never digs
// them out of a text.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlaceMarks.h"

namespace tally {

// Headings of columns 1 to 4 of the tally's grids.
inline constexpr std::array<std::u16string_view, 4> kHeadings = {u"線", u"円・円弧", u"線形SLD",
                                                                 u"円周SLD"};

// The columns of the tally's grids: the row labels, then one per heading.
inline constexpr int kTallyColumns = static_cast<int>(kHeadings.size()) + 1;

// What a grid row is.
enum class RowKind : std::uint8_t {
  Data,     // one source's numbers (a layer, a colour, a block, ...)
  Heading,  // the column headings, row 0
  Sum,      // a subtotal or the total of the rows above it
  Section,  // the title of a section of the page
  Blank,    // a separator between sections
  Note,     // a line of words that counts nothing by itself
};

// Where a grid row's numbers come from; -1 where the row has no such
// source. A row of runs and fittings has its layer, colour and line type.
struct RowSource {
  std::int8_t group = -1;       // layer group, 0 to 15
  std::int8_t layer = -1;       // layer in its group, 0 to 15
  std::int16_t colourRow = -1;  // its row on the colour page (SG3)
  std::int16_t ltypeRow = -1;   // its row on the line type page (SG4)
  std::int16_t widthRow = -1;   // its row on the width page (SG5)
  std::int32_t block = -1;      // the breakdown's block by name, by its place in that list
  std::int32_t fitting = -1;    // the row of runs and fittings, by its place in Fittings::rows

  friend bool operator==(const RowSource&, const RowSource&) = default;
};

// A number of a page. The text of its cell is what RunFormat makes of it.
struct CellNumber {
  double sum = 0;            // as the tally added it up, before any rounding for the page
  double shown = 0;          // the double nearest to the decimal its text shows
  std::int8_t decimals = 0;  // 0 to 15: a page shows at most 8

  friend bool operator==(const CellNumber&, const CellNumber&) = default;
};

// A number with the text a page shows for it.
struct ShownNumber {
  CellNumber number;
  std::u16string text;
};

// One grid: rows of cells, row 0 the headings, column 0 the row labels. In
// the tally's grids columns 1 to 4 hold the lengths of lines, circles and
// arcs, linear solids and circumference solids.
//
// All cell texts of a grid share one buffer, so the 30,004-row width page
// costs a few hundred kilobytes, and Cell() is a constant-time lookup that
// suits a grid on screen asking for the cells of the rows it shows.
class Grid {
 public:
  explicit Grid(int rows, int columns = kTallyColumns);

  int RowCount() const noexcept { return rows_; }
  int ColCount() const noexcept { return columns_; }

  // The text of one cell; empty for a cell that holds nothing and for any
  // position outside the grid. The view stays valid until the next change
  // of this grid.
  std::u16string_view Cell(int row, int col) const noexcept;

  // Replaces the text of one cell; positions outside the grid are ignored.
  // A cell given a text this way holds no number.
  void SetCell(int row, int col, std::u16string_view text);

  // Puts a number and its text into one cell.
  void SetNumber(int row, int col, const ShownNumber& n);
  // The number of a cell; none for a cell of words or outside the grid.
  std::optional<CellNumber> Number(int row, int col) const noexcept;

  // A row's kind and source; a row never set is a data row of no source,
  // rows outside the grid are ignored and read as such.
  void SetRow(int row, RowKind kind, const RowSource& source = {});
  RowKind Kind(int row) const noexcept;
  RowSource Source(int row) const noexcept;

  // True when at least one cell of the row after the label column is not
  // empty.
  bool RowHasData(int row) const noexcept;

  // Whether the row holds a length, and whether one of its lengths is other
  // than zero. Whoever writes a length into a row records it here (the
  // tally as it fills a page); a page laid out with rows with data only
  // sends the rows that hold one, and the table in the drawing keeps those
  // with a length other than zero. Rows outside the grid are ignored and
  // hold none.
  void SetRowHasLength(int row, bool nonZero);
  bool RowHasLength(int row) const noexcept;
  bool RowHasNonZeroLength(int row) const noexcept;

  // Empties every cell, labels and headings included, and forgets every
  // row's length, kind, source and numbers.
  void Clear();

  // A column of words rather than numbers (the breakdown's 備考): shown,
  // copied and exported left-aligned like the labels, where the numbers of
  // every other column line up on the right.
  void SetTextColumn(int col) noexcept;
  bool IsTextColumn(int col) const noexcept;

 private:
  struct Span {
    std::uint32_t pos = 0;
    std::uint32_t len = 0;
  };

  Span& SpanAt(int row, int col) {
    return spans_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(col)];
  }
  void Compact();
  std::size_t Index(int row, int col) const noexcept {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(col);
  }

  struct RowInfo {
    RowKind kind = RowKind::Data;
    RowSource source;
  };

  int rows_;
  int columns_;
  std::vector<Span> spans_;
  // Per row: kHoldsLength, kNonZeroLength.
  static constexpr std::uint8_t kHoldsLength = 1;
  static constexpr std::uint8_t kNonZeroLength = 2;
  std::vector<std::uint8_t> rowLengths_;
  std::vector<RowInfo> rowInfo_;
  // Per cell: 0 for none, else its number's decimals in the top bits and
  // one past its place in values_ below them; made on the first number,
  // since most cells of the width page hold none. A page of runs and
  // fittings holds half a million numbers: a sum and a shown value are all
  // each one keeps, in blocks, so that the page grows without copying them
  // all again.
  static constexpr int kPlaceBits = 28;
  std::vector<std::uint32_t> numberOf_;
  struct Values {
    double sum, shown;
  };
  std::deque<Values> values_;
  std::u16string text_;
  std::size_t live_ = 0;           // characters of text_ that some cell still shows
  std::uint32_t textColumns_ = 0;  // bit c for column c
};

// Row counts and the rows with a fixed meaning.
inline constexpr int kSG1Rows = 290;    // layer group and layer
inline constexpr int kSG2Rows = 18;     // layer group
inline constexpr int kSG3Rows = 269;    // line colour
inline constexpr int kSG4Rows = 54;     // line type
inline constexpr int kSG5Rows = 30004;  // line width
// The breakdown (Breakdown.h): 区分, 個数, 長さ, 備考, as many rows as the
// drawing needs; only its heading row before a tally has filled it.
inline constexpr std::array<std::u16string_view, 4> kBreakdownHeadings = {u"区分", u"個数", u"長さ",
                                                                          u"備考"};
inline constexpr int kSG6Columns = static_cast<int>(kBreakdownHeadings.size());
// The breakdown's grid with its heading row and room for this many rows
// below it; 備考 is a column of words.
Grid BreakdownGrid(int rows);
// What the breakdown's marks (SG6Marks) stand for, by PlaceMark::kind.
enum SG6Mark : int {
  kMarkEllipse,        // an ellipse or elliptic arc passed over, at its centre
  kMarkEllipticSolid,  // an elliptic circumference solid passed over, at its centre
  kMarkScale,          // a dimension failing the scale check, at its text's base point
  kMarkLines,          // lines counted twice, at the middle of the stretch
  kMarkCurves,         // circles or arcs counted twice, at the middle of the stretch
};
inline constexpr std::array<std::u16string_view, 5> kSG6MarkNames = {
    u"楕円・楕円弧", u"楕円の円周ソリッド", u"縮尺の合わない寸法", u"重複した線",
    u"重複した円・円弧"};
// Runs and fittings (Fittings.h): these columns, the first four of them
// words, and as many rows as the drawing needs.
inline constexpr std::array<std::u16string_view, 15> kFittingsHeadings = {
    u"レイヤ",    u"名前",      u"線色",     u"線種", u"長さ", u"経路", u"端",    u"接続",
    u"曲がり90°", u"曲がり45°", u"曲がり他", u"円弧", u"分岐", u"十字", u"多分岐"};
inline constexpr int kSG7Columns = static_cast<int>(kFittingsHeadings.size());
inline constexpr int kFittingsTextColumns = 4;  // レイヤ, 名前, 線色, 線種
// The runs-and-fittings grid with its heading row and room for this many
// rows below it.
Grid FittingsGrid(int rows);
// What the marks of runs and fittings (SG7Marks) stand for, by
// PlaceMark::kind: the kinds of node, in the order of Fittings.h's NodeKind.
inline constexpr std::array<std::u16string_view, 8> kSG7MarkNames = {
    u"端", u"接続", u"曲がり90°", u"曲がり45°", u"曲がり他", u"分岐", u"十字", u"多分岐"};

constexpr int LayerRow(int group, int layer) { return group * 18 + layer + 1; }
constexpr int GroupSubtotalRow(int group) { return group * 18 + 17; }
constexpr int GroupSeparatorRow(int group) { return group * 18 + 18; }
inline constexpr int kSG1TotalRow = 289;
constexpr int GroupRow(int group) { return group + 1; }  // on SG2
inline constexpr int kSG2TotalRow = 17;
inline constexpr int kSG3UnknownRow = 267;
inline constexpr int kSG3TotalRow = 268;
inline constexpr int kSG4UnknownRow = 52;
inline constexpr int kSG4TotalRow = 53;
inline constexpr int kSG5UnknownRow = 30002;
inline constexpr int kSG5TotalRow = 30003;

// Captions of Label1 to Label4; the total's text follows.
inline constexpr std::array<std::u16string_view, 4> kLabelCaptions = {
    u"線の合計長さ：", u"円・円弧の合計長さ：", u"線形ソリッドの合計長さ：",
    u"円周ソリッドの合計長さ："};

struct ResultPages {
  // Laid out and empty: bare captions, headings and row labels.
  ResultPages();

  // Puts the bare captions into the labels, and into every grid its
  // headings and row labels, with every data cell empty.
  void Layout();

  // Label1 to Label4 by their number 1 to 4.
  std::u16string& Label(int k);
  const std::u16string& Label(int k) const;

  // Total k (1 to 4) as the totals page shows it: its label becomes the
  // caption followed by the number's text.
  void SetTotal(int k, const ShownNumber& n);
  // Total k's number and its text; none and empty before a tally.
  const std::optional<CellNumber>& TotalNumber(int k) const;
  const std::u16string& TotalText(int k) const;

  Grid SG1{kSG1Rows};
  Grid SG2{kSG2Rows};
  Grid SG3{kSG3Rows};
  Grid SG4{kSG4Rows};
  Grid SG5{kSG5Rows};
  Grid SG6{1, kSG6Columns};

  // Where the counts of the breakdown page come from; filled with SG6.
  PlaceMarks SG6Marks;

  // Runs and fittings (Fittings.h): its heading row, then as many rows as
  // the drawing needs; the nodes it counted, filled with it.
  Grid SG7{1, kSG7Columns};
  PlaceMarks SG7Marks;

  std::u16string Label1;
  std::u16string Label2;
  std::u16string Label3;
  std::u16string Label4;

 private:
  std::array<std::optional<CellNumber>, 4> totalNumbers_;
  std::array<std::u16string, 4> totalTexts_;
};

}  // namespace tally
