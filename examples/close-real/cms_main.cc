// close-real under the CMS checker protocol, as a task's `checker` manager:
//   close-real-cms <input> <answer> <output>
#include "close_real.h"
#include "check.h"

int main(int argc, char** argv) { check::runCmsCheck(argc, argv, checkCloseReal); }
