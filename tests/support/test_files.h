// Scratch files for tests, and the code page the checker stores its texts in.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace check::testing {

/// A fresh directory under the system's temporary directory, removed with its
/// contents when the object goes.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  /// The path of `name` inside the directory.
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

/// Writes `bytes` to `path`, replacing what was there.
void writeFile(const std::string& path, std::string_view bytes);

/// Reads the whole of `path` into `bytes`; false when it cannot be opened.
bool readFile(const std::string& path, std::string& bytes);

/// The names in the directory at `path` (not "." and ".."); empty when it cannot be
/// listed.
std::set<std::string> directoryEntries(const std::string& path);

/// Everything in `descriptor` from its start, read without moving its offset.
std::string readDescriptor(int descriptor);

/// `utf8` in code page 866, converted by the C library (not by the checker's tables).
std::string toCp866(std::string_view utf8);

/// The bytes of a result file holding `resultNumber`, `description` and `comment`,
/// both already in code page 866.
std::string resultFileBytes(int resultNumber, std::string_view description,
                            std::string_view comment);

}  // namespace check::testing
