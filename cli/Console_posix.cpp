#include "Console.h"

namespace cli {

// Terminals here take UTF-8 as it is.
Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace cli
