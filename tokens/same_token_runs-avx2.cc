// The token comparison's bulk steps with AVX2, for x86-64 processors with the AVX2
// steps: the same passes as the portable steps, 32 bytes at a time.
#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "framework/byte_blocks-avx2.h"
#include "framework/byte_blocks.h"
#include "framework/char_stream.h"
#include "platform/processor.h"
#include "tokens/same_token_runs.h"
#include "tokens/same_token_steps.h"

namespace check {
namespace {

CHECK_TARGET_AVX2 std::uint64_t mask64(__m256i low, __m256i high) {
  return avx2::mask(low) | std::uint64_t{avx2::mask(high)} << 32;
}

// `bytes` with capital letters made small and, for `anyWhitespace`, every whitespace
// byte (under `whitespace`) made a space.
template <bool foldCase, bool anyWhitespace>
CHECK_TARGET_AVX2 __m256i normal32(__m256i bytes, __m256i whitespace) {
  if constexpr (foldCase) {
    const __m256i shifted = _mm256_add_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x80 - 'A')));
    const __m256i capitals =
        _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0x80 + 26)), shifted);
    bytes = _mm256_or_si256(bytes, _mm256_and_si256(capitals, _mm256_set1_epi8(0x20)));
  }
  if constexpr (anyWhitespace) bytes = _mm256_blendv_epi8(bytes, _mm256_set1_epi8(' '), whitespace);
  return bytes;
}

// performance-critical; please benchmark (`make bench`, T1, T2, T7). Identical blocks
// take one comparison; the others are normalised (case, kind of whitespace) only when
// the rules allow a match there.
template <bool foldCase, bool anyWhitespace, bool stopAtByte26>
CHECK_TARGET_AVX2 SameRuns avx2Runs(const char* answer, const char* output, std::size_t count,
                                    bool atStart) {
  RunCounter counter(atStart);
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  const __m256i whitespaceTable = avx2::lookupLanes(tokenWhitespaceLowBits);
  for (std::size_t offset = 0; offset + blockSize <= count; offset += blockSize) {
    const __m256i a0 = avx2::load(answer + offset);
    const __m256i a1 = avx2::load(answer + offset + 32);
    const __m256i o0 = avx2::load(output + offset);
    const __m256i o1 = avx2::load(output + offset + 32);
    const __m256i space0 = avx2::members(a0, whitespaceTable);
    const __m256i space1 = avx2::members(a1, whitespaceTable);
    std::uint64_t matching = mask64(_mm256_cmpeq_epi8(a0, o0), _mm256_cmpeq_epi8(a1, o1));
    if constexpr (foldCase || anyWhitespace) {
      if (matching != ~std::uint64_t{0}) {
        const auto normal = normal32<foldCase, anyWhitespace>;
        matching = mask64(
            _mm256_cmpeq_epi8(normal(a0, space0), normal(o0, avx2::members(o0, whitespaceTable))),
            _mm256_cmpeq_epi8(normal(a1, space1), normal(o1, avx2::members(o1, whitespaceTable))));
      }
    }
    if constexpr (stopAtByte26) {
      const __m256i end = _mm256_set1_epi8(endOfFileChar);
      matching &= ~mask64(_mm256_cmpeq_epi8(a0, end), _mm256_cmpeq_epi8(a1, end));
    }
    const std::uint64_t whitespace = mask64(space0, space1);
    const std::uint64_t newLines =
        mask64(_mm256_cmpeq_epi8(o0, lineFeed), _mm256_cmpeq_epi8(o1, lineFeed));
    if (matching != ~std::uint64_t{0}) {
      counter.block(offset, whitespace, newLines, lowBits(std::countr_one(matching)));
      break;
    }
    counter.block(offset, whitespace, newLines, ~std::uint64_t{0});
  }
  return counter.atLastEnd();
}

// performance-critical; please benchmark (`make bench`, T4): a long token goes 32
// bytes a step, one pass over both buffers.
template <bool foldCase, bool stopAtByte26>
CHECK_TARGET_AVX2 std::size_t avx2TokenBytes(const char* answer, const char* output,
                                             std::size_t count) {
  const __m256i whitespaceTable = avx2::lookupLanes(tokenWhitespaceLowBits);
  std::size_t same = 0;
  for (; same + 32 <= count; same += 32) {
    const __m256i a = avx2::load(answer + same);
    const __m256i o = avx2::load(output + same);
    const __m256i matching =
        _mm256_cmpeq_epi8(normal32<foldCase, false>(a, a), normal32<foldCase, false>(o, o));
    __m256i stops = _mm256_or_si256(avx2::members(a, whitespaceTable),
                                    _mm256_xor_si256(matching, _mm256_set1_epi8(-1)));
    if constexpr (stopAtByte26) {
      stops = _mm256_or_si256(stops, _mm256_cmpeq_epi8(a, _mm256_set1_epi8(endOfFileChar)));
    }
    const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(stops));
    if (mask != 0) return same + static_cast<std::size_t>(std::countr_zero(mask));
  }
  const RunRules rules{foldCase, false, stopAtByte26};
  return same + portableTokenBytes(answer + same, output + same, count - same, rules);
}

// The bits below bit `count` (0 to 31).
std::uint32_t lowBits32(int count) { return (std::uint32_t{1} << count) - 1; }

// The whitespace and the stops (whitespace, and a byte 26 where it ends the stream)
// of 64 bytes.
struct WindowMasks {
  std::uint64_t whitespace;
  std::uint64_t stops;
};

template <bool stopAtByte26>
CHECK_TARGET_AVX2 WindowMasks avx2Window(const char* bytes, __m256i whitespaceTable) {
  const __m256i low = avx2::load(bytes);
  const __m256i high = avx2::load(bytes + 32);
  WindowMasks masks;
  masks.whitespace =
      mask64(avx2::members(low, whitespaceTable), avx2::members(high, whitespaceTable));
  masks.stops = masks.whitespace;
  if constexpr (stopAtByte26) {
    const __m256i endMark = _mm256_set1_epi8(endOfFileChar);
    masks.stops |= mask64(_mm256_cmpeq_epi8(low, endMark), _mm256_cmpeq_epi8(high, endMark));
  }
  return masks;
}

// Whether the first `count` bytes (at most 32) at `a` and `b` match, folded with
// `foldCase`.
template <bool foldCase>
CHECK_TARGET_AVX2 bool avx2SameStart(const char* a, const char* b, int count) {
  const __m256i x = avx2::load(a);
  const __m256i y = avx2::load(b);
  const std::uint32_t same = avx2::mask(
      _mm256_cmpeq_epi8(normal32<foldCase, false>(x, x), normal32<foldCase, false>(y, y)));
  return (~same & (count == 32 ? ~std::uint32_t{0} : lowBits32(count))) == 0;
}

// performance-critical; please benchmark (CRLF output against an LF answer). The runs
// and tokens of a 64-byte window of each side are found from two masks, pair after
// pair, with no load on the way from one pair's place to the next; the tokens' bytes
// are compared with loads off that path. A pair of short tokens takes a few
// nanoseconds, where the pair-by-pair path takes tens.
template <bool foldCase, bool anyWhitespace, bool stopAtByte26>
CHECK_TARGET_AVX2 SamePairs avx2Pairs(const char* answer, std::size_t answerCount,
                                      const char* output, std::size_t outputCount) {
  const __m256i whitespaceTable = avx2::lookupLanes(tokenWhitespaceLowBits);
  const __m256i lineFeed = _mm256_set1_epi8('\n');
  SamePairs pairs;
  std::size_t a = 0;
  std::size_t o = 0;
  // Every load stays below the counts: a window of 64 bytes, and 32 bytes from any
  // place in it.
  while (a + 96 <= answerCount && o + 96 <= outputCount) {
    const WindowMasks answerMasks = avx2Window<stopAtByte26>(answer + a, whitespaceTable);
    const WindowMasks outputMasks = avx2Window<stopAtByte26>(output + o, whitespaceTable);
    const std::uint64_t newLines = mask64(_mm256_cmpeq_epi8(avx2::load(output + o), lineFeed),
                                          _mm256_cmpeq_epi8(avx2::load(output + o + 32), lineFeed));
    int answerAt = 0;  // just past the last pair passed in the windows
    int outputAt = 0;
    for (;;) {
      const int answerRun = std::countr_one(answerMasks.whitespace >> answerAt);
      const int outputRun = std::countr_one(outputMasks.whitespace >> outputAt);
      const int answerToken = answerAt + answerRun;
      const int outputToken = outputAt + outputRun;
      if (answerToken >= 64 || outputToken >= 64) break;
      const int size = std::countr_zero(answerMasks.stops >> answerToken);
      // A token that reaches the end of its window may go on: the next window takes it.
      if (size == 0 || size > 32 || answerToken + size >= 64 || outputToken + size >= 64 ||
          std::countr_zero(outputMasks.stops >> outputToken) != size) {
        break;
      }
      if constexpr (!anyWhitespace) {
        if (answerRun != outputRun || answerRun > 32 ||
            (answerRun != 0 &&
             !avx2SameStart<false>(answer + a + static_cast<std::size_t>(answerAt),
                                   output + o + static_cast<std::size_t>(outputAt), answerRun))) {
          break;
        }
      }
      if (!avx2SameStart<foldCase>(answer + a + static_cast<std::size_t>(answerToken),
                                   output + o + static_cast<std::size_t>(outputToken), size)) {
        break;
      }
      answerAt = answerToken + size;
      outputAt = outputToken + size;
      ++pairs.tokens;
    }
    if (answerAt == 0) break;
    const std::uint64_t passedNewLines =
        newLines & (outputAt == 64 ? ~std::uint64_t{0} : lowBits(outputAt));
    if (passedNewLines != 0) {
      pairs.lineFeeds += static_cast<std::uint64_t>(std::popcount(passedNewLines));
      pairs.lineStart = o + 64 - static_cast<std::size_t>(std::countl_zero(passedNewLines));
    }
    a += static_cast<std::size_t>(answerAt);
    o += static_cast<std::size_t>(outputAt);
  }
  pairs.answerBytes = a;
  pairs.outputBytes = o;
  return pairs;
}

}  // namespace

const TokenPairsStep avx2PairSteps[8] = {
    avx2Pairs<false, false, false>, avx2Pairs<false, false, true>, avx2Pairs<false, true, false>,
    avx2Pairs<false, true, true>,   avx2Pairs<true, false, false>, avx2Pairs<true, false, true>,
    avx2Pairs<true, true, false>,   avx2Pairs<true, true, true>,
};

const TokenBytesStep avx2TokenSteps[4] = {avx2TokenBytes<false, false>, avx2TokenBytes<false, true>,
                                          avx2TokenBytes<true, false>, avx2TokenBytes<true, true>};

const TokenRunsStep avx2RunSteps[8] = {
    avx2Runs<false, false, false>, avx2Runs<false, false, true>, avx2Runs<false, true, false>,
    avx2Runs<false, true, true>,   avx2Runs<true, false, false>, avx2Runs<true, false, true>,
    avx2Runs<true, true, false>,   avx2Runs<true, true, true>,
};

}  // namespace check
