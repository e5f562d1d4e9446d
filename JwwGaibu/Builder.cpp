// Building entities in the store by program: attribute setters and one pair
// of adders per entity kind. Added entities land in the arrays and the order
// list exactly as read ones do.
#include <cmath>
#include <type_traits>
#include <vector>

#include "MyFunc.h"
#include "TJGdata.h"
#include "WriterText.h"

namespace JwwGaibu {

using writer::kTolerance;
using writer::SamePoint;
using writer::UsableDirection;
using writer::UsableRing;

// --- attribute setters -------------------------------------------------------

void TJGdata::A_LGrp(Integer lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(Integer lay) { w_Lay = lay; }

void TJGdata::A_Col(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(Integer ltp, Integer mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(Integer wid) { w_Wid = ValidWid(wid); }

void TJGdata::A_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode) {
  ValidMjs(mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(Integer mbs) { w_Mbs = (mbs < 0 || mbs > 8) ? 0 : mbs; }

void TJGdata::A_Font(const std::u16string& fnt) {
  w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

void TJGdata::A_PCol(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(Integer col) {
  w_SlCol = ValidSCol(col);
  aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(Integer r, Integer g, Integer b) { A_SCol(ValidSColRGB(r, g, b)); }

// "z4" and "z5" exclude each other; z5 wins.
void TJGdata::A_Attr(Integer att) {
  Integer bits = att & (1 | 2 | 4 | 8 | 16);
  if (bits & 16) bits &= ~8;
  w_Attr = bits;
}

// --- adders with the current attributes ----------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = AddEntity(*this, kLine, EntLine, EntLineN);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (ar <= kTolerance) return;
  TJwwEntCircle& e = AddEntity(*this, kCircle, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

// Unlike the arc command, a flat ellipse is not refused here: it is stored
// as a circular arc.
void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (ar <= kTolerance) return;
  TJwwEntArc& e = AddEntity(*this, kArc, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = std::fabs(ah) <= kTolerance ? 1.0 : ah;
  e.ka = aka;
}

void TJGdata::A_Text(Integer ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (ano < 0 || ano > 9) ano = 0;
  if (!UsableDirection(ax2, ay2) || MyFunc::StrNoSpace(am).empty()) return;
  TJwwEntText& e = AddEntity(*this, kText, EntText, EntTextN);
  SetEntText(e, ano, ax1, ay1, ax2, ay2, am);
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = AddEntity(*this, kPoint, EntPnt, EntPntN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, Integer acod) {
  if (acod < -7 || acod > 11) acod = -3;
  if (std::fabs(abai) <= kTolerance) abai = 1.0;
  TJwwEntMark& e = AddEntity(*this, kMark, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2) || !UsableDirection(tx2, ty2)) return;
  TJwwEntDim& e = AddEntity(*this, kDim, EntDim, EntDimN);
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntText(e.txt, 2, tx1, ty1, tx2, ty2, writer::DimText(lx1, ly1, lx2, ly2, m));
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  StoreSolid(ax1, ay1, ax2, ay2);
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (!writer::UsableTriangle(ax1, ay1, ax2, ay2, ax3, ay3)) return;
  StoreSolid(ax1, ay1, ax2, ay2, ax3, ay3);
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  writer::ReduceSolid4(
      ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4, [this](auto... corners) { A_Solid3(corners...); },
      [&] { StoreSolid(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, Integer acod) {
  if (!writer::UsableSolidC(ar, ah, acod)) return;
  StoreCircularSolid(kSolidC, EntSldC, EntSldCN, ax, ay, ar, ah, aka, asa, ada).fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, Integer acod) {
  if (!writer::UsableSolidE(ar, ah, acod)) return;
  StoreCircularSolid(kSolidE, EntSldE, EntSldEN, ax, ay, ar, ah, aka, asa, ada).fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!UsableRing(ar, ah, ari)) return;
  StoreCircularSolid(kSolidO, EntSldO, EntSldON, ax, ay, ar, ah, aka, asa, ada).ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!UsableRing(ar, ah, ari)) return;
  StoreCircularSolid(kSolidG, EntSldG, EntSldGN, ax, ay, ar, ah, aka, asa, ada).ri = ari;
}

// --- adders with a given attribute record ---------------------------------------

// The record replaces all seven attributes, so its colour also replaces the
// point colour of points and the text-kind colour of texts. A dimension text
// of kinds 1..10 keeps its kind's colour, as it does when read.
void TJGdata::OverwriteAddedAttr(Integer before, const TJwwEntAttr& at) {
  if (EntN == before || EntN <= 0) return;
  WithEntity(*this, EntNo[static_cast<std::size_t>(EntN - 1)], [&](Integer, auto& e) {
    e.att = at;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, TJwwEntDim>) {
      e.lin.att = at;
      e.txt.att = at;
      if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[e.txt.cn].MjsC;
    }
  });
}

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  AddWithAttr(at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  AddWithAttr(at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  AddWithAttr(at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(const TJwwEntAttr& at, Integer ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  AddWithAttr(at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  AddWithAttr(at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     Integer acod) {
  AddWithAttr(at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  AddWithAttr(at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  AddWithAttr(at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  AddWithAttr(at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  AddWithAttr(at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, Integer acod) {
  AddWithAttr(at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, Integer acod) {
  AddWithAttr(at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}

}  // namespace JwwGaibu
