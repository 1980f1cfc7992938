// derangement under the classic protocol:
//   derangement-classic <input> <output> <answer> [<result file>]
#include "derangement.h"
#include "check.h"

int main(int argc, char** argv) { check::runCheck(argc, argv, checkDerangement); }
