#include "tokens/token_pairs.h"

#include <cstdint>
#include <string_view>

#include "framework/byte_blocks.h"
#include "framework/char_stream.h"
#include "text/excerpt.h"
#include "decimals/float_token.h"
#include "tokens/float_pairs.h"
#include "tokens/same_token_runs.h"
#include "tokens/stream_steps.h"
#include "tokens/token_messages.h"
#include "tokens/token_spans.h"
#include "tokens/validator_flags.h"

namespace check {
namespace {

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

// Reads the rest of the current token of `stream` through `reader` and `token`'s
// excerpts; false, with the excerpts complete, as soon as a byte shows that the token
// is no number.
bool readNumberOn(CharStream& stream, DifferingToken& token, FloatToken& reader,
                  ScanPosition* position) {
  while (!tokenEnded(stream)) {
    const std::string_view span = stream.bufferedBytes();
    const std::string_view piece = span.substr(0, leadingTokenBytes(stream, span));
    token.take(piece);
    const bool numberBytes = numberBytesOnly(piece);
    if (numberBytes) reader.feed(piece);
    if (position != nullptr) {
      position->outputOffset += piece.size();
    }
    pass(stream, span, piece.size());
    if (!numberBytes) {
      completeExcerpts(stream, token);
      return false;
    }
  }
  return true;
}

// Decides a pair of tokens that differ as strings from their byte `agreed` on, with a
// tolerance set: each reader has taken its token's bytes so far; the rest of both
// tokens streams through them.
void decideNumbers(ScanPosition& position, std::uint64_t agreed, DifferingToken& expected,
                   DifferingToken& found, FloatToken& answerReader, FloatToken& outputReader) {
  const ScanPosition at = position;
  if (!readNumberOn(answerStream, expected, answerReader, nullptr)) {
    completeExcerpts(outputStream, found);
    reportDifferentTokens(at, agreed, expected, found);
  }
  Decimal answer;
  if (answerReader.finish(answer) != FloatStatus::number) {
    completeExcerpts(outputStream, found);
    reportDifferentTokens(at, agreed, expected, found);
  }
  Decimal output;
  if (!readNumberOn(outputStream, found, outputReader, &position) ||
      outputReader.finish(output) != FloatStatus::number) {
    reportNotANumber(at, expected.head, found.head);
  }
  if (!withinTolerance(output, answer, validatorFlags.tolerance)) {
    reportOutsideTolerance(at, expected.head, found.head, output, answer, validatorFlags.tolerance);
  }
}

// Whether two whole tokens match: as strings or, with a tolerance and an answer token
// that is a number, as numbers.
bool wholeTokensMatch(std::string_view answer, std::string_view output) {
  if (answer.size() == output.size() && sameBytes(answer.data(), output.data(), answer.size(),
                                                  !validatorFlags.caseSensitive) == answer.size()) {
    return true;
  }
  Decimal answerValue;
  Decimal outputValue;
  return validatorFlags.hasTolerance() && parseFloat(answer, answerValue) == FloatStatus::number &&
         parseFloat(output, outputValue) == FloatStatus::number &&
         withinTolerance(outputValue, answerValue, validatorFlags.tolerance);
}

// Reports how two whole tokens that do not match differ.
[[noreturn]] void reportWholeTokens(const ScanPosition& position, std::string_view answer,
                                    std::string_view output) {
  const std::size_t agreed = sameBytes(
      answer.data(), output.data(), answer.size() < output.size() ? answer.size() : output.size(),
      !validatorFlags.caseSensitive);
  DifferingToken expected;
  DifferingToken found;
  // Views built by hand: substr would check its start and carry the code to throw.
  expected.agree(std::string_view(answer.data(), agreed));
  expected.take(std::string_view(answer.data() + agreed, answer.size() - agreed));
  found.agree(std::string_view(output.data(), agreed));
  found.take(std::string_view(output.data() + agreed, output.size() - agreed));
  Decimal answerValue;
  if (!validatorFlags.hasTolerance() || parseFloat(answer, answerValue) != FloatStatus::number) {
    reportDifferentTokens(position, agreed, expected, found);
  }
  Decimal outputValue;
  if (parseFloat(output, outputValue) != FloatStatus::number) {
    reportNotANumber(position, expected.head, found.head);
  }
  reportOutsideTolerance(position, expected.head, found.head, outputValue, answerValue,
                         validatorFlags.tolerance);
}

}  // namespace

void compareTokenPair(ScanPosition& position) {
  const RunRules rules{!validatorFlags.caseSensitive, false, answerStream.endsAtByte26()};
  const bool numbers = validatorFlags.hasTolerance();
  {
    const std::string_view answer = answerStream.bufferedBytes();
    const std::string_view output = outputStream.bufferedBytes();
    const std::size_t answerSize = leadingTokenBytes(answerStream, answer);
    const std::size_t outputSize = leadingTokenBytes(outputStream, output);
    if (answerSize < answer.size() && outputSize < output.size()) {
      const std::string_view answerToken = answer.substr(0, answerSize);
      const std::string_view outputToken = output.substr(0, outputSize);
      if (!wholeTokensMatch(answerToken, outputToken)) {
        reportWholeTokens(position, answerToken, outputToken);
      }
      pass(answerStream, answer, answerSize);
      position.outputOffset += outputSize;
      pass(outputStream, output, outputSize);
      return;
    }
  }
  // A token that runs on past its buffer: both go piece by piece, side by side while
  // they agree, through one float reader that stands for both.
  DifferingToken expected;
  DifferingToken found;
  std::uint64_t agreed = 0;
  FloatToken answerReader;
  for (;;) {
    const bool answerEnded = tokenEnded(answerStream);
    const bool outputEnded = tokenEnded(outputStream);
    if (answerEnded && outputEnded) return;
    if (answerEnded || outputEnded) break;
    const std::string_view answer = answerStream.bufferedBytes();
    const std::string_view output = outputStream.bufferedBytes();
    const std::size_t count = answer.size() < output.size() ? answer.size() : output.size();
    const std::size_t same = sameTokenBytes(answer.data(), output.data(), count, rules);
    // Both lookaheads are token bytes, so none agreeing means they differ.
    if (same == 0) break;
    expected.agree(answer.substr(0, same));
    found.agree(output.substr(0, same));
    agreed += same;
    if (numbers) answerReader.feed(answer.substr(0, same));
    pass(answerStream, answer, same);
    position.outputOffset += same;
    pass(outputStream, output, same);
  }
  if (numbers) {
    FloatToken outputReader = answerReader;
    decideNumbers(position, agreed, expected, found, answerReader, outputReader);
    return;
  }
  completeExcerpts(answerStream, expected);
  completeExcerpts(outputStream, found);
  reportDifferentTokens(position, agreed, expected, found);
}

// performance-critical; please benchmark (`make bench`, T3). The pairs are passed in
// one step at the end, with no stream operation per token; the limit lets a bulk step
// be tried again now and then.
void compareBufferedPairs(ScanPosition& position) {
  constexpr int pairLimit = 256;
  const std::string_view answer = answerStream.bufferedBytes();
  const std::string_view output = outputStream.bufferedBytes();
  if (answer.size() < 2 || output.size() < 2) return;
  const bool stopAtByte26 = answerStream.endsAtByte26();
  const bool sensitive = validatorFlags.spaceChangeSensitive;
  // A run that reaches a span's last byte may go on past it.
  const std::size_t answerEnd = answer.size() - 1;
  const std::size_t outputEnd = output.size() - 1;
  const std::uint64_t outputBase = position.outputOffset;
  // Kept in locals, not in `position`, while the pairs go by: just past the last pair
  // passed, and the line that follows it.
  std::size_t a = 0;
  std::size_t o = 0;
  std::uint64_t tokens = position.tokens;
  std::uint64_t line = position.line;
  std::uint64_t lineStart = position.lineStart;
  const RunRules rules{!validatorFlags.caseSensitive, !sensitive, stopAtByte26};
  // After a pair step that passes nothing, the next few pairs go without one.
  constexpr int pairStepPause = 8;
  int pairsWithoutStep = 0;
  // Floats under a tolerance, where the whitespace may differ: the float step first.
  const bool floats = validatorFlags.hasTolerance() && !sensitive;
  const ToleranceFilter filter =
      floats ? makeToleranceFilter(validatorFlags.tolerance) : ToleranceFilter{};
  for (int pair = 0; pair < pairLimit; ++pair) {
    if (floats) {
      const FloatPairs passed =
          passFloatPairs(std::string_view(answer.data() + a, answer.size() - a),
                         std::string_view(output.data() + o, output.size() - o), pairLimit - pair,
                         validatorFlags.tolerance, filter);
      if (passed.lineFeeds != 0) {
        line += passed.lineFeeds;
        lineStart = outputBase + o + passed.lineStart;
      }
      a += passed.answerBytes;
      o += passed.outputBytes;
      tokens += static_cast<std::uint64_t>(passed.pairs);
      pair += passed.pairs;
      if (pair >= pairLimit) break;
    }
    if (pairsWithoutStep == 0) {
      // Views built by hand: substr would check its start and carry the code to throw.
      const SamePairs pairs =
          sameTokenPairs(std::string_view(answer.data() + a, answer.size() - a),
                         std::string_view(output.data() + o, output.size() - o), rules);
      if (pairs.lineFeeds != 0) {
        line += pairs.lineFeeds;
        lineStart = outputBase + o + pairs.lineStart;
      }
      a += pairs.answerBytes;
      o += pairs.outputBytes;
      tokens += pairs.tokens;
      if (pairs.tokens == 0) pairsWithoutStep = pairStepPause;
    } else {
      --pairsWithoutStep;
    }
    std::uint64_t nextLine = line;
    std::uint64_t nextLineStart = lineStart;
    std::size_t answerToken = a;
    while (answerToken < answerEnd && isTokenWhitespace(answer[answerToken])) ++answerToken;
    std::size_t outputToken = o;
    for (; outputToken < outputEnd && isTokenWhitespace(output[outputToken]); ++outputToken) {
      if (output[outputToken] != '\n') continue;
      ++nextLine;
      nextLineStart = outputBase + outputToken + 1;
    }
    if (answerToken >= answerEnd || outputToken >= outputEnd) break;
    if (sensitive && (answerToken - a != outputToken - o ||
                      sameBytes(answer.data() + a, output.data() + o, answerToken - a, false) !=
                          answerToken - a)) {
      break;
    }
    const std::string_view answerRest = answer.substr(answerToken, answerEnd - answerToken);
    const std::string_view outputRest = output.substr(outputToken, outputEnd - outputToken);
    const std::size_t answerSize = tokenBytes(answerRest, stopAtByte26);
    const std::size_t outputSize = tokenBytes(outputRest, stopAtByte26);
    if (answerSize == 0 || answerSize == answerRest.size() || outputSize == 0 ||
        outputSize == outputRest.size() ||
        !wholeTokensMatch(answerRest.substr(0, answerSize), outputRest.substr(0, outputSize))) {
      break;
    }
    a = answerToken + answerSize;
    o = outputToken + outputSize;
    ++tokens;
    line = nextLine;
    lineStart = nextLineStart;
  }
  if (a == 0) return;
  position.tokens = tokens;
  position.line = line;
  position.lineStart = lineStart;
  position.outputOffset = outputBase + o;
  answerStream.skipBuffered(a);
  outputStream.skipBuffered(o);
}

}  // namespace check
