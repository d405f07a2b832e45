/*
 * Replaces the global operator new with one that notes the largest single request since the last
 * reset, so tests can bound what a reader allocates.
 */
#include "tests/platform/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> largest{0};
}

void ResetLargestAllocation() { largest = 0; }
size_t LargestAllocation() { return largest; }

void* operator new(size_t size) {
  size_t seen = largest.load();
  // A failed exchange reloads seen, so a larger size from another thread is kept.
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
