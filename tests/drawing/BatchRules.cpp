#include "BatchRules.h"

#include <algorithm>
#include <cctype>

#include "Platform.h"
#include "Unicode.h"

namespace q734_test {

namespace {

// Jw_cad reads a "#" only within the first bytes of its line: one from the
// tenth byte on is ignored.
constexpr std::size_t kDirectiveColumn = 9;

// What q734 asks of Jw_cad (README, "What the batch file asks of Jw_cad").
constexpr std::string_view kNeeded[] = {"#jww", "#cd", "#h1", "#hc", "#g1",
                                        "#bz",  "#zw", "#gn", "#e"};

bool StartsWithRem(std::string_view line) {
  if (line.size() < 3) return false;
  std::string head(line.substr(0, 3));
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return head == "REM" && (line.size() == 3 || line[3] == ' ');
}

bool IsShiftJis(std::string_view bytes) {
  std::u16string text;
  std::string back;
  if (!MyFunc::Platform::AnsiToUtf16(bytes, text) || !MyFunc::Platform::Utf16ToAnsi(text, back)) {
    return false;
  }
  // Bytes Shift_JIS lacks come back as something else. Japanese in UTF-8
  // could pass as Shift_JIS by chance, but never is valid UTF-8 as well.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::u16string utf16;
  return back == bytes && (ascii || !MyFunc::Utf8ToUtf16(bytes, utf16));
}

bool IsH(const std::string& d) {
  return d.size() == 3 && d[0] == '#' && d[1] == 'h' && d[2] >= '0' && d[2] <= '9';
}

}  // namespace

std::string DirectiveOf(std::string_view line) {
  if (!StartsWithRem(line)) return {};
  const std::size_t hash = line.find('#');
  if (hash == std::string_view::npos) return {};
  const std::size_t end = line.find(' ', hash);
  return std::string(line.substr(hash, end == std::string_view::npos ? end : end - hash));
}

std::vector<std::string> BatchFileProblems(std::string_view bytes) {
  std::vector<std::string> problems;
  if (!IsShiftJis(bytes)) problems.push_back("not Shift_JIS");

  // Lines end in CR LF, the last one too.
  std::vector<std::string_view> lines;
  bool crlf = !bytes.empty() && bytes.ends_with("\r\n");
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t lf = bytes.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    std::string_view line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    } else {
      crlf = false;
    }
    if (line.find('\r') != std::string_view::npos) crlf = false;
    lines.push_back(line);
    start = end + 1;
  }
  if (!crlf) problems.push_back("a line does not end in CR LF");
  if (lines.empty()) return problems;

  // The first line is the memo: a REM line, not a directive.
  if (!StartsWithRem(lines[0]) || !DirectiveOf(lines[0]).empty()) {
    problems.push_back("the memo is not the first line");
  }

  std::vector<std::string> directives;  // in file order, one per line from line 2
  std::size_t lastDirective = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string d = DirectiveOf(lines[i]);
    if (!d.empty()) {
      lastDirective = i;
      if (lines[i].find('#') >= kDirectiveColumn) {
        problems.push_back(d + " stands past the directive column");
      }
    }
    directives.push_back(std::move(d));
  }
  const auto at = [&](std::string_view name) {
    return std::find(directives.begin(), directives.end(), name) - directives.begin();
  };
  for (std::string_view name : kNeeded) {
    if (at(name) == static_cast<std::ptrdiff_t>(directives.size())) {
      problems.push_back("no " + std::string(name));
    }
  }
  const auto before = [&](std::ptrdiff_t i) { return i > 0 ? directives[i - 1] : std::string(); };

  // "#hc" directly after a "#h*" line; "#g0"/"#g1" directly after "#h*"
  // or "#hc".
  if (const auto hc = at("#hc");
      hc < static_cast<std::ptrdiff_t>(directives.size()) && !IsH(before(hc))) {
    problems.push_back("#hc does not follow a #h* line directly");
  }
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(directives.size()); ++i) {
    if ((directives[i] == "#g0" || directives[i] == "#g1") && !IsH(before(i)) &&
        before(i) != "#hc") {
      problems.push_back(directives[i] + " does not follow #h* or #hc directly");
    }
  }
  // "#e" ends the settings: no directive after it.
  if (const auto e = at("#e"); e < static_cast<std::ptrdiff_t>(directives.size()) &&
                               static_cast<std::size_t>(e) + 1 != lastDirective) {
    problems.push_back("#e is not the last directive");
  }
  // The batch proper starts q734, with "/0" exactly when "#0" made the
  // indicated point the data's origin: then the table's corner is (0, 0).
  const auto started = [&](std::string_view command) {
    return std::any_of(lines.begin() + 1, lines.end(),
                       [&](std::string_view l) { return l == command; });
  };
  const bool origin = at("#0") < static_cast<std::ptrdiff_t>(directives.size());
  if (!started("q734.exe") && !started("q734.exe /0")) {
    problems.push_back("q734.exe is not started");
  } else if (origin && !started("q734.exe /0")) {
    problems.push_back("#0 without q734.exe /0");
  } else if (!origin && started("q734.exe /0")) {
    problems.push_back("q734.exe /0 without #0");
  }
  return problems;
}

}  // namespace q734_test
