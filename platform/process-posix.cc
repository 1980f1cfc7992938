/*
 * Exits through std::exit, so atexit handlers and static destructors still run.
 */
#include "platform/process.h"

#include <cstdlib>

namespace check::platform {

void exitProcess(std::uint8_t exitCode) { std::exit(exitCode); }

}  // namespace check::platform
