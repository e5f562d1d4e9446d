// Text slicing, inspection and the text <-> number conversions.

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "MyFunc.h"

using namespace MyFunc;

namespace {

TEST(StrToIntEx, Table) {
  struct Case {
    std::u16string text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {u"12", 12},
      {u" -7", -7},
      {u"   +5", 5},
      {u"$F", 15},
      {u"$f", 15},
      {u"x1A", 26},
      {u"X1a", 26},
      {u"0x1A", 26},
      {u"0X1a", 26},
      {u"-$10", -16},
      {u"+0x10", 16},
      {u"007", 7},
      {u"00000000000000000012", 12},  // many digits, small value
      {u"2147483647", std::numeric_limits<std::int32_t>::max()},
      {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {u"$7FFFFFFF", std::numeric_limits<std::int32_t>::max()},
      {u"-$80000000", std::numeric_limits<std::int32_t>::min()},
      // Not a whole signed 32-bit integer: 0.
      {u"", 0},
      {u"1.5", 0},
      {u"12 ", 0},
      {u"1 2", 0},
      {u"99999999999", 0},
      {u"2147483648", 0},
      {u"-2147483649", 0},
      {u"$80000000", 0},
      {u"$FFFFFFFF", 0},
      {u"$", 0},
      {u"0x", 0},
      {u"-", 0},
      {u" ", 0},
      {u"--5", 0},
      {u"- 5", 0},
      {u"5-", 0},
      {u"$G", 0},
      {u"\t5", 0},
      {u"\uFF11\uFF12", 0},  // full-width digits are not digits here
      {u"1e3", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToIntEx(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(IntToStrEx, WritesWhatStrToIntExReads) {
  struct Case {
    std::int32_t value;
    std::u16string text;
  };
  const Case cases[] = {
      {0, u"0"},
      {-8, u"-8"},
      {123, u"123"},
      {std::numeric_limits<std::int32_t>::max(), u"2147483647"},
      {std::numeric_limits<std::int32_t>::min(), u"-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntToStrEx(c.value), c.text);
    EXPECT_EQ(StrToIntEx(IntToStrEx(c.value)), c.value);
  }
}

TEST(StrToFloatEx, Table) {
  struct Case {
    std::u16string text;
    double expected;
  };
  const Case cases[] = {
      {u"1.5", 1.5},
      {u"-2e3", -2000.0},
      {u"  +3.25", 3.25},
      {u"+.5", 0.5},
      {u"5.", 5.0},
      {u"1E-5", 1e-5},
      {u"1e+2", 100.0},
      {u"0.1", 0.1},
      {u"1.79769313486232E308", 0.0},  // beyond the largest double
      {u"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {u"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
      // Not a real number in our form: 0.0.
      {u"", 0.0},
      {u"1,5", 0.0},
      {u"abc", 0.0},
      {u".", 0.0},
      {u"-", 0.0},
      {u"+", 0.0},
      {u"e5", 0.0},
      {u".e5", 0.0},
      {u"1e", 0.0},
      {u"1e+", 0.0},
      {u"1e-", 0.0},
      {u"1e5x", 0.0},
      {u"1e5.0", 0.0},
      {u"1e 5", 0.0},
      {u"1ee5", 0.0},
      {u"1e--5", 0.0},
      {u"1.5 ", 0.0},
      {u"1.5.2", 0.0},
      {u"- 1", 0.0},
      {u"--1", 0.0},
      {u"+-1", 0.0},
      {u"\t1", 0.0},
      {u"inf", 0.0},
      {u"nan", 0.0},
      {u"0x10", 0.0},
      {u"1e400", 0.0},
      {u"\uFF11", 0.0},
      {u"1\u00A0", 0.0},
      // Digits are taken four at a time where four stand together; a unit
      // just outside "0".."9", or one that is a digit only in its low byte,
      // must still refuse the whole text.
      {u"12345678", 12345678.0},
      {u"-1234.5678", -1234.5678},
      {u"+1234.5678", 1234.5678},
      {u"0000001234", 1234.0},
      {u"123:", 0.0},
      {u"12/45678", 0.0},
      {u"1234\u0135", 0.0},
      {u"\u0130234", 0.0},
      {u"12\uFF1045", 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrToFloatEx(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
  // Longer than any number we write, still read whole.
  const auto padded = [](std::u16string_view before, std::size_t zeros, std::u16string_view after) {
    std::u16string s(before);
    s.append(zeros, u'0');
    s.append(after);
    return s;
  };
  EXPECT_EQ(StrToFloatEx(padded(u"  -", 100, u"1.5e-3")), -1.5e-3);
  EXPECT_EQ(StrToFloatEx(padded(u"0.", 69, u"125")), 1.25e-70);
  EXPECT_EQ(StrToFloatEx(padded(u"", 100, u"x")), 0.0);
}

// Decimals of up to 19 significant digits take a shortcut past from_chars;
// it must give the correctly rounded double every time, halfway cases and
// numbers just off them included.
TEST(StrToFloatEx, AgreesWithCorrectRoundingOnDrawingNumbers) {
  const auto reference = [](const std::string& text) {
    double v = 0.0;
    const char* first = text.data() + (text[0] == '-' ? 1 : 0);
    std::from_chars(first, text.data() + text.size(), v);
    return text[0] == '-' ? -v : v;
  };
  const auto check = [&](const std::string& text) {
    const double got = StrToFloatEx(std::u16string(text.begin(), text.end()));
    const double want = reference(text);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text;
  };
  // 2^53 + 1 and friends sit exactly halfway between two doubles.
  for (const char* text : {"9007199254740993", "9007199254740995", "9007199254740993.0000",
                           "0.9007199254740993", "18014398509481986", "1.0000000000000001",
                           "123456789012345678.9", "0.1", "30667.329937373725",
                           // 19 digits are read in the one pass, 20 are not; the
                           // point at every place of a group of four digits
                           "1234567890123456789", "12345678901234567890", "-1.234567890123456789",
                           "-0.1234567890123456789", "0.00000000000000000001", "1.2345", "12.345",
                           "123.45", "1234.5", "12345.", "-.5"}) {
    check(text);
  }
  std::mt19937_64 rng(734);
  for (int k = 0; k < 300000; ++k) {
    std::string digits = std::to_string(rng() % 10000000000000000000ULL);
    digits.resize(1 + rng() % digits.size());
    const std::size_t point = rng() % (digits.size() + 1);
    std::string text;
    if (rng() & 1) text.push_back('-');
    if (point == 0) {
      text.push_back('0');
    } else {
      text.append(digits, 0, point);
    }
    if (point < digits.size()) {
      text.push_back('.');
      text.append(rng() % 9, '0');
      text.append(digits, point, std::string::npos);
    }
    check(text);
  }
  // The shortest texts of random doubles: 15 to 17 significant digits.
  for (int k = 0; k < 300000; ++k) {
    const double v = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 60));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    check(std::string(buf, res.ptr));
  }
}

// Near-zero values come in the exponent form, "1.5e-005"; short ones take
// the same shortcut as plain decimals and must round as from_chars does.
TEST(StrToFloatEx, ExponentFormsRoundCorrectly) {
  std::mt19937_64 rng(1734);
  for (int k = 0; k < 300000; ++k) {
    std::string mantissa = std::to_string(rng() % 100000000000000000ULL);
    mantissa.resize(1 + rng() % mantissa.size());
    if (mantissa.size() > 1 && rng() % 2 == 0)
      mantissa = mantissa.substr(0, 1) + "." + mantissa.substr(1);
    const int e = static_cast<int>(rng() % 61) - 40;  // both sides of the shortcut's reach
    char exp[16];
    std::snprintf(exp, sizeof exp, rng() % 2 == 0 ? "e%+04d" : "E%d", e);
    const std::string text = (rng() % 2 == 0 ? "-" : "") + mantissa + exp;
    double want = 0.0;
    const char* first = text.data() + (text[0] == '-' ? 1 : 0);
    std::from_chars(first, text.data() + text.size(), want);
    if (text[0] == '-') want = -want;
    const double got = StrToFloatEx(std::u16string(text.begin(), text.end()));
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text;
  }
  // The edges of the shortcut: the mantissa at 2^53 and past it, 19 and 20
  // digits, the power of ten at 10^22 and past it either way (the point's
  // places counted in), exponents of five and six digits.
  for (const char* text : {"9007199254740992e-3",
                           "9007199254740993e-3",
                           "9007199254740992e5",
                           "1234567890123456789e-3",
                           "12345678901234567890e-3",
                           "1e22",
                           "1e23",
                           "1e-22",
                           "1e-23",
                           "1.5e-21",
                           "1.5e-22",
                           "123.25e20",
                           "123.25e21",
                           "0.001e25",
                           "1e00005",
                           "1e000005",
                           "-1e-00007",
                           "1.e3",
                           "-0e5",
                           "0.0000000000000000001e5",
                           "0.00000000000000000001e5"}) {
    const std::string t = text;
    double want = 0.0;
    const char* first = t.data() + (t[0] == '-' ? 1 : 0);
    std::from_chars(first, t.data() + t.size(), want);
    if (t[0] == '-') want = -want;
    const double got = StrToFloatEx(std::u16string(t.begin(), t.end()));
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t;
  }
  EXPECT_EQ(StrToFloatEx(u"1.5e-005"), 1.5e-5);
  EXPECT_EQ(StrToFloatEx(u"-6.12323399574e-017"), -6.12323399574e-17);
  EXPECT_EQ(StrToFloatEx(u"25E+0022"), 2.5e23);
  EXPECT_EQ(StrToFloatEx(u"1e0000000000000000000000005"), 1e5);
}

TEST(NumberText, IgnoresTheLocale) {
  // A user whose locale writes decimal commas must still get period texts.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* const commaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany.1252"};
  bool switched = false;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      switched = true;
      break;
    }
  }
  EXPECT_EQ(StrToFloatEx(u"1.5"), 1.5);
  EXPECT_EQ(StrToFloatEx(u"1,5"), 0.0);
  EXPECT_EQ(FloatToStrEx(1.5), u"1.5");
  EXPECT_EQ(FloatToStrFix(1.5, 2), u"1.50");
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma installed";
}

TEST(StrToBoolEx, TrueWordsAfterUpperCasing) {
  const std::u16string trueTexts[] = {u"T",    u"t",      u"tr",     u"tru",    u"true",
                                      u"TRUE", u"True",   u"1",      u"on",     u"On",
                                      u"ON",   u"\uFF11", u"\u25CB", u"\u771F", u"\u6B63"};
  for (const std::u16string& s : trueTexts) {
    EXPECT_TRUE(StrToBoolEx(s)) << std::string(s.begin(), s.end());
  }
  const std::u16string falseTexts[] = {u"",
                                       u"0",
                                       u" TRUE",
                                       u"TRUE ",
                                       u"YES",
                                       u"2",
                                       u"f",
                                       u"false",
                                       u"TRUEE",
                                       u"o",
                                       u"n",
                                       u"-1",
                                       u"\uFF54" /* full-width t */,
                                       u"\u25CF" /* filled circle */};
  for (const std::u16string& s : falseTexts) {
    EXPECT_FALSE(StrToBoolEx(s)) << std::string(s.begin(), s.end());
  }
}

TEST(BoolToStrEx, WritesWhatStrToBoolExReads) {
  EXPECT_EQ(BoolToStrEx(true), u"1");
  EXPECT_EQ(BoolToStrEx(false), u"0");
  EXPECT_TRUE(StrToBoolEx(BoolToStrEx(true)));
  EXPECT_FALSE(StrToBoolEx(BoolToStrEx(false)));
}

TEST(StrLengthAndStrChar, CountCodeUnits) {
  EXPECT_EQ(StrLength(u""), 0);
  EXPECT_EQ(StrLength(u"abc"), 3);
  EXPECT_EQ(StrLength(u"\u56F3\u9762"), 2);
  const std::u16string pair = u"\U00020BB7x";  // a surrogate pair and one more
  EXPECT_EQ(StrLength(pair), 3);
  EXPECT_EQ(StrChar(pair, 0), std::u16string(1, char16_t{0xD842}));
  EXPECT_EQ(StrChar(pair, 1), std::u16string(1, char16_t{0xDFB7}));
  EXPECT_EQ(StrChar(pair, 2), u"x");
  EXPECT_EQ(StrChar(u"abc", 1), u"b");
}

TEST(StrPos, Table) {
  struct Case {
    std::u16string sub;
    std::u16string text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {u"lg", u"lg1", 0},  {u"lg", u"xlg", 1}, {u"lg", u"ly", -1},
      {u"file=", u"", -1}, {u"", u"abc", -1},  {u"", u"", -1},
      {u"abc", u"ab", -1}, {u"b", u"abcb", 1}, {u"file=", u"a file=b", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrPos(c.sub, c.text), c.expected)
        << std::string(c.sub.begin(), c.sub.end()) << " in "
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(StrFromAndStrMid, Table) {
  struct FromCase {
    std::int32_t start;
    std::u16string expected;
  };
  const FromCase fromCases[] = {{2, u"10"},    {9, u""}, {0, u"lc10"},
                                {-3, u"lc10"}, {4, u""}, {3, u"0"}};
  for (const FromCase& c : fromCases) {
    EXPECT_EQ(StrFrom(u"lc10", c.start), c.expected) << c.start;
  }

  struct MidCase {
    std::int32_t start;
    std::int32_t count;
    std::u16string expected;
  };
  const MidCase midCases[] = {
      {2, 2, u"12"},
      {2, -1, u""},
      {-3, 2, u"hp"},
      {4, 100, u"ci"},
      {6, 1, u""},
      {2, 0, u""},
      {0, std::numeric_limits<std::int32_t>::max(), u"hp12ci"},
      {std::numeric_limits<std::int32_t>::min(), 3, u"hp1"},
  };
  for (const MidCase& c : midCases) {
    EXPECT_EQ(StrMid(u"hp12ci", c.start, c.count), c.expected) << c.start << "," << c.count;
  }
}

TEST(StrNoSpace, DropsSpacesAndControlCharacters) {
  EXPECT_EQ(StrNoSpace(u" a\u3000b\tc"), u"abc");
  EXPECT_EQ(StrNoSpace(u"\x01x\x1Fy\x7F\u00A0"), u"xy\x7F\u00A0");
  EXPECT_EQ(StrNoSpace(u""), u"");
  EXPECT_EQ(StrNoSpace(u"\u58C1 \U00020BB7"), u"\u58C1\U00020BB7");
}

TEST(IsHalfWidth, Table) {
  struct Case {
    std::u16string ch;
    bool expected;
  };
  const Case cases[] = {
      {u"A", true},       {u" ", true},      {u"~", true},       {u"\uFF71", true},  // ｱ
      {u"\uFF61", true},  {u"\uFF9F", true}, {u"\u3042", false},                     // あ
      {u"\uFF21", false},                                                            // Ａ
      {u"\t", false},     {u"", false},      {u"\x7F", false},   {u"\uFF60", false},
      {u"\uFFA0", false}, {u"\x1F", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHalfWidth(c.ch), c.expected) << (c.ch.empty() ? 0 : int{c.ch[0]});
  }
}

TEST(SurrogateKind, Table) {
  struct Case {
    char16_t ch;
    std::int32_t expected;
  };
  const Case cases[] = {{0xD800, 1}, {0xDBFF, 1}, {0xDC00, 2}, {0xDFFF, 2},
                        {0xD7FF, 0}, {0xE000, 0}, {u'a', 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SurrogateKind(std::u16string{c.ch, u'x'}), c.expected) << int{c.ch};
  }
}

TEST(ColumnName, Table) {
  struct Case {
    std::int32_t column;
    std::u16string expected;
  };
  const Case cases[] = {{1, u"A"},    {26, u"Z"},    {27, u"AA"},     {52, u"AZ"}, {53, u"BA"},
                        {702, u"ZZ"}, {703, u"AAA"}, {16384, u"XFD"}, {0, u""},    {-5, u""}};
  for (const Case& c : cases) {
    EXPECT_EQ(ColumnName(c.column), c.expected) << c.column;
  }
}

}  // namespace
