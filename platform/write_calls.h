// The system calls through which the checker creates, writes and closes the files a
// judge reads (the result file, the feedback files) and writes its console. Each is
// made once, as the system reports it: the callers in platform/files-posix.cc retry
// and clean up. Kept apart so that tests can make these calls fail at will.
#pragma once

#include <cstddef>

namespace check::platform {

/// openat(2) of `path` relative to `directory` with `flags` and `mode`. Returns the
/// descriptor, or -1 with errno set.
int openToWrite(int directory, const char* path, int flags, unsigned mode);

/// One write(2) of up to `size` bytes. Returns how many were written, or -1 with errno
/// set.
std::ptrdiff_t writeOnce(int descriptor, const char* bytes, std::size_t size);

/// close(2) of a descriptor opened by openToWrite. Returns 0, or -1 with errno set
/// (the descriptor is gone either way).
int closeWritten(int descriptor);

}  // namespace check::platform
