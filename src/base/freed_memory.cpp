/*
 * Trims the glibc heap, either at once or when the frames' loop next checks the flag.
 */
#include "base/freed_memory.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace purlwick {
namespace {

std::atomic<bool> asked{false};

}  // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void ReturnFreedMemoryBetweenFrames() { asked.store(true, std::memory_order_relaxed); }

bool ReturnFreedMemoryIfAsked() {
  // Reading and clearing are one step, so several requests before it share one trim.
  if (!asked.exchange(false, std::memory_order_relaxed)) return false;
  ReturnFreedMemory();
  return true;
}

}  // namespace purlwick
