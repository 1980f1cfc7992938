// partial-grades under the ICPC output-validator protocol:
//   partial-grades-icpc <input> <answer> <feedback dir> < <output>
#include "check.h"
#include "partial_grades.h"

// Package tools pass the default validator's flags (case_sensitive,
// space_change_sensitive) when they check the jury's answers with this validator:
// they change nothing here, and any other argument fails the check. The body scores
// every accept: score.txt holds 100 for a fully right output and the grade, the per
// cent of right lines, for a partly right one.
int main(int argc, char** argv) {
  check::runIcpcCheck(argc, argv,
                      {.takeArguments = check::takeDefaultValidatorFlags,
                       .check = gradeLines,
                       .scoring = check::Scoring::score});
}
