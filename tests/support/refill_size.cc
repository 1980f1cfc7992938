#include "tests/support/refill_size.h"

#include "framework/char_stream.h"

namespace check {
namespace {
std::size_t testRefillSize = 0;
}  // namespace

void testing::setRefillSize(std::size_t size) { testRefillSize = size; }

std::size_t refillSize(const TextReader& reader) {
  if (testRefillSize != 0) return testRefillSize;
  return reader.length == 0 ? firstRefillSize : streamBufferSize;
}

}  // namespace check
