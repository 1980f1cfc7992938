// guess-passes under the ICPC protocol, as a multi-pass problem's validator:
//   guess-passes <pass's input> <answer> <feedback dir> < <team's output>
#include "check.h"
#include "guess_passes.h"

int main(int argc, char** argv) {
  check::runIcpcCheck(argc, argv,
                      {.takeArguments = check::takeDefaultValidatorFlags,
                       .check = judgeGuess,
                       .multiPass = true});
}
