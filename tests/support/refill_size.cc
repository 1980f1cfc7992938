/*
 * Answers each refill-size query with one process-wide override while it is nonzero, otherwise
 * with a size chosen by the buffered length.
 */
#include "tests/support/refill_size.h"

#include "framework/char_stream.h"
#include "framework/refill_size.h"

namespace check {
namespace {
std::size_t testRefillSize = 0;
}  // namespace

void testing::setRefillSize(std::size_t size) { testRefillSize = size; }

std::size_t refillSize(std::size_t bufferedLength) {
  if (testRefillSize != 0) return testRefillSize;
  return bufferedLength == 0 ? firstRefillSize : streamBufferSize;
}

}  // namespace check
