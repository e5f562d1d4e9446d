// How long a text is on paper, the way Jw_cad sizes a text of a kind, and
// how a text is kept from being rewritten by Jw_cad when it reads it back.
#pragma once

#include <string>
#include <string_view>

#include "TJGdata.h"

namespace JwwGaibu {

// A text kind with its sizes in paper mm and its colour.
struct TextKind {
  Integer kind = 1;  // 0 the free kind, 1 to 10 Mojisyu
  double w = 3.0, h = 3.0, d = 0.0;
  Integer col = 2;
};

// The drawing's current text kind: the first "cn" of the file (Jw_cad
// writes the current one in the header), with kind 0's sizes from that
// line and the others' from "hcw", "hch", "hcd" and "hcc". A kind outside 0
// to 10 is taken as kind 1.
TextKind CurrentTextKind(const TJGdata& JG);

// Whether a kind can size a table's texts: its width and height above
// zero, its spacing not below zero, all of them finite.
bool IsUsable(const TextKind& kind);

// The kind a table is written with when the drawing's current one cannot
// size it: kind 0, which carries its sizes in its own line, since a
// numbered kind would bring the drawing's own sizes of it.
inline constexpr TextKind kStandardTextKind{0, 3.0, 3.0, 0.5, 2};

// The drawing's current text kind when it is usable, otherwise
// kStandardTextKind.
TextKind TableTextKind(const TJGdata& JG);

// The length of a text on paper: a full-width character is the kind's
// width w, a half-width one (ASCII, half-width katakana) w / 2; between two
// characters lies the spacing d, counted as d / 2 after a half-width one.
// A pair of surrogates is one full-width character.
//
// Whether Jw_cad adds a spacing after the last character as well is not
// settled; TextRoom is the length in that reading, and a cell of the table
// keeps that much room (see TableLayout.h).
double TextWidth(std::u16string_view text, const TextKind& kind);

// TextWidth with the spacing after the last character too: d after a
// full-width one, d / 2 after a half-width one.
double TextRoom(std::u16string_view text, const TextKind& kind);

// The text with what Jw_cad would replace on its own made harmless: "%"
// before any character (%SS, %ss, %f ...); "=", "&", "_" or "$" before F,
// T, y, Y, E or "GG" (=F, &T, =y, _E, $GG ...); and "^" before u, d, w or
// "@" become their full-width forms; a text ending in "・・・" (which
// Jw_cad spreads evenly) ends in a half-width "･" instead. Everything else
// is kept. Users type layer names freely, and a name such as "50%FL" must
// reach the drawing as it reads.
std::u16string DrawingSafeText(std::u16string_view text);

}  // namespace JwwGaibu
