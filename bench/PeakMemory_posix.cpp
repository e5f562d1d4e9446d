#include <sys/resource.h>

#include "PeakMemory.h"

namespace bench {

std::uint64_t PeakResidentBytes() noexcept {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  // Linux reports kilobytes.
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

}  // namespace bench
