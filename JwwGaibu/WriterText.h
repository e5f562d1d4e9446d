// Number texts and small geometric tests shared by the writer's sources.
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
