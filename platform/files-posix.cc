#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace check {
namespace {

// Moves a descriptor that landed on 0, 1 or 2 (left free by the caller) above them.
int keepOffStandardDescriptors(int descriptor) {
  if (descriptor < 0 || descriptor > STDERR_FILENO) return descriptor;
  const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(descriptor);
  return moved;
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int descriptor;
  do {
    descriptor = open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (descriptor < 0 && errno == EINTR);
  return keepOffStandardDescriptors(descriptor);
}

}  // namespace

int openFileForReading(const char* path) {
  const int descriptor = openRetrying(path, O_RDONLY);
  if (descriptor < 0) return -1;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

bool measureFile(const char* path, std::int64_t& length) {
  const int descriptor = openRetrying(path, O_RDONLY | O_NONBLOCK);
  if (descriptor < 0) return false;
  struct stat status;
  const bool measured = fstat(descriptor, &status) == 0;
  close(descriptor);
  length = measured ? static_cast<std::int64_t>(status.st_size) : 0;
  return measured;
}

std::ptrdiff_t readFile(int descriptor, char* buffer, std::size_t size) {
  ssize_t count;
  do {
    count = read(descriptor, buffer, size);
  } while (count < 0 && errno == EINTR);
  return count;
}

void closeFile(int descriptor) { close(descriptor); }

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool writeNewFile(const char* path, std::string_view bytes) {
  const int descriptor = openRetrying(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (descriptor < 0) return false;
  const bool written = writeAll(descriptor, bytes);
  const bool closed = close(descriptor) == 0;
  return written && closed;
}

}  // namespace check
