/*
 * Turns one result page into the texts, ruled lines and markers of a table, in paper mm with y
 * growing upwards. LayOutTable drives the work: it settles the text kind and the top-left corner,
 * cuts and filters the rows, measures their cells, and derives the column edges and the frame from
 * those widths. PlaceTable finds the corner from the indicated point, the selection's extents or
 * the range, with layer group scales bringing real sizes down to paper. Marks come last, since
 * their legend hangs from the finished frame.
 */
#include "TableLayout.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "EntityRecords.h"
#include "MyFunc.h"
#include "PageModel.h"
#include "RunFormat.h"
#include "TableBounds.h"
#include "TallyChoices.h"

namespace drawing {

using JwwGaibu::TJGdata;

// The first point sets both corners; growing from the initial zeros instead would pull the origin
// into every box. Corners may come in any order: (5, 7) then (2, 9) gives x1 = 2, y1 = 7, x2 = 5,
// y2 = 9.
void Box::Add(double x, double y) {
  if (empty) {
    x1 = x2 = x;
    y1 = y2 = y;
    empty = false;
    return;
  }
  x1 = std::min(x1, x);
  y1 = std::min(y1, y);
  x2 = std::max(x2, x);
  y2 = std::max(y2, y);
}

namespace {

// The write layer group's scale, where it can divide.
double WriteScale(const TJGdata& JG) {
  // A group number outside 0 to 15 reads group 0, so the index stays inside the scale table. The
  // result is finite and above zero, and callers divide by it unchecked.
  const int g = JG.CurLGrp >= 0 && JG.CurLGrp <= 15 ? JG.CurLGrp : 0;
  const double s = JG.LGrpScale[g];
  return std::isfinite(s) && s > 0.0 ? s : 1.0;
}

// Four zeros stand for no range; one coordinate other than zero is enough to count as a range.
bool HasRange(const TJGdata& JG) {
  return JG.AreaX1 != 0.0 || JG.AreaY1 != 0.0 || JG.AreaX2 != 0.0 || JG.AreaY2 != 0.0;
}

// Sum of the four coordinate distances between the range and the box scaled by f. Range 0, 0,
// 1000, 500 against box 0, 0, 10, 5 gives 0 at f = 100 and 990 + 495 = 1485 at f = 1.
double Mismatch(const TJGdata& JG, const Box& b, double f) {
  return std::abs(JG.AreaX1 - b.x1 * f) + std::abs(JG.AreaY1 - b.y1 * f) +
         std::abs(JG.AreaX2 - b.x2 * f) + std::abs(JG.AreaY2 - b.y2 * f);
}

// The rows of the laid-out page that go into the drawing: on a page of
// counts and checks every row but the blank separators, elsewhere the
// heading, the total and the rows with a length other than zero.
std::vector<int> KeptRows(const layout::LaidOutPage& page) {
  // Holds indexes into page.rows, not copies, so the caller can still recognise the heading as
  // index 0.
  std::vector<int> rows;
  const bool all = page.model == nullptr || page.model->tableRows == tally::TableRows::All;
  const int last = static_cast<int>(page.rows.size()) - 1;
  for (int r = 0; r <= last; ++r) {
    const layout::LaidRow& row = page.rows[static_cast<std::size_t>(r)];
    // The first and last rows stay even when blank or zero, as heading and total. A page without
    // rows has last = -1 and yields an empty list.
    const bool keep =
        (all && row.kind != tally::RowKind::Blank) || r == 0 || r == last || (!all && row.nonZero);
    if (keep) rows.push_back(r);
  }
  return rows;
}

// The markers at the places the page counted, and the legend line under
// the table: for each kind its marker, its name and how many there are.
void AddMarks(const tally::PlaceMarks& marks, std::span<const std::u16string_view> names,
              const TJGdata& JG, double rowHeight, TableDrawing& t) {
  std::vector<JwwGaibu::Integer> counts(names.size(), 0);
  for (const tally::PlaceMark& m : marks) {
    // A kind without a name has no slot in counts and no legend entry, so its place is passed
    // over.
    if (m.kind < 0 || static_cast<std::size_t>(m.kind) >= names.size()) continue;
    double x = m.x, y = m.y;
    ToPaper(JG, x, y, m.group);
    // Skipped before counting, so the legend's number equals the markers drawn, and one bad place
    // does not make WhyNotDrawable refuse the whole table.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    t.markers.push_back({x, y, MarkerCode(m.kind)});
    ++counts[static_cast<std::size_t>(m.kind)];
  }
  const JwwGaibu::TextKind& k = t.kind;
  // y1 is the frame's lower edge, so the legend is centred half a row below the table.
  const double y = t.frame.y1 - rowHeight / 2;
  double x = t.frame.x1;
  const std::u16string head = u"印：";
  t.texts.push_back({x, y, kLeftMiddle, JwwGaibu::TextWidth(head, k), head});
  x += JwwGaibu::TextRoom(head, k) + k.h / 2;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each marker is centred h / 2 into its entry and the name starts at 1.5 h: with h = 3, at 1.5
    // and 4.5. Kinds counted zero times are listed too.
    t.markers.push_back({x + k.h / 2, y, MarkerCode(static_cast<int>(i))});
    const std::u16string text =
        JwwGaibu::DrawingSafeText(std::u16string(names[i]) + u" " + MyFunc::IntToStrEx(counts[i]));
    x += 1.5 * k.h;
    t.texts.push_back({x, y, kLeftMiddle, JwwGaibu::TextWidth(text, k), text});
    x += JwwGaibu::TextRoom(text, k) + k.h;
  }
}

}  // namespace

Box SelectionExtents(const TJGdata& JG) {
  Box b;
  // Without "bz" an entity's coordinates are real size in its own layer
  // group's scale.
  const auto paper = [&](const JwwGaibu::TJwwEntAttr& att) {
    // The factor multiplies: at scale 100 a coordinate of 5000 becomes 50. An unusable scale
    // leaves the coordinates as they are.
    const double s = JG.Zusun ? 1.0 : tally::ScaleOf(JG, att);
    return std::isfinite(s) && s > 0.0 ? 1.0 / s : 1.0;
  };
  const auto add = [&](const JwwGaibu::TJwwEntAttr& att, auto... xy) {
    const double f = paper(att);
    const double v[] = {xy...};
    for (std::size_t i = 0; i + 1 < sizeof...(xy); i += 2) b.Add(v[i] * f, v[i + 1] * f);
  };
  // A circle's square, or an ellipse's, whose other semi-axis r * he may be
  // the longer one; a text's start point, since its x2, y2 are a direction;
  // a dimension's line.
  const auto corners = [&](const auto& e) {
    using Record = std::remove_cvref_t<decltype(e)>;
    // The order of the tests matters. A text must be caught before the x2 test, or its direction
    // would count as a point, and x4 must be tried before x3 and x3 before x2, or the further
    // corners would be lost.
    if constexpr (requires { e.cr; }) {
      double r = e.cr;
      // With r = 10 and he = 2 the square reaches 20 to each side, which covers the ellipse at any
      // tilt.
      if constexpr (requires { e.he; }) r *= std::max(1.0, std::abs(e.he));
      add(e.att, e.cx - r, e.cy - r, e.cx + r, e.cy + r);
    } else if constexpr (std::is_same_v<Record, JwwGaibu::TJwwEntText>) {
      add(e.att, e.x1, e.y1);
    } else if constexpr (requires { e.lin; }) {
      add(e.lin.att, e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2);
    } else if constexpr (requires { e.x4; }) {
      add(e.att, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
    } else if constexpr (requires { e.x3; }) {
      add(e.att, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    } else if constexpr (requires { e.x2; }) {
      add(e.att, e.x1, e.y1, e.x2, e.y2);
    } else {
      add(e.att, e.px, e.py);
    }
  };
  JwwGaibu::ForEachEntityArray(JG, [&](JwwGaibu::Integer, const auto& array, JwwGaibu::Integer n) {
    for (JwwGaibu::Integer i = 0; i < n; ++i) {
      if (const auto* e = JwwGaibu::EntityAt(array, n, i)) corners(*e);
    }
  });
  return b;
}

bool FrameIsRealSize(const TJGdata& JG) {
  if (!JG.Zusun) return true;
  const double s = WriteScale(JG);
  // At scale 1 both readings are the same, and without a range there is nothing to compare.
  if (s == 1.0 || !HasRange(JG)) return false;
  const Box e = SelectionExtents(JG);
  if (e.empty) return false;
  // Strictly nearer, so a tie means paper.
  return Mismatch(JG, e, s) < Mismatch(JG, e, 1.0);
}

// The first source that applies wins. The indicated point is taken exactly, while the selection
// and the range get a gap of one text height. The table hangs down from p.y.
Placement PlaceTable(const TJGdata& JG, double textHeight, bool atOrigin) {
  Placement p;
  if (atOrigin) return p;
  if (JG.IPoints.size() > 1 && JG.IPoints[1].flg) {
    p.realSize = FrameIsRealSize(JG);
    const double f = p.realSize ? WriteScale(JG) : 1.0;
    p.x = JG.IPoints[1].x / f;
    p.y = JG.IPoints[1].y / f;
    p.source = AnchorSource::IndicatedPoint;
    return p;
  }
  if (const Box e = SelectionExtents(JG); !e.empty) {
    p.x = e.x2 + textHeight;
    p.y = e.y2;
    p.source = AnchorSource::RightOfSelection;
  } else if (HasRange(JG)) {
    // The range's corners may come in either order, hence the maxima. The gap is added after
    // ToPaper because the text height is in paper mm already.
    double x = std::max(JG.AreaX1, JG.AreaX2), y = std::max(JG.AreaY1, JG.AreaY2);
    ToPaper(JG, x, y);
    p.x = x + textHeight;
    p.y = y;
    p.source = AnchorSource::RightOfRange;
  }
  return p;
}

void ToPaper(const TJGdata& JG, double& x, double& y, int group) {
  if (JG.Zusun) return;
  // Group -1, any other number out of range and a group with an unusable scale all fall back to
  // the write layer group's scale.
  const double g = group >= 0 && group <= 15 ? JG.LGrpScale[group] : 0.0;
  const double s = std::isfinite(g) && g > 0.0 ? g : WriteScale(JG);
  x /= s;
  y /= s;
}

// The second modulo brings negative kinds into range: 0 gives 1, 10 gives 11, 11 wraps to 1 and -1
// gives 11. Kinds eleven apart therefore share a code.
JwwGaibu::Integer MarkerCode(int kind) { return 1 + (kind % 11 + 11) % 11; }

std::u16string TableTitle(int pageIndex, const tally::TallyChoices& choices) {
  const tally::Page* page = tally::PageAt(pageIndex);
  if (page == nullptr) return {};
  // As the tally read them.
  const tally::RunFormat format = tally::RunFormat::From(choices);
  std::u16string title(tally::Heading(*page));
  title += u"（単位 ";
  title += tally::kUnit.items[static_cast<std::size_t>(format.unit)];
  title += u"、小数点以下";
  title += MyFunc::IntToStrEx(format.digits);
  title += u"桁）";
  return title;
}

TableDrawing LayOutTable(const layout::PageSources& sources, int pageIndex,
                         const tally::TallyChoices& choices, const TJGdata& JG,
                         const TableOptions& options) {
  TableDrawing t;
  t.kind = JwwGaibu::TableTextKind(JG);
  t.header = {JG.CurLtp, JG.CurCol, JwwGaibu::CurrentTextKind(JG)};
  t.placement = PlaceTable(JG, t.kind.h, options.atOrigin);
  const layout::LaidOutPage page = BoundedForDrawing(layout::LayOutPage(sources, pageIndex));
  const std::vector<int> rows = KeptRows(page);
  // The kind, header and placement are set by now, but there are no texts, lines or frame.
  if (rows.empty()) return t;

  const JwwGaibu::TextKind& k = t.kind;
  const double rowHeight = 2 * k.h;
  const double margin = k.h / 2;
  const int columns = page.columns;

  // Every kept cell made safe and measured once; each column as wide as
  // the room its widest text needs.
  struct Cell {
    layout::LaidCell laid;
    std::u16string text;
    double width = 0.0;
  };
  std::vector<std::vector<Cell>> cells;
  std::vector<double> columnWidth(static_cast<std::size_t>(columns), 0.0);
  for (int r : rows) {
    auto& row = cells.emplace_back();
    for (int c = 0; c < columns; ++c) {
      const layout::LaidCell laid = *page.Cell(r, c);
      // Measured after being made safe, since that is the text that gets written.
      Cell cell{laid, JwwGaibu::DrawingSafeText(laid.text), 0.0};
      cell.width = JwwGaibu::TextWidth(cell.text, k);
      // row.size() equals c until the cell is pushed, so this must come before push_back.
      auto& w = columnWidth[row.size()];
      w = std::max(w, JwwGaibu::TextRoom(cell.text, k));
      row.push_back(std::move(cell));
    }
  }
  // One entry more than there are columns, the last being the right edge. With x = 0, h = 4 and
  // rooms of 20 and 10, the edges are 0, 24 and 38.
  std::vector<double> columnLeft{t.placement.x};
  for (double w : columnWidth) columnLeft.push_back(columnLeft.back() + w + 2 * margin);

  const std::u16string title = TableTitle(pageIndex, choices);
  t.texts.push_back({t.placement.x, t.placement.y - rowHeight / 2, kLeftMiddle,
                     JwwGaibu::TextWidth(title, k), title});

  // The title takes the first row height above the frame. With y = 0, h = 4 and three rows, the
  // frame runs from -8 to -32 and the row middles are -12, -20 and -28.
  t.frame.Add(t.placement.x, t.placement.y - rowHeight);
  t.frame.Add(columnLeft.back(), t.placement.y - rowHeight * static_cast<double>(rows.size() + 1));
  const double top = t.frame.y2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double middle = top - rowHeight * (static_cast<double>(i) + 0.5);
    for (std::size_t col = 0; col < cells[i].size(); ++col) {
      Cell& cell = cells[i][col];
      // A text of spaces alone draws nothing in Jw_cad either.
      if (MyFunc::StrNoSpace(cell.text).empty()) continue;
      // The heading of a column of numbers stands over them as they stand.
      const bool right = cell.laid.right || (rows[i] == 0 && page.numberColumns[col]);
      const double x = right ? columnLeft[col + 1] - margin : columnLeft[col] + margin;
      // The flag lets WhyNotDrawable reject the table and quote this text.
      const bool nonFinite = cell.laid.number && !std::isfinite(cell.laid.number->shown);
      t.texts.push_back({x, middle, right ? kRightMiddle : kLeftMiddle, cell.width,
                         std::move(cell.text), nonFinite});
    }
  }

  // One line more than there are rows, to close the bottom edge.
  for (std::size_t i = 0; i <= rows.size(); ++i) {
    const double y = top - rowHeight * static_cast<double>(i);
    t.lines.push_back({t.frame.x1, y, t.frame.x2, y});
  }
  for (double x : columnLeft) t.lines.push_back({x, t.frame.y2, x, t.frame.y1});

  if (options.marks && page.marks != nullptr) {
    AddMarks(*page.marks, page.model->markNames, JG, rowHeight, t);
  }
  return t;
}

}  // namespace drawing
