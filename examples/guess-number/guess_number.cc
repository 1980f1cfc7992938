// guess-number: an interactive problem's checking body.
//
// The input holds `n x` (1 <= x <= n <= 10^9). The body first tells the team `n`; the
// team then asks questions `? y` (1 <= y <= n) and is told `<` (x is smaller than y),
// `>` (x is larger) or `=`, each on a line; after at most 30 questions it ends with
// `! y`, accepted when y = x. A 31st question, a malformed line, a wrong final guess
// or an end of the team's output before its guess are wrong answers.
#include "guess_number.h"

#include <cstdint>

#include "check.h"

namespace {

constexpr int mostQuestions = 30;

}  // namespace

void playGuessNumber() {
  const std::int64_t n = check::input.readInt("n", 1, 1000000000);
  const std::int64_t x = check::input.readInt("x", 1, n);
  check::team.writeLine(n);
  for (int questions = 0;; ++questions) {
    if (check::output.atEnd()) {
      check::wrongAnswer("the team's output ended before its final guess, after ", questions,
                         " questions");
    }
    const auto kind = check::output.readWord("question or guess", 1, 100);
    if (kind != "?" && kind != "!") {
      check::output.wrongValue("expected \"?\" or \"!\", found ", check::quoted(kind));
    }
    const std::int64_t y = check::output.readInt("y", 1, n);
    check::output.newline();
    if (kind == "!") {
      if (y != x) check::output.wrongValue("the guess ", y, " is wrong: the number is ", x);
      check::accept(questions, " questions");
    }
    if (questions == mostQuestions) {
      check::output.wrongValue("question ", questions + 1, " is one more than ", mostQuestions);
    }
    check::team.writeLine(x < y ? "<" : x > y ? ">" : "=");
  }
}
