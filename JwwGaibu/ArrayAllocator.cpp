#include "ArrayAllocator.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace JwwGaibu {

#if defined(__linux__)
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the heap serves. A mapped block's last huge page is resident
// whole as soon as it is touched, which a drawing of some 100,000 entities,
// with a dozen arrays of a few megabytes, would feel.
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

std::size_t MappedLength(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// Anonymous mappings come zeroed. One huge page more is mapped than needed,
// and what lies before the first 2 MB boundary and after the block is
// handed back at once.
void* MapAligned(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePage) throw std::bad_alloc();
  const std::size_t length = MappedLength(bytes);
  void* const mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto at = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t first = (at + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
  if (first != at) ::munmap(mapped, first - at);
  const std::uintptr_t after = first + length;
  const std::uintptr_t mappedEnd = at + length + kHugePage;
  if (after != mappedEnd) ::munmap(reinterpret_cast<void*>(after), mappedEnd - after);
#if defined(MADV_HUGEPAGE)
  // A hint only: the block works the same without huge pages.
  ::madvise(reinterpret_cast<void*>(first), length, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(first);
}

}  // namespace
#endif

void* TakeArrayBlock(std::size_t bytes, bool zeroed) {
#if defined(__linux__)
  if (bytes >= kLargeBlock) return MapAligned(bytes);
#endif
  // A request for nothing still gets a block of its own.
  const std::size_t size = bytes == 0 ? 1 : bytes;
  void* const block = zeroed ? std::calloc(size, 1) : std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void GiveBackArrayBlock(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
#if defined(__linux__)
  if (bytes >= kLargeBlock) {
    ::munmap(block, MappedLength(bytes));
    return;
  }
#else
  static_cast<void>(bytes);
#endif
  std::free(block);
}

}  // namespace JwwGaibu
