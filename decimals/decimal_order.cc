#include "decimals/decimal_order.h"

#include <cstdlib>

#include "decimals/digits.h"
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

double toDouble(const Decimal& value) {
  // "-", the digits, "e", the exponent's sign and at most 19 digits, and a NUL.
  char text[1 + decimalDigits + 2 + 20 + 1];
  int length = 0;
  if (value.negative) text[length++] = '-';
  const int count = significandDigits(value, text + length);
  if (count == 0) return 0.0;
  length += count;
  text[length++] = 'e';
  if (value.exponent < 0) text[length++] = '-';
  length += writeDigits(magnitudeOf(value.exponent), text + length);
  text[length] = '\0';
  // strtod rounds correctly in the C locale's form, which this text is, and gives an
  // infinity or zero of the right sign when the exponent is out of range.
  return std::strtod(text, nullptr);
}

}  // namespace check
