// guess-number under the ICPC protocol, as an interactive problem's validator:
//   guess-number <input> <answer> <feedback dir> < <team's output> > <team's input>
// The answer file is not read (it may be empty).
#include "check.h"
#include "guess_number.h"

int main(int argc, char** argv) {
  check::runIcpcCheck(argc, argv,
                      {.takeArguments = check::takeDefaultValidatorFlags,
                       .check = playGuessNumber,
                       .interactive = true});
}
