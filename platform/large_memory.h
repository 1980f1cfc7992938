// Large blocks of memory that the kernel may back with large pages: a generator keeps
// a test of hundreds of megabytes in memory and holds arrays as large, and with small
// pages the faults that touch them page by page cost more than writing the bytes.
#pragma once

#include <cstddef>

namespace check::platform {

/// The size of a large page: blocks are this far aligned and their sizes a multiple
/// of it.
constexpr std::size_t largePageSize = std::size_t{2} << 20;

/// A block of `size` bytes (a multiple of largePageSize), aligned to largePageSize,
/// zero-filled, and advised to the kernel for large pages; null when the system has
/// no memory to give. Given back by releaseLargeBlock.
char* takeLargeBlock(std::size_t size);

/// Gives back a block that takeLargeBlock gave, with its size.
void releaseLargeBlock(char* block, std::size_t size);

/// Advises the kernel to back the large pages wholly inside [data, data + size) with
/// large pages, before they are first touched: memory from the C allocator, such as a
/// large std::vector's. A system that cannot leaves the memory as it is.
void adviseLargePages(void* data, std::size_t size);

}  // namespace check::platform
