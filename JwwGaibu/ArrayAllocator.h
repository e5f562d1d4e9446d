// Storage for the store's entity arrays.
//
// A large drawing fills arrays of tens of megabytes, and first writes to
// fresh memory, one page fault per page, cost more than the reading that
// fills them. So large blocks are placed on 2 MB boundaries and, where the
// system lets a program ask for it, backed by huge pages: a first write
// then maps 2 MB instead of 4 kB. Smaller blocks come from the C heap.
//
// ArrayAllocator is a plain allocator with that placement. ZeroedAllocator
// is for records whose empty state is all zero bytes: a growing array gains
// a block of 1,000 empty records at a time, which the reader then
// overwrites one by one, and zeroing each block by hand would write every
// new page twice. Memory that comes zeroed from the system costs nothing
// until the reader writes it, so its blocks are taken zeroed and a record
// made without arguments is left as those zero bytes. That holds only while
// storage beyond the array's length stays zero: the arrays that use it only
// grow, and are emptied by handing back their storage, never by shrinking
// it (clear(), resize() to less, erase()).
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace JwwGaibu {

// A block of at least `bytes` bytes, all zero when `zeroed`; throws
// std::bad_alloc. It goes back through GiveBackArrayBlock with the same size.
void* TakeArrayBlock(std::size_t bytes, bool zeroed);
void GiveBackArrayBlock(void* block, std::size_t bytes) noexcept;

template <class T, bool Zeroed>
struct ArrayAllocatorOf {
  using value_type = T;
  using is_always_equal = std::true_type;
  template <class U>
  struct rebind {
    using other = ArrayAllocatorOf<U, Zeroed>;
  };

  ArrayAllocatorOf() = default;
  template <class U>
  constexpr ArrayAllocatorOf(const ArrayAllocatorOf<U, Zeroed>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(TakeArrayBlock(n * sizeof(T), Zeroed));
  }
  void deallocate(T* p, std::size_t n) noexcept { GiveBackArrayBlock(p, n * sizeof(T)); }

  friend bool operator==(const ArrayAllocatorOf&, const ArrayAllocatorOf&) noexcept { return true; }
};

template <class T>
using ArrayAllocator = ArrayAllocatorOf<T, false>;

template <class T>
struct ZeroedAllocator : ArrayAllocatorOf<T, true> {
  // Zero bytes must be a record of its own type (C++20 creates such objects
  // in fresh storage implicitly) and nothing may need destroying.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  template <class U>
  struct rebind {
    using other = ZeroedAllocator<U>;
  };

  ZeroedAllocator() = default;
  template <class U>
  constexpr ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  // The storage already holds the empty record.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Growable arrays of records, the second kind empty when all bytes are zero.
template <class T>
using EntityArray = std::vector<T, ArrayAllocator<T>>;
template <class T>
using ZeroedArray = std::vector<T, ZeroedAllocator<T>>;

}  // namespace JwwGaibu
