#include "platform/platform.h"

#include <csignal>

#include "platform/command_line.h"
#include "platform/console.h"

namespace check::platform {

void startPlatform(int argc, char** argv) {
  setCommandLine(argc, argv);
  // A judge's limit on file sizes must not kill the check: past it, writing the result
  // file fails (EFBIG) and the check fails as it does on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  startConsole();
}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace check::platform
