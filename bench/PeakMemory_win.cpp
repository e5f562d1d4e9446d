#include <windows.h>
// psapi.h needs the types of windows.h first.
#include <psapi.h>

#include "PeakMemory.h"

namespace bench {

std::uint64_t PeakResidentBytes() noexcept {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.PeakWorkingSetSize;
}

}  // namespace bench
