#include "platform/process.h"

#include <cstdlib>

namespace check {
namespace {
ExitHook exitHook = nullptr;
}  // namespace

void setExitHook(ExitHook hook) { exitHook = hook; }

// A hook that returns after all still ends the process: the check is over either way.
void exitProcess(std::uint8_t exitCode) {
  if (exitHook != nullptr) exitHook(exitCode);
  std::exit(exitCode);
}

}  // namespace check
