// Entity commands of the command writer: geometry to command lines. They
// write no attributes; degenerate geometry is dropped without a word.
#include <cmath>

#include "MyFunc.h"
#include "TJGdata.h"
#include "WriterText.h"

namespace JwwGaibu {

using writer::Dec;
using writer::kTolerance;
using writer::Reals;
using writer::SamePoint;
using writer::UsableCircle;
using writer::UsableDirection;
using writer::UsableRing;

namespace {

// The keyword of a text line by its line kind, as the reader numbers them.
const char16_t* TextKeyword(Integer no) {
  static constexpr const char16_t* kKeywords[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                  u"cp", u"ct", u"ck", u"cz", u"c2"};
  return (no >= 0 && no <= 9) ? kKeywords[no] : kKeywords[0];
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (SamePoint(x1, y1, x2, y2)) return;
  SendMem(Reals({x1, y1, x2, y2}));
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  GrowAppend(t_PLine, t_PLineN) = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

// A single segment needs no group; zero-length segments drop out of a group
// while its frame stays.
void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  const auto n = static_cast<std::size_t>(t_PLineN);
  if (n == 1) {
    const TJwwPLine& s = t_PLine[0];
    S_Line(s.x1, s.y1, s.x2, s.y2);
    return;
  }
  S_PLineStart();
  for (std::size_t k = 0; k < n; ++k) {
    const TJwwPLine& s = t_PLine[k];
    S_Line(s.x1, s.y1, s.x2, s.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) { SendMem(Reals(u"pt", {x, y})); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, Integer cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (std::fabs(bai) <= kTolerance) bai = 1.0;
  SendMem(Reals(u"pt", {x, y, bai, ang}) + u' ' + Dec(cod));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (r <= kTolerance) return;
  SendMem(Reals(u"ci", {x, y, r}));
}

// All seven values always go out, also for a full turn: the four-value form
// would be read back as a circle, not as an arc.
void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!UsableCircle(r, h)) return;
  SendMem(Reals(u"ci", {x, y, r, sa, ea, h, ka}));
}

// The text goes out unstripped after one opening quote; the reader takes the
// whole rest of the line as the text.
void TJGdata::S_Text(Integer no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if (!UsableDirection(x2, y2) || MyFunc::StrNoSpace(m).empty()) return;
  SendMem(Reals(TextKeyword(no), {x1, y1, x2, y2}) + u" \"" + writer::OneLine(m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2) || !UsableDirection(tx2, ty2)) return;
  SendMem(u"msg");
  SendMem(Reals({lx1, ly1, lx2, ly2}));
  SendMem(Reals(u"cs", {tx1, ty1, tx2, ty2}) + u" \"" +
          writer::OneLine(writer::DimText(lx1, ly1, lx2, ly2, m)));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (SamePoint(x1, y1, x2, y2)) return;
  SendMem(Reals(u"sl", {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!writer::UsableTriangle(x1, y1, x2, y2, x3, y3)) return;
  SendMem(Reals(u"sl", {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  writer::ReduceSolid4(
      x1, y1, x2, y2, x3, y3, x4, y4, [this](auto... corners) { S_Solid3(corners...); },
      [&] {
        SendMem(Reals(u"sl", {x1, y1, x2, y2, x3, y3, x4, y4}));
      });
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       Integer cod) {
  if (!writer::UsableSolidC(r, h, cod)) return;
  SendMem(Reals(u"sc", {x, y, r, h, ka, sa, da}) + u' ' + Dec(cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       Integer cod) {
  if (!writer::UsableSolidE(r, h, cod)) return;
  SendMem(Reals(u"se", {x, y, r, h, ka, sa, da}) + u' ' + Dec(cod));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!UsableRing(r, h, ri)) return;
  SendMem(Reals(u"so", {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (!UsableRing(r, h, ri)) return;
  SendMem(Reals(u"sg", {x, y, r, h, ka, sa, da, ri}));
}

}  // namespace JwwGaibu
