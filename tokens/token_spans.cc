/*
 * Finds boundaries by turning a block of bytes into a mask whose bit i stands for byte i, so that
 * counting zeros from the low end gives the first match and from the high end the last. The
 * functions keep no state, and offsets are relative to the span given. A length equal to the
 * span's size means that no end was found inside it; the token or run may go on in the next
 * buffer.
 */
#include "tokens/token_spans.h"

#include <bit>

#include "framework/byte_blocks.h"
#include "framework/char_stream.h"

namespace check {

namespace {

// The bits below bit `count` of a 16-byte step; all of them past the span's end.
std::uint64_t inSpan(std::size_t count) {
  // With 5 bytes left the mask is 0x1F. The test for 16 also keeps the shift below 64, where it
  // would be undefined.
  return count >= 16 ? 0xFFFF : (std::uint64_t{1} << count) - 1;
}

}  // namespace

// performance-critical; please benchmark (`make bench`, T3). Most tokens and runs of
// whitespace are short: 16 bytes a step, the first step usually the last.
std::size_t tokenBytes(std::string_view span, bool stopAtByte26) {
  for (std::size_t length = 0; length < span.size(); length += 16) {
    std::uint64_t stops = whitespaceMask16(span.data() + length);
    if (stopAtByte26) stops |= byteMask16(span.data() + length, endOfFileChar);
    // Whitespace past the span must not count, or the result could exceed its size.
    stops &= inSpan(span.size() - length);
    if (stops != 0) return length + static_cast<std::size_t>(std::countr_zero(stops));
  }
  return span.size();
}

std::size_t whitespaceBytes(std::string_view span) {
  for (std::size_t length = 0; length < span.size(); length += 16) {
    // Inverting also sets the bits above the 16 read; inSpan clears them.
    const std::uint64_t others =
        ~whitespaceMask16(span.data() + length) & inSpan(span.size() - length);
    if (others != 0) return length + static_cast<std::size_t>(std::countr_zero(others));
  }
  return span.size();
}

std::size_t sameBytes(const char* a, const char* b, std::size_t count, bool foldCase) {
  std::size_t equal = 0;
  while (equal < count) {
    const std::size_t step = count - equal < blockSize ? count - equal : blockSize;
    const std::size_t same = foldCase ? foldedCommonPrefix(a + equal, b + equal, step)
                                      : commonPrefix(a + equal, b + equal, step);
    equal += same;
    // A short step has met the first difference, so later equal bytes must not be added.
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
    // For a last line feed at byte 9 of a 64-byte block, 54 high zeros give offset + 10, just past
    // it.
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
