// close-real: the answer and the output are one real each; the output's x is right
// when |x - a| <= 1e-6 or |x - a| <= 1e-6 |a| for the answer's a, decided exactly on
// the numbers as written (no rounding to double anywhere). The output's line feed is
// read where it stands, so that a jury's answer checked with space_change_sensitive
// must end with exactly one.
#include "close_real.h"

#include "check.h"

void checkCloseReal() {
  const check::Decimal expected = check::answer.readReal("x");
  const check::Decimal found = check::output.readReal("x");
  check::output.newline();
  const check::Decimal tolerance = check::decimal("1e-6");
  if (!check::withinAbsolute(found, expected, tolerance) &&
      !check::withinRelative(found, expected, tolerance)) {
    check::output.wrongValue(found, " is not within 1e-6 of ", expected);
  }
}
