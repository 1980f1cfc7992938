// derangement: the input gives n; the output must be a permutation p[1..n] of 1..n
// with p[i] != i for every i, on one line. Any such permutation is right, so the
// answer file is not read. Each separator is read where it stands: a team's output may
// space its numbers as it likes, and a jury's answer checked with
// space_change_sensitive must hold single spaces and one final line feed.
#include "derangement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "check.h"

void checkDerangement() {
  const std::int64_t n = check::input.readInt("n", 2, 100000);
  std::vector<std::int64_t> positionOf(static_cast<std::size_t>(n) + 1, 0);
  for (std::int64_t i = 1; i <= n; ++i) {
    if (i > 1) check::output.space();
    const std::int64_t p = check::output.readInt("p[i]", 1, n);
    if (p == i) check::output.wrongValue("p[", i, "] = ", i);
    std::int64_t& seen = positionOf[static_cast<std::size_t>(p)];
    if (seen != 0) check::output.wrongValue("p[", i, "] = ", p, " repeats p[", seen, "]");
    seen = i;
  }
  check::output.newline();
}
