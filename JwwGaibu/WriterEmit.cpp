// Writing stored entities back as command lines, each preceded by the
// attribute commands it needs, with the caller's overrides applied.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "MyFunc.h"
#include "TJGdata.h"

namespace JwwGaibu {

namespace {

// The caller's replacements for what is written, in the order of the
// arguments of S_EntAll; each per-kind operation fills the ones it takes.
struct Overrides {
  Integer lgrp = -1;     // layer group, when 0..15
  Integer lay = -1;      // layer, when 0..15
  Integer col = -1;      // line colour; point colour; for solids 10 selects solidRgb
  Integer ltp = -1;      // line type
  Integer wid = -1;      // line width
  Integer textCol = -1;  // text colour, written as text kind 0
  Integer textPos = -1;  // text position code
  Integer solidRgb = 0;  // the packed solid colour, when col is 10
};

// Layer group and layer overrides apply only when they name a real one.
Integer LayerOr(Integer a, Integer own) { return (a >= 0 && a <= 15) ? a : own; }

// -1 keeps the entity's own value; anything else, negatives included, wins.
Integer Or(Integer a, Integer own) { return a == -1 ? own : a; }

void LineAttributes(TJGdata& g, const TJwwEntAttr& own, const Overrides& o) {
  g.S_Col(Or(o.col, own.Col));
  g.S_Ltp(Or(o.ltp, own.Ltp));
  g.S_Wid(Or(o.wid, own.Wid));
}

// A forced text colour writes text kind 0 with the text's own sizes.
void TextAttributes(TJGdata& g, const TJwwEntText& t, const Overrides& o) {
  if (o.textCol == -1) {
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col);
  } else {
    g.S_Mjs(0, t.mw, t.mh, t.md, o.textCol);
  }
  g.S_Mbs(Or(o.textPos, t.cc));
  g.S_Font(t.fo);
}

// The own colour (the packed RGB when it is colour 10), the caller's RGB
// when the caller's colour is 10, or the caller's line colour.
template <class Solid>
void SolidColour(TJGdata& g, const Solid& e, const Overrides& o) {
  if (o.col == -1) {
    if (e.att.Col == 10) {
      g.S_SCol(e.Color);
    } else {
      g.S_Col(e.att.Col);
    }
  } else if (o.col == 10) {
    g.S_SCol(o.solidRgb);
  } else {
    g.S_Col(o.col);
  }
}

// The attribute commands a kind writes between its layer and its entity
// attributes. A dimension takes its line's and its text's.
template <class Entity>
void KindAttributes(TJGdata& g, Integer kind, const Entity& e, const Overrides& o) {
  if constexpr (std::is_same_v<Entity, TJwwEntText>) {
    TextAttributes(g, e, o);
  } else if constexpr (std::is_same_v<Entity, TJwwEntDim>) {
    LineAttributes(g, e.lin.att, o);
    TextAttributes(g, e.txt, o);
  } else if constexpr (std::is_same_v<Entity, TJwwEntPnt> || std::is_same_v<Entity, TJwwEntMark>) {
    g.S_PCol(Or(o.col, e.att.Col));
    g.S_Wid(Or(o.wid, e.att.Wid));
  } else if constexpr (requires { e.Color; }) {
    SolidColour(g, e, o);
    // Of the solids only these two carry a width.
    if (kind == kSolid2 || kind == kSolidE) g.S_Wid(Or(o.wid, e.att.Wid));
  } else {
    LineAttributes(g, e.att, o);  // lines, circles and arcs
  }
}

// The entity command of each kind, from its record.
void Command(TJGdata& g, Integer, const TJwwEntLine& e) { g.S_Line(e.x1, e.y1, e.x2, e.y2); }
void Command(TJGdata& g, Integer, const TJwwEntCircle& e) { g.S_Circle(e.cx, e.cy, e.cr); }
void Command(TJGdata& g, Integer, const TJwwEntArc& e) {
  g.S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}
void Command(TJGdata& g, Integer, const TJwwEntText& e) {
  g.S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}
void Command(TJGdata& g, Integer, const TJwwEntPnt& e) { g.S_Ten(e.px, e.py); }
void Command(TJGdata& g, Integer, const TJwwEntMark& e) {
  g.S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}
void Command(TJGdata& g, Integer, const TJwwEntDim& e) {
  g.S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}
void Command(TJGdata& g, Integer, const TJwwEntSld2& e) { g.S_Solid2(e.x1, e.y1, e.x2, e.y2); }
void Command(TJGdata& g, Integer, const TJwwEntSld3& e) {
  g.S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}
void Command(TJGdata& g, Integer, const TJwwEntSld4& e) {
  g.S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}
void Command(TJGdata& g, Integer kind, const TJwwEntSldC& e) {
  if (kind == kSolidC) {
    g.S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
  } else {
    g.S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
  }
}
void Command(TJGdata& g, Integer kind, const TJwwEntSldD& e) {
  if (kind == kSolidO) {
    g.S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
  } else {
    g.S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
  }
}

// One stored entity, in the order every kind keeps: layer group, layer,
// the kind's attribute commands, then `opening` (where a curve opens its
// group), the entity attributes and the entity command.
template <class Entity, class Opening>
void Emit(TJGdata& g, Integer kind, const Entity& e, const Overrides& o, Opening opening) {
  g.S_LGrp(LayerOr(o.lgrp, e.att.LGrp));
  g.S_Lay(LayerOr(o.lay, e.att.Lay));
  KindAttributes(g, kind, e, o);
  opening();
  g.S_Attr(e.att.Attr);
  Command(g, kind, e);
}

// The entity an order entry names. Blocks have no command and are skipped,
// as are unknown kinds and indexes outside their arrays.
void EmitStored(TJGdata& g, const TJwwEntNo& entry, const Overrides& o) {
  WithEntity(g, entry, [&](Integer kind, const auto& e) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(e)>, TJwwEntBlk>) {
      Emit(g, kind, e, o, [] {});
    }
  });
}

}  // namespace

bool TJGdata::EscRequested() const { return w_EscTest ? w_EscTest() : MyFunc::EscPressed(); }

void TJGdata::S_EntLine(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  EmitStored(*this, {kLine, i}, {a1, a2, a3, a4, a5});
}

void TJGdata::S_EntLine(Integer i, Integer j, Integer& cn, Integer a1, Integer a2, Integer a3,
                        Integer a4, Integer a5) {
  const TJwwEntLine* e = EntityAt(EntLine, EntLineN, i);
  if (!e) return;
  Emit(*this, kLine, *e, {a1, a2, a3, a4, a5}, [&] {
    if (e->CrvNo > 0 && e->CrvNo != cn) {
      S_PLineStart();
      cn = e->CrvNo;
    }
  });
  // The group stays open exactly when the next order entry is the next line
  // of the same curve.
  const std::int64_t next = static_cast<std::int64_t>(j) + 1;
  if (next >= 0 && next <= static_cast<std::int64_t>(EntN) - 1 && cn > 0) {
    const TJwwEntNo& entry = EntNo[static_cast<std::size_t>(next)];
    if (entry.yn == kLine) {
      const TJwwEntLine* following = EntityAt(EntLine, EntLineN, entry.no);
      if (following && following->CrvNo == cn) return;
    }
  }
  if (cn > 0) S_PLineEnd();
  cn = 0;
}

void TJGdata::S_EntCircle(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  EmitStored(*this, {kCircle, i}, {a1, a2, a3, a4, a5});
}

void TJGdata::S_EntArc(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  EmitStored(*this, {kArc, i}, {a1, a2, a3, a4, a5});
}

void TJGdata::S_EntTen(Integer i, Integer a1, Integer a2, Integer a3, Integer a5) {
  EmitStored(*this, {kPoint, i}, {.lgrp = a1, .lay = a2, .col = a3, .wid = a5});
}

void TJGdata::S_EntMark(Integer i, Integer a1, Integer a2, Integer a3, Integer a5) {
  EmitStored(*this, {kMark, i}, {.lgrp = a1, .lay = a2, .col = a3, .wid = a5});
}

void TJGdata::S_EntText(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  EmitStored(*this, {kText, i}, {.lgrp = a1, .lay = a2, .textCol = a3, .textPos = a4});
}

// Layer group, layer and entity attributes are the dimension's own; the line
// commands come from its line, the text commands from its text.
void TJGdata::S_EntDim(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5,
                       Integer a6, Integer a7) {
  EmitStored(*this, {kDim, i}, {a1, a2, a3, a4, a5, a6, a7});
}

// a3 replaces the solid's colour; when it is 10, a4 is the packed RGB.
void TJGdata::S_EntSolid2(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  EmitStored(*this, {kSolid2, i}, {.lgrp = a1, .lay = a2, .col = a3, .wid = a5, .solidRgb = a4});
}

void TJGdata::S_EntSolid3(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  EmitStored(*this, {kSolid3, i}, {.lgrp = a1, .lay = a2, .col = a3, .solidRgb = a4});
}

void TJGdata::S_EntSolid4(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  EmitStored(*this, {kSolid4, i}, {.lgrp = a1, .lay = a2, .col = a3, .solidRgb = a4});
}

void TJGdata::S_EntSolidC(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  EmitStored(*this, {kSolidC, i}, {.lgrp = a1, .lay = a2, .col = a3, .solidRgb = a4});
}

void TJGdata::S_EntSolidD(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  EmitStored(*this, {kSolidE, i}, {.lgrp = a1, .lay = a2, .col = a3, .wid = a5, .solidRgb = a4});
}

void TJGdata::S_EntSolidO(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  EmitStored(*this, {kSolidO, i}, {.lgrp = a1, .lay = a2, .col = a3, .solidRgb = a4});
}

void TJGdata::S_EntSolidG(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  EmitStored(*this, {kSolidG, i}, {.lgrp = a1, .lay = a2, .col = a3, .solidRgb = a4});
}

void TJGdata::S_EntAll(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                       Integer a7, Integer a8) {
  const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  for (Integer p = 0; p < EntN; ++p) {
    if (p % 100 == 0 && EscRequested()) {
      StopJwwGaibu();
      break;
    }
    EmitStored(*this, EntNo[static_cast<std::size_t>(p)], o);
  }
  // Leave the host on the drawing's own layer group and layer.
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

// Curve lines are held back and written after everything else, each curve as
// one "pl" group. Their positions are indexed once by curve number, so every
// line finds the next line of its curve directly instead of searching.
void TJGdata::S_EntAllp(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                        Integer a7, Integer a8) {
  const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  Integer cn = 0;
  bool stopped = false;
  std::vector<std::pair<Integer, Integer>> curveLines;  // (curve number, position)
  for (Integer p = 0; p < EntN; ++p) {
    if (p % 100 == 0 && EscRequested()) {
      stopped = true;
      break;
    }
    const TJwwEntNo& entry = EntNo[static_cast<std::size_t>(p)];
    if (entry.yn != kLine) {
      EmitStored(*this, entry, o);
      continue;
    }
    const TJwwEntLine* line = EntityAt(EntLine, EntLineN, entry.no);
    if (line && line->CrvNo > 0) {
      curveLines.emplace_back(line->CrvNo, p);
    } else {
      S_EntLine(entry.no, p, cn, a1, a2, a3, a4, a5);
    }
  }
  if (!stopped) {
    // Positions were collected in order, so a stable sort by curve number
    // keeps each curve's lines in the order they were stored.
    std::stable_sort(curveLines.begin(), curveLines.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    const std::size_t n = curveLines.size();
    for (std::size_t k = 0; k < n && !stopped;) {
      if (EscRequested()) {
        stopped = true;
        break;
      }
      const Integer c = curveLines[k].first;
      cn = 0;
      for (; k < n && curveLines[k].first == c; ++k) {
        const Integer p = curveLines[k].second;
        const bool hasNext = k + 1 < n && curveLines[k + 1].first == c;
        const Integer j = hasNext ? curveLines[k + 1].second - 1 : EntN + 1;
        S_EntLine(EntNo[static_cast<std::size_t>(p)].no, j, cn, a1, a2, a3, a4, a5);
      }
    }
  }
  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

}  // namespace JwwGaibu
