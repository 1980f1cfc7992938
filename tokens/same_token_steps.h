// The steps behind sameTokenRuns, sameTokenBytes and sameTokenPairs: what the
// portable steps (same_token_runs.cc) and the AVX2 ones (same_token_runs-avx2.cc,
// which the build compiles on x86-64 only) share, and the AVX2 steps that the portable
// file calls where `blockSteps()` is `BlockSteps::avx2`.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "framework/byte_blocks.h"
#include "tokens/same_token_runs.h"

namespace check {

/// Follows the matching blocks one by one and keeps the last block where a token ends
/// (a whitespace byte after a token byte), with the counts before it: the step stops at
/// the last such place, whatever comes after it.
struct RunCounter {
  std::uint64_t previousWhitespace;  // 1 when the byte before the block is whitespace
  std::uint64_t tokens = 0;          // in the whole blocks so far
  std::uint64_t lineFeeds = 0;
  std::size_t lineStart = 0;
  // The last block with a token end: its offset (none while endBits is 0), the ends,
  // the token starts and the output's line feeds in it, and the counts before it.
  std::size_t endBlock = 0;
  std::uint64_t endBits = 0;
  std::uint64_t endStarts = 0;
  std::uint64_t endNewLines = 0;
  std::uint64_t endTokens = 0;
  std::uint64_t endLineFeeds = 0;
  std::size_t endLineStart = 0;

  explicit RunCounter(bool atStart) : previousWhitespace(atStart ? 1 : 0) {}

  // The block at `offset`, with its whitespace and line feeds; only the bytes under
  // `matching` match the other side.
  void block(std::size_t offset, std::uint64_t whitespace, std::uint64_t newLines,
             std::uint64_t matching) {
    const std::uint64_t afterWhitespace = whitespace << 1 | previousWhitespace;
    const std::uint64_t starts = ~whitespace & afterWhitespace;
    const std::uint64_t ends = whitespace & ~afterWhitespace & matching;
    if (ends != 0) {
      endBlock = offset;
      endBits = ends;
      endStarts = starts;
      endNewLines = newLines;
      endTokens = tokens;
      endLineFeeds = lineFeeds;
      endLineStart = lineStart;
    }
    tokens += static_cast<std::uint64_t>(std::popcount(starts));
    lineFeeds += static_cast<std::uint64_t>(std::popcount(newLines));
    const std::size_t afterLastLineFeed =
        offset + blockSize - static_cast<std::size_t>(std::countl_zero(newLines));
    lineStart = newLines != 0 ? afterLastLineFeed : lineStart;
    previousWhitespace = whitespace >> 63;
  }

  // The counts up to the last token end.
  SameRuns atLastEnd() const {
    if (endBits == 0) return {};
    const int end = 63 - std::countl_zero(endBits);
    const std::uint64_t before = (std::uint64_t{1} << end) - 1;
    const std::uint64_t newLinesBefore = endNewLines & before;
    SameRuns runs;
    runs.bytes = endBlock + static_cast<std::size_t>(end);
    runs.tokens = endTokens + static_cast<std::uint64_t>(std::popcount(endStarts & before));
    runs.lineFeeds = endLineFeeds + static_cast<std::uint64_t>(std::popcount(newLinesBefore));
    runs.lineStart =
        newLinesBefore != 0
            ? endBlock + blockSize - static_cast<std::size_t>(std::countl_zero(newLinesBefore))
            : endLineStart;
    return runs;
  }
};

/// The bits below bit `count` (0 to 63).
inline std::uint64_t lowBits(int count) { return (std::uint64_t{1} << count) - 1; }

/// How many leading bytes of `answer`, at most `count`, are token bytes that the same
/// bytes of `output` match: sameTokenBytes a byte at a time, for any processor.
std::size_t portableTokenBytes(const char* answer, const char* output, std::size_t count,
                               RunRules rules);

/// sameTokenRuns over the first `count` bytes of both sides, for one set of rules.
using TokenRunsStep = SameRuns (*)(const char* answer, const char* output, std::size_t count,
                                   bool atStart);

/// sameTokenBytes for one set of rules.
using TokenBytesStep = std::size_t (*)(const char* answer, const char* output, std::size_t count);

/// sameTokenPairs within the first `answerCount` and `outputCount` bytes, for one set of
/// rules.
using TokenPairsStep = SamePairs (*)(const char* answer, std::size_t answerCount,
                                     const char* output, std::size_t outputCount);

/// The AVX2 steps for each of the eight rule sets, by index foldCase * 4 +
/// anyWhitespace * 2 + stopAtByte26 (the token bytes: foldCase * 2 + stopAtByte26).
/// REQUIRES: `blockSteps()` is `BlockSteps::avx2`.
extern const TokenRunsStep avx2RunSteps[8];
extern const TokenBytesStep avx2TokenSteps[4];
extern const TokenPairsStep avx2PairSteps[8];

}  // namespace check
