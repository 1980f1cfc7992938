#include "decimals/decimal_order.h"

#include "decimals/exact_sum.h"

namespace check {
namespace {

int signOf(const Decimal& value) { return value.isZero() ? 0 : value.negative ? -1 : 1; }

}  // namespace

int compareDecimals(const Decimal& x, const Decimal& y) {
  const int xSign = signOf(x);
  const int ySign = signOf(y);
  if (xSign != ySign || xSign == 0) return xSign < ySign ? -1 : xSign > ySign ? 1 : 0;
  char xDigits[decimalDigits];
  char yDigits[decimalDigits];
  const int magnitudes =
      compareMagnitudes(decimalTerm(x, xDigits, false), decimalTerm(y, yDigits, false));
  return xSign < 0 ? -magnitudes : magnitudes;
}

}  // namespace check
