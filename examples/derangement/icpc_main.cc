// derangement under the ICPC output-validator protocol:
//   derangement <input> <answer> <feedback dir> < <output>
#include "derangement.h"
#include "framework/check.h"

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, checkDerangement); }
