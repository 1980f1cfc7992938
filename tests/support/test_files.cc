/*
 * Gives tests real files to work on and exact bytes to compare results with. A scratch directory
 * hands out paths, which the helpers here fill, load or list. Failing to create, write or convert
 * throws, while a file that cannot be opened gives false and an unlistable directory an empty set.
 */
#include "tests/support/test_files.h"

#include <dirent.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace check::testing {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "check-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real name only
  // after the call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Owner rights come back first, since a directory stripped of them cannot be emptied; errors are
  // swallowed because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::runtime_error("cannot write " + path);
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return false;
  bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return true;
}

std::set<std::string> directoryEntries(const std::string& path) {
  std::set<std::string> names;
  DIR* directory = opendir(path.c_str());
  if (directory == nullptr) return names;
  while (const dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(directory);
  return names;
}

std::string readDescriptor(int descriptor) {
  std::string bytes;
  char buffer[65536];
  ssize_t count;
  off_t offset = 0;
  // pread takes its own offset, so a descriptor left at its end by the writer is still read from
  // byte 0.
  while ((count = pread(descriptor, buffer, sizeof buffer, offset)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(count));
    offset += count;
  }
  return bytes;
}

std::string toCp866(std::string_view utf8) {
  iconv_t converter = iconv_open("CP866", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP866 in iconv");
  std::string in(utf8);
  // A CP866 character takes one byte, so this always has room: two Cyrillic letters are 4 bytes
  // in, 9 reserved, 7 left over, 2 kept.
  std::string out(in.size() * 2 + 1, '\0');
  char* inPointer = in.data();
  char* outPointer = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
      static_cast<std::size_t>(-1)) {
    iconv_close(converter);
    throw std::runtime_error("not representable in CP866: " + in);
  }
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}

std::string resultFileBytes(int resultNumber, std::string_view description,
                            std::string_view comment) {
  // Both texts go in unchanged, and every line, the last included, ends in CR LF.
  return ".Result Number = " + std::to_string(resultNumber) +
         "\r\n.Result Description = " + std::string(description) +
         "\r\n.Check Comments = " + std::string(comment) + "\r\n";
}

}  // namespace check::testing
