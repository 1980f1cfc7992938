// close-real under the classic protocol:
//   close-real-classic <input> <output> <answer> [<result file>]
#include "close_real.h"
#include "check.h"

int main(int argc, char** argv) { check::runCheck(argc, argv, checkCloseReal); }
