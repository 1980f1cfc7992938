#include "framework/char_stream.h"

namespace check {

std::size_t refillSize(const TextReader& reader) {
  return reader.length == 0 ? firstRefillSize : streamBufferSize;
}

}  // namespace check
