// libFuzzer target for the whole run: the bytes of a would-be JWC_TEMP.TXT
// read as OpenTempFile reads them, tallied with pages 7 and 8 as the window
// tallies, and every page laid out as the export and the copy lay it out
// into its table for the drawing, as 図面に書込 makes it. Whatever
// the file held, no line of a table may hold a number that is not finite:
// a table either comes out whole and finite or not at all, with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Breakdown.h"
#include "CalcTotals.h"
#include "PageModel.h"
#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "TableIntoDrawing.h"
#include "TextFile.h"
#include "fittings/FittingsOnRequest.h"

namespace {

[[noreturn]] void Fail(const char* what, int page, const std::u16string& line) {
  std::string text;
  for (char16_t c : line) text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  std::fprintf(stderr, "page %d: %s: %s\n", page + 1, what, text.c_str());
  std::abort();
}

bool HasNonFiniteWord(std::u16string_view s) {
  for (const std::u16string_view word : {u"INF", u"NAN", u"inf", u"nan"}) {
    if (s.find(word) != std::u16string_view::npos) return true;
  }
  return false;
}

// Every number of a line (what stands before a text's quote) is finite, and
// so is the text of a right-aligned cell ("cc5" before it), which is a
// number of the page; names and notes may read as anything.
void CheckTable(const std::vector<std::u16string>& lines, const std::u16string& whyNot, int page) {
  if (lines.empty() == whyNot.empty()) Fail("lines and a reason, or neither", page, whyNot);
  bool number = false;
  for (const std::u16string& line : lines) {
    const std::size_t quote = line.find(u'"');
    const std::u16string_view fields = std::u16string_view(line).substr(0, quote);
    if (HasNonFiniteWord(fields)) Fail("a number that is not finite", page, line);
    if (line.starts_with(u"cc")) number = line == u"cc5";
    if (number && quote != std::u16string::npos &&
        HasNonFiniteWord(std::u16string_view(line).substr(quote + 1))) {
      Fail("a cell that is not finite", page, line);
    }
  }
}

// The choices of the window's four boxes, from the input's size, so that
// mutations try every unit, rounding and number of decimals.
tally::TallyChoices ChoicesFor(std::size_t size) {
  tally::TallyChoices c;
  c.strategy = static_cast<std::int32_t>(size & 1);
  c.unit = static_cast<std::int32_t>(size >> 1 & 1);
  c.mode = static_cast<std::int32_t>((size >> 2) % 3);
  c.digits = static_cast<std::int32_t>((size >> 4) % 9);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MyFunc::TextFileReader file;
  if (!file.OpenBytes(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  JwwGaibu::TJGdata JG;
  JG.MojiCode = file.Encoding() == MyFunc::TextEncoding::Utf8;
  JwwGaibu::TJGdataProbe::ReadLines(JG, file);
  if (file.Failed()) return 0;  // the program reads no drawing then
  JG.S_Init();

  const tally::TallyChoices choices = ChoicesFor(size);
  // At the origin or where the drawing says, with the markers or without.
  const drawing::TableOptions options{size / 5 % 2 != 0, size / 3 % 2 != 0};
  tally::ResultPages pages;
  tally::Breakdown breakdown;
  tally::FittingsOnRequest fittings;
  tally::CalcTotals(JG, choices, pages, {}, &breakdown, &fittings);
  fittings.WorkOut(JG, pages, options.marks);
  const layout::PageSources sources{pages, JG.LayName, JG.LGrpName};
  // Each table collects its page through the export's own layout.
  for (int page = 0; page < tally::kPageCount; ++page) {
    std::u16string whyNot;
    const auto lines = drawing::TableLines(JG, sources, page, choices, options, &whyNot);
    CheckTable(lines, whyNot, page);
  }
  return 0;
}
