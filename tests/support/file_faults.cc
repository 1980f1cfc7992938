#include "tests/support/file_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/write_calls.h"

namespace check {
namespace {

std::string faultyName;
testing::FileFault fault = testing::FileFault::None;
std::int64_t sizeLimit = 0;

// The file last opened by the faulty name, known by its device and inode because the
// platform may move its descriptor to another number.
bool faultyFileOpen = false;
dev_t faultyDevice = 0;
ino_t faultyInode = 0;

bool isFaulty(int descriptor) {
  struct stat status;
  return faultyFileOpen && fstat(descriptor, &status) == 0 && status.st_dev == faultyDevice &&
         status.st_ino == faultyInode;
}

bool hasFaultyName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return fault != testing::FileFault::None && path == faultyName;
}

}  // namespace

void testing::setFileFault(std::string_view name, FileFault newFault, std::int64_t limit) {
  faultyName = std::string(name);
  fault = newFault;
  sizeLimit = limit;
  faultyFileOpen = false;
}

int platform::openToWrite(int directory, const char* path, int flags, unsigned mode) {
  if (!hasFaultyName(path)) {
    const int descriptor = openat(directory, path, flags, static_cast<mode_t>(mode));
    // A file of another name on the faulty file's inode is a new file: the faulty one
    // was removed and its inode reused.
    if (isFaulty(descriptor)) faultyFileOpen = false;
    return descriptor;
  }
  if (fault == testing::FileFault::OpenDenied) {
    errno = EACCES;
    return -1;
  }
  const int descriptor = openat(directory, path, flags, static_cast<mode_t>(mode));
  struct stat status;
  if (descriptor >= 0 && fstat(descriptor, &status) == 0) {
    faultyFileOpen = true;
    faultyDevice = status.st_dev;
    faultyInode = status.st_ino;
  }
  return descriptor;
}

std::ptrdiff_t platform::writeOnce(int descriptor, const char* bytes, std::size_t size) {
  if (!isFaulty(descriptor)) return write(descriptor, bytes, size);
  if (fault == testing::FileFault::DeviceFull) {
    errno = ENOSPC;
    return -1;
  }
  if (fault == testing::FileFault::SizeLimit) {
    const off_t position = lseek(descriptor, 0, SEEK_CUR);
    if (position < 0) return -1;
    if (position >= sizeLimit) {
      errno = EFBIG;
      return -1;
    }
    const auto room = static_cast<std::size_t>(sizeLimit - position);
    if (size > room) size = room;
  }
  return write(descriptor, bytes, size);
}

int platform::closeWritten(int descriptor) {
  const bool failing = fault == testing::FileFault::CloseFails && isFaulty(descriptor);
  const int result = close(descriptor);
  if (!failing || result != 0) return result;
  errno = EIO;
  return -1;
}

}  // namespace check
