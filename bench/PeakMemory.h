// Peak resident memory of this process so far, in bytes (0 if unknown).
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t PeakResidentBytes() noexcept;

}  // namespace bench
