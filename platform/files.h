// Files: the descriptors behind the character streams and the result file.
//
// Every descriptor opened here is 3 or above, so that a checker started with standard
// input, output or error closed never writes to, or reads from, a stray file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace check {

/// Opens an existing file for reading. Returns its descriptor, or -1 when it is
/// missing, cannot be read, or is a directory.
int openFileForReading(const char* path);

/// Measures the file at `path`, opened for reading only and without blocking (a
/// FIFO with no writer opens at once). Returns false when it cannot be opened.
bool measureFile(const char* path, std::int64_t& length);

/// Reads up to `size` bytes into `buffer`. Returns how many were read, 0 at the end
/// of the file, or -1 on an I/O error. An interrupted read is retried.
std::ptrdiff_t readFile(int descriptor, char* buffer, std::size_t size);

/// Closes a descriptor opened here.
void closeFile(int descriptor);

/// Writes all of `bytes` to `descriptor`. Returns false on the first error.
bool writeAll(int descriptor, std::string_view bytes);

/// Creates `path`, or truncates it if it exists, and writes `bytes` to it. Returns
/// false when creating, writing or closing reported an error.
bool writeNewFile(const char* path, std::string_view bytes);

}  // namespace check
