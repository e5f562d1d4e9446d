/*
 * Checks how text is measured and made ready for a drawing. A text kind supplies the character
 * width and spacing from which TextWidth and TextRoom add up a string, and CurrentTextKind picks
 * that kind from the fields of a TJGdata. DrawingSafeText is held to a table of strings that must
 * change and strings that must not.
 */
#include "TextMeasure.h"

#include <gtest/gtest.h>

#include <string>

namespace JwwGaibu {
namespace {

TEST(TextWidth, FullWidthIsTheKindsWidthHalfWidthHalfOfItSpacingBetween) {
  const TextKind k{3, 4.0, 5.0, 1.0, 2};  // w 4, spacing 1
  const struct {
    std::u16string text;
    double width;
    // Room exceeds width by the last character's own spacing: "1線" is 6.5 + 1 and "線1" is 7 + 0.5,
    // so both need 7.5.
    double room;  // with the spacing after the last character too
  } cases[] = {
      {u"", 0.0, 0.0},
      {u"線", 4.0, 5.0},
      {u"線長", 4.0 + 1.0 + 4.0, 10.0},
      {u"12", 2.0 + 0.5 + 2.0, 5.0},
      {u"1線", 2.0 + 0.5 + 4.0, 7.5},      // after a half-width character, half the spacing
      {u"線1", 4.0 + 1.0 + 2.0, 7.5},      // the last character's spacing does not count
      {u"ｷｯﾁﾝ", 4 * 2.0 + 3 * 0.5, 10.0},  // half-width katakana
      {u"\U0002000B", 4.0, 5.0},           // a surrogate pair is one character
      {u"\U0002000Ba", 4.0 + 1.0 + 2.0, 7.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TextWidth(c.text, k), c.width) << ::testing::PrintToString(c.text);
    EXPECT_DOUBLE_EQ(TextRoom(c.text, k), c.room) << ::testing::PrintToString(c.text);
  }
}

TEST(CurrentTextKind, TheHeadersKindWithItsSizes) {
  TJGdata JG;
  JG.Mojisyu[3] = {3.5, 4.0, 0.5, 6};
  JG.CurMjs = 3;
  const TextKind three = CurrentTextKind(JG);
  EXPECT_EQ(three.kind, 3);
  EXPECT_EQ(three.w, 3.5);
  EXPECT_EQ(three.h, 4.0);
  EXPECT_EQ(three.d, 0.5);
  EXPECT_EQ(three.col, 6);

  // Kind 0 takes its sizes from the CurMjs fields, not from a row of Mojisyu.
  JG.CurMjs = 0;
  JG.CurMjsW = 2.5;
  JG.CurMjsH = 3.0;
  JG.CurMjsD = 0.25;
  JG.CurMjsC = 4;
  const TextKind free = CurrentTextKind(JG);
  EXPECT_EQ(free.kind, 0);
  EXPECT_EQ(free.w, 2.5);
  EXPECT_EQ(free.h, 3.0);
  EXPECT_EQ(free.d, 0.25);
  EXPECT_EQ(free.col, 4);

  // CurMjsW still holds 2.5 here, so a width of 2.0 proves the fallback reads row 1 of the table.
  JG.CurMjs = 12;  // no such kind: kind 1
  JG.Mojisyu[1] = {2.0, 2.0, 0.0, 1};
  EXPECT_EQ(CurrentTextKind(JG).kind, 1);
  EXPECT_EQ(CurrentTextKind(JG).w, 2.0);
}

// A sign is swapped for its full-width form only when what follows matters: "=GG" changes but
// "=G1" stays, and in "%%" the last sign stays because nothing follows it. Three middle dots go
// the other way, the third becoming half-width.
TEST(DrawingSafeText, WhatJwCadWouldRewriteIsDefusedTheRestKept) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"50%FL", u"50％FL"},
      {u"%SS", u"％SS"},
      {u"%ss", u"％ss"},
      {u"%f", u"％f"},
      {u"A&F", u"A＆F"},
      {u"&T", u"＆T"},
      {u"x=F", u"x＝F"},
      {u"^u", u"＾u"},
      {u"^d^w", u"＾d＾w"},
      {u"^@BM1", u"＾@BM1"},
      {u"設備・・・", u"設備・・･"},
      {u"=y", u"＝y"},
      {u"A=Y", u"A＝Y"},
      {u"=E", u"＝E"},
      {u"=GG", u"＝GG"},
      {u"_y", u"＿y"},
      {u"&Y", u"＆Y"},
      {u"$E", u"＄E"},
      {u"_GG", u"＿GG"},
      {u"&GG", u"＆GG"},
      {u"$F", u"＄F"},
      {u"%1", u"％1"},
      {u"50% 増", u"50％ 増"},
      {u"%%", u"％%"},
      // Nothing to rewrite here.
      {u"100%", u"100%"},
      {u"A&B 1=2", u"A&B 1=2"},
      {u"詳細図 S=1/50", u"詳細図 S=1/50"},
      {u"・・", u"・・"},
      {u"=G1 A_B $100 &E", u"=G1 A_B $100 ＆E"},
      {u"=e _x $g", u"=e _x $g"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrawingSafeText(c.in), c.out) << ::testing::PrintToString(c.in);
  }
}

}  // namespace
}  // namespace JwwGaibu
