// The readers' benchmark R3: an output validator of n reals under the ICPC protocol,
// the input giving n, the answer and the output one real a line each; the output's x
// is right when |x - a| <= 1e-6 or |x - a| <= 1e-6 |a| for the answer's a, decided
// exactly on the numbers as written.
#include "framework/check.h"

namespace {

void checkReals() {
  const std::int64_t n = check::input.readInt("n", 1, 10'000'000);
  const check::Decimal tolerance = check::decimal("1e-6");
  for (std::int64_t i = 0; i < n; ++i) {
    const check::Decimal expected = check::answer.readReal("x");
    const check::Decimal found = check::output.readReal("x");
    if (!check::withinAbsolute(found, expected, tolerance) &&
        !check::withinRelative(found, expected, tolerance)) {
      check::output.wrongValue(found, " is not within 1e-6 of ", expected);
    }
  }
}

}  // namespace

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, checkReals); }
