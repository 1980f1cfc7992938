/*
 * Runs a check in fixed order: platform, streams, body; a body that returns finishes as ResultOk.
 */
#include "framework/run_check.h"

#include "framework/finish_check.h"
#include "framework/start_check.h"
#include "platform/platform.h"

namespace check {

void runCheck(int argc, char** argv, CheckingBody body) {
  startPlatform(argc, argv);
  startCheck();
  body();
  finishCheck(ResultOk, "");
}

}  // namespace check
