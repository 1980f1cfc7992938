/*
 * Maps aligned blocks straight from the kernel and unmaps them, passing each new block through the
 * same large-page advice that callers can apply to memory of their own.
 */
#include "platform/large_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace check::platform {

char* takeLargeBlock(std::size_t size) {
  // Mapped one large page longer, then trimmed at both ends to the aligned block.
  void* mapped = mmap(nullptr, size + largePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  // Rounds up to a 2 MiB boundary: a mapping at 3 MiB gives 4 MiB, so 1 MiB goes from each end.
  const std::uintptr_t aligned = (start + largePageSize - 1) & ~(std::uintptr_t{largePageSize} - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  const std::uintptr_t tail = start + size + largePageSize - (aligned + size);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
  char* block = reinterpret_cast<char*>(aligned);
  adviseLargePages(block, size);
  return block;
}

void releaseLargeBlock(char* block, std::size_t size) { munmap(block, size); }

void adviseLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + largePageSize - 1) & ~(std::uintptr_t{largePageSize} - 1);
  const std::uintptr_t end = (start + size) & ~(std::uintptr_t{largePageSize} - 1);
  // The start was rounded up and the end down, so a short range can leave first past end, where
  // end - first would wrap.
  if (first < end) (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace check::platform
