// Entry point of q734-tally: turns the platform's arguments into UTF-16,
// runs the command and writes what it produced.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Console.h"
#include "TallyCommand.h"
#include "Unicode.h"

namespace {

// Whether every byte reached the stream's file; errno says why not.
bool WriteAll(std::FILE* stream, const std::string& bytes) {
  errno = 0;
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fflush(stream) == 0 && written && std::ferror(stream) == 0;
}

int Run(const std::vector<std::u16string>& args) {
#ifdef SIGPIPE
  // A reader that went away must not end the command without a word: the
  // write fails instead, and the user learns that the pages are incomplete.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  const cli::Utf8Console console;
  const cli::CommandResult result = cli::RunTallyCommand(args);
  if (!WriteAll(stdout, result.out)) {
    const int why = errno;
    std::string message = "q734-tally: cannot write the output";
    if (why != 0) message += std::string(": ") + std::strerror(why);
    WriteAll(stderr, result.err + message + "\n");
    return cli::kExitOutput;
  }
  WriteAll(stderr, result.err);
  return result.exitCode;
}

}  // namespace

#ifdef _WIN32
// wmain reads its arguments through char16_t pointers, which needs units of equal size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t expected on Windows");

int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    const auto* p = reinterpret_cast<const char16_t*>(argv[i]);
    args.emplace_back(p);
  }
  return Run(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    std::u16string arg;
    if (!MyFunc::Utf8ToUtf16(argv[i], arg)) {
      // Run is not reached on this path, so the message needs its own console object.
      const cli::Utf8Console console;
      std::fprintf(stderr, "q734-tally: argument %d is not valid UTF-8\n", i);
      return cli::kExitUsage;
    }
    args.push_back(std::move(arg));
  }
  return Run(args);
}
#endif
