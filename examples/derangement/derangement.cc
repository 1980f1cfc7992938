// derangement: the input gives n; the output must be a permutation p[1..n] of 1..n
// with p[i] != i for every i, on one line. Any such permutation is right, so the
// answer file is not read. The permutation is read in one call, which checks each
// number's grammar and range, the separators (a team's output may space its numbers as
// it likes; a jury's answer checked with space_change_sensitive must hold single spaces
// and one final line feed) and that no number repeats; the fixed points are looked for
// after it.
#include "derangement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "check.h"

void checkDerangement() {
  const std::int64_t n = check::input.readInt("n", 2, 100000);
  const std::vector<std::int64_t> p =
      check::output.readInts(n, "p[i]", 1, n, check::RunOrder::permutation);
  for (std::int64_t i = 1; i <= n; ++i) {
    if (p[static_cast<std::size_t>(i - 1)] == i) check::wrongAnswer("p[", i, "] = ", i);
  }
  check::output.newline();
}
