// The readers' benchmark R2 in bulk: the derangement output validator of
// bench/derangement.cc with the permutation read by one readInts, checked as a
// permutation of 1..n, into a vector of n values; then p[i] != i. The run is held in
// memory, so memory grows with n here, by design.
#include <vector>

#include "framework/check.h"

namespace {

constexpr std::int64_t maxN = 1'000'000;

void checkDerangement() {
  const std::int64_t n = check::input.readInt("n", 2, maxN);
  const std::vector<std::int64_t> p =
      check::output.readInts(n, "p[i]", 1, n, check::RunOrder::permutation);
  for (std::int64_t i = 1; i <= n; ++i) {
    if (p[static_cast<std::size_t>(i - 1)] == i) check::output.wrongValue("p[", i, "] = ", i);
  }
}

}  // namespace

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, checkDerangement); }
