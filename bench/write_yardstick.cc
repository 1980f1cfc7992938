// The generators' benchmark yardstick: the bytes of a test, read whole into memory
// first, written to standard output by a plain loop, one write(2) of 1 MiB at a time.
// Prints the seconds the writes took on standard error.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_yardstick FILE > OUTPUT\n");
    return 2;
  }
  const int in = open(argv[1], O_RDONLY);
  if (in < 0) return 2;
  std::vector<char> bytes;
  char block[1 << 16];
  for (ssize_t got; (got = read(in, block, sizeof block)) > 0;) bytes.insert(bytes.end(), block, block + got);
  close(in);
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = bytes.size() - at < (1u << 20) ? bytes.size() - at : (1u << 20);
    const ssize_t written = write(1, bytes.data() + at, size);
    if (written <= 0) return 1;
    at += static_cast<std::size_t>(written);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::fprintf(stderr, "%.6f\n", took.count());
}
