/*
 * Picks a read's size: `firstRefillSize` while nothing was buffered, `streamBufferSize` ever
 * after.
 */
#include "framework/refill_size.h"

#include "framework/char_stream.h"

namespace check {

std::size_t refillSize(std::size_t bufferedLength) {
  return bufferedLength == 0 ? firstRefillSize : streamBufferSize;
}

}  // namespace check
