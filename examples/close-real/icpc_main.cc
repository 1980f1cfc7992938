// close-real under the ICPC output-validator protocol:
//   close-real <input> <answer> <feedback dir> < <output>
#include "close_real.h"
#include "framework/check.h"

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, checkCloseReal); }
