// The readers' benchmark R1 in bulk: R1's input validator (bench/read_integers.cc) with
// each line of ten integers read by one readInts into the body's own buffer, then its
// line feed, then the end.
#include <array>

#include "framework/check.h"

namespace {

void validate() {
  const std::int64_t n = check::input.readInt("n", 1, 100'000'000);
  check::input.newline();
  std::array<std::int64_t, 10> line;
  for (std::int64_t done = 0; done < n; done += 10) {
    const std::int64_t count = n - done < 10 ? n - done : 10;
    check::input.readInts(std::span(line).first(static_cast<std::size_t>(count)), "a",
                          -1'000'000'000, 1'000'000'000);
    check::input.newline();
  }
  check::input.end();
}

}  // namespace

int main(int argc, char** argv) { check::runInputValidator(argc, argv, validate); }
