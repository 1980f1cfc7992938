// partial-grades under the ICPC output-validator protocol:
//   partial-grades-icpc <input> <answer> <feedback dir> < <output>
#include "framework/check.h"
#include "partial_grades.h"

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, gradeLines); }
