// check-icpc: the ICPC default output validator, tokens compared under its flags.
#include "framework/run_check.h"
#include "tokens/compare_tokens.h"

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, check::tokenValidator); }
