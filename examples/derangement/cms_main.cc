// derangement under the CMS checker protocol, as a task's `checker` manager:
//   derangement-cms <input> <answer> <output>
#include "derangement.h"
#include "check.h"

int main(int argc, char** argv) { check::runCmsCheck(argc, argv, checkDerangement); }
