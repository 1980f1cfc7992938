/*
 * Measures how far answer and output agree from their starts: over whole blocks, inside one token,
 * or pair by pair where whitespace does not line up. Each public function turns the rules into an
 * index into a table of AVX2 steps or falls back to portable code, except that the pair step then
 * reports nothing passed. The portable block loop feeds its masks to a RunCounter, which goes back
 * to the last token end.
 */
#include "tokens/same_token_runs.h"

#include <bit>

#include "framework/byte_blocks.h"
#include "framework/char_stream.h"
#include "platform/processor.h"
#include "tokens/same_token_steps.h"

namespace check {
namespace {

// One byte's match under the rules, for blocks whose bytes are not all equal.
bool bytesMatch(char a, char b, RunRules rules) {
  if (rules.foldCase) {
    a = foldCase(a);
    b = foldCase(b);
  }
  return a == b || (rules.anyWhitespace && isTokenWhitespace(a) && isTokenWhitespace(b));
}

// Whether a byte of the answer belongs to a token the output's byte matches.
bool sameTokenByte(char a, char b, RunRules rules) {
  // Testing the answer's byte is enough: whitespace or a byte 26 in the output equals no other
  // byte, folded or not.
  if (isTokenWhitespace(a) || (rules.stopAtByte26 && a == endOfFileChar)) return false;
  return rules.foldCase ? foldCase(a) == foldCase(b) : a == b;
}

#if defined(__x86_64__)
const bool avx2Steps = blockSteps() == BlockSteps::avx2;
#endif

SameRuns portableRuns(const char* answer, const char* output, std::size_t count, bool atStart,
                      RunRules rules) {
  RunCounter counter(atStart);
  for (std::size_t offset = 0; offset + blockSize <= count; offset += blockSize) {
    const char* const a = answer + offset;
    const char* const o = output + offset;
    std::uint64_t matching = equalMask(a, o);
    if (matching != ~std::uint64_t{0} && (rules.foldCase || rules.anyWhitespace)) {
      for (std::size_t i = 0; i < blockSize; ++i) {
        matching |= static_cast<std::uint64_t>(bytesMatch(a[i], o[i], rules)) << i;
      }
    }
    // Must follow the matching above, since a byte 26 on both sides compares equal and would be
    // passed.
    if (rules.stopAtByte26) matching &= ~byteMask(a, endOfFileChar);
    const std::uint64_t whitespace = whitespaceMask(a);
    const std::uint64_t newLines = byteMask(o, '\n');
    if (matching != ~std::uint64_t{0}) {
      // At least one bit is clear here, so the count is at most 63, as lowBits requires. If bytes
      // 0 to 9 match and byte 10 differs, the mask is 0x3FF and a token end at byte 12 is ignored.
      counter.block(offset, whitespace, newLines, lowBits(std::countr_one(matching)));
      break;
    }
    counter.block(offset, whitespace, newLines, ~std::uint64_t{0});
  }
  return counter.atLastEnd();
}

}  // namespace

// Also finishes the AVX2 step's last bytes, fewer than 32. A result below count can mean an ended
// token or a differing byte.
std::size_t portableTokenBytes(const char* answer, const char* output, std::size_t count,
                               RunRules rules) {
  std::size_t same = 0;
  while (same < count && sameTokenByte(answer[same], output[same], rules)) ++same;
  return same;
}

SameRuns sameTokenRuns(std::string_view answer, std::string_view output, bool atStart,
                       RunRules rules) {
  const std::size_t shorter = answer.size() < output.size() ? answer.size() : output.size();
  // An empty span would make the subtraction below wrap. With the last byte held back, 64 bytes
  // give no whole block and 65 give one.
  if (shorter < 2) return {};
  const std::size_t count = shorter - 1;
#if defined(__x86_64__)
  if (avx2Steps) {
    // Must follow the order of avx2RunSteps: foldCase with stopAtByte26 gives 4 + 1 = 5, the entry
    // for true, false, true.
    const int index =
        (rules.foldCase ? 4 : 0) + (rules.anyWhitespace ? 2 : 0) + (rules.stopAtByte26 ? 1 : 0);
    return avx2RunSteps[index](answer.data(), output.data(), count, atStart);
  }
#endif
  return portableRuns(answer.data(), output.data(), count, atStart, rules);
}

std::size_t sameTokenBytes(const char* answer, const char* output, std::size_t count,
                           RunRules rules) {
#if defined(__x86_64__)
  if (avx2Steps) {
    const int index = (rules.foldCase ? 2 : 0) + (rules.stopAtByte26 ? 1 : 0);
    return avx2TokenSteps[index](answer, output, count);
  }
#endif
  return portableTokenBytes(answer, output, count, rules);
}

SamePairs sameTokenPairs(std::string_view answer, std::string_view output, RunRules rules) {
#if defined(__x86_64__)
  // Sizes above 1 keep both reduced counts positive; an empty span would wrap to a huge count.
  if (avx2Steps && answer.size() > 1 && output.size() > 1) {
    const int index =
        (rules.foldCase ? 4 : 0) + (rules.anyWhitespace ? 2 : 0) + (rules.stopAtByte26 ? 1 : 0);
    return avx2PairSteps[index](answer.data(), answer.size() - 1, output.data(), output.size() - 1);
  }
#endif
  (void)answer;
  (void)output;
  (void)rules;
  return {};
}

}  // namespace check
