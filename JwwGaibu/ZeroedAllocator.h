// ZeroedAllocator: storage for records whose empty state is all zero bytes.
//
// A growing entity array gains a block of 1,000 empty records at a time,
// which the reader then overwrites one by one. Zeroing each block by hand
// writes every new page twice; memory that comes zeroed from the system
// costs nothing until the reader writes it. So blocks are taken zeroed, and
// a record made without arguments is left as those zero bytes.
//
// Where the system lets a program ask for it, large blocks are backed by
// huge pages: one first write then maps 2 MB instead of 4 kB, so filling
// the arrays of a large drawing takes far fewer page faults.
//
// Valid only while storage beyond the array's length stays zero: the arrays
// that use it only grow, and are emptied by handing back their storage,
// never by shrinking it (clear(), resize() to less, erase()).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

namespace JwwGaibu {

// Asks for huge pages behind the whole pages of a large block; a hint only,
// the block works the same without it.
inline void PreferHugePages([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::size_t kLarge = std::size_t{4} << 20;
  if (bytes < kLarge) return;
  constexpr std::uintptr_t kPage = 4096;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = (at + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (at + bytes) & ~(kPage - 1);
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

template <class T>
struct ZeroedAllocator {
  // Zero bytes must be a record of its own type (C++20 creates such objects
  // in fresh storage implicitly) and nothing may need destroying.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  using value_type = T;
  using is_always_equal = std::true_type;

  ZeroedAllocator() = default;
  template <class U>
  constexpr ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = std::calloc(n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    PreferHugePages(p, n * sizeof(T));
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }

  // The storage already holds the empty record.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) noexcept { return true; }
};

// A growable array of records that are empty when all their bytes are zero.
template <class T>
using ZeroedArray = std::vector<T, ZeroedAllocator<T>>;

}  // namespace JwwGaibu
