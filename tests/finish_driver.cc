// A checking body that finishes the check with whatever its input file asks for
// (tests/finish_as_asked.h). Built once for each protocol (ICPC_PROTOCOL set: the
// ICPC output-validator protocol; CMS_PROTOCOL set: the CMS checker protocol).
#include "framework/run_check.h"
#include "tests/finish_as_asked.h"

int main(int argc, char** argv) {
#if defined(ICPC_PROTOCOL)
  check::runIcpcCheck(argc, argv, check::testing::finishAsAsked);
#elif defined(CMS_PROTOCOL)
  check::runCmsCheck(argc, argv, check::testing::finishAsAsked);
#else
  check::runCheck(argc, argv, check::testing::finishAsAsked);
#endif
}
