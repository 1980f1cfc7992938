/*
 * Moves a stream forward by whole pieces of its buffer: a loop takes bufferedBytes(), measures how
 * much of it belongs to the token or run, uses those bytes and then hands them to pass(). The
 * ended checks run before each new piece, because reaching the end of the buffer does not mean the
 * token has ended. A ScanPosition is not tied to the stream, so completing an excerpt leaves it
 * where it was.
 */
#include "tokens/stream_steps.h"

#include "framework/byte_blocks.h"
#include "tokens/token_spans.h"

namespace check {

void pass(CharStream& stream, std::string_view span, std::size_t count) {
  if (count < span.size()) {
    stream.skipBuffered(count);
  } else if (count != 0) {
    stream.skipBuffered(count - 1);
    stream.readChar();
  }
}

void advanceOver(ScanPosition& position, std::string_view bytes) {
  const LineFeeds lineFeeds = lineFeedsIn(bytes);
  position.advance(bytes.size(), lineFeeds.count, lineFeeds.lineStart);
}

void passOutput(ScanPosition& position, std::string_view span, std::size_t count) {
  // The bytes are counted before they are passed, as a refill may replace what `span` views.
  advanceOver(position, span.substr(0, count));
  pass(outputStream, span, count);
}

bool tokenEnded(CharStream& stream) {
  return stream.atEnd() || isTokenWhitespace(stream.lookahead());
}

bool whitespaceEnded(CharStream& stream) {
  return stream.atEnd() || !isTokenWhitespace(stream.lookahead());
}

std::size_t leadingTokenBytes(CharStream& stream, std::string_view span) {
  return tokenBytes(span, stream.endsAtByte26());
}

void completeExcerpt(CharStream& stream, Excerpt& excerpt, bool whitespace) {
  while (!excerpt.cut && !(whitespace ? whitespaceEnded(stream) : tokenEnded(stream))) {
    const std::string_view span = stream.bufferedBytes();
    std::size_t count = whitespace ? whitespaceBytes(span) : leadingTokenBytes(stream, span);
    // One byte beyond the capacity shows that the text goes on. The size must not exceed capacity
    // + 1 here, or the unsigned subtraction wraps.
    if (count > Excerpt::capacity + 1u - excerpt.size)
      count = Excerpt::capacity + 1u - excerpt.size;
    excerpt.take(span.substr(0, count));
    pass(stream, span, count);
  }
}

void completeExcerpts(CharStream& stream, DifferingToken& token) {
  while (!token.complete() && !tokenEnded(stream)) {
    const std::string_view span = stream.bufferedBytes();
    std::size_t count = leadingTokenBytes(stream, span);
    // Enough for either excerpt to fill and to see whether the token goes on.
    if (count > Excerpt::capacity + 1u) count = Excerpt::capacity + 1u;
    token.take(span.substr(0, count));
    pass(stream, span, count);
  }
}

}  // namespace check
