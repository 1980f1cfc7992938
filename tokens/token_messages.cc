/*
 * Puts together the line that explains a wrong answer and ends the check with it through
 * finishCheck. The report functions share the builders of the opening words, then add the expected
 * excerpt before the found one. The position is only read, so the caller must hand over the place
 * where the token or difference stands, not where reading has got to since.
 */
#include "tokens/token_messages.h"

#include <cstdint>
#include <string_view>

#include "framework/finish_check.h"
#include "text/byte_string.h"
#include "decimals/decimal_text.h"

namespace check {
namespace {

// "token N, output line L"
ByteString tokenLine(const ScanPosition& position) {
  // The count is printed as it stands, so it must already include the token being reported.
  ByteString text("token ");
  appendDigits(text, position.tokens);
  text.append(", output line ");
  appendDigits(text, position.line);
  return text;
}

// "token N, output line L: expected "
ByteString tokenAt(const ScanPosition& position) { return tokenLine(position) + ": expected "; }

// Leaves the line open after the found excerpt, so that the caller can append why the number was
// refused.
ByteString expectedNumber(const ScanPosition& position, const Excerpt& expected,
                          const Excerpt& found) {
  ByteString text = tokenAt(position) + "the number ";
  appendExcerpt(text, expected);
  text.append(", found ");
  appendExcerpt(text, found);
  return text;
}

}  // namespace

// `agreed` is an offset from 0, so showing the first difference takes agreed + 1 bytes: with 3
// bytes agreed, both heads must show 4. If either does not, the message names byte 4 of the token
// instead, and both sides switch to the excerpts around it, so that the two still line up.
void reportDifferentTokens(const ScanPosition& position, std::uint64_t agreed,
                           const DifferingToken& expected, const DifferingToken& found) {
  // From the start when both excerpts show the bytes up to the first difference and
  // the byte there (or the end of the shorter token).
  const bool fromStart = agreed < Excerpt::capacity && showsFirstBytes(expected.head, agreed + 1) &&
                         showsFirstBytes(found.head, agreed + 1);
  ByteString text;
  if (fromStart) {
    text = tokenAt(position);
  } else {
    text = tokenLine(position) + ", byte ";
    appendDigits(text, agreed + 1);
    text.append(" of the token: expected ");
  }
  appendExcerpt(text, fromStart ? expected.head : expected.around);
  text.append(", found ");
  appendExcerpt(text, fromStart ? found.head : found.around);
  finishCheck(ResultWrongAnswer, text);
}

void reportMissingToken(const ScanPosition& position, const Excerpt& expected) {
  ByteString text = tokenAt(position);
  appendExcerpt(text, expected);
  finishCheck(ResultWrongAnswer, text + ", found the end of the output");
}

void reportExtraToken(const ScanPosition& position, const Excerpt& found) {
  ByteString text = tokenAt(position) + "the end of the output, found ";
  appendExcerpt(text, found);
  finishCheck(ResultWrongAnswer, text);
}

void reportNotANumber(const ScanPosition& position, const Excerpt& expected, const Excerpt& found) {
  finishCheck(ResultWrongAnswer, expectedNumber(position, expected, found) + ", not a number");
}

void reportOutsideTolerance(const ScanPosition& position, const Excerpt& expected,
                            const Excerpt& found, const Decimal& s, const Decimal& a,
                            const Tolerance& tolerance) {
  ByteString text = expectedNumber(position, expected, found);
  text.append(", difference ");
  // Worked out from the parsed values rather than the excerpts, which may be cut.
  text.append(displayDifference(s, a).view());
  if (tolerance.hasAbsolute) {
    text.append(", absolute tolerance ");
    text.append(displayDecimal(tolerance.absolute).view());
  }
  if (tolerance.hasRelative) {
    text.append(", relative tolerance ");
    text.append(displayDecimal(tolerance.relative).view());
  }
  finishCheck(ResultWrongAnswer, text);
}

void reportDifferentWhitespace(const ScanPosition& position, const Excerpt& expected,
                               const Excerpt& found) {
  ByteString text;
  // With no token passed yet, the run stands before the first token and there is none to name.
  if (position.tokens == 0) {
    text.append("leading whitespace");
  } else {
    text.append("whitespace after token ");
    appendDigits(text, position.tokens);
  }
  text.append(", output line ");
  appendDigits(text, position.line);
  text.append(", column ");
  // The column comes from the offsets, so both must be up to date: an output offset of 25 on a
  // line that starts at 20 gives column 6.
  appendDigits(text, position.column());
  text.append(": expected ");
  appendExcerpt(text, expected);
  text.append(", found ");
  appendExcerpt(text, found);
  finishCheck(ResultWrongAnswer, text);
}

}  // namespace check
