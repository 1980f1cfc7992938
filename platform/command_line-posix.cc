#include "platform/command_line.h"

#include <cassert>

namespace check::platform {
namespace {
int argumentCount = 0;
char** arguments = nullptr;
}  // namespace

void setCommandLine(int argc, char** argv) {
  argumentCount = argc;
  arguments = argv;
}

int parameterCount() { return argumentCount > 1 ? argumentCount - 1 : 0; }

const char* parameter(int index) {
  assert(index >= 1 && index <= parameterCount());
  return arguments[index];
}

char* const* parametersFrom(int index) {
  assert(index >= 1 && index <= parameterCount() + 1);
  return arguments + index;
}

// A caller may exec the checker with no arguments at all, not even its own path.
const char* programPath() {
  return argumentCount > 0 && arguments[0] != nullptr ? arguments[0] : "";
}

}  // namespace check::platform
