#include "TempLineFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JwwGaibu {
namespace {

std::vector<std::u16string> FieldsOf(const TempLineFields& f) {
  std::vector<std::u16string> out;
  for (int k = 0; k < f.Count(); ++k) out.emplace_back(f[k]);
  return out;
}

TEST(TempLineFieldsSplit, CutsLinesAsTheFileIsWritten) {
  struct Case {
    std::u16string line;
    std::vector<std::u16string> fields;
  };
  const Case cases[] = {
      {u"", {u""}},
      {u"    ", {u""}},
      {u"ci 0 0 5", {u"ci", u"0", u"0", u"5"}},
      // a trailing separator begins an empty field that counts
      {u"ci 0 0 5 ", {u"ci", u"0", u"0", u"5", u""}},
      {u"ci 0 0 5   ", {u"ci", u"0", u"0", u"5", u""}},
      {u"   lg1    2", {u"lg1", u"2"}},
      {u"1\t2 \t 3\t", {u"1", u"2", u"3", u""}},
      // other control characters vanish, also inside a field
      {u"1\x01"
       u"2 3\r",
       {u"12", u"3"}},
      // the quote is dropped and the rest of the line is one field
      {u"ch 0 0 1 0 \"A  B", {u"ch", u"0", u"0", u"1", u"0", u"A  B"}},
      {u"ch 0 0 1 0 \"x \"y\" =z ", {u"ch", u"0", u"0", u"1", u"0", u"x \"y\" =z "}},
      {u"ch 0 0 1 0 \"", {u"ch", u"0", u"0", u"1", u"0", u""}},
      {u"a \"b\tc", {u"a", u"bc"}},
      {u"ch 1 2 1 0\"text", {u"ch", u"1", u"2", u"1", u"0text"}},
      // the "=" is kept and ends the splitting too
      {u"file=C:\\cad\\north wing.jww", {u"file=C:\\cad\\north wing.jww"}},
      {u"a b=c  d", {u"a", u"b=c  d"}},
      {u"cn\"$ＭＳ ゴシック", {u"cn$ＭＳ ゴシック"}},
      // only the half-width space separates
      {u"lyn壁　下地 ｱｲｳ", {u"lyn壁　下地", u"ｱｲｳ"}},
      // surrogate pairs and lone surrogates pass through whole
      {u"ch 0 0 1 0 \U00020BB7野家 x", {u"ch", u"0", u"0", u"1", u"0", u"\U00020BB7野家", u"x"}},
      {std::u16string(u"a \xD800 \xDC00"),
       {u"a", std::u16string(1, u'\xD800'), std::u16string(1, u'\xDC00')}},
  };
  TempLineFields f;
  for (const Case& c : cases) {
    f.Split(c.line);
    EXPECT_EQ(FieldsOf(f), c.fields) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(TempLineFieldsSplit, BlankOnlyForAnEmptyFirstFieldAlone) {
  TempLineFields f;
  f.Split(u" \t ");
  EXPECT_TRUE(f.IsBlank());
  f.Split(u"\"");
  EXPECT_TRUE(f.IsBlank());
  f.Split(u"\" ");
  EXPECT_FALSE(f.IsBlank());
  f.Split(u"#");
  EXPECT_FALSE(f.IsBlank());
}

TEST(TempLineFieldsSplit, ReusedBufferLeavesNothingOfTheLineBefore) {
  TempLineFields f;
  f.Split(u"sl 1 2 3 4 5 6 7 8");
  f.Split(u"pt 9 8");
  EXPECT_EQ(f.Count(), 3);
  EXPECT_EQ(f[1], u"9");
  EXPECT_EQ(f[3], u"");
  EXPECT_EQ(f.Real(8), 0.0);
}

TEST(TempLineFieldsSplit, LinePastFourHundredFieldsKeepsTheFirstFourHundred) {
  std::u16string line = u"hrgb";
  for (int k = 1; k <= 450; ++k) {
    line += u" ";
    for (char c : std::to_string(k)) line += static_cast<char16_t>(c);
  }
  TempLineFields f;
  f.Split(line);
  ASSERT_EQ(f.Count(), TempLineFields::kMaxFields);
  EXPECT_EQ(f[399], u"399");
  EXPECT_EQ(f[400], u"");
  EXPECT_EQ(f[-1], u"");

  // a separator after field 399 begins nothing either
  f.Split(line.substr(0, line.find(u" 400")) + u" ");
  EXPECT_EQ(f.Count(), TempLineFields::kMaxFields);
  EXPECT_EQ(f[399], u"399");
}

TEST(TempLineFieldsNumbers, FieldsReadAsNumbersOrZero) {
  TempLineFields f;
  f.Split(u"x 1.5 -2e3 abc $F 12 1,5");
  EXPECT_EQ(f.Real(1), 1.5);
  EXPECT_EQ(f.Real(2), -2000.0);
  EXPECT_EQ(f.Real(3), 0.0);
  EXPECT_EQ(f.Int(4), 15);
  EXPECT_EQ(f.Int(5), 12);
  EXPECT_EQ(f.Real(6), 0.0);
  EXPECT_EQ(f.Int(1), 0);
  EXPECT_EQ(f.Real(20), 0.0);  // missing
}

}  // namespace
}  // namespace JwwGaibu
