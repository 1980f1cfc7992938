// guess-passes: a multi-pass problem's checking body, the guess-number game played one
// guess a pass.
//
// The answer file holds the secret number x; the team never sees it. Each pass's
// input is `n k`, then k lines `y r`: the earlier guesses and their replies (`<`: x is
// smaller than y, `>`: x is larger). The test's input, the first pass's, is `n 0`. The
// team prints one guess y (1 <= y <= n). y = x is accepted; any other guess asks for
// another pass, whose input is this one's with the line `y r` added, up to 30 passes:
// a 30th wrong guess is a wrong answer.
#include "guess_passes.h"

#include <cstdint>

#include "check.h"

namespace {

constexpr std::int64_t mostGuesses = 30;

}  // namespace

void judgeGuess() {
  const std::int64_t n = check::input.readInt("n", 1, 1000000000);
  const std::int64_t k = check::input.readInt("k", 0, mostGuesses - 1);
  const std::int64_t x = check::answer.readInt("x", 1, n);
  // The judge runs the passes in order: this is pass k + 1.
  if (check::passNumber() != k + 1) {
    check::failCheck("pass ", check::passNumber(), " has the input of pass ", k + 1);
  }
  // The next pass's input: this one's, and this pass's guess at its end.
  check::nextPassInput.writeLine(n, " ", k + 1);
  for (std::int64_t i = 0; i < k; ++i) {
    const std::int64_t earlier = check::input.readInt("y", 1, n);
    const auto reply = check::input.readWord("r", 1, 1);
    check::nextPassInput.writeLine(earlier, " ", reply);
  }
  const std::int64_t y = check::output.readInt("y", 1, n);
  if (y == x) check::accept("guessed in ", k + 1, k == 0 ? " pass" : " passes");
  if (k + 1 == mostGuesses) {
    check::output.wrongValue("guess ", mostGuesses, " is wrong, and the last allowed");
  }
  const char* reply = x < y ? "<" : ">";
  check::nextPassInput.writeLine(y, " ", reply);
  check::nextPass("guess ", k + 1, ": ", y, " ", reply);
}
