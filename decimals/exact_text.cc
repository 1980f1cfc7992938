/*
 * Writes every digit a decimal holds, without rounding. The exponent and the digit count choose
 * among four layouts, tried in order: a whole number, a point inside the digits, a point before
 * them, and exponent form for whatever would need too many zeros.
 */
#include "decimals/exact_text.h"

#include "decimals/digits.h"

namespace check {
namespace {

// Zeros written out plainly, at most, before falling back to an exponent: after the
// digits of a whole number, and between the point and the first digit.
constexpr std::int64_t plainTrailingZeros = 20;
constexpr std::int64_t plainLeadingZeros = 6;

void put(ExactText& text, char byte) { text.bytes[text.size++] = byte; }

}  // namespace

ExactText exactText(const Decimal& value) {
  ExactText text;
  char digits[decimalDigits];
  const int count = significandDigits(value, digits);
  if (count == 0) {
    put(text, '0');
    return text;
  }
  if (value.negative) put(text, '-');
  const std::int64_t exponent = value.exponent;
  if (exponent >= 0 && exponent <= plainTrailingZeros) {
    for (int i = 0; i < count; ++i) put(text, digits[i]);
    for (std::int64_t i = 0; i < exponent; ++i) put(text, '0');
    return text;
  }
  // The strict comparison leaves at least one digit before the point: 1234 with exponent -2 has
  // whole 2 and gives 12.34.
  if (exponent < 0 && -exponent < count) {
    const std::int64_t whole = count + exponent;
    for (int i = 0; i < count; ++i) {
      if (i == whole) put(text, '.');
      put(text, digits[i]);
    }
    return text;
  }
  // The point falls at or before the first digit: 125 with exponent -6 needs three zeros, giving
  // 0.000125.
  if (exponent < 0 && -exponent - count <= plainLeadingZeros) {
    put(text, '0');
    put(text, '.');
    for (std::int64_t i = 0; i < -exponent - count; ++i) put(text, '0');
    for (int i = 0; i < count; ++i) put(text, digits[i]);
    return text;
  }
  put(text, digits[0]);
  if (count > 1) put(text, '.');
  for (int i = 1; i < count; ++i) put(text, digits[i]);
  put(text, 'e');
  // Moving the point behind the first digit raises the exponent by count - 1: 125 with exponent
  // -42 is written 1.25e-40.
  const std::int64_t leading = exponent + count - 1;
  put(text, leading < 0 ? '-' : '+');
  text.size = static_cast<std::uint8_t>(text.size + writeDigits(magnitudeOf(leading), text.bytes + text.size));
  return text;
}

}  // namespace check
