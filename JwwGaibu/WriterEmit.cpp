// Writing stored entities back as command lines, each preceded by the
// attribute commands it needs, with the caller's overrides applied.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "MyFunc.h"
#include "TJGdata.h"

namespace JwwGaibu {

namespace {

// Layer group and layer overrides apply only when they name a real one.
Integer LayerOr(Integer a, Integer own) { return (a >= 0 && a <= 15) ? a : own; }

// -1 keeps the entity's own value; anything else, negatives included, wins.
Integer Or(Integer a, Integer own) { return a == -1 ? own : a; }

template <class T, class Alloc>
const T* At(const std::vector<T, Alloc>& array, Integer count, Integer i) {
  if (i < 0 || i >= count || static_cast<std::size_t>(i) >= array.size()) return nullptr;
  return &array[static_cast<std::size_t>(i)];
}

}  // namespace

bool TJGdata::EscRequested() const { return w_EscTest ? w_EscTest() : MyFunc::EscPressed(); }

void TJGdata::S_EntLine(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntLine* e = At(EntLine, EntLineN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_Col(Or(a3, e->att.Col));
  S_Ltp(Or(a4, e->att.Ltp));
  S_Wid(Or(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntLine(Integer i, Integer j, Integer& cn, Integer a1, Integer a2, Integer a3,
                        Integer a4, Integer a5) {
  const TJwwEntLine* e = At(EntLine, EntLineN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_Col(Or(a3, e->att.Col));
  S_Ltp(Or(a4, e->att.Ltp));
  S_Wid(Or(a5, e->att.Wid));
  if (e->CrvNo > 0 && e->CrvNo != cn) {
    S_PLineStart();
    cn = e->CrvNo;
  }
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
  // The group stays open exactly when the next order entry is the next line
  // of the same curve.
  const std::int64_t next = static_cast<std::int64_t>(j) + 1;
  if (next >= 0 && next <= static_cast<std::int64_t>(EntN) - 1 && cn > 0) {
    const TJwwEntNo& entry = EntNo[static_cast<std::size_t>(next)];
    if (entry.yn == kLine) {
      const TJwwEntLine* following = At(EntLine, EntLineN, entry.no);
      if (following && following->CrvNo == cn) return;
    }
  }
  if (cn > 0) S_PLineEnd();
  cn = 0;
}

void TJGdata::S_EntCircle(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntCircle* e = At(EntCirc, EntCircN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_Col(Or(a3, e->att.Col));
  S_Ltp(Or(a4, e->att.Ltp));
  S_Wid(Or(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntArc* e = At(EntArc, EntArcN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_Col(Or(a3, e->att.Col));
  S_Ltp(Or(a4, e->att.Ltp));
  S_Wid(Or(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJGdata::S_EntTen(Integer i, Integer a1, Integer a2, Integer a3, Integer a5) {
  const TJwwEntPnt* e = At(EntPnt, EntPntN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_PCol(Or(a3, e->att.Col));
  S_Wid(Or(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(Integer i, Integer a1, Integer a2, Integer a3, Integer a5) {
  const TJwwEntMark* e = At(EntMark, EntMarkN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_PCol(Or(a3, e->att.Col));
  S_Wid(Or(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

void TJGdata::S_EntText(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntText* e = At(EntText, EntTextN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntTextKind(*e, a3);
  S_Mbs(Or(a4, e->cc));
  S_Font(e->fo);
  S_Attr(e->att.Attr);
  S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

// Layer group, layer and entity attributes are the dimension's own; the line
// commands come from its line, the text commands from its text.
void TJGdata::S_EntDim(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5,
                       Integer a6, Integer a7) {
  const TJwwEntDim* e = At(EntDim, EntDimN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_Col(Or(a3, e->lin.att.Col));
  S_Ltp(Or(a4, e->lin.att.Ltp));
  S_Wid(Or(a5, e->lin.att.Wid));
  S_EntTextKind(e->txt, a6);
  S_Mbs(Or(a7, e->txt.cc));
  S_Font(e->txt.fo);
  S_Attr(e->att.Attr);
  S_Dim(e->lin.x1, e->lin.y1, e->lin.x2, e->lin.y2, e->txt.x1, e->txt.y1, e->txt.x2, e->txt.y2,
        e->txt.st);
}

// Text kind of a text or dimension text: its own kind, or kind 0 with its own
// sizes when the caller forces a text colour.
void TJGdata::S_EntTextKind(const TJwwEntText& t, Integer a) {
  if (a == -1) {
    S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col);
  } else {
    S_Mjs(0, t.mw, t.mh, t.md, a);
  }
}

// Solid colour: the own colour (the packed RGB when it is colour 10), the
// caller's RGB a4 when a3 is 10, or the caller's line colour a3.
void TJGdata::S_EntSolidColour(Integer ownCol, Integer ownColor, Integer a3, Integer a4) {
  if (a3 == -1) {
    if (ownCol == 10) {
      S_SCol(ownColor);
    } else {
      S_Col(ownCol);
    }
  } else if (a3 == 10) {
    S_SCol(a4);
  } else {
    S_Col(a3);
  }
}

void TJGdata::S_EntSolid2(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntSld2* e = At(EntSld2, EntSld2N, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntSolidColour(e->att.Col, e->Color, a3, a4);
  S_Wid(Or(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSolid3(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSld3* e = At(EntSld3, EntSld3N, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntSolidColour(e->att.Col, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSolid4(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSld4* e = At(EntSld4, EntSld4N, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntSolidColour(e->att.Col, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSolidC(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSldC* e = At(EntSldC, EntSldCN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntSolidColour(e->att.Col, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidD(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5) {
  const TJwwEntSldC* e = At(EntSldE, EntSldEN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntSolidColour(e->att.Col, e->Color, a3, a4);
  S_Wid(Or(a5, e->att.Wid));
  S_Attr(e->att.Attr);
  S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSolidO(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSldD* e = At(EntSldO, EntSldON, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntSolidColour(e->att.Col, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSolidG(Integer i, Integer a1, Integer a2, Integer a3, Integer a4) {
  const TJwwEntSldD* e = At(EntSldG, EntSldGN, i);
  if (!e) return;
  S_LGrp(LayerOr(a1, e->att.LGrp));
  S_Lay(LayerOr(a2, e->att.Lay));
  S_EntSolidColour(e->att.Col, e->Color, a3, a4);
  S_Attr(e->att.Attr);
  S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

// Every kind but the line, which the two whole-store runs treat differently.
// Blocks and unknown kinds have no command and are skipped.
void TJGdata::S_EntOther(const TJwwEntNo& entry, const Integer (&a)[8]) {
  const auto [a1, a2, a3, a4, a5, a6, a7, a8] = a;
  switch (entry.yn) {
    case kCircle:
      return S_EntCircle(entry.no, a1, a2, a3, a4, a5);
    case kArc:
      return S_EntArc(entry.no, a1, a2, a3, a4, a5);
    case kText:
      return S_EntText(entry.no, a1, a2, a6, a7);
    case kPoint:
      return S_EntTen(entry.no, a1, a2, a3, a5);
    case kMark:
      return S_EntMark(entry.no, a1, a2, a3, a5);
    case kDim:
      return S_EntDim(entry.no, a1, a2, a3, a4, a5, a6, a7);
    case kSolid2:
      return S_EntSolid2(entry.no, a1, a2, a3, a8, a5);
    case kSolid3:
      return S_EntSolid3(entry.no, a1, a2, a3, a8);
    case kSolid4:
      return S_EntSolid4(entry.no, a1, a2, a3, a8);
    case kSolidC:
      return S_EntSolidC(entry.no, a1, a2, a3, a8);
    case kSolidE:
      return S_EntSolidD(entry.no, a1, a2, a3, a8, a5);
    case kSolidO:
      return S_EntSolidO(entry.no, a1, a2, a3, a8);
    case kSolidG:
      return S_EntSolidG(entry.no, a1, a2, a3, a8);
    default:
      return;
  }
}

void TJGdata::S_EntAll(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                       Integer a7, Integer a8) {
  const Integer a[8] = {a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  for (Integer p = 0; p < EntN; ++p) {
    if (p % 100 == 0 && EscRequested()) {
      StopJwwGaibu();
      break;
    }
    const TJwwEntNo& entry = EntNo[static_cast<std::size_t>(p)];
    if (entry.yn == kLine) {
      S_EntLine(entry.no, a1, a2, a3, a4, a5);
    } else {
      S_EntOther(entry, a);
    }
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
  const Integer a[8] = {a1, a2, a3, a4, a5, a6, a7, a8};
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
      S_EntOther(entry, a);
      continue;
    }
    const TJwwEntLine* line = At(EntLine, EntLineN, entry.no);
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
