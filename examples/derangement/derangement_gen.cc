// derangement-gen: a test of the derangement problem, n alone on a line.
//
//   derangement-gen 17             n drawn from the seed, uniform in [2, 100000]
//   derangement-gen 17 n=1000      n = 1000
#include "check.h"

void makeDerangementTest() {
  const std::int64_t n = check::arg<std::int64_t>("n", 2, 100000, check::rng.uniform(2, 100000));
  check::test.writeLine(n);
}

int main(int argc, char** argv) { check::runGenerator(argc, argv, makeDerangementTest); }
