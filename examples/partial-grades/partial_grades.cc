// partial-grades: a checking body that gives a partial grade, the share of the
// answer's lines that the contestant's output matches, in per cent.
//
// Line i of the output is compared with line i of the answer; blanks at the end of
// a line (spaces, tabs, the carriage return of a CR LF) do not count, and a line may
// hold up to a million bytes. Every line right: accepted (as long as nothing but
// blanks follows in the output). No line right: wrong answer. Otherwise partially
// correct, with the per cent of right lines as the grade.
#include "partial_grades.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"

namespace {

// The longest line read; a longer one in the answer fails the check, and in the
// output is a wrong answer.
constexpr std::size_t longestLine = 1000000;

// The line without the spaces, tabs and carriage returns at its end.
std::string_view withoutEndBlanks(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace

void gradeLines() {
  std::int64_t lines = 0;
  std::int64_t rightLines = 0;
  // Blank lines count: the answer ends where its last byte was read.
  while (!check::answer.atEndOfFile()) {
    ++lines;
    const auto expected = check::answer.readLine("", 0, longestLine);
    const auto found = check::output.readLine("", 0, longestLine);
    if (withoutEndBlanks(found) == withoutEndBlanks(expected)) ++rightLines;
  }
  // Returning accepts the output, once the framework has seen only blanks after it.
  if (rightLines == lines) return;
  if (rightLines == 0) check::wrongAnswer("Верных строк: 0 из ", lines);
  check::partiallyCorrect(rightLines * 100 / lines, "Верных строк: ", rightLines, " из ", lines);
}
