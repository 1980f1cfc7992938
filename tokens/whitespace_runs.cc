/*
 * Works through the whitespace at the head of answerStream and outputStream one buffered span at a
 * time, since a run need not fit in a single span. The caller's ScanPosition follows the output
 * alone, through passOutput.
 */
#include "tokens/whitespace_runs.h"

#include "framework/char_stream.h"
#include "text/excerpt.h"
#include "tokens/stream_steps.h"
#include "tokens/token_messages.h"
#include "tokens/token_spans.h"

namespace check {

void skipWhitespace(ScanPosition& position) {
  while (!whitespaceEnded(answerStream)) {
    const std::string_view span = answerStream.bufferedBytes();
    pass(answerStream, span, whitespaceBytes(span));
  }
  while (!whitespaceEnded(outputStream)) {
    const std::string_view span = outputStream.bufferedBytes();
    passOutput(position, span, whitespaceBytes(span));
  }
}

void compareWhitespace(ScanPosition& position) {
  Excerpt expected;
  Excerpt found;
  ScanPosition differ;
  for (;;) {
    const bool answerEnded = whitespaceEnded(answerStream);
    const bool outputEnded = whitespaceEnded(outputStream);
    if (answerEnded && outputEnded) return;
    // One run is longer; all bytes before this point were equal, so the difference starts at the
    // current position.
    if (answerEnded || outputEnded) {
      differ = position;
      break;
    }
    const std::string_view answer = answerStream.bufferedBytes();
    const std::string_view output = outputStream.bufferedBytes();
    const std::size_t answerSize = whitespaceBytes(answer);
    const std::size_t outputSize = whitespaceBytes(output);
    // The spans may differ in length: with 5 answer bytes and 3 output bytes, 3 are compared now
    // and the other 2 in the next round.
    const std::size_t count = answerSize < outputSize ? answerSize : outputSize;
    const std::size_t same = sameBytes(answer.data(), output.data(), count, false);
    expected.take(answer.substr(0, count));
    found.take(output.substr(0, count));
    if (same < count) {
      differ = position;
      advanceOver(differ, output.substr(0, same));
      // Both excerpts already hold count bytes, so both streams pass count, not same, before the
      // excerpts are completed from them.
      pass(answerStream, answer, count);
      pass(outputStream, output, count);
      break;
    }
    pass(answerStream, answer, count);
    passOutput(position, output, count);
  }
  completeExcerpt(answerStream, expected, true);
  completeExcerpt(outputStream, found, true);
  reportDifferentWhitespace(differ, expected, found);
}

}  // namespace check
