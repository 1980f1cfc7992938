#include "tokens/token_spans.h"

#include <bit>

#include "framework/byte_blocks.h"
#include "framework/char_stream.h"

namespace check {

std::size_t tokenBytes(std::string_view span, bool stopAtByte26) {
  std::size_t length = 0;
  for (; length + blockSize <= span.size(); length += blockSize) {
    std::uint64_t stops = whitespaceMask(span.data() + length);
    if (stopAtByte26) stops |= byteMask(span.data() + length, endOfFileChar);
    if (stops != 0) return length + static_cast<std::size_t>(std::countr_zero(stops));
  }
  while (length < span.size() && !isTokenWhitespace(span[length]) &&
         !(stopAtByte26 && span[length] == endOfFileChar)) {
    ++length;
  }
  return length;
}

std::size_t whitespaceBytes(std::string_view span) {
  std::size_t length = 0;
  for (; length + blockSize <= span.size(); length += blockSize) {
    const std::uint64_t others = ~whitespaceMask(span.data() + length);
    if (others != 0) return length + static_cast<std::size_t>(std::countr_zero(others));
  }
  while (length < span.size() && isTokenWhitespace(span[length])) ++length;
  return length;
}

std::size_t sameBytes(const char* a, const char* b, std::size_t count, bool foldCase) {
  std::size_t equal = 0;
  while (equal < count) {
    const std::size_t step = count - equal < blockSize ? count - equal : blockSize;
    const std::size_t same = foldCase ? foldedCommonPrefix(a + equal, b + equal, step)
                                      : commonPrefix(a + equal, b + equal, step);
    equal += same;
    if (same < step) break;
  }
  return equal;
}

LineFeeds lineFeedsIn(std::string_view bytes) {
  LineFeeds found;
  std::size_t offset = 0;
  for (; offset + blockSize <= bytes.size(); offset += blockSize) {
    const std::uint64_t lineFeeds = byteMask(bytes.data() + offset, '\n');
    if (lineFeeds == 0) continue;
    found.count += static_cast<std::uint64_t>(std::popcount(lineFeeds));
    found.lineStart = offset + blockSize - static_cast<std::size_t>(std::countl_zero(lineFeeds));
  }
  for (; offset < bytes.size(); ++offset) {
    if (bytes[offset] != '\n') continue;
    ++found.count;
    found.lineStart = offset + 1;
  }
  return found;
}

}  // namespace check
