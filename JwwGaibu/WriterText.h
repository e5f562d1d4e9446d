// Number texts and the geometric tests shared by the writer's commands and
// the entity builder: what one refuses to write, the other refuses to store.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "MyFunc.h"
#include "TJGdata.h"

namespace JwwGaibu::writer {

// Below this, two coordinates, a radius or a flatness count as zero.
inline constexpr double kTolerance = 1e-10;

inline bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance;
}

inline bool UsableDirection(double x, double y) {
  return std::fabs(x) > kTolerance || std::fabs(y) > kTolerance;
}

// A radius and a flatness that draw something.
inline bool UsableCircle(double r, double h) { return r > kTolerance && std::fabs(h) > kTolerance; }

// A ring needs an inner radius strictly between zero and the outer one.
inline bool UsableRing(double r, double h, double ri) {
  return UsableCircle(r, h) && ri > kTolerance && ri < r - kTolerance;
}

// The codes that an "sc" and an "se" solid may carry.
inline bool UsableSolidC(double r, double h, Integer cod) {
  return UsableCircle(r, h) && (cod == 0 || cod == 5 || cod == 100 || cod == -1);
}
inline bool UsableSolidE(double r, double h, Integer cod) {
  return UsableCircle(r, h) && (cod == 0 || cod == 100);
}

inline bool UsableTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  return !SamePoint(x1, y1, x2, y2) && !SamePoint(x2, y2, x3, y3) && !SamePoint(x3, y3, x1, y1);
}

// A quadrilateral with a repeated corner is a triangle, or nothing when the
// repeat folds it flat; the first rule that applies decides. Calls
// triangle(x, y, ...) with the three corners left, quadrilateral() when no
// corner repeats, neither when nothing is left.
template <class Triangle, class Quadrilateral>
void ReduceSolid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, Triangle triangle, Quadrilateral quadrilateral) {
  if (SamePoint(x2, y2, x1, y1)) return triangle(x1, y1, x3, y3, x4, y4);
  if (SamePoint(x3, y3, x1, y1)) return;
  if (SamePoint(x4, y4, x1, y1)) return triangle(x1, y1, x2, y2, x3, y3);
  if (SamePoint(x3, y3, x2, y2)) return triangle(x1, y1, x2, y2, x4, y4);
  if (SamePoint(x4, y4, x2, y2)) return;
  if (SamePoint(x4, y4, x3, y3)) return triangle(x1, y1, x2, y2, x3, y3);
  quadrilateral();
}

// Upper-case hexadecimal without leading zeros; a negative value shows its
// 32-bit two's complement, as the layer commands expect.
inline std::u16string Hex(Integer v) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto u = static_cast<std::uint32_t>(v);
  std::u16string out;
  do {
    out.insert(out.begin(), kDigits[u % 16]);
    u /= 16;
  } while (u != 0);
  return out;
}

inline std::u16string Dec(Integer v) { return MyFunc::IntToStrEx(v); }

inline std::u16string Real(double v) { return MyFunc::FloatToStrEx(v); }

// keyword followed by the values, one space before each.
inline std::u16string Reals(std::u16string line, std::initializer_list<double> values) {
  for (double v : values) {
    line += u' ';
    line += Real(v);
  }
  return line;
}

// The values alone, one space between them (the plain line form).
inline std::u16string Reals(std::initializer_list<double> values) {
  std::u16string line;
  for (double v : values) {
    if (!line.empty()) line += u' ';
    line += Real(v);
  }
  return line;
}

// Free text (a text, a comment, a font name) must stay on its own line: a
// line break in it would end the line early and hand the rest to the host
// as a command of its own. The reader drops control characters inside a
// line anyway, so dropping CR and LF changes nothing that could be read.
inline std::u16string OneLine(const std::u16string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (c != u'\r' && c != u'\n') out.push_back(c);
  }
  return out;
}

// Text of a dimension whose caller gave none: the measured length, rounded
// half up to ten decimals so that floating noise does not show.
inline std::u16string MeasuredText(double lx1, double ly1, double lx2, double ly2) {
  const long double len = MyFunc::Distance(lx1, ly1, lx2, ly2);
  const long double rounded = std::trunc(len / 1e-10L + 0.5L) * 1e-10L;
  return Real(static_cast<double>(rounded));
}

inline std::u16string DimText(double lx1, double ly1, double lx2, double ly2,
                              const std::u16string& m) {
  return MyFunc::StrNoSpace(m).empty() ? MeasuredText(lx1, ly1, lx2, ly2) : m;
}

}  // namespace JwwGaibu::writer
