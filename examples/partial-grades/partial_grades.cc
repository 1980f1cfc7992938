// partial-grades: a checking body that gives a partial grade, the share of the
// answer's lines that the contestant's output matches, in per cent.
//
// Line i of the output is compared with line i of the answer; blanks at the end of
// a line do not count. Every line right: accepted (as long as nothing but blanks
// follows in the output). No line right: wrong answer. Otherwise partially correct,
// with the per cent of right lines as the grade.
#include "partial_grades.h"

#include <charconv>
#include <cstdint>

#include "framework/check.h"

namespace {

using check::CharStream;

// Blanks that may end a line: space, tab and the carriage return of a CR LF.
constexpr check::CharSet lineBlanks = check::makeCharSet(" \t\r");

bool atLineEnd(const CharStream& stream) { return stream.atEnd() || stream.currentChar() == '\n'; }

// Moves past the rest of the line and its line feed; tells whether it was blank.
bool skipRestOfLine(CharStream& stream) {
  stream.skipChars(lineBlanks);
  const bool blank = atLineEnd(stream);
  while (!atLineEnd(stream)) stream.readChar();
  if (!stream.atEnd()) stream.readChar();
  return blank;
}

// Compares the next line of both streams and moves past it in both.
bool nextLinesMatch(CharStream& answer, CharStream& output) {
  while (!atLineEnd(answer) && !atLineEnd(output) && answer.currentChar() == output.currentChar()) {
    answer.readChar();
    output.readChar();
  }
  const bool answerLineEnds = skipRestOfLine(answer);
  const bool outputLineEnds = skipRestOfLine(output);
  return answerLineEnds && outputLineEnds;
}

check::ByteString decimal(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return check::ByteString({digits, result.ptr});
}

}  // namespace

void gradeLines() {
  std::int64_t lines = 0;
  std::int64_t rightLines = 0;
  while (!check::answerStream.atEnd()) {
    ++lines;
    if (nextLinesMatch(check::answerStream, check::outputStream)) ++rightLines;
  }
  // Returning accepts the output, once the framework has seen only blanks after it.
  if (rightLines == lines) return;

  // Comments are texts in code page 866, like the framework's own.
  const check::ByteString comment = check::ByteString(check::cp866("Верных строк: ")) +
                                    decimal(rightLines) + check::cp866(" из ") + decimal(lines);
  if (rightLines == 0) check::finishCheck(check::ResultWrongAnswer, comment);
  // Here 0 to 99, well inside the range; finishWithGrade fails the check on a grade
  // out of it rather than let it wrap into another verdict.
  const std::int64_t grade = rightLines * 100 / lines;
  check::finishWithGrade(static_cast<int>(grade), comment);
}
