// partial-grades under the classic protocol:
//   partial-grades <input> <output> <answer> [<result file>]
#include "check.h"
#include "partial_grades.h"

int main(int argc, char** argv) { check::runCheck(argc, argv, gradeLines); }
