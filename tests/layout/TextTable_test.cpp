// Tables for the clipboard: tab-separated text, the HTML table and the
// offsets of the clipboard's HTML header.
#include "TextTable.h"

#include <gtest/gtest.h>

#include <string>

namespace layout {
namespace {

// Fills small tables by hand and checks what is made of them: their size, the tab-separated text
// and the HTML. The last test wraps a ready fragment in the clipboard's header and uses Offset to
// read the header's numbers back and follow them into the data.
TEST(TextTable, GrowsToTheFarthestCellAndLeavesTheRestEmpty) {
  TextTable t;
  // The far cell comes first: it makes the table 3 by 4, and the later Set at (0, 1) must not
  // shrink it.
  t.Set(2, 3, u"x");
  t.Set(0, 1, u"a");
  EXPECT_EQ(t.Rows(), 3);
  EXPECT_EQ(t.Columns(), 4);
  EXPECT_EQ(t.Text(0, 1), u"a");
  EXPECT_EQ(t.Text(1, 3), u"");
  EXPECT_EQ(t.Text(5, 0), u"");  // outside: empty, no growth
  EXPECT_EQ(t.Rows(), 3);
  EXPECT_EQ(TabSeparatedText(t), u"\ta\t\t\r\n\t\t\t\r\n\t\t\tx\r\n");
}

TEST(TextTable, TabsAndLineBreaksInsideACellBecomeSpaces) {
  TextTable t;
  // Each character becomes one space, so the CR LF pair leaves two.
  t.Set(0, 0, u"a\tb\r\nc");
  t.Set(0, 1, u"名前");
  EXPECT_EQ(TabSeparatedText(t), u"a b  c\t名前\r\n");
}

TEST(TextTable, HtmlKeepsTextAsTextEscapedAndAligned) {
  TextTable t;
  t.Set(0, 0, u"<&\"層\">");
  t.Set(0, 1, u"0.000");
  t.SetRightAligned(0, 1);
  const std::string html = HtmlTable(t);
  EXPECT_NE(html.find(">&lt;&amp;&quot;\xE5\xB1\xA4&quot;&gt;</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("align=\"right\">0.000</td>"), std::string::npos) << html;
  // Both cells are marked as text.
  std::size_t marks = 0;
  for (std::size_t p = html.find("mso-number-format:'\\@'"); p != std::string::npos;
       p = html.find("mso-number-format:'\\@'", p + 1)) {
    ++marks;
  }
  EXPECT_EQ(marks, 2u);
  // The first "align" after the first cell's end is also the first right alignment anywhere, so
  // the first cell has none.
  EXPECT_EQ(html.find("align", html.find("</td>")), html.find("align=\"right\""));
}

// The colon keeps "StartFragment" from matching the marker comment <!--StartFragment-->. EXPECT is
// used because ASSERT needs a function returning void.
std::size_t Offset(const std::string& data, const std::string& name) {
  const std::size_t p = data.find(name + ":");
  EXPECT_NE(p, std::string::npos) << name;
  return std::stoul(data.substr(p + name.size() + 1, 10));
}

TEST(TextTable, ClipboardHtmlOffsetsPointAtTheDocumentAndTheFragment) {
  // Multi-byte text in the fragment: offsets count bytes, not characters.
  const std::string fragment = "<table><tr><td>\xE7\xB7\x9A</td></tr></table>";
  const std::string data = HtmlClipboardData(fragment);
  EXPECT_EQ(data.rfind("Version:0.9\r\n", 0), 0u);
  const std::size_t startHtml = Offset(data, "StartHTML");
  const std::size_t endHtml = Offset(data, "EndHTML");
  const std::size_t startFragment = Offset(data, "StartFragment");
  const std::size_t endFragment = Offset(data, "EndFragment");
  EXPECT_EQ(data.compare(startHtml, 5, "<html"), 0);
  EXPECT_EQ(endHtml, data.size());
  EXPECT_EQ(data.substr(startFragment, endFragment - startFragment), fragment);
  // The markers lie just outside the fragment's range; 20 and 18 are their lengths in bytes.
  EXPECT_EQ(data.compare(startFragment - 20, 20, "<!--StartFragment-->"), 0);
  EXPECT_EQ(data.compare(endFragment, 18, "<!--EndFragment-->"), 0);
}

}  // namespace
}  // namespace layout
