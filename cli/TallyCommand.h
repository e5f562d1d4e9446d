// q734-tally: the length tally of the main window, from the command line.
//
// The command reads a JWC_TEMP.TXT file as the program does, runs the same
// tally with the choices given, and prints the result pages as UTF-8 text.
// This part is free of any console: it takes the arguments and hands back
// what to print, so that it can be tested as it is.
#pragma once

#include <string>
#include <vector>

#include "ResultPages.h"

namespace cli {

// Exit codes of the command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;   // the file is missing or cannot be read
inline constexpr int kExitUsage = 2;  // bad arguments
inline constexpr int kExitTable = 3;  // --table: the page cannot be drawn as a table
// Standard output could not take it all (a full disk, a closed pipe).
inline constexpr int kExitOutput = 4;
inline constexpr int kExitMemory = 5;  // not enough memory for the tally

struct CommandResult {
  int exitCode = kExitOk;
  std::string out;  // UTF-8 for standard output; empty unless exitCode is 0
  std::string err;  // UTF-8 for standard error
};

// Runs the command; args are the arguments after the program name.
CommandResult RunTallyCommand(const std::vector<std::u16string>& args);

// The page with this index in tally::kPages as the command prints it,
// UTF-8, every line ending in "\n": the totals page its total labels; the
// others their grid rows, cells separated by tabs, heading row first, a
// page laid out with rows with data only without the empty rows.
std::string PageText(const tally::ResultPages& pages, int pageIndex);

// The help text of --help.
std::string UsageText();

// The line that --version prints: the command's name and the program's version.
std::string VersionText();

}  // namespace cli
