// check: compares a contestant's output with the jury's answer and gives the verdict.
#include "compare/compare_characters.h"
#include "framework/run_check.h"

int main(int argc, char** argv) { check::runCheck(argc, argv, check::compareCharacters); }
