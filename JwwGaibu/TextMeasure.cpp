/*
 * Takes the text kind from what the reader left in the store, adds up a text's length character by
 * character, and replaces characters of a text one unit for one. Both lengths come from the same
 * pass, so they differ only by the last spacing. The store is only read here, and no state is kept
 * between calls.
 */
#include "TextMeasure.h"

#include <cmath>

#include "MyFunc.h"

namespace JwwGaibu {

TextKind CurrentTextKind(const TJGdata& JG) {
  TextKind k;
  if (JG.CurMjs == 0) {
    k.kind = 0;
    k.w = JG.CurMjsW;
    k.h = JG.CurMjsH;
    k.d = JG.CurMjsD;
    k.col = JG.CurMjsC;
    return k;
  }
  // The fallback also keeps the Mojisyu index in range: 12 or -1 from a "cn" line gives row 1.
  k.kind = JG.CurMjs >= 1 && JG.CurMjs <= 10 ? JG.CurMjs : 1;
  const TJwwMojisyu& m = JG.Mojisyu[k.kind];
  k.w = m.MjsW;
  k.h = m.MjsH;
  k.d = m.MjsD;
  k.col = m.MjsC;
  return k;
}

bool IsUsable(const TextKind& kind) {
  // The comparisons below refuse NaN by themselves but would let an infinite size through.
  const bool finite = std::isfinite(kind.w) && std::isfinite(kind.h) && std::isfinite(kind.d);
  return finite && kind.w > 0 && kind.h > 0 && kind.d >= 0;
}

TextKind TableTextKind(const TJGdata& JG) {
  const TextKind current = CurrentTextKind(JG);
  return IsUsable(current) ? current : kStandardTextKind;
}

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

namespace {

struct Measured {
  double width = 0.0;
  double spacingAfter = 0.0;  // the spacing after the last character
};

Measured Measure(std::u16string_view text, const TextKind& kind) {
  Measured m;
  for (std::size_t i = 0; i < text.size();) {
    const bool pair =
        IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
    const bool half = !pair && MyFunc::IsHalfWidth(std::u16string(1, text[i]));
    // A spacing is added only once another character follows. With w 3 and d 0.5, "A" and then a
    // kanji give 1.5 + 0.25 + 3 = 4.75, and 0.5 stays in spacingAfter.
    m.width += m.spacingAfter + (half ? kind.w / 2 : kind.w);
    m.spacingAfter = half ? kind.d / 2 : kind.d;
    i += pair ? 2 : 1;
  }
  return m;
}

}  // namespace

double TextWidth(std::u16string_view text, const TextKind& kind) {
  return Measure(text, kind).width;
}

double TextRoom(std::u16string_view text, const TextKind& kind) {
  const Measured m = Measure(text, kind);
  return m.width + m.spacingAfter;
}

namespace {

bool OneOf(char16_t c, std::u16string_view set) { return set.find(c) != std::u16string_view::npos; }

// The full-width form of a character that starts a substitution, when what
// follows it makes one.
char16_t Defused(char16_t c, std::u16string_view rest) {
  // Needs a non-empty rest: the caller's loop stops before the last character.
  const char16_t next = rest.front();
  if (c == u'%') return u'％';
  if (OneOf(c, u"=&_$") && (OneOf(next, u"FfTtyYE") || rest.starts_with(u"GG"))) {
    // For "=", U+003D - U+0021 + U+FF01 = U+FF1D.
    return static_cast<char16_t>(c - u'!' + u'！');  // the full-width form
  }
  if (c == u'^' && OneOf(next, u"UuDdWw@")) return u'＾';
  return c;
}

}  // namespace

std::u16string DrawingSafeText(std::u16string_view text) {
  std::u16string out(text);
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    out[i] = Defused(out[i], std::u16string_view(text).substr(i + 1));
  }
  constexpr std::u16string_view kSpread = u"・・・";
  if (out.size() >= kSpread.size() && out.ends_with(kSpread)) out.back() = u'･';
  return out;
}

}  // namespace JwwGaibu
