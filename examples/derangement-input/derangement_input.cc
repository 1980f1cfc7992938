// derangement-input: the input validator of the derangement problem. A valid input
// is one integer n, 2 <= n <= 100000, and a line feed, nothing else.
//   derangement-input < <input>    exit code 42: valid, 43: invalid
#include "check.h"

void validateInput() {
  check::input.readInt("n", 2, 100000);
  check::input.newline();
}

int main(int argc, char** argv) { check::runInputValidator(argc, argv, validateInput); }
