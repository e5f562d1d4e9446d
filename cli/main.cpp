// Entry point of q734-tally: turns the platform's arguments into UTF-16,
// runs the command and writes what it produced.
#include <cstdio>
#include <string>
#include <vector>

#include "Console.h"
#include "TallyCommand.h"
#include "Unicode.h"

namespace {

// Writes by length, so a zero byte would not cut the text short, and flushes even when there is
// nothing to write.
void WriteAll(std::FILE* stream, const std::string& bytes) {
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fflush(stream);
}

// The console object must exist before the first write and outlive the last one.
int Run(const std::vector<std::u16string>& args) {
  const cli::Utf8Console console;
  const cli::CommandResult result = cli::RunTallyCommand(args);
  WriteAll(stdout, result.out);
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
