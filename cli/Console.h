// Makes standard output and standard error take UTF-8 bytes unchanged for
// as long as the object lives. On Windows the streams are switched to
// binary mode (no newline translation) and a console is told to show UTF-8;
// its previous code page comes back afterwards. Elsewhere nothing is needed.
#pragma once

namespace cli {

class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned int previousCodePage_ = 0;  // 0 when unchanged
};

}  // namespace cli
