// passFloatPairs with AVX2: a token's 32 bytes loaded once give its end, its value and
// (usually) where the next token starts; the constants are loaded once for the loop.
#include "tokens/float_pairs.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <bit>

#include "decimals/short_float-avx2.h"
#include "framework/byte_blocks-avx2.h"
#include "framework/byte_blocks.h"

namespace check {
namespace {

// What the loop keeps of its constants.
struct WindowConstants {
  __m256i whitespace;
  __m256i lineFeed;
};

// One side's next token: where it starts in its span, its 32 bytes and, bit i for byte
// i, their whitespace and line feeds; and the line feeds in the run of whitespace
// before it, with the offset just past the last of them.
struct NextToken {
  std::size_t at = 0;
  __m256i bytes;
  std::uint32_t whitespace = 0;
  std::uint32_t lineFeeds = 0;
  std::uint64_t runLineFeeds = 0;
  std::size_t runLineStart = 0;
};

CHECK_TARGET_AVX2 std::uint32_t lineFeedsOf(__m256i bytes, const WindowConstants& k) {
  return avx2::mask(_mm256_cmpeq_epi8(bytes, k.lineFeed));
}

// Loads the token's bytes at `token.at`; the line feeds only on the side that counts
// them.
template <bool countLines>
CHECK_TARGET_AVX2 void loadToken(const char* span, const WindowConstants& k,
                                      NextToken& token) {
  token.bytes = avx2::load(span + token.at);
  token.whitespace = avx2::mask(avx2::members(token.bytes, k.whitespace));
  if constexpr (countLines) token.lineFeeds = lineFeedsOf(token.bytes, k);
}

// Notes the line feeds among `lineFeeds` (bit i for the byte at `base` + i).
[[gnu::always_inline]] inline void noteRunLineFeeds(std::uint32_t lineFeeds, std::size_t base,
                                                    NextToken& token) {
  token.runLineFeeds = static_cast<std::uint64_t>(std::popcount(lineFeeds));
  if (lineFeeds != 0) {
    token.runLineStart = base + 32 - static_cast<std::size_t>(std::countl_zero(lineFeeds));
  }
}

// Finds the token after the run of whitespace at `end` from a window of 32 bytes there;
// false when the run fills the window.
template <bool countLines>
CHECK_TARGET_AVX2 [[gnu::always_inline]] inline bool tokenAfter(const char* span,
                                                                     std::size_t end,
                                                                     const WindowConstants& k,
                                                                     NextToken& token) {
  const __m256i window = avx2::load(span + end);
  const int run = std::countr_one(avx2::mask(avx2::members(window, k.whitespace)));
  if (run >= 32) return false;
  if constexpr (countLines) {
    noteRunLineFeeds(lineFeedsOf(window, k) & ((std::uint32_t{1} << run) - 1), end, token);
  }
  token.at = end + static_cast<std::size_t>(run);
  loadToken<countLines>(span, k, token);
  return true;
}

// Moves on to the token after the current one, of `size` bytes (at most 31): found in
// the current token's bytes when the run after it ends there.
template <bool countLines>
CHECK_TARGET_AVX2 [[gnu::always_inline]] inline bool nextToken(const char* span, int size,
                                                                    const WindowConstants& k,
                                                                    NextToken& token) {
  const int run = std::countr_one(token.whitespace >> size);
  if (size + run >= 32) {
    return tokenAfter<countLines>(span, token.at + static_cast<std::size_t>(size), k, token);
  }
  if constexpr (countLines) {
    noteRunLineFeeds(token.lineFeeds & (((std::uint32_t{1} << run) - 1) << size), token.at, token);
  }
  token.at += static_cast<std::size_t>(size + run);
  loadToken<countLines>(span, k, token);
  return true;
}

}  // namespace

FloatPairs passFloatPairsAvx2(std::string_view answer, std::string_view output, int limit,
                              const Tolerance& tolerance, const ToleranceFilter& filter);

// performance-critical; please benchmark (`make bench-icpc`, T3).
CHECK_TARGET_AVX2 FloatPairs passFloatPairsAvx2(std::string_view answer,
                                                     std::string_view output, int limit,
                                                     const Tolerance& tolerance,
                                                     const ToleranceFilter& filter) {
  // Every load stays below the spans' ends: 32 bytes from a place at most 31 bytes
  // past the end of the last token passed.
  constexpr std::size_t room = 64;
  const short_float_avx2::Constants constants = short_float_avx2::constants();
  WindowConstants k{avx2::lookupLanes(tokenWhitespaceLowBits), _mm256_set1_epi8('\n')};
  __asm__("" : "+x"(k.whitespace), "+x"(k.lineFeed));  // kept, not built again
  FloatPairs passed;
  NextToken answerToken;
  NextToken outputToken;
  if (room > answer.size() || room > output.size() ||
      !tokenAfter<false>(answer.data(), 0, k, answerToken) ||
      !tokenAfter<true>(output.data(), 0, k, outputToken)) {
    return passed;
  }
  ShortDecimal answerValue;
  ShortDecimal outputValue;
  while (passed.pairs < limit) {
    // 32 when the token goes on past its bytes: then no short float.
    const int answerSize = std::countr_zero(answerToken.whitespace);
    const int outputSize = std::countr_zero(outputToken.whitespace);
    if (answerSize >= 32 || outputSize >= 32) break;
    // Both tokens' shapes, then both values, each step for the two side by side.
    const short_float_avx2::Shape answerShape =
        short_float_avx2::shapeOf(answerToken.bytes, answerSize, constants);
    const short_float_avx2::Shape outputShape =
        short_float_avx2::shapeOf(outputToken.bytes, outputSize, constants);
    if (!(answerShape.readable & outputShape.readable)) break;
    short_float_avx2::valueOf(answerToken.bytes, answerShape, constants, answerValue);
    short_float_avx2::valueOf(outputToken.bytes, outputShape, constants, outputValue);
    const Closeness closeness = quickTolerance(outputValue, answerValue, filter);
    if (closeness != Closeness::within &&
        (closeness == Closeness::outside ||
         !withinTolerance(toDecimal(outputValue), toDecimal(answerValue), tolerance))) {
      break;
    }
    passed.answerBytes = answerToken.at + static_cast<std::size_t>(answerSize);
    passed.outputBytes = outputToken.at + static_cast<std::size_t>(outputSize);
    ++passed.pairs;
    if (outputToken.runLineFeeds != 0) {
      passed.lineFeeds += outputToken.runLineFeeds;
      passed.lineStart = outputToken.runLineStart;
    }
    if (passed.answerBytes + room > answer.size() || passed.outputBytes + room > output.size() ||
        !nextToken<false>(answer.data(), answerSize, k, answerToken) ||
        !nextToken<true>(output.data(), outputSize, k, outputToken)) {
      break;
    }
  }
  return passed;
}

}  // namespace check

#endif
