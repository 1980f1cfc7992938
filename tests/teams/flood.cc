// A team that floods its output without reading anything: `flood MODE [BYTES]` writes
// BYTES bytes (default 4 GiB) as fast as it can, then exits.
//   digits  `? ` and then one endless number: 11111...
//   lines   `? 1` and a line feed, again and again
//   bytes   the bytes 0 to 255, again and again
// It dies of SIGPIPE once the reader has gone, as any program writing to a pipe.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* mode = argv[1];
  long long left = argc > 2 ? std::atoll(argv[2]) : 4LL << 30;
  static char block[1 << 16];
  if (std::strcmp(mode, "digits") == 0) {
    std::memset(block, '1', sizeof block);
    block[0] = '?';
    block[1] = ' ';
  } else if (std::strcmp(mode, "lines") == 0) {
    for (std::size_t i = 0; i < sizeof block; i += 4) std::memcpy(block + i, "? 1\n", 4);
  } else if (std::strcmp(mode, "bytes") == 0) {
    for (std::size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<char>(i & 0xFF);
  } else {
    return 2;
  }
  bool first = true;
  while (left > 0) {
    // In digits mode only the first block starts with `? `.
    const char* from = block;
    std::size_t size = sizeof block;
    if (!first && std::strcmp(mode, "digits") == 0) {
      from = block + 2;
      size -= 2;
    }
    if (static_cast<long long>(size) > left) size = static_cast<std::size_t>(left);
    const ssize_t written = write(1, from, size);
    if (written <= 0) return 1;
    left -= written;
    first = false;
  }
}
