// guess-number under the CMS protocol, as a communication task's `manager`:
//   guess-number-cms <fifo from the user> <fifo to the user> < <input>
// The input `n x` arrives on standard input; the outcome is 1.0 for the right guess
// and 0.0 for anything else.
#include "check.h"
#include "guess_number.h"

int main(int argc, char** argv) {
  check::runCmsCheck(argc, argv, {.check = playGuessNumber, .interactive = true});
}
