#include "TempLineFields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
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
      // a quote or an "=" past the first block of sixteen units, in a field
      // begun in the block before, or at a block's first unit
      {u"ch 1234.5 -6789.25\"q  r", {u"ch", u"1234.5", u"-6789.25q  r"}},
      {u"ch 1234.5 -6789.2 \"q  r", {u"ch", u"1234.5", u"-6789.2", u"q  r"}},
      {u"lgn 1 2 3 4 5 6 7=8  9", {u"lgn", u"1", u"2", u"3", u"4", u"5", u"6", u"7=8  9"}},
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
  const std::u16string endsAfter399 = line.substr(0, line.find(u" 400")) + u" ";
  f.Split(endsAfter399);
  EXPECT_EQ(f.Count(), TempLineFields::kMaxFields);
  EXPECT_EQ(f[399], u"399");
}

// The cutting rules written out unit by unit, the way the reader's header
// states them, to hold the split against on lines of every length.
std::vector<std::u16string> CutByTheRules(std::u16string_view line) {
  std::vector<std::u16string> fields(1);
  const auto appendRest = [&](std::u16string_view rest) {
    for (const char16_t c : rest) {
      if (c >= u' ') fields.back() += c;
    }
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u' ' || c == u'\t') {
      if (fields.back().empty()) continue;
      if (fields.size() == TempLineFields::kMaxFields) break;
      fields.emplace_back();
    } else if (c == u'"') {
      appendRest(line.substr(i + 1));
      break;
    } else if (c == u'=') {
      appendRest(line.substr(i));
      break;
    } else if (c >= u' ') {
      fields.back() += c;
    }
  }
  return fields;
}

// Lines are looked at in blocks of units; fields that start, end or run
// across a block's edge, units above U+7FFF and lines that end anywhere in
// a block must all come out as the rules say.
TEST(TempLineFieldsSplit, AgreesWithTheRulesOnRandomLines) {
  const std::u16string plainAlphabet = u"a1.-\u3042\u9F8D\uFF21\xD800";
  const std::u16string rareAlphabet = u"\"=\x01\r";
  std::mt19937 rng(734);
  TempLineFields f;
  for (int k = 0; k < 20000; ++k) {
    const std::size_t length = rng() % 70;
    const bool rare = rng() % 8 == 0;
    std::u16string line;
    for (std::size_t i = 0; i < length; ++i) {
      const unsigned pick = rng() % 16;
      if (pick < 4) {
        line += pick == 0 ? u'\t' : u' ';
      } else if (rare && pick == 4) {
        line += rareAlphabet[rng() % rareAlphabet.size()];
      } else {
        line += plainAlphabet[rng() % plainAlphabet.size()];
      }
    }
    f.Split(line);
    ASSERT_EQ(FieldsOf(f), CutByTheRules(line)) << "line " << k << ", " << length << " units";
    // Only a line with a quote, an "=" or a control character but the tab
    // is cut by the full rules, and only such a line can put "=" in a field.
    const bool needsFullRules = line.find_first_of(u"\"=\x01\r") != std::u16string::npos;
    ASSERT_EQ(f.CutByFullRules(), needsFullRules) << "line " << k;
  }
  // Past the field limit, with the limit's field ending at every place.
  for (std::size_t extra = 0; extra < 20; ++extra) {
    std::u16string line(extra, u' ');
    for (int field = 0; field < 410; ++field) line += u"12 ";
    f.Split(line);
    ASSERT_EQ(FieldsOf(f), CutByTheRules(line)) << extra;
  }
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
