/*
 * Chooses, at each call, between the AVX2 loop and a portable one that passes pairs of floats
 * without touching the streams. The portable loop keeps one offset per side, both just past the
 * last accepted pair, and moves them only once a pair has passed every test. The caller therefore
 * gets offsets from which the refused pair can be read again, whitespace included.
 */
#include "tokens/float_pairs.h"

#include <bit>

#include "decimals/short_float.h"
#include "framework/byte_blocks.h"
#include "platform/processor.h"
#include "tokens/token_spans.h"

namespace check {

#if defined(__x86_64__)
// The header does not declare this, so it has to change together with the definition in
// tokens/float_pairs-avx2.cc.
FloatPairs passFloatPairsAvx2(std::string_view answer, std::string_view output, int limit,
                              const Tolerance& tolerance, const ToleranceFilter& filter);
#endif

namespace {


// The whitespace bytes among the 32 at `bytes`, bit i for byte i.
std::uint64_t whitespace32(const char* bytes) {
  return whitespaceMask16(bytes) | whitespaceMask16(bytes + 16) << 16;
}

// The same step without AVX2: two windows of 16-byte tests a side, and readShortFloat.
FloatPairs portableFloatPairs(std::string_view answer, std::string_view output, int limit,
                              const Tolerance& tolerance, const ToleranceFilter& filter) {
  // A run of at most 31 bytes puts the token's 32-byte window at bytes 31 to 62, still inside the
  // 64 checked by the loop condition.
  constexpr std::size_t room = 64;
  FloatPairs passed;
  std::size_t a = 0;
  std::size_t o = 0;
  while (passed.pairs < limit && a + room <= answer.size() && o + room <= output.size()) {
    const char* const answerAt = answer.data() + a;
    const char* const outputAt = output.data() + o;
    const int answerRun = std::countr_one(whitespace32(answerAt));
    const int outputRun = std::countr_one(whitespace32(outputAt));
    if (answerRun >= 32 || outputRun >= 32) break;
    const char* const answerToken = answerAt + answerRun;
    const char* const outputToken = outputAt + outputRun;
    // 32 when the token goes on past the window: then no short float.
    const auto answerSize = static_cast<std::size_t>(std::countr_zero(whitespace32(answerToken)));
    const auto outputSize = static_cast<std::size_t>(std::countr_zero(whitespace32(outputToken)));
    Decimal answerValue;
    Decimal outputValue;
    if (!readShortFloat(answerToken, answerSize, answerValue) ||
        !readShortFloat(outputToken, outputSize, outputValue)) {
      break;
    }
    const Closeness closeness = quickTolerance(outputValue, answerValue, filter);
    // Only an undecided quick test pays for the exact one; outside ends the loop at once.
    if (closeness != Closeness::within && (closeness == Closeness::outside ||
                                           !withinTolerance(outputValue, answerValue, tolerance))) {
      break;
    }
    // The sides advance separately: a space and 1.5 move a by 4, while CR, LF and 1.50 move o by
    // 6.
    a += static_cast<std::size_t>(answerRun) + answerSize;
    o += static_cast<std::size_t>(outputRun) + outputSize;
    ++passed.pairs;
  }
  passed.answerBytes = a;
  passed.outputBytes = o;
  // The output's line feeds among the bytes passed, counted once in blocks.
  const LineFeeds lineFeeds = lineFeedsIn(std::string_view(output.data(), o));
  passed.lineFeeds = lineFeeds.count;
  passed.lineStart = lineFeeds.lineStart;
  return passed;
}

}  // namespace

FloatPairs passFloatPairs(std::string_view answer, std::string_view output, int limit,
                          const Tolerance& tolerance, const ToleranceFilter& filter) {
#if defined(__x86_64__)
  if (runsAvx2Steps()) return passFloatPairsAvx2(answer, output, limit, tolerance, filter);
#endif
  return portableFloatPairs(answer, output, limit, tolerance, filter);
}

}  // namespace check
