// Files: the descriptors behind the character streams, the result file and the
// feedback directory.
//
// Every descriptor opened here is 3 or above, so that a checker started with standard
// input, output or error closed never writes to, or reads from, a stray file there.
// Every call that a signal can interrupt is retried.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace check::platform {

/// Why a file could not be opened for reading.
enum class OpenFailure : std::uint8_t {
  None,       ///< it is open
  Missing,    ///< nothing is there (no such file, or a part of the path is no directory)
  Denied,     ///< there, but this process may not read it
  Directory,  ///< a directory
  Other,      ///< any other failure: too many open files, no memory, an I/O error, ...
};

/// A descriptor opened for reading, or why there is none.
struct OpenedFile {
  int descriptor = -1;
  OpenFailure failure = OpenFailure::None;
};

/// Opens an existing file for reading; a directory is refused.
OpenedFile openFileForReading(const char* path);

/// Opens the existing file at `path` for writing, creating and emptying nothing: a
/// FIFO to a program beside the check, which this waits for to open its end. Returns
/// its descriptor, or -1.
int openExistingForWriting(const char* path);

/// Whether `descriptor` is open and not a directory.
bool isReadableDescriptor(int descriptor);

/// Measures the file at `path`, opened for reading only and without blocking (a
/// FIFO with no writer opens at once). Returns false when it cannot be opened.
bool measureFile(const char* path, std::int64_t& length);

/// Reads up to `size` bytes into `buffer`. Returns how many were read, 0 at the end
/// of the file, or -1 on an I/O error. A non-blocking descriptor with nothing to
/// read yet is waited for.
std::ptrdiff_t readFile(int descriptor, char* buffer, std::size_t size);

/// Closes a descriptor opened here.
void closeFile(int descriptor);

/// Writes all of `bytes` to `descriptor`. Returns false on the first error.
bool writeAll(int descriptor, std::string_view bytes);

/// Why writing to a pipe or file stopped.
enum class WriteFailure : std::uint8_t {
  None,        ///< every byte was written
  BrokenPipe,  ///< the reader of the pipe has gone (EPIPE: the program exited or closed it)
  Other,       ///< any other error
};

/// Writes all of `bytes` to `descriptor`, adding to `written` the bytes that were
/// written, also when it fails. A non-blocking descriptor that is full is waited for.
WriteFailure writeCounting(int descriptor, std::string_view bytes, std::size_t& written);

/// Creates `path`, or empties it if it exists, and writes `bytes` to it. Returns false
/// when opening, writing or closing reported an error (a close that a signal
/// interrupts after the whole write is none). A file that could not be kept
/// open is left as it was; a regular file that could is left empty on any later
/// failure, never holding part of `bytes`.
bool writeNewFile(const char* path, std::string_view bytes);

/// Opens the directory at `path` for creating and removing files in it. Returns its
/// descriptor, or -1 when it is missing, not a directory or not writable.
int openWritableDirectory(const char* path);

/// Removes `name` from the directory `directory`. Returns true when it is gone,
/// also when it was never there.
bool removeFileIn(int directory, const char* name);

/// Removes `name` from the directory `directory` as removeFileIn does, and also when it
/// is an empty directory. Returns true when it is gone, also when it was never there.
bool removeFileOrEmptyDirectoryIn(int directory, const char* name);

/// Removes `name` from the directory at `directoryPath`, by path: for a directory that
/// cannot be opened. Returns true when it is gone, also when it was never there;
/// false for an empty `directoryPath`, which names no directory.
bool removeFileBelow(const char* directoryPath, const char* name);

/// Creates `name` in the directory `directory` as a new regular file, never blocking,
/// and writes `bytes` to it. Anything already there (a file, a symbolic link, a FIFO)
/// makes it fail untouched. Returns false when opening, writing or closing reported
/// an error; a failed write leaves the file empty, a failed close may leave it
/// holding `bytes`. A close that a signal interrupts after the whole write is no
/// failure.
bool writeNewFileIn(int directory, const char* name, std::string_view bytes);

/// Creates `name` in the directory `directory` as a new regular file for writing, as
/// writeNewFileIn does (anything already there makes it fail). Returns its
/// descriptor, or -1.
int openNewFileIn(int directory, const char* name);

/// Closes a descriptor written through writeCounting. Returns false when the close
/// reported an error that may have lost bytes.
bool closeAfterWriting(int descriptor);

/// Appends `bytes` to the regular file `name` in the directory `directory`, creating
/// it if it is missing; a symbolic link or anything but a regular file there makes it
/// fail. Returns false when opening, writing or closing reported an error.
bool appendToFileIn(int directory, const char* name, std::string_view bytes);

/// Opens the regular file `name` in the directory `directory` for reading, never
/// following a symbolic link or waiting on a FIFO. Returns its descriptor, or -1
/// (with `missing` set when nothing is there).
int openFileIn(int directory, const char* name, bool& missing);

}  // namespace check::platform
