#include "tokens/compare_tokens.h"

#include <string_view>

#include "framework/byte_blocks.h"
#include "framework/char_stream.h"
#include "tokens/excerpt.h"
#include "tokens/float_token.h"
#include "tokens/same_token_runs.h"
#include "tokens/scan_position.h"
#include "tokens/token_messages.h"
#include "tokens/token_spans.h"

namespace check {
namespace {

// Advances `stream` by `count` bytes of `span`, its bufferedBytes() (0 to its size):
// the last buffered byte is read as usual, so that a refill comes exactly there.
void pass(CharStream& stream, std::string_view span, std::size_t count) {
  if (count < span.size()) {
    stream.skipBuffered(count);
  } else {
    stream.skipBuffered(count - 1);
    stream.readChar();
  }
}

// The output's bytes passed, its line feeds counted.
void passOutput(ScanPosition& position, std::string_view span, std::size_t count) {
  const LineFeeds lineFeeds = lineFeedsIn(span.substr(0, count));
  if (lineFeeds.count != 0) {
    position.line += lineFeeds.count;
    position.lineStart = position.outputOffset + lineFeeds.lineStart;
  }
  position.outputOffset += count;
  pass(outputStream, span, count);
}

bool tokenEnded(const CharStream& stream) {
  return stream.atEnd() || isTokenWhitespace(stream.lookahead);
}

bool whitespaceEnded(const CharStream& stream) {
  return stream.atEnd() || !isTokenWhitespace(stream.lookahead);
}

std::size_t leadingTokenBytes(const CharStream& stream, std::string_view span) {
  return tokenBytes(span, stream.endsAtByte26);
}

// Reads on into `excerpt` until it is known whether the token (or, with `whitespace`,
// the run of whitespace) goes on past the bytes kept.
void completeExcerpt(CharStream& stream, Excerpt& excerpt, bool whitespace) {
  while (!excerpt.cut && !(whitespace ? whitespaceEnded(stream) : tokenEnded(stream))) {
    const std::string_view span = stream.bufferedBytes();
    std::size_t count = whitespace ? whitespaceBytes(span) : leadingTokenBytes(stream, span);
    if (count > Excerpt::capacity + 1u - excerpt.size) count = Excerpt::capacity + 1u - excerpt.size;
    excerpt.take(span.substr(0, count));
    pass(stream, span, count);
  }
}

// Whether every byte of `bytes` may stand in a float: a digit, a sign, a point or an
// exponent mark. A token with any other byte is no number, whatever else it holds.
bool numberBytesOnly(std::string_view bytes) {
  for (const char byte : bytes) {
    const bool digit = byte >= '0' && byte <= '9';
    if (!digit && byte != '+' && byte != '-' && byte != '.' && byte != 'e' && byte != 'E') {
      return false;
    }
  }
  return true;
}

// Reads the rest of the current token of `stream` through `reader` and `excerpt`; false,
// with the excerpt complete, as soon as a byte shows that the token is no number.
bool readNumberOn(CharStream& stream, Excerpt& excerpt, FloatToken& reader,
                  ScanPosition* position) {
  while (!tokenEnded(stream)) {
    const std::string_view span = stream.bufferedBytes();
    const std::string_view piece = span.substr(0, leadingTokenBytes(stream, span));
    excerpt.take(piece);
    const bool numberBytes = numberBytesOnly(piece);
    if (numberBytes) reader.feed(piece);
    if (position != nullptr) {
      position->outputOffset += piece.size();
    }
    pass(stream, span, piece.size());
    if (!numberBytes) {
      completeExcerpt(stream, excerpt, false);
      return false;
    }
  }
  return true;
}

// Decides a pair of tokens that differ as strings, with a tolerance set: each reader has
// taken its token's bytes so far; the rest of both tokens streams through them.
void decideNumbers(ScanPosition& position, Excerpt& expected, Excerpt& found,
                   FloatToken& answerReader, FloatToken& outputReader) {
  const ScanPosition at = position;
  if (!readNumberOn(answerStream, expected, answerReader, nullptr)) {
    completeExcerpt(outputStream, found, false);
    reportDifferentTokens(at, expected, found);
  }
  Decimal answer;
  if (answerReader.finish(answer) != FloatStatus::number) {
    completeExcerpt(outputStream, found, false);
    reportDifferentTokens(at, expected, found);
  }
  Decimal output;
  if (!readNumberOn(outputStream, found, outputReader, &position) ||
      outputReader.finish(output) != FloatStatus::number) {
    reportNotANumber(at, expected, found);
  }
  if (!withinTolerance(output, answer, validatorFlags.tolerance)) {
    reportOutsideTolerance(at, expected, found, output, answer, validatorFlags.tolerance);
  }
}

// A pair of tokens that both end inside the bytes their buffers hold: compared in place.
void compareWholeTokens(ScanPosition& position, std::string_view answer, std::size_t answerSize,
                        std::string_view output, std::size_t outputSize) {
  const bool foldCase = !validatorFlags.caseSensitive;
  if (answerSize == outputSize &&
      sameBytes(answer.data(), output.data(), answerSize, foldCase) == answerSize) {
    pass(answerStream, answer, answerSize);
    position.outputOffset += outputSize;
    pass(outputStream, output, outputSize);
    return;
  }
  Excerpt expected;
  Excerpt found;
  expected.take(answer.substr(0, answerSize));
  found.take(output.substr(0, outputSize));
  Decimal answerValue;
  if (validatorFlags.hasTolerance() &&
      parseFloat(answer.substr(0, answerSize), answerValue) == FloatStatus::number) {
    Decimal outputValue;
    if (parseFloat(output.substr(0, outputSize), outputValue) != FloatStatus::number) {
      reportNotANumber(position, expected, found);
    }
    if (!withinTolerance(outputValue, answerValue, validatorFlags.tolerance)) {
      reportOutsideTolerance(position, expected, found, outputValue, answerValue,
                             validatorFlags.tolerance);
    }
    pass(answerStream, answer, answerSize);
    position.outputOffset += outputSize;
    pass(outputStream, output, outputSize);
    return;
  }
  reportDifferentTokens(position, expected, found);
}

// Compares the tokens at both lookaheads (neither stream at its end nor at whitespace)
// and passes them; returns when they match.
void compareTokenPair(ScanPosition& position) {
  const bool foldCase = !validatorFlags.caseSensitive;
  const bool numbers = validatorFlags.hasTolerance();
  {
    const std::string_view answer = answerStream.bufferedBytes();
    const std::string_view output = outputStream.bufferedBytes();
    const std::size_t answerSize = leadingTokenBytes(answerStream, answer);
    const std::size_t outputSize = leadingTokenBytes(outputStream, output);
    if (answerSize < answer.size() && outputSize < output.size()) {
      compareWholeTokens(position, answer, answerSize, output, outputSize);
      return;
    }
  }
  // A token that runs on past its buffer: both go piece by piece, side by side while
  // they are equal, through one float reader that stands for both.
  Excerpt expected;
  Excerpt found;
  FloatToken answerReader;
  FloatToken outputReader;
  bool oneReader = true;
  for (;;) {
    const bool answerEnded = tokenEnded(answerStream);
    const bool outputEnded = tokenEnded(outputStream);
    if (answerEnded && outputEnded) return;
    if (answerEnded || outputEnded) break;
    const std::string_view answer = answerStream.bufferedBytes();
    const std::string_view output = outputStream.bufferedBytes();
    const std::size_t answerSize = leadingTokenBytes(answerStream, answer);
    const std::size_t outputSize = leadingTokenBytes(outputStream, output);
    const std::size_t count = answerSize < outputSize ? answerSize : outputSize;
    const std::size_t same = sameBytes(answer.data(), output.data(), count, foldCase);
    expected.take(answer.substr(0, count));
    found.take(output.substr(0, count));
    if (numbers) {
      answerReader.feed(answer.substr(0, same));
      if (same < count) {
        outputReader = answerReader;
        oneReader = false;
        answerReader.feed(answer.substr(same, count - same));
        outputReader.feed(output.substr(same, count - same));
      }
    }
    pass(answerStream, answer, count);
    position.outputOffset += count;
    pass(outputStream, output, count);
    if (same < count) break;
  }
  if (numbers) {
    if (oneReader) outputReader = answerReader;
    decideNumbers(position, expected, found, answerReader, outputReader);
    return;
  }
  completeExcerpt(answerStream, expected, false);
  completeExcerpt(outputStream, found, false);
  reportDifferentTokens(position, expected, found);
}

// Passes the whitespace at the lookahead of the answer and of the output.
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

// Compares the runs of whitespace at both lookaheads byte for byte and passes them;
// returns when they are equal (both empty included).
void compareWhitespace(ScanPosition& position) {
  Excerpt expected;
  Excerpt found;
  ScanPosition differ;
  for (;;) {
    const bool answerEnded = whitespaceEnded(answerStream);
    const bool outputEnded = whitespaceEnded(outputStream);
    if (answerEnded && outputEnded) return;
    if (answerEnded || outputEnded) {
      differ = position;
      break;
    }
    const std::string_view answer = answerStream.bufferedBytes();
    const std::string_view output = outputStream.bufferedBytes();
    const std::size_t answerSize = whitespaceBytes(answer);
    const std::size_t outputSize = whitespaceBytes(output);
    const std::size_t count = answerSize < outputSize ? answerSize : outputSize;
    const std::size_t same = sameBytes(answer.data(), output.data(), count, false);
    expected.take(answer.substr(0, count));
    found.take(output.substr(0, count));
    if (same < count) {
      differ = position;
      const LineFeeds lineFeeds = lineFeedsIn(output.substr(0, same));
      if (lineFeeds.count != 0) {
        differ.line += lineFeeds.count;
        differ.lineStart = differ.outputOffset + lineFeeds.lineStart;
      }
      differ.outputOffset += same;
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

// The token at the lookahead of `stream`, for a message.
Excerpt tokenExcerpt(CharStream& stream) {
  Excerpt excerpt;
  completeExcerpt(stream, excerpt, false);
  return excerpt;
}

}  // namespace

void compareTokens() {
  const RunRules rules{!validatorFlags.caseSensitive, !validatorFlags.spaceChangeSensitive,
                       answerStream.endsAtByte26 || outputStream.endsAtByte26};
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
        if (runs.lineFeeds != 0) {
          position.line += runs.lineFeeds;
          position.lineStart = position.outputOffset + runs.lineStart;
        }
        position.outputOffset += runs.bytes;
        answerStream.skipBuffered(runs.bytes);
        outputStream.skipBuffered(runs.bytes);
      } else {
        pairsWithoutBulk = bulkPause;
      }
    } else {
      --pairsWithoutBulk;
    }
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
