// Reading JWC_TEMP.TXT: the entity lines, last rows of the keyword table,
// with the polyline and dimension modes and the reduction of solids whose
// corner points coincide.
#include <cmath>
#include <string_view>

#include "TJGdata.h"

namespace JwwGaibu {

namespace {

// Line kind of a text by its keyword, or -1 for any other first field.
Integer TextKind(std::u16string_view key) {
  constexpr std::u16string_view keys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                          u"cp", u"ct", u"ck", u"cz", u"c2"};
  for (Integer no = 0; no < 10; ++no) {
    if (key == keys[no]) return no;
  }
  return -1;
}

struct Point {
  double x = 0, y = 0;
};

bool Coincide(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12;
}

}  // namespace

bool TJGdata::ReadEntityLine() {
  const TempLineFields& f = r_Fields;
  const int n = f.Count();
  const std::u16string_view key = f[0];
  // Every circular solid line: centre, radius, flattening, tilt, start and
  // swept angle after the keyword, then its code or inner radius.
  const auto circular = [&](Integer kind, auto& array, Integer& count) -> auto& {
    return StoreCircularSolid(kind, array, count, f.Real(1), f.Real(2), f.Real(3), f.Real(4),
                              f.Real(5), f.Real(6), f.Real(7));
  };

  if (key == u"ci" && n == 4) {
    TJwwEntCircle& e = AddEntity(*this, kCircle, EntCirc, EntCircN);
    e.cx = f.Real(1);
    e.cy = f.Real(2);
    e.cr = f.Real(3);
  } else if (key == u"ci" && n >= 8) {
    TJwwEntArc& e = AddEntity(*this, kArc, EntArc, EntArcN);
    e.cx = f.Real(1);
    e.cy = f.Real(2);
    e.cr = f.Real(3);
    e.sa = f.Real(4);
    e.ea = f.Real(5);
    e.he = f.Real(6);
    e.ka = f.Real(7);
  } else if (const Integer no = TextKind(key); no >= 0 && n >= 6) {
    if (w_DimFl && no == 2) {
      // The "cs" text completes the dimension whose line came before it.
      TJwwEntDim& e = AddEntity(*this, kDim, EntDim, EntDimN);
      e.lin = EntSunLine;
      e.lin.CrvNo = 0;
      SetEntText(e.txt, 2, f.Real(1), f.Real(2), f.Real(3), f.Real(4), f[5]);
    } else {
      TJwwEntText& e = AddEntity(*this, kText, EntText, EntTextN);
      SetEntText(e, no, f.Real(1), f.Real(2), f.Real(3), f.Real(4), f[5]);
    }
  } else if (key == u"pt" && n == 3) {
    TJwwEntPnt& e = AddEntity(*this, kPoint, EntPnt, EntPntN);
    e.att.Col = w_PtCol;
    e.px = f.Real(1);
    e.py = f.Real(2);
  } else if (key == u"pt" && n >= 6) {
    TJwwEntMark& e = AddEntity(*this, kMark, EntMark, EntMarkN);
    e.att.Col = w_PtCol;
    e.px = f.Real(1);
    e.py = f.Real(2);
    e.bai = f.Real(3);
    e.ang = f.Real(4);
    e.cod = f.Int(5);
  } else if (key == u"BL" && n >= 4) {
    TJwwEntBlk& e = AddEntity(*this, kBlock, EntBlk, EntBlkN);
    e.px = f.Real(1);
    e.py = f.Real(2);
    e.nam = f[3];
  } else if (key == u"sl" && (n == 5 || n == 7 || n >= 9)) {
    ReadSolidLine();
  } else if (key == u"sc" && n >= 9) {
    circular(kSolidC, EntSldC, EntSldCN).fl = f.Int(8);
  } else if (key == u"se" && n >= 9) {
    circular(kSolidE, EntSldE, EntSldEN).fl = f.Int(8);
  } else if (key == u"so" && n >= 9) {
    circular(kSolidO, EntSldO, EntSldON).ri = f.Real(8);
  } else if (key == u"sg" && n >= 9) {
    circular(kSolidG, EntSldG, EntSldGN).ri = f.Real(8);
  } else {
    return ReadPlainLine();
  }
  EndEntity(false);
  return true;
}

// Any four fields that no keyword took: a line, field 0 included as a
// number (so "pt 1 2 3" is a line from (0,1)).
bool TJGdata::ReadPlainLine() {
  const TempLineFields& f = r_Fields;
  if (f.Count() != 4) return false;
  if (w_DimFl) {
    // In a dimension the line is held for the "cs" text that follows.
    SetEntAttr(EntSunLine.att);
    EntSunLine.CrvNo = 0;
    EntSunLine.x1 = f.Real(0);
    EntSunLine.y1 = f.Real(1);
    EntSunLine.x2 = f.Real(2);
    EntSunLine.y2 = f.Real(3);
  } else {
    TJwwEntLine& e = AddEntity(*this, kLine, EntLine, EntLineN);
    e.CrvNo = w_CrvFl ? w_CrvNo : 0;
    e.x1 = f.Real(0);
    e.y1 = f.Real(1);
    e.x2 = f.Real(2);
    e.y2 = f.Real(3);
  }
  EndEntity(true);
  return true;
}

// "sl" with two, three or four points. Points that coincide are dropped, so
// a solid is stored with as few corners as it really has.
void TJGdata::ReadSolidLine() {
  const TempLineFields& f = r_Fields;
  const int n = f.Count();
  const Point p1{f.Real(1), f.Real(2)}, p2{f.Real(3), f.Real(4)};
  const Point p3{f.Real(5), f.Real(6)}, p4{f.Real(7), f.Real(8)};

  auto two = [this](const Point& a, const Point& b) { StoreSolid(a.x, a.y, b.x, b.y); };
  auto three = [this](const Point& a, const Point& b, const Point& c) {
    StoreSolid(a.x, a.y, b.x, b.y, c.x, c.y);
  };

  if (n == 5) {
    two(p1, p2);
  } else if (n == 7) {
    if (Coincide(p1, p2)) {
      two(p1, p3);
    } else if (Coincide(p2, p3)) {
      two(p1, p2);
    } else {
      three(p1, p2, p3);
    }
  } else if (Coincide(p1, p2) && Coincide(p1, p3)) {
    two(p1, p4);
  } else if (Coincide(p2, p3) && Coincide(p2, p4)) {
    two(p1, p2);
  } else if (Coincide(p1, p2) && Coincide(p3, p4)) {
    two(p1, p3);
  } else if (Coincide(p4, p1) || Coincide(p4, p2) || Coincide(p4, p3)) {
    three(p1, p2, p3);
  } else if (Coincide(p3, p1) || Coincide(p3, p2)) {
    three(p1, p2, p4);
  } else if (Coincide(p2, p1)) {
    three(p1, p3, p4);
  } else {
    StoreSolid(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
  }
}

// After every entity the one-shot state is spent; every entity but a plain
// line (or the line of a dimension) also ends a polyline and a dimension.
void TJGdata::EndEntity(bool plainLine) {
  w_Attr = 0;
  w_IPNo = 0;
  if (!plainLine) {
    w_CrvFl = false;
    w_DimFl = false;
  }
}

}  // namespace JwwGaibu
