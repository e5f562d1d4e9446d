#include "TableLayout.h"

#include <algorithm>
#include <cmath>

#include "MyFunc.h"
#include "PageModel.h"
#include "TableBounds.h"
#include "TableSheet.h"
#include "TallyChoices.h"

namespace drawing {

using JwwGaibu::TJGdata;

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

template <class Array, class Visit>
void ForEach(const Array& array, JwwGaibu::Integer count, Visit visit) {
  for (JwwGaibu::Integer i = 0; i < count; ++i) visit(array[static_cast<std::size_t>(i)]);
}

void AddRound(Box& box, double cx, double cy, double r) {
  box.Add(cx - r, cy - r);
  box.Add(cx + r, cy + r);
}

// The write layer group's scale, where it can divide.
double WriteScale(const TJGdata& JG) {
  const int g = JG.CurLGrp >= 0 && JG.CurLGrp <= 15 ? JG.CurLGrp : 0;
  const double s = JG.LGrpScale[g];
  return std::isfinite(s) && s > 0.0 ? s : 1.0;
}

bool HasRange(const TJGdata& JG) {
  return JG.AreaX1 != 0.0 || JG.AreaY1 != 0.0 || JG.AreaX2 != 0.0 || JG.AreaY2 != 0.0;
}

double Mismatch(const TJGdata& JG, const Box& b, double f) {
  return std::abs(JG.AreaX1 - b.x1 * f) + std::abs(JG.AreaY1 - b.y1 * f) +
         std::abs(JG.AreaX2 - b.x2 * f) + std::abs(JG.AreaY2 - b.y2 * f);
}

// A number text that reads as zero: digits all "0", at most one point, a
// sign allowed. Read as text, so "INF" and "NAN" are never taken for zero.
bool IsZeroText(std::u16string_view s) {
  if (!s.empty() && (s[0] == u'-' || s[0] == u'+')) s.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (char16_t c : s) {
    if (c == u'0') {
      digit = true;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// The rows of the collected page that go into the drawing.
std::vector<int> KeptRows(const MyFunc::TextTable& table, int pageIndex) {
  std::vector<int> rows;
  const tally::Page* page = tally::PageAt(pageIndex);
  const bool all = page != nullptr && page->tableRows == tally::TableRows::All;
  const int last = table.Rows() - 1;
  for (int r = 0; r <= last; ++r) {
    bool keep = all || r == 0 || r == last;
    for (int c = 0; !keep && c < table.Columns(); ++c) {
      const std::u16string_view t = table.Text(r, c);
      keep = table.RightAligned(r, c) && !t.empty() && !IsZeroText(t);
    }
    if (keep) rows.push_back(r);
  }
  return rows;
}

}  // namespace

Box SelectionExtents(const TJGdata& JG) {
  Box b;
  ForEach(JG.EntLine, JG.EntLineN, [&](const auto& e) {
    b.Add(e.x1, e.y1);
    b.Add(e.x2, e.y2);
  });
  ForEach(JG.EntCirc, JG.EntCircN, [&](const auto& e) { AddRound(b, e.cx, e.cy, e.cr); });
  ForEach(JG.EntArc, JG.EntArcN, [&](const auto& e) { AddRound(b, e.cx, e.cy, e.cr); });
  ForEach(JG.EntText, JG.EntTextN, [&](const auto& e) { b.Add(e.x1, e.y1); });
  ForEach(JG.EntPnt, JG.EntPntN, [&](const auto& e) { b.Add(e.px, e.py); });
  ForEach(JG.EntMark, JG.EntMarkN, [&](const auto& e) { b.Add(e.px, e.py); });
  ForEach(JG.EntBlk, JG.EntBlkN, [&](const auto& e) { b.Add(e.px, e.py); });
  ForEach(JG.EntDim, JG.EntDimN, [&](const auto& e) {
    b.Add(e.lin.x1, e.lin.y1);
    b.Add(e.lin.x2, e.lin.y2);
  });
  ForEach(JG.EntSld2, JG.EntSld2N, [&](const auto& e) {
    b.Add(e.x1, e.y1);
    b.Add(e.x2, e.y2);
  });
  ForEach(JG.EntSld3, JG.EntSld3N, [&](const auto& e) {
    b.Add(e.x1, e.y1);
    b.Add(e.x2, e.y2);
    b.Add(e.x3, e.y3);
  });
  ForEach(JG.EntSld4, JG.EntSld4N, [&](const auto& e) {
    b.Add(e.x1, e.y1);
    b.Add(e.x2, e.y2);
    b.Add(e.x3, e.y3);
    b.Add(e.x4, e.y4);
  });
  const auto round = [&](const auto& e) { AddRound(b, e.cx, e.cy, e.cr); };
  ForEach(JG.EntSldC, JG.EntSldCN, round);
  ForEach(JG.EntSldE, JG.EntSldEN, round);
  ForEach(JG.EntSldO, JG.EntSldON, round);
  ForEach(JG.EntSldG, JG.EntSldGN, round);
  return b;
}

bool FrameIsRealSize(const TJGdata& JG) {
  if (!JG.Zusun) return true;
  const double s = WriteScale(JG);
  if (s == 1.0 || !HasRange(JG)) return false;
  const Box e = SelectionExtents(JG);
  if (e.empty) return false;
  return Mismatch(JG, e, s) < Mismatch(JG, e, 1.0);
}

Placement PlaceTable(const TJGdata& JG, double textHeight) {
  Placement p;
  p.realSize = FrameIsRealSize(JG);
  const double f = p.realSize ? WriteScale(JG) : 1.0;
  if (JG.IPoints.size() > 1 && JG.IPoints[1].flg) {
    p.x = JG.IPoints[1].x / f;
    p.y = JG.IPoints[1].y / f;
    p.source = AnchorSource::IndicatedPoint;
  } else if (HasRange(JG)) {
    p.x = std::max(JG.AreaX1, JG.AreaX2) / f + textHeight;
    p.y = std::max(JG.AreaY1, JG.AreaY2) / f;
    p.source = AnchorSource::RightOfRange;
  }
  return p;
}

std::u16string TableTitle(int pageIndex, const tally::TallyChoices& choices) {
  const tally::Page* page = tally::PageAt(pageIndex);
  if (page == nullptr) return {};
  // As the tally reads them: an item outside the list counts as item 0.
  const int unit = choices.unit == 1 ? 1 : 0;
  const int digits = choices.digits >= 0 && choices.digits <= 8 ? choices.digits : 0;
  std::u16string title(tally::Heading(*page));
  title += u"（単位 ";
  title += tally::kUnitNames[static_cast<std::size_t>(unit)];
  title += u"、小数点以下";
  title += MyFunc::IntToStrEx(digits);
  title += u"桁）";
  return title;
}

TableDrawing LayOutTable(const excel::PageSources& sources, int pageIndex,
                         const tally::TallyChoices& choices, const TJGdata& JG) {
  TableDrawing t;
  t.kind = TableTextKind(JG);
  t.placement = PlaceTable(JG, t.kind.h);
  const MyFunc::TextTable table =
      BoundedForDrawing(excel::PageTable(sources, pageIndex), pageIndex);
  const std::vector<int> rows = KeptRows(table, pageIndex);
  if (rows.empty()) return t;

  const TextKind& k = t.kind;
  const double rowHeight = 2 * k.h;
  const double margin = (k.h + k.d) / 2;
  const int columns = table.Columns();

  // Every kept cell made safe and measured once; each column as wide as
  // its widest text.
  struct Cell {
    std::u16string text;
    double width = 0.0;
  };
  std::vector<std::vector<Cell>> cells;
  std::vector<double> columnWidth(static_cast<std::size_t>(columns), 0.0);
  for (int r : rows) {
    auto& row = cells.emplace_back();
    for (int c = 0; c < columns; ++c) {
      Cell cell{DrawingSafeText(table.Text(r, c)), 0.0};
      cell.width = TextWidth(cell.text, k);
      auto& w = columnWidth[static_cast<std::size_t>(c)];
      w = std::max(w, cell.width);
      row.push_back(std::move(cell));
    }
  }
  std::vector<double> columnLeft{t.placement.x};
  for (double w : columnWidth) columnLeft.push_back(columnLeft.back() + w + 2 * margin);

  const std::u16string title = TableTitle(pageIndex, choices);
  t.texts.push_back(
      {t.placement.x, t.placement.y - rowHeight / 2, kLeftMiddle, TextWidth(title, k), title});

  t.frame.Add(t.placement.x, t.placement.y - rowHeight);
  t.frame.Add(columnLeft.back(), t.placement.y - rowHeight * static_cast<double>(rows.size() + 1));
  const double top = t.frame.y2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double middle = top - rowHeight * (static_cast<double>(i) + 0.5);
    for (int c = 0; c < columns; ++c) {
      Cell& cell = cells[i][static_cast<std::size_t>(c)];
      // A text of spaces alone draws nothing in Jw_cad either.
      if (MyFunc::StrNoSpace(cell.text).empty()) continue;
      const bool right = table.RightAligned(rows[i], c);
      const auto col = static_cast<std::size_t>(c);
      const double x = right ? columnLeft[col + 1] - margin : columnLeft[col] + margin;
      t.texts.push_back(
          {x, middle, right ? kRightMiddle : kLeftMiddle, cell.width, std::move(cell.text)});
    }
  }

  for (std::size_t i = 0; i <= rows.size(); ++i) {
    const double y = top - rowHeight * static_cast<double>(i);
    t.lines.push_back({t.frame.x1, y, t.frame.x2, y});
  }
  for (double x : columnLeft) t.lines.push_back({x, t.frame.y2, x, t.frame.y1});
  return t;
}

}  // namespace drawing
