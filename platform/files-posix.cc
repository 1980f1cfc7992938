#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/write_calls.h"

namespace check::platform {
namespace {

// Moves a descriptor that landed on 0, 1 or 2 (left free by the caller) above them.
// When it cannot be moved (no descriptor free above 2), it is closed and errno tells
// why.
int keepOffStandardDescriptors(int descriptor) {
  if (descriptor < 0 || descriptor > STDERR_FILENO) return descriptor;
  const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  close(descriptor);
  errno = error;
  return moved;
}

// Makes `call` (a system call that returns -1 and sets errno on failure) again for
// as long as a signal interrupts it, and returns its last result.
template <typename Call>
auto retried(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

int openRetrying(int directory, const char* path, int flags) {
  return keepOffStandardDescriptors(
      retried([&] { return openat(directory, path, flags | O_CLOEXEC | O_NOCTTY); }));
}

// Opens a file to write without truncating it: what was there is emptied only once
// the descriptor is safely above 2, so a file that cannot be kept open is left as it
// was.
int openToWriteRetrying(int directory, const char* path, int flags) {
  return keepOffStandardDescriptors(retried([&] {
    return openToWrite(directory, path, flags | O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  }));
}

bool statRetrying(int descriptor, struct stat& status) {
  return retried([&] { return fstat(descriptor, &status); }) == 0;
}

// A close that a signal interrupts has still released the descriptor (Linux), and a
// file whose every byte was written before it is complete; any other failure of close
// (EIO: the bytes may not have reached the file) is a failure.
bool closedAfterWriting(int descriptor) { return closeWritten(descriptor) == 0 || errno == EINTR; }

bool truncateRetrying(int descriptor) {
  return retried([&] { return ftruncate(descriptor, 0); }) == 0;
}

// By path, after a close that failed: truncate(2) never opens the file, so it cannot
// wait on a FIFO put in the file's place meanwhile.
void truncatePathRetrying(const char* path) {
  retried([&] { return truncate(path, 0); });
}

OpenFailure failureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return OpenFailure::Missing;
    case EACCES:
      return OpenFailure::Denied;
    case EISDIR:
      return OpenFailure::Directory;
    default:
      return OpenFailure::Other;
  }
}

// Replaces the contents of the file open for writing at `descriptor` with `bytes`
// and closes it. A regular file is emptied first, and emptied again when writing
// fails, so that it never holds part of `bytes`; other files (a FIFO, a device) are
// only written. After a close that fails, the file at `path` is emptied by path,
// when a path is given.
bool replaceAndClose(int descriptor, std::string_view bytes, const char* path) {
  struct stat status;
  if (!statRetrying(descriptor, status)) {
    closeWritten(descriptor);
    return false;
  }
  const bool regular = S_ISREG(status.st_mode);
  if (regular && !truncateRetrying(descriptor)) {
    closeWritten(descriptor);
    return false;
  }
  if (!writeAll(descriptor, bytes)) {
    if (regular) truncateRetrying(descriptor);
    closeWritten(descriptor);
    return false;
  }
  if (!closedAfterWriting(descriptor)) {
    if (regular && path != nullptr) truncatePathRetrying(path);
    return false;
  }
  return true;
}

}  // namespace

OpenedFile openFileForReading(const char* path) {
  const int descriptor = openRetrying(AT_FDCWD, path, O_RDONLY);
  if (descriptor < 0) return {-1, failureOf(errno)};
  struct stat status;
  if (!statRetrying(descriptor, status)) {
    close(descriptor);
    return {-1, OpenFailure::Other};
  }
  if (S_ISDIR(status.st_mode)) {
    close(descriptor);
    return {-1, OpenFailure::Directory};
  }
  return {descriptor, OpenFailure::None};
}

int openExistingForWriting(const char* path) { return openRetrying(AT_FDCWD, path, O_WRONLY); }

bool isReadableDescriptor(int descriptor) {
  struct stat status;
  return statRetrying(descriptor, status) && !S_ISDIR(status.st_mode);
}

bool measureFile(const char* path, std::int64_t& length) {
  const int descriptor = openRetrying(AT_FDCWD, path, O_RDONLY | O_NONBLOCK);
  if (descriptor < 0) return false;
  struct stat status;
  const bool measured = statRetrying(descriptor, status);
  close(descriptor);
  length = measured ? static_cast<std::int64_t>(status.st_size) : 0;
  return measured;
}

// A judge may hand over a non-blocking pipe: a read that would block waits for data
// instead of ending the stream or failing.
std::ptrdiff_t readFile(int descriptor, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = retried([&] { return read(descriptor, buffer, size); });
    if (count >= 0) return count;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    pollfd waiting{descriptor, POLLIN, 0};
    if (poll(&waiting, 1, -1) < 0 && errno != EINTR) return -1;
  }
}

void closeFile(int descriptor) { close(descriptor); }

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::ptrdiff_t count =
        retried([&] { return writeOnce(descriptor, bytes.data(), bytes.size()); });
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

WriteFailure writeCounting(int descriptor, std::string_view bytes, std::size_t& written) {
  while (!bytes.empty()) {
    const std::ptrdiff_t count =
        retried([&] { return writeOnce(descriptor, bytes.data(), bytes.size()); });
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd waiting{descriptor, POLLOUT, 0};
      if (poll(&waiting, 1, -1) < 0 && errno != EINTR) return WriteFailure::Other;
      continue;
    }
    if (count < 0 && errno == EPIPE) return WriteFailure::BrokenPipe;
    if (count <= 0) return WriteFailure::Other;
    written += static_cast<std::size_t>(count);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return WriteFailure::None;
}

bool writeNewFile(const char* path, std::string_view bytes) {
  const int descriptor = openToWriteRetrying(AT_FDCWD, path, 0);
  if (descriptor < 0) return false;
  return replaceAndClose(descriptor, bytes, path);
}

int openWritableDirectory(const char* path) {
  const int descriptor = openRetrying(AT_FDCWD, path, O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return -1;
  if (retried([&] { return faccessat(AT_FDCWD, path, W_OK | X_OK, AT_EACCESS); }) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

bool removeFileIn(int directory, const char* name) {
  return retried([&] { return unlinkat(directory, name, 0); }) == 0 || errno == ENOENT;
}

bool removeFileOrEmptyDirectoryIn(int directory, const char* name) {
  if (removeFileIn(directory, name)) return true;
  return errno == EISDIR &&
         (retried([&] { return unlinkat(directory, name, AT_REMOVEDIR); }) == 0 || errno == ENOENT);
}

bool removeFileBelow(const char* directoryPath, const char* name) {
  // An empty path names no directory: `name` alone would be a file of the working
  // directory. A joined path past PATH_MAX is one the system refuses anyway.
  const std::string_view directory(directoryPath);
  const std::string_view file(name);
  char path[PATH_MAX];
  if (directory.empty() || directory.size() + 1 + file.size() >= sizeof path) return false;
  std::memcpy(path, directory.data(), directory.size());
  std::size_t length = directory.size();
  if (path[length - 1] != '/') path[length++] = '/';
  std::memcpy(path + length, file.data(), file.size());
  path[length + file.size()] = '\0';
  return removeFileIn(AT_FDCWD, path);
}

// A new file only: whatever stands at `name` (a file planted there, a link, a FIFO)
// makes the open fail rather than be followed, written or waited on.
bool writeNewFileIn(int directory, const char* name, std::string_view bytes) {
  const int descriptor = openToWriteRetrying(directory, name, O_EXCL | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) return false;
  return replaceAndClose(descriptor, bytes, nullptr);
}

int openNewFileIn(int directory, const char* name) {
  return openToWriteRetrying(directory, name, O_EXCL | O_NOFOLLOW | O_NONBLOCK);
}

bool closeAfterWriting(int descriptor) { return closedAfterWriting(descriptor); }

bool appendToFileIn(int directory, const char* name, std::string_view bytes) {
  const int descriptor = openToWriteRetrying(directory, name, O_APPEND | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) return false;
  struct stat status;
  if (!statRetrying(descriptor, status) || !S_ISREG(status.st_mode) || !writeAll(descriptor, bytes)) {
    closeWritten(descriptor);
    return false;
  }
  return closedAfterWriting(descriptor);
}

int openFileIn(int directory, const char* name, bool& missing) {
  const int descriptor = openRetrying(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  missing = descriptor < 0 && errno == ENOENT;
  if (descriptor < 0) return -1;
  struct stat status;
  if (!statRetrying(descriptor, status) || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace check::platform
