#include "platform/platform.h"

#include "platform/command_line.h"
#include "platform/console.h"

namespace check {

void startPlatform(int argc, char** argv) {
  setCommandLine(argc, argv);
  startConsole();
}

}  // namespace check
