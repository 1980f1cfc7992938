// packedBlocksAvx2: the packed step 32 bytes at a time, with no tables, for x86-64
// processors with the AVX2 steps.
#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "compare/packed_blocks.h"
#include "framework/byte_blocks-avx2.h"
#include "framework/byte_blocks.h"
#include "framework/char_stream.h"
#include "platform/processor.h"

namespace check {
namespace {

// All ones in the lanes of the 32 answer bytes `bytes` that are blanks (`blanks`) or
// equal the output byte they stand for, each 16-byte lane's characters standing for
// the first bytes of its lane of `window`, in order. Each byte of a lane counts the
// blanks at or before it in the lane (four shifted adds), and so knows which byte of
// the window it must equal: one shuffle of the window lines them up.
CHECK_TARGET_AVX2 inline __m256i lineUp(__m256i bytes, __m256i blanks, __m256i window) {
  const __m256i laneIndex =
      _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,  // low lane
                       0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m256i rank = blanks;  // minus the blanks so far in the lane
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 1));
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 2));
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 4));
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 8));
  const __m256i lined = _mm256_shuffle_epi8(window, _mm256_add_epi8(laneIndex, rank));
  return _mm256_or_si256(_mm256_cmpeq_epi8(lined, bytes), blanks);
}

// The 16 bytes at `low` and the 16 at `high`.
CHECK_TARGET_AVX2 inline __m256i loadLanes(const char* low, const char* high) {
  return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(high),
                             reinterpret_cast<const __m128i*>(low));
}

// How many of the bits below `bit` are set in `bits`.
inline std::size_t countBelow(std::uint64_t bits, int bit) {
  return static_cast<std::size_t>(std::popcount(bits & ((std::uint64_t{1} << bit) - 1)));
}

}  // namespace

// performance-critical; please benchmark (`make bench`). No tables: the answer's
// characters are lined up with the output by `lineUp`, 32 bytes at a time, and blocks
// with one blank or none take shorter ways. At 512 MiB a file, in turns with the
// limit reader, the SSSE3 step left W2 and W3 at 1.84 and 1.77 times its time (2.3 in
// a busier hour); this one, in the next run, at 1.44 and 1.40 (in a second pair of
// runs: 1.83 and 1.68 against 1.50 and 1.46). In memory it passes about 17 GB/s of an
// answer with a line feed every 80 bytes and 14 GB/s of one with CR LF every 8 letters,
// where the SSSE3 step passes 6.5.
CHECK_TARGET_AVX2 SpanMatch packedBlocksAvx2(std::string_view answer, std::string_view output) {
  const __m256i endMarks = _mm256_set1_epi8(endOfFileChar);
  const __m256i blankTable = avx2::lookupLanes(blankLowBits);
  std::size_t answerUsed = 0;
  std::size_t outputUsed = 0;
  // A block takes at most 64 output bytes, so the loads below stay inside the span.
  while (answerUsed + blockSize < answer.size() && outputUsed + blockSize < output.size()) {
    const char* const block = answer.data() + answerUsed;
    const char* const expected = output.data() + outputUsed;
    const __m256i low = avx2::load(block);
    const __m256i high = avx2::load(block + 32);
    const __m256i lowBlanks = avx2::members(low, blankTable);
    const __m256i highBlanks = avx2::members(high, blankTable);
    const __m256i ends =
        _mm256_or_si256(_mm256_cmpeq_epi8(low, endMarks), _mm256_cmpeq_epi8(high, endMarks));
    if (!_mm256_testz_si256(ends, ends)) break;
    const std::uint64_t blankBits = avx2::mask(lowBlanks) | std::uint64_t{avx2::mask(highBlanks)}
                                                                << 32;
    std::size_t produced = blockSize;
    if (blankBits == 0) {
      // Identical files go here: one comparison of the block.
      if (~avx2::equalMask(block, expected) != 0) break;
    } else if ((blankBits & (blankBits - 1)) == 0) {
      // One blank, as in lines of text: the characters before it stand for the output's
      // bytes in the same places, those after it for the bytes one place earlier. Bit j
      // of the second comparison is answer byte j + 1 against output byte j; the last
      // one (the next block's first byte) does not count.
      const std::uint64_t before = blankBits - 1;
      constexpr std::uint64_t lastBitOff = ~std::uint64_t{0} >> 1;
      const std::uint64_t wrong = (~avx2::equalMask(block, expected) & before) |
                                  (~avx2::equalMask(block + 1, expected) & ~before & lastBitOff);
      if (wrong != 0) break;
      produced = blockSize - 1;
    } else {
      const std::size_t second = 16 - countBelow(blankBits, 16);
      const std::size_t third = 32 - countBelow(blankBits, 32);
      const std::size_t fourth = 48 - countBelow(blankBits, 48);
      const __m256i lowSame = lineUp(low, lowBlanks, loadLanes(expected, expected + second));
      const __m256i highSame =
          lineUp(high, highBlanks, loadLanes(expected + third, expected + fourth));
      if (avx2::mask(_mm256_and_si256(lowSame, highSame)) != 0xFFFFFFFF) break;
      produced = blockSize - static_cast<std::size_t>(std::popcount(blankBits));
    }
    answerUsed += blockSize;
    outputUsed += produced;
  }
  return {answerUsed, outputUsed};
}

}  // namespace check
