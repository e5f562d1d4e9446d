#include "TextTable.h"

#include <algorithm>

#include "Unicode.h"

namespace layout {

void TextTable::Set(int row, int col, std::u16string_view text) { At(row, col).text.assign(text); }

void TextTable::SetRightAligned(int row, int col) { At(row, col).right = true; }

TextTable::Cell& TextTable::At(int row, int col) {
  row = std::max(row, 0);
  col = std::max(col, 0);
  if (row >= Rows()) rows_.resize(static_cast<std::size_t>(row) + 1);
  std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  if (col >= static_cast<int>(cells.size())) cells.resize(static_cast<std::size_t>(col) + 1);
  columns_ = std::max(columns_, col + 1);
  return cells[static_cast<std::size_t>(col)];
}

std::u16string_view TextTable::Text(int row, int col) const noexcept {
  if (row < 0 || row >= Rows() || col < 0) return {};
  const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  return col < static_cast<int>(cells.size())
             ? std::u16string_view(cells[static_cast<std::size_t>(col)].text)
             : std::u16string_view();
}

bool TextTable::RightAligned(int row, int col) const noexcept {
  if (row < 0 || row >= Rows() || col < 0) return false;
  const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  return col < static_cast<int>(cells.size()) && cells[static_cast<std::size_t>(col)].right;
}

std::u16string TabSeparatedText(const TextTable& table) {
  std::u16string out;
  for (int r = 0; r < table.Rows(); ++r) {
    for (int c = 0; c < table.Columns(); ++c) {
      if (c > 0) out += u'\t';
      for (const char16_t ch : table.Text(r, c)) {
        out += (ch == u'\t' || ch == u'\r' || ch == u'\n') ? u' ' : ch;
      }
    }
    out += u"\r\n";
  }
  return out;
}

namespace {

void AppendEscaped(std::string& out, std::u16string_view text) {
  std::string utf8;
  MyFunc::Utf16ToUtf8(text, utf8);
  for (const char ch : utf8) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
}

constexpr std::size_t kDigits = 10;

void AppendTenDigits(std::string& out, std::size_t value) {
  char digits[kDigits];
  for (std::size_t i = kDigits; i-- > 0;) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(digits, kDigits);
}

}  // namespace

std::string HtmlTable(const TextTable& table) {
  // x:str and mso-number-format are what Excel reads as "this is text";
  // sdnum with the format "@" is how LibreOffice says the same.
  constexpr std::string_view kTextCell =
      "<td x:str style=\"mso-number-format:'\\@'\" sdnum=\"1041;1041;@\"";
  std::string out = "<table border=\"1\" cellspacing=\"0\">\r\n";
  for (int r = 0; r < table.Rows(); ++r) {
    out += "<tr>";
    for (int c = 0; c < table.Columns(); ++c) {
      out += kTextCell;
      if (table.RightAligned(r, c)) out += " align=\"right\"";
      out += '>';
      AppendEscaped(out, table.Text(r, c));
      out += "</td>";
    }
    out += "</tr>\r\n";
  }
  out += "</table>";
  return out;
}

std::string HtmlClipboardData(std::string_view fragment) {
  constexpr std::string_view kBefore =
      "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\r\n"
      "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>\r\n"
      "<body>\r\n<!--StartFragment-->";
  constexpr std::string_view kAfter = "<!--EndFragment-->\r\n</body>\r\n</html>";
  // Every offset is written with ten digits, so the header's length is
  // known before the offsets are.
  constexpr std::string_view kNames[] = {
      "StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};
  constexpr std::string_view kVersion = "Version:0.9\r\n";
  std::size_t headerLength = kVersion.size();
  for (const std::string_view name : kNames) headerLength += name.size() + kDigits + 2;

  const std::size_t startFragment = headerLength + kBefore.size();
  const std::size_t endFragment = startFragment + fragment.size();
  const std::size_t offsets[] = {headerLength, endFragment + kAfter.size(), startFragment,
                                 endFragment};
  std::string out(kVersion);
  for (std::size_t k = 0; k < 4; ++k) {
    out.append(kNames[k]);
    AppendTenDigits(out, offsets[k]);
    out.append("\r\n");
  }
  out.append(kBefore);
  out.append(fragment);
  out.append(kAfter);
  return out;
}

}  // namespace layout
