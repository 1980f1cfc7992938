// The readers' benchmark R3: an input validator of `n`, then n words of 1 to 10 bytes,
// ten a line, read strictly (one space between words, a line feed after every tenth
// and after the last, then the end), each word read by readWord with the default set
// of bytes.
#include "framework/check.h"

namespace {

void validate() {
  const std::int64_t n = check::input.readInt("n", 1, 100'000'000);
  check::input.newline();
  for (std::int64_t i = 1; i <= n; ++i) {
    check::input.readWord("w", 1, 10);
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
