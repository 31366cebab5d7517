#pragma once
// Counts the allocations of a benchmark executable: the global operator new is replaced, so include
// this header in exactly one file of the executable. Read `benchsupport::gAllocations` before and
// after the measured work.
#include <atomic>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<long long> gAllocations{0};
}  // namespace benchsupport

void* operator new(std::size_t n) {
  benchsupport::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
