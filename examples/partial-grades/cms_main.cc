// partial-grades under the CMS checker protocol, as a task's `checker` manager:
//   partial-grades-cms <input> <answer> <output>
// A grade k gives the outcome k / 100, the share of the test's points.
#include "check.h"
#include "partial_grades.h"

int main(int argc, char** argv) { check::runCmsCheck(argc, argv, gradeLines); }
