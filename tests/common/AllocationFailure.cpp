#include "AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace q734_test {

namespace {

constexpr std::size_t kNever = static_cast<std::size_t>(-1);

std::atomic<std::size_t> count{0};
std::atomic<std::size_t> failAt{kNever};
std::atomic<std::size_t> failFrom{kNever};

bool Fails(std::size_t size) noexcept {
  const std::size_t n = count.fetch_add(1, std::memory_order_relaxed);
  return n == failAt.load(std::memory_order_relaxed) ||
         size >= failFrom.load(std::memory_order_relaxed);
}

void* Allocate(std::size_t size) noexcept {
  if (Fails(size)) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void FailOneAllocationAfter(std::size_t succeeding) { failAt = count.load() + succeeding; }

void FailAllocationsOfAtLeast(std::size_t bytes) { failFrom = bytes; }

void AllowAllocations() {
  failAt = kNever;
  failFrom = kNever;
}

std::size_t AllocationCount() { return count.load(); }

}  // namespace q734_test

void* operator new(std::size_t size) {
  if (void* p = q734_test::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = q734_test::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return q734_test::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return q734_test::Allocate(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
