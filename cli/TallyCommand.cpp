#include "TallyCommand.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>

#include "Breakdown.h"
#include "CalcTotals.h"
#include "LaidOutPage.h"
#include "MyFunc.h"
#include "PageModel.h"
#include "TJGdata.h"
#include "TableIntoDrawing.h"
#include "Unicode.h"
#include "fittings/FittingsOnRequest.h"
#include "q734_version.h"

namespace cli {

namespace {

// Pages go by their number on the tab, the index in tally::kPages plus one.
constexpr int kAllPages = 0;

std::string PageNumbers() { return "1 to " + std::to_string(tally::kPageCount); }

// Appends s as UTF-8; the conversion fails only when memory runs out, and
// a page printed without some of its text must not pass for the page.
void AppendUtf8(std::u16string_view s, std::string& out) {
  if (!MyFunc::Utf16ToUtf8(s, out)) throw std::bad_alloc();
}

std::string Utf8(std::u16string_view s) {
  std::string out;
  AppendUtf8(s, out);
  return out;
}

struct Options {
  tally::TallyChoices choices;  // the defaults of a missing settings file
  int page = kAllPages;
  bool pageGiven = false;
  int table = 0;                       // the page whose table for the drawing is printed; 0 none
  drawing::TableOptions tableOptions;  // --origin, --marks
  std::u16string file;
  bool help = false;
  bool version = false;
};

// A choice value: plain decimal digits within the items of its list.
std::optional<int> ParseItem(std::u16string_view text, int last) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int v = 0;
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') return std::nullopt;
    v = v * 10 + (ch - u'0');
  }
  if (v > last) return std::nullopt;
  return v;
}

// The items a choice's option takes, for the error message: "0 or 1",
// "0, 1 or 2", "0 to 8".
std::string ItemNumbers(const tally::Choice& choice) {
  const int last = choice.Last();
  if (last > 2) return "0 to " + std::to_string(last);
  std::string text = "0";
  for (int i = 1; i <= last; ++i) text += (i == last ? " or " : ", ") + std::to_string(i);
  return text;
}

// Parses the arguments; on failure fills err and returns nothing.
std::optional<Options> ParseArguments(const std::vector<std::u16string>& args, std::string& err) {
  Options o;
  bool haveFile = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string_view arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == u'-';
    if (!isOption) {
      if (haveFile) {
        err = "q734-tally: only one FILE may be given (\"" + Utf8(o.file) + "\", then \"" +
              Utf8(arg) + "\")\n";
        return std::nullopt;
      }
      o.file = arg;
      haveFile = true;
      continue;
    }
    if (arg == u"--") {
      optionsEnded = true;
      continue;
    }
    if (arg == u"--help" || arg == u"-h") {
      o.help = true;
      continue;
    }
    if (arg == u"--version") {
      o.version = true;
      continue;
    }
    if (arg == u"--origin") {
      o.tableOptions.atOrigin = true;
      continue;
    }
    if (arg == u"--marks") {
      o.tableOptions.marks = true;
      continue;
    }

    // "--name value" or "--name=value".
    std::u16string_view name = arg;
    std::optional<std::u16string_view> value;
    if (const auto eq = arg.find(u'='); eq != std::u16string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const tally::ChoiceField* choice = nullptr;
    for (const tally::ChoiceField& c : tally::kChoiceFields) {
      if (c.choice->option == name) choice = &c;
    }
    if (choice == nullptr && name != u"--page" && name != u"--table") {
      err = "q734-tally: unknown option \"" + Utf8(arg) + "\"\n";
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        err = "q734-tally: " + Utf8(name) + " needs a value\n";
        return std::nullopt;
      }
      value = args[++i];
    }

    if (choice != nullptr) {
      const auto item = ParseItem(*value, choice->choice->Last());
      if (!item) {
        err = "q734-tally: " + Utf8(name) + " takes " + ItemNumbers(*choice->choice) + ", not \"" +
              Utf8(*value) + "\"\n";
        return std::nullopt;
      }
      o.choices.*(choice->field) = *item;
    } else if (name == u"--table") {
      const auto page = ParseItem(*value, tally::kPageCount);
      if (!page || *page < 1) {
        err = "q734-tally: --table takes " + PageNumbers() + ", not \"" + Utf8(*value) + "\"\n";
        return std::nullopt;
      }
      o.table = *page;
    } else if (*value == u"all") {
      o.page = kAllPages;
      o.pageGiven = true;
    } else {
      const auto page = ParseItem(*value, tally::kPageCount);
      if (!page || *page < 1) {
        err =
            "q734-tally: --page takes " + PageNumbers() + " or all, not \"" + Utf8(*value) + "\"\n";
        return std::nullopt;
      }
      o.page = *page;
      o.pageGiven = true;
    }
  }
  if (o.pageGiven && o.table != 0) {
    err = "q734-tally: --page and --table cannot be given together\n";
    return std::nullopt;
  }
  if ((o.tableOptions.atOrigin || o.tableOptions.marks) && o.table == 0) {
    err = "q734-tally: --origin and --marks go with --table\n";
    return std::nullopt;
  }
  if (!haveFile && !o.help && !o.version) {
    err = "q734-tally: no FILE given\n";
    return std::nullopt;
  }
  return o;
}

// Jw_cad writes paper sizes and the line "bz" only when the batch file
// asks for them with REM #bz; otherwise the coordinates are real sizes, and
// multiplying them by the scales, as the tally does, counts every scale
// twice. Empty when the drawing has "bz" or every scale is 1.
std::string RealSizeWarning(const JwwGaibu::TJGdata& JG, const std::u16string& file) {
  if (JG.Zusun) return {};
  std::string groups;
  int scaled = 0;
  for (int g = 0; g <= 15; ++g) {
    if (JG.LGrpScale[g] == 1.0) continue;
    groups += scaled++ == 0 ? " " : ", ";
    groups += "0123456789ABCDEF"[g];
    groups += " (1:" + Utf8(MyFunc::FloatToStrEx(JG.LGrpScale[g])) + ")";
  }
  if (scaled == 0) return {};
  return "q734-tally: warning: \"" + Utf8(file) +
         "\" has no \"bz\" line, so its coordinates are real sizes, and the totals multiply "
         "them by the " +
         (scaled == 1 ? "scale of layer group" : "scales of layer groups") + groups +
         ". Add \"REM #bz\" to the batch file, so that Jw_cad writes paper sizes.\n";
}

}  // namespace

std::string UsageText() {
  std::string text =
      R"(Usage: q734-tally [--strategy N] [--unit N] [--mode N] [--digits N]
                  [--page P | --table N [--origin] [--marks]] FILE

Reads FILE the way the program reads JWC_TEMP.TXT (UTF-8 or UTF-16 with a
byte-order mark, otherwise Shift_JIS), totals the drawn lengths of lines,
circles and circular arcs, linear solids and circumference solids, each
multiplied by the scale of its layer group, and prints the result pages as
UTF-8 text.

A drawing without "bz" has real-size coordinates: add REM #bz to the batch file.

Choices, each the item number of its list in the window (the defaults are
those of a fresh installation):
  --strategy N  0 add lengths unrounded and round the sums (default)
                1 round each length before adding it
  --unit N      0 mm (default), 1 m (lengths divided by 1000)
  --mode N      rounding: 0 cut, 1 up, 2 half (default)
  --digits N    number of decimals, 0 to 8 (default 3)

Output:
)";
  for (int index = 0; index < tally::kPageCount; ++index) {
    const tally::Page& page = tally::kPages[static_cast<std::size_t>(index)];
    std::string number = std::to_string(index + 1);
    number.resize(std::max<std::size_t>(number.size() + 1, 7), ' ');
    text += index == 0 ? "  --page P      " : "                ";
    text += number + Utf8(page.summary);
    if (page.layout == tally::PageLayout::RowsWithData) text += " (only the rows that hold data)";
    text += "\n";
  }
  text += R"(                all    every page, each after a line "# Page N" (default)
                The pages of a grid print one grid row per line: its
                cells separated by tabs, the heading row first.
)";
  text += "  --table N     the lines that put page N (" + PageNumbers() + R"() into the drawing as a
                table, as the result file JWC_TEMP.TXT holds them (not
                together with --page): a text height right of the
                selected entities, as q734.bat places it
  --origin      with --table: the table's top-left corner at the origin,
                as q734-table.bat places it (its REM #0 makes the point
                the user indicates the origin, and starts q734.exe /0)
  --marks       with --table: also a point marker at each place the
                page's counts come from, and their legend under the table
                (pages that count places only)
  --help        show this text and exit
  --version     show the version and exit

Options also take the form --name=value; "--" ends the options.

Exit status: 0 success; 1 FILE is missing or cannot be read;
2 bad arguments; 3 the page cannot be drawn as a table (a number that is
not finite, or a place or text size too large for the drawing); 4 the output
could not be written (a full disk, a pipe whose reader has gone); 5 not
enough memory for the tally. Errors go
to standard error, and then nothing is printed
on standard output. A warning also goes to standard error, and the pages
are printed all the same.
)";
  return text;
}

std::string VersionText() { return "q734-tally " Q734_VERSION "\n"; }

std::string PageText(const tally::ResultPages& pages, int pageIndex) {
  std::string out;
  const layout::LaidOutPage page =
      layout::LayOutPage({pages, {}, {}}, pageIndex, layout::Form::Lines);
  for (int r = 0; r < static_cast<int>(page.rows.size()); ++r) {
    for (int c = 0; c < page.columns; ++c) {
      if (c > 0) out.push_back('\t');
      AppendUtf8(page.Cell(r, c)->text, out);
    }
    out.push_back('\n');
  }
  return out;
}

namespace {

// Reads the file, tallies it and puts the page or table asked for into
// result.
void TallyFile(const Options& options, CommandResult& result) {
  // The window says nothing about a missing or unreadable file and just
  // shows zeros; here the user deserves to know which of the two it was.
  const std::u16string& file = options.file;
  if (!MyFunc::FileExistsEx(file)) {
    result.err = "q734-tally: cannot find the file \"" + Utf8(file) + "\"\n";
    result.exitCode = kExitFile;
    return;
  }
  JwwGaibu::TJGdata JG;
  if (!JG.OpenTempFile(file)) {
    result.err = "q734-tally: cannot read the file \"" + Utf8(file) + "\"\n";
    result.exitCode = kExitFile;
    return;
  }
  result.err = RealSizeWarning(JG, file);

  tally::ResultPages pages;
  tally::Breakdown breakdown;
  tally::FittingsOnRequest fittings;
  tally::CalcTotals(JG, options.choices, pages, {}, &breakdown, &fittings);
  // Page 8 only when it is printed: it costs more than the rest together.
  const int shown = options.table != 0 ? options.table : options.page;
  if (shown == kAllPages || tally::IsFittingsPage(shown - 1)) {
    fittings.WorkOut(JG, pages, options.table != 0 && options.tableOptions.marks);
  }

  if (options.table != 0) {
    const layout::PageSources sources{pages, JG.LayName, JG.LGrpName};
    std::u16string whyNot;
    const auto lines = drawing::TableLines(JG, sources, options.table - 1, options.choices,
                                           options.tableOptions, &whyNot);
    if (!whyNot.empty()) {
      result.err += "q734-tally: page " + std::to_string(options.table) +
                    " cannot be drawn as a table: " + Utf8(whyNot) + "\n";
      result.exitCode = kExitTable;
      return;
    }
    for (const auto& line : lines) {
      AppendUtf8(line, result.out);
      result.out.push_back('\n');
    }
  } else if (options.page != kAllPages) {
    result.out = PageText(pages, options.page - 1);
  } else {
    for (int index = 0; index < tally::kPageCount; ++index) {
      result.out += "# Page " + std::to_string(index + 1) + "\n";
      result.out += PageText(pages, index);
    }
  }
}

CommandResult Run(const std::vector<std::u16string>& args) {
  CommandResult result;
  const auto options = ParseArguments(args, result.err);
  if (!options) {
    result.err += "Try \"q734-tally --help\".\n";
    result.exitCode = kExitUsage;
    return result;
  }
  if (options->help) {
    result.out = UsageText();
    return result;
  }
  if (options->version) {
    result.out = VersionText();
    return result;
  }

  TallyFile(*options, result);
  return result;
}

}  // namespace

CommandResult RunTallyCommand(const std::vector<std::u16string>& args) {
  // Memory that runs out is said, as every other failure is, and nothing
  // half made is printed.
  try {
    return Run(args);
  } catch (const std::bad_alloc&) {
    CommandResult result;
    result.err = "q734-tally: not enough memory for the tally\n";
    result.exitCode = kExitMemory;
    return result;
  }
}

}  // namespace cli
