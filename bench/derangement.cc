// The readers' benchmark R2: the output validator "given n in the input, the output is
// a permutation p of 1..n with p[i] != i", under the ICPC protocol, with n up to 10^6.
// The table of values seen is sized for the largest n, so that a small n and a large
// one take the same memory but for the readers'.
#include <vector>

#include "framework/check.h"

namespace {

constexpr std::int64_t maxN = 1'000'000;

void checkDerangement() {
  const std::int64_t n = check::input.readInt("n", 2, maxN);
  std::vector<bool> seen(static_cast<std::size_t>(maxN) + 1);
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::int64_t p = check::output.readInt("p[i]", 1, n);
    if (p == i) check::output.wrongValue("p[", i, "] = ", i);
    if (seen[static_cast<std::size_t>(p)]) check::output.wrongValue(p, " repeats");
    seen[static_cast<std::size_t>(p)] = true;
  }
}

}  // namespace

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, checkDerangement); }
