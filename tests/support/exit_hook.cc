/*
 * Keeps one process-wide hook that exitProcess calls first; std::exit runs only when none is set
 * or it returns.
 */
#include "tests/support/exit_hook.h"

#include <cstdlib>

#include "platform/process.h"

namespace check {
namespace {
testing::ExitHook exitHook = nullptr;
}  // namespace

void testing::setExitHook(ExitHook hook) { exitHook = hook; }

void platform::exitProcess(std::uint8_t exitCode) {
  if (exitHook != nullptr) exitHook(exitCode);
  std::exit(exitCode);
}

}  // namespace check
