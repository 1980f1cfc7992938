// check-icpc-classic: the token validator under the classic protocol (default flags).
#include "framework/run_check.h"
#include "tokens/compare_tokens.h"

int main(int argc, char** argv) { check::runCheck(argc, argv, check::tokenValidator); }
