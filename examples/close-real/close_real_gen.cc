// close-real-gen: the answer of a close-real test, one exact decimal on a line,
// uniform over the grid of `digits` digits after the point in [lo, hi] (the test's
// input stays empty).
//
//   close-real-gen 17                         in [-1e9, 1e9], 6 digits after the point
//   close-real-gen 17 lo=0 hi=1 digits=15
#include "check.h"

void makeCloseRealTest() {
  const check::Decimal lo = check::argReal("lo", "-1e12", "1e12", "-1e9");
  const check::Decimal hi = check::argReal("hi", "-1e12", "1e12", "1e9");
  const int digits = check::arg<int>("digits", 0, 6, 6);
  check::test.writeLine(check::rng.decimal(lo, hi, digits));
}

int main(int argc, char** argv) { check::runGenerator(argc, argv, makeCloseRealTest); }
