/*
 * Forwards straight to the system, so interrupted calls and short writes reach the caller.
 */
#include "platform/write_calls.h"

#include <fcntl.h>
#include <unistd.h>

namespace check::platform {

// `mode` counts only when `flags` create a file, less the umask.
int openToWrite(int directory, const char* path, int flags, unsigned mode) {
  return openat(directory, path, flags, static_cast<mode_t>(mode));
}

std::ptrdiff_t writeOnce(int descriptor, const char* bytes, std::size_t size) {
  return write(descriptor, bytes, size);
}

int closeWritten(int descriptor) { return close(descriptor); }

}  // namespace check::platform
