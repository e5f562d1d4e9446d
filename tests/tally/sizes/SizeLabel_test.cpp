// Reading sizes from texts: every form, the materials' own size lists,
// full-width writing, words that only look like sizes, and texts naming
// two sizes.
#include "SizeLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SizeTable.h"

namespace tally {
namespace {

struct Case {
  const char16_t* text;
  bool label;
  const char16_t* material = u"";
  const char16_t* caliber = u"";
  double nominal = 0;
};

const Case kCases[] = {
    // <n>A, alone and among other words
    {u"20A", true, u"", u"20A", 20},
    {u"13A", true, u"", u"13A", 13},
    {u"75A", true, u"", u"75A", 75},
    {u"給水 25A", true, u"", u"25A", 25},
    {u"25A 給水", true, u"", u"25A", 25},
    {u"  600A  ", true, u"", u"600A", 600},
    {u"20a", true, u"", u"20A", 20},
    // <material><n>, steel with A, the others bare
    {u"VP50", true, u"VP", u"50", 50},
    {u"VU100", true, u"VU", u"100", 100},
    {u"HIVP20", true, u"HIVP", u"20", 20},
    {u"HTVP13", true, u"HTVP", u"13", 13},
    {u"SGP25", true, u"SGP", u"25A", 25},
    {u"SGP-VB25", true, u"SGP-VB", u"25A", 25},
    {u"SGP-PD150", true, u"SGP-PD", u"150A", 150},
    {u"STPG80", true, u"STPG", u"80A", 80},
    {u"SUS20", true, u"SUS", u"20", 20},
    {u"SU20", true, u"SUS", u"20", 20},
    {u"PE50", true, u"PE", u"50", 50},
    {u"PEX16", true, u"PEX", u"16", 16},
    {u"PB13", true, u"PB", u"13", 13},
    {u"CU15", true, u"CU", u"15", 15},
    {u"DIP150", true, u"DIP", u"150", 150},
    {u"E19", true, u"E", u"19", 19},
    {u"G104", true, u"G", u"104", 104},
    {u"C31", true, u"C", u"31", 31},
    {u"PF22", true, u"PF", u"22", 22},
    {u"CD16", true, u"CD", u"16", 16},
    {u"VE82", true, u"VE", u"82", 82},
    {u"FEP30", true, u"FEP", u"30", 30},
    {u"vp50", true, u"VP", u"50", 50},
    // <material>-<n>, <material> <n>A, <material><n>A
    {u"VP-50", true, u"VP", u"50", 50},
    {u"SGP-VB-25", true, u"SGP-VB", u"25A", 25},
    {u"SGP-VB 25A", true, u"SGP-VB", u"25A", 25},
    {u"VP 50A", true, u"VP", u"50", 50},
    {u"排水 VP 100A", true, u"VP", u"100", 100},
    {u"SGP25A", true, u"SGP", u"25A", 25},
    {u"VP-50A", true, u"VP", u"50", 50},
    // a material followed by an <n>A its list lacks: the <n>A alone
    {u"VU 13A", true, u"", u"13A", 13},
    // φ<n>, <n>φ and the other diameter signs
    {u"φ20", true, u"", u"φ20", 20},
    {u"150φ", true, u"", u"φ150", 150},
    {u"Φ100", true, u"", u"φ100", 100},
    {u"ø12.7", true, u"", u"φ12.7", 12.7},
    {u"∅0.5", true, u"", u"φ0.5", 0.5},
    // full-width letters, digits, signs and spaces
    {u"２０Ａ", true, u"", u"20A", 20},
    {u"ＶＰ５０", true, u"VP", u"50", 50},
    {u"ＳＧＰ－ＶＢ２５", true, u"SGP-VB", u"25A", 25},
    {u"給水　２５Ａ", true, u"", u"25A", 25},
    {u"ＳＧＰ－ＶＢ　２５Ａ", true, u"SGP-VB", u"25A", 25},
    {u"φ２０", true, u"", u"φ20", 20},
    {u"SGP\u2212VB25", true, u"SGP-VB", u"25A", 25},
    // one size named twice is one size
    {u"20A 20A", true, u"", u"20A", 20},
    {u"VP50 VP-50", true, u"VP", u"50", 50},
    // words that are no size
    {u"X1", false},
    {u"S=1:50", false},
    {u"1階", false},
    {u"", false},
    {u"   ", false},
    {u"A", false},
    {u"VP", false},
    {u"SGP-VB", false},
    {u"20", false},
    {u"VP 50", false},
    {u"21A", false},
    {u"020A", false},
    {u"20AA", false},
    {u"G1", false},
    {u"C1", false},
    {u"E10", false},
    {u"VU13", false},
    {u"SGP-VA200", false},
    {u"HTVP75", false},
    {u"VP--50", false},
    {u"XVP50", false},
    {u"給水25A", false},
    {u"(25A)", false},
    {u"φ", false},
    {u"φ0", false},
    {u"φ020", false},
    {u"φ20.", false},
    {u"φ.5", false},
    {u"φ20φ", false},
    {u"FL+100", false},
    {u"\xD800", false},
    // two different sizes make no label
    {u"25A×20A", false},
    {u"25A 20A", false},
    {u"VP50 50A", false},
    {u"SGP25 SGP-VB25", false},
    {u"φ20 20A", false},
    {u"ＶＰ５０　ＶＰ４０", false},
};

TEST(ReadSizeLabel, ReadsEachFormAndRefusesWhatIsNoOneSize) {
  for (const Case& c : kCases) {
    const std::u16string text = c.text;
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const std::optional<PipeSize> size = ReadSizeLabel(text);
    ASSERT_EQ(size.has_value(), c.label);
    if (!size) continue;
    EXPECT_EQ(size->material, c.material);
    EXPECT_EQ(size->caliber, c.caliber);
    EXPECT_DOUBLE_EQ(size->nominal, c.nominal);
  }
}

// Every size of every list reads back in every one-word form, and the
// numbers between two listed sizes never do.
TEST(ReadSizeLabel, ReadsEveryListedSizeAndNoOther) {
  const auto ascii = [](int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  };
  for (const SizeMaterial& m : kSizeMaterials) {
    for (int n = 1; n <= m.sizes.back() + 1; ++n) {
      const bool listed = std::find(m.sizes.begin(), m.sizes.end(), n) != m.sizes.end();
      for (const std::u16string& text :
           {std::u16string(m.spelling) + ascii(n), std::u16string(m.spelling) + u"-" + ascii(n)}) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        const std::optional<PipeSize> size = ReadSizeLabel(text);
        ASSERT_EQ(size.has_value(), listed);
        if (!size) continue;
        EXPECT_EQ(size->material, m.name);
        EXPECT_EQ(size->caliber, ascii(n) + (m.steel ? u"A" : u""));
      }
    }
  }
  for (int n = 1; n <= 601; ++n) {
    const bool listed =
        std::find(kNominalASizes.begin(), kNominalASizes.end(), n) != kNominalASizes.end();
    EXPECT_EQ(ReadSizeLabel(ascii(n) + u"A").has_value(), listed) << n;
  }
}

}  // namespace
}  // namespace tally
