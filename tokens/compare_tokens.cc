#include "tokens/compare_tokens.h"

#include <string_view>

#include "framework/byte_blocks.h"
#include "framework/char_stream.h"
#include "text/excerpt.h"
#include "tokens/same_token_runs.h"
#include "tokens/scan_position.h"
#include "tokens/stream_steps.h"
#include "tokens/token_messages.h"
#include "tokens/token_pairs.h"
#include "tokens/whitespace_runs.h"

namespace check {
namespace {

// The token at the lookahead of `stream`, for a message.
Excerpt tokenExcerpt(CharStream& stream) {
  Excerpt excerpt;
  completeExcerpt(stream, excerpt, false);
  return excerpt;
}

}  // namespace

// Three steps take turns, each where it pays: the bulk step passes runs of equal
// tokens at block speed; pairs that lie whole in both buffers go one after another in
// place; and what is left (whitespace, a token across a refill, the ends, a
// difference and its message) goes through the streams one pair at a time.
void compareTokens() {
  const RunRules rules{!validatorFlags.caseSensitive, !validatorFlags.spaceChangeSensitive,
                       answerStream.endsAtByte26() || outputStream.endsAtByte26()};
  ScanPosition position;
  // After a bulk step that passes nothing, the next few pairs go without one.
  constexpr unsigned bulkPause = 16;
  unsigned pairsWithoutBulk = 0;
  for (;;) {
    if (pairsWithoutBulk == 0) {
      const std::string_view answer = answerStream.bufferedBytes();
      const std::string_view output = outputStream.bufferedBytes();
      const SameRuns runs = sameTokenRuns(answer, output, position.tokens == 0, rules);
      if (runs.bytes != 0) {
        position.tokens += runs.tokens;
        position.advance(runs.bytes, runs.lineFeeds, runs.lineStart);
        answerStream.skipBuffered(runs.bytes);
        outputStream.skipBuffered(runs.bytes);
      } else if (answer.size() > blockSize && output.size() > blockSize) {
        // Only a step that had a whole block to look at and found no match pauses.
        pairsWithoutBulk = bulkPause;
      }
    } else {
      --pairsWithoutBulk;
    }
    compareBufferedPairs(position);
    if (validatorFlags.spaceChangeSensitive) {
      compareWhitespace(position);
    } else {
      skipWhitespace(position);
    }
    const bool answerEnded = answerStream.atEnd();
    const bool outputEnded = outputStream.atEnd();
    if (answerEnded && outputEnded) return;
    ++position.tokens;
    if (answerEnded) reportExtraToken(position, tokenExcerpt(outputStream));
    if (outputEnded) reportMissingToken(position, tokenExcerpt(answerStream));
    compareTokenPair(position);
  }
}

}  // namespace check
