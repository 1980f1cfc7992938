// guess-number-gen: a test of the guessing game, `n x` on a line (1 <= x <= n <= 10^9).
//
//   guess-number-gen 17                 n uniform in [1, 10^9], x uniform in [1, n]
//   guess-number-gen 17 n=1000 x=1      both given
//   guess-number-gen 17 n=1000 skew=5   x drawn towards n (the largest of 6 draws);
//                                       skew=-5 towards 1
#include "check.h"

void makeGuessNumberTest() {
  const std::int64_t n = check::arg<std::int64_t>("n", 1, 1000000000, check::rng.uniform(1, 1000000000));
  const std::int64_t skew = check::arg<std::int64_t>("skew", -100, 100, 0);
  const std::int64_t x = check::arg<std::int64_t>("x", 1, n, check::rng.skewed(1, n, skew));
  check::test.writeLine(n, ' ', x);
}

int main(int argc, char** argv) { check::runGenerator(argc, argv, makeGuessNumberTest); }
