// passFloatPairs with AVX2: a token's 32 bytes loaded once give its end, its value and
// (usually) where the next token starts; the constants are loaded once for the loop.
// The output's line feeds are counted once the loop is done, 64 bytes a step, not a
// pair at a time.
#include "tokens/float_pairs.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <bit>

#include "decimals/short_float-avx2.h"
#include "framework/byte_blocks-avx2.h"
#include "framework/byte_blocks.h"
#include "tokens/token_spans.h"

namespace check {
namespace {

// One side's next token: where it starts in its span, its 32 bytes and, bit i for byte
// i, their whitespace.
struct NextToken {
  std::size_t at = 0;
  __m256i bytes;
  std::uint32_t whitespace = 0;
};

// Loads the token's bytes at `token.at`.
CHECK_TARGET_AVX2 [[gnu::always_inline]] inline void loadToken(const char* span,
                                                                __m256i whitespace,
                                                                NextToken& token) {
  token.bytes = avx2::load(span + token.at);
  token.whitespace = avx2::mask(avx2::members(token.bytes, whitespace));
}

// Finds the token after the run of whitespace at `end` from a window of 32 bytes there;
// false when the run fills the window.
CHECK_TARGET_AVX2 [[gnu::always_inline]] inline bool tokenAfter(const char* span,
                                                                 std::size_t end,
                                                                 __m256i whitespace,
                                                                 NextToken& token) {
  const __m256i window = avx2::load(span + end);
  const int run = std::countr_one(avx2::mask(avx2::members(window, whitespace)));
  if (run >= 32) return false;
  token.at = end + static_cast<std::size_t>(run);
  loadToken(span, whitespace, token);
  return true;
}

// Moves on to the token after the current one, of `size` bytes (at most 31): found in
// the current token's bytes when the run after it ends there.
CHECK_TARGET_AVX2 [[gnu::always_inline]] inline bool nextToken(const char* span, int size,
                                                                __m256i whitespace,
                                                                NextToken& token) {
  const int run = std::countr_one(token.whitespace >> size);
  if (size + run >= 32) {
    return tokenAfter(span, token.at + static_cast<std::size_t>(size), whitespace, token);
  }
  token.at += static_cast<std::size_t>(size + run);
  loadToken(span, whitespace, token);
  return true;
}

// The line feeds among the first `count` bytes at `bytes`: lineFeedsIn's loop with
// AVX2 masks and the processor's own popcount, which the portable build calls a
// library function for.
CHECK_TARGET_AVX2 LineFeeds lineFeedsAmong(const char* bytes, std::size_t count) {
  LineFeeds found;
  std::size_t offset = 0;
  for (; offset + blockSize <= count; offset += blockSize) {
    const std::uint64_t lineFeeds = avx2::byteMask(bytes + offset, '\n');
    if (lineFeeds == 0) continue;
    found.count += static_cast<std::uint64_t>(std::popcount(lineFeeds));
    found.lineStart = offset + blockSize - static_cast<std::size_t>(std::countl_zero(lineFeeds));
  }
  for (; offset < count; ++offset) {
    if (bytes[offset] != '\n') continue;
    ++found.count;
    found.lineStart = offset + 1;
  }
  return found;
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
  __m256i whitespace = avx2::lookupLanes(tokenWhitespaceLowBits);
  __asm__("" : "+x"(whitespace));  // kept, not built again
  NextToken answerToken;
  NextToken outputToken;
  if (room > answer.size() || room > output.size() ||
      !tokenAfter(answer.data(), 0, whitespace, answerToken) ||
      !tokenAfter(output.data(), 0, whitespace, outputToken)) {
    return FloatPairs{};
  }
  // The loop's state and the filter in locals: the result is written through memory
  // that could alias the filter, which would be loaded again at every pair.
  const ToleranceFilter quick = filter;
  std::size_t answerBytes = 0;
  std::size_t outputBytes = 0;
  int pairs = 0;
  ShortDecimal answerValue;
  ShortDecimal outputValue;
  while (pairs < limit) {
    // 32 when the token goes on past its bytes: then no short float.
    const int answerSize = std::countr_zero(answerToken.whitespace);
    const int outputSize = std::countr_zero(outputToken.whitespace);
    if (answerSize >= 32 || outputSize >= 32) break;
    // Each token's shape and value, with no branch, and then one test of both shapes:
    // a shape is done with once its value is out, so that few registers are spilled.
    const short_float_avx2::Shape answerShape =
        short_float_avx2::shapeOf(answerToken.bytes, answerSize, constants);
    short_float_avx2::valueOf(answerToken.bytes, answerShape, constants, answerValue);
    const short_float_avx2::Shape outputShape =
        short_float_avx2::shapeOf(outputToken.bytes, outputSize, constants);
    short_float_avx2::valueOf(outputToken.bytes, outputShape, constants, outputValue);
    if (!(answerShape.readable & outputShape.readable)) break;
    // The values read here have at most 19 significant digits.
    const Closeness closeness = quick.usable
                                    ? quickShortTolerance(outputValue, answerValue, quick)
                                    : Closeness::undecided;
    if (closeness != Closeness::within &&
        (closeness == Closeness::outside ||
         !withinTolerance(toDecimal(outputValue), toDecimal(answerValue), tolerance))) {
      break;
    }
    answerBytes = answerToken.at + static_cast<std::size_t>(answerSize);
    outputBytes = outputToken.at + static_cast<std::size_t>(outputSize);
    ++pairs;
    if (answerBytes + room > answer.size() || outputBytes + room > output.size() ||
        !nextToken(answer.data(), answerSize, whitespace, answerToken) ||
        !nextToken(output.data(), outputSize, whitespace, outputToken)) {
      break;
    }
  }
  FloatPairs passed;
  passed.answerBytes = answerBytes;
  passed.outputBytes = outputBytes;
  passed.pairs = pairs;
  const LineFeeds lineFeeds = lineFeedsAmong(output.data(), outputBytes);
  passed.lineFeeds = lineFeeds.count;
  passed.lineStart = lineFeeds.lineStart;
  return passed;
}

}  // namespace check

#endif
