// Failures of the files the checker writes, made at will: a file-size limit, a full
// device, a close that fails, a file that may not be created. Linked in place of the
// product's system calls that write files (platform/write_calls-posix.cc), so that
// the cases strace makes also run where strace cannot.
#pragma once

#include <cstdint>
#include <string_view>

namespace check::testing {

enum class FileFault : std::uint8_t {
  None,        ///< every call does what the system does
  SizeLimit,   ///< the file cannot grow past `limit` bytes (EFBIG), as under a file-size limit
  DeviceFull,  ///< every write fails with ENOSPC
  CloseFails,  ///< close fails with EIO once the descriptor is closed
  OpenDenied,  ///< the file cannot be opened to write (EACCES)
};

/// Makes the files named `name` (the last part of the path they are opened by) fail as
/// `fault` says, each time one is opened, until the next call.
void setFileFault(std::string_view name, FileFault fault, std::int64_t limit = 0);

}  // namespace check::testing
