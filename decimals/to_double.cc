#include <cstdlib>

#include "decimals/decimal_order.h"
#include "decimals/digits.h"

// In a file of its own: strtod brings the C library's locale machinery with it, which
// only a body that asks for a double should carry.
namespace check {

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
