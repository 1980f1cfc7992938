#include "compare/match_spans.h"

#include <bit>
#include <cstdint>

#include "compare/packed_blocks.h"
#include "framework/byte_blocks.h"
#include "framework/char_stream.h"

namespace check {
namespace {

const PackedStep packedStep = packedBlocksStep();

std::string_view after(std::string_view bytes, std::size_t count) {
  bytes.remove_prefix(count);
  return bytes;
}

}  // namespace

// performance-critical; please benchmark (`make bench`). The answer goes 64 bytes at a
// time. A block with no blank and no byte 26 that equals the output is passed whole
// with one test (identical 1 GiB files: within 10% of a loop that only reads and
// memcmps them, against 9.4 s one character at a time). Blocks with blanks go to the
// packed step where the processor has it; the AVX2 one takes the blocks with no blank
// too, and first (W1 at 512 MiB a file: 1.11-1.16 of the limit reader's time, where the
// 16-byte test first gave 1.25-1.33). Otherwise, and wherever those stop, the
// block's runs of characters between blanks are found with bit masks and compared in
// 16-byte steps up to the exact first difference.
SpanMatch matchSpans(std::string_view answer, std::string_view output) {
  const char* const outputBytes = output.data();
  std::size_t answerUsed = 0;
  std::size_t outputUsed = 0;
  // Each block leaves at least one byte of the answer unread, and each run one byte
  // of the output, so neither lookahead ever needs a refill here.
  while (answerUsed + blockSize < answer.size()) {
    const char* const block = answer.data() + answerUsed;
    if (outputUsed + blockSize < output.size()) {
      if (!packedStep.takesPlainBlocks && sameAboveSpace(block, outputBytes + outputUsed)) {
        answerUsed += blockSize;
        outputUsed += blockSize;
        continue;
      }
      if (packedStep.run != nullptr) {
        const SpanMatch packed =
            packedStep.run(after(answer, answerUsed), after(output, outputUsed));
        if (packed.answerBytes != 0) {
          answerUsed += packed.answerBytes;
          outputUsed += packed.outputBytes;
          continue;
        }
      }
    }
    const std::uint64_t ends = byteMask(block, endOfFileChar);
    const std::uint64_t stops = blankMask(block) | ends;
    std::uint64_t runStarts = ~stops & ((stops << 1) | 1);
    const int end = std::countr_zero(ends);  // 64 when the block holds no byte 26
    if (end < 64) runStarts &= (std::uint64_t{1} << end) - 1;
    for (; runStarts != 0; runStarts &= runStarts - 1) {
      const int start = std::countr_zero(runStarts);
      const std::uint64_t afterStart = stops >> start;
      const std::size_t length = afterStart != 0
                                     ? static_cast<std::size_t>(std::countr_zero(afterStart))
                                     : blockSize - static_cast<std::size_t>(start);
      const std::size_t runUsed = answerUsed + static_cast<std::size_t>(start);
      if (outputUsed + length >= output.size()) return {runUsed, outputUsed};
      const std::size_t equal = commonPrefix(block + start, outputBytes + outputUsed, length);
      if (equal < length) return {runUsed + equal, outputUsed + equal};
      outputUsed += length;
    }
    if (end < 64) return {answerUsed + static_cast<std::size_t>(end), outputUsed};
    answerUsed += blockSize;
  }
  return {answerUsed, outputUsed};
}

}  // namespace check
