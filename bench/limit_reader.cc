// The practical limit for comparing two files: read both in 1 MiB blocks and memcmp
// them, nothing else. Exit status 0 when they are equal, 1 when they differ, 2 when
// one cannot be opened. It reads both files to their ends, whatever it finds.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr long blockSize = 1 << 20;
char first[blockSize];
char second[blockSize];

long fill(int descriptor, char* block) {
  long filled = 0;
  while (filled < blockSize) {
    const long count = read(descriptor, block + filled, static_cast<size_t>(blockSize - filled));
    if (count <= 0) break;
    filled += count;
  }
  return filled;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int firstFile = open(argv[1], O_RDONLY);
  const int secondFile = open(argv[2], O_RDONLY);
  if (firstFile < 0 || secondFile < 0) return 2;
  bool differ = false;
  for (;;) {
    const long firstCount = fill(firstFile, first);
    const long secondCount = fill(secondFile, second);
    if (firstCount == 0 && secondCount == 0) break;
    const long common = firstCount < secondCount ? firstCount : secondCount;
    if (firstCount != secondCount || std::memcmp(first, second, static_cast<size_t>(common)) != 0) {
      differ = true;
    }
  }
  return differ ? 1 : 0;
}
