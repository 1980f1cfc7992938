// The readers' benchmark R1: an input validator of `n`, then n integers in
// [-10^9, 10^9], ten a line, read strictly (one space between numbers, a line feed
// after every tenth and after the last, then the end).
#include "framework/check.h"

namespace {

void validate() {
  const std::int64_t n = check::input.readInt("n", 1, 100'000'000);
  check::input.newline();
  for (std::int64_t i = 1; i <= n; ++i) {
    check::input.readInt("a", -1'000'000'000, 1'000'000'000);
    if (i % 10 == 0 || i == n) {
      check::input.newline();
    } else {
      check::input.space();
    }
  }
  check::input.end();
}

}  // namespace

int main(int argc, char** argv) { check::runInputValidator(argc, argv, validate); }
