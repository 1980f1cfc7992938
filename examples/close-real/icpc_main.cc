// close-real under the ICPC output-validator protocol:
//   close-real <input> <answer> <feedback dir> < <output>
#include "close_real.h"
#include "check.h"

// Package tools pass the default validator's flags (case_sensitive,
// space_change_sensitive) when they check the jury's answers with this validator:
// they change nothing here, and any other argument fails the check.
int main(int argc, char** argv) {
  check::runIcpcCheck(argc, argv, {check::takeDefaultValidatorFlags, checkCloseReal});
}
