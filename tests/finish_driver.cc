// The classic checker with a body that finishes the check with whatever its input
// file asks for (tests/finish_as_asked.h).
#include "framework/run_check.h"
#include "tests/finish_as_asked.h"

int main(int argc, char** argv) { check::runCheck(argc, argv, check::testing::finishAsAsked); }
