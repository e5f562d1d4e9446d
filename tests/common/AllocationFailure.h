// Memory that runs out when a test says so: the test program's operator
// new, which fails one chosen allocation, or every large one, with
// std::bad_alloc, so that the code that must survive it can be seen to.
#pragma once

#include <cstddef>

namespace q734_test {

// The allocation after `succeeding` more fails; the ones after it do not.
void FailOneAllocationAfter(std::size_t succeeding);
// Every allocation of at least `bytes` fails until AllowAllocations().
void FailAllocationsOfAtLeast(std::size_t bytes);
void AllowAllocations();

// How many allocations the program has made so far.
std::size_t AllocationCount();

}  // namespace q734_test
