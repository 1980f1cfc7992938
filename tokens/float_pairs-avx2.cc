// passFloatPairs with AVX2: each window's whitespace and line feeds by one lookup and
// one comparison, the reading inline, the constants loaded once for the loop.
#include "tokens/float_pairs.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <bit>

#include "decimals/short_float-avx2.h"
#include "framework/byte_blocks.h"

namespace check {
namespace {

// The whitespace bytes among 32, bit i for byte i.
CHECK_SHORT_FLOAT_AVX2 std::uint32_t whitespaceIn(__m256i bytes, __m256i whitespaceTable) {
  return avx2::mask(avx2::members(bytes, whitespaceTable));
}

}  // namespace

FloatPairs passFloatPairsAvx2(std::string_view answer, std::string_view output, int limit,
                              const Tolerance& tolerance, const ToleranceFilter& filter);

// performance-critical; please benchmark (`make bench-icpc`, T3).
CHECK_SHORT_FLOAT_AVX2 FloatPairs passFloatPairsAvx2(std::string_view answer,
                                                     std::string_view output, int limit,
                                                     const Tolerance& tolerance,
                                                     const ToleranceFilter& filter) {
  constexpr std::size_t room = 64;
  const short_float_avx2::Constants constants = short_float_avx2::constants();
  __m256i whitespaceTable = avx2::lookupLanes(tokenWhitespaceLowBits);
  __m256i lineFeed = _mm256_set1_epi8('\n');
  __asm__("" : "+x"(whitespaceTable), "+x"(lineFeed));  // kept, not built again
  FloatPairs passed;
  std::size_t a = 0;
  std::size_t o = 0;
  while (passed.pairs < limit && a + room <= answer.size() && o + room <= output.size()) {
    const __m256i answerWindow = avx2::load(answer.data() + a);
    const __m256i outputWindow = avx2::load(output.data() + o);
    const int answerRun = std::countr_one(whitespaceIn(answerWindow, whitespaceTable));
    const int outputRun = std::countr_one(whitespaceIn(outputWindow, whitespaceTable));
    if (answerRun >= 32 || outputRun >= 32) break;
    const __m256i answerBytes = avx2::load(answer.data() + a + answerRun);
    const __m256i outputBytes = avx2::load(output.data() + o + outputRun);
    // 32 when the token goes on past the window: then no short float.
    const int answerSize = std::countr_zero(whitespaceIn(answerBytes, whitespaceTable));
    const int outputSize = std::countr_zero(whitespaceIn(outputBytes, whitespaceTable));
    if (answerSize >= 32 || outputSize >= 32) break;
    Decimal answerValue;
    Decimal outputValue;
    if (!short_float_avx2::read(answerBytes, answerSize, constants, answerValue) ||
        !short_float_avx2::read(outputBytes, outputSize, constants, outputValue)) {
      break;
    }
    const Closeness closeness = quickTolerance(outputValue, answerValue, filter);
    if (closeness != Closeness::within && (closeness == Closeness::outside ||
                                           !withinTolerance(outputValue, answerValue, tolerance))) {
      break;
    }
    const std::uint32_t lineFeeds = avx2::mask(_mm256_cmpeq_epi8(outputWindow, lineFeed)) &
                                    ((std::uint32_t{1} << outputRun) - 1);
    if (lineFeeds != 0) {
      passed.lineFeeds += static_cast<std::uint64_t>(std::popcount(lineFeeds));
      passed.lineStart = o + 32 - static_cast<std::size_t>(std::countl_zero(lineFeeds));
    }
    a += static_cast<std::size_t>(answerRun + answerSize);
    o += static_cast<std::size_t>(outputRun + outputSize);
    ++passed.pairs;
  }
  passed.answerBytes = a;
  passed.outputBytes = o;
  return passed;
}

}  // namespace check

#endif
