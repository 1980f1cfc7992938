// Decimal: a number exactly as a float token writes it, its significand rounded to
// at most 100 significant digits.
//
// The value is (-1)^negative * significand * 10^exponent, the significand being the
// integer that `digitCount` decimal digits write, with no leading and no trailing
// zero. Every value has exactly one form: zero has no digits, exponent 0 and is never
// negative (so -0 is 0), and equal values are equal member by member (see
// `sameDecimal`). A significand of up to 19 digits is also held as an integer, which
// is what the fast comparisons use; a longer one is held only as its ASCII digits.
//
// Exponents: a token's written exponent has at most 18 significant digits and a token
// is far shorter than 10^18 bytes, so every exponent here is below 2 * 10^18 in
// magnitude, and sums of two exponents, differences of a few, stay inside 64 bits.
#pragma once

#include <cstdint>
#include <cstring>

namespace check {

/// The most significant digits a Decimal keeps; a longer significand is rounded.
inline constexpr int decimalDigits = 100;
/// The longest significand that `Decimal::small` holds (10^19 - 1 fits in 64 bits).
inline constexpr int smallDigits = 19;

/// An exact decimal number in its one normal form.
struct Decimal {
  /// Whether the value is below zero (never for zero).
  bool negative = false;
  /// How many digits the significand has: 0 for zero, at most `decimalDigits`.
  std::uint8_t digitCount = 0;
  /// The power of ten the significand is scaled by.
  std::int64_t exponent = 0;
  /// The significand as an integer, when digitCount <= smallDigits (else 0).
  std::uint64_t small = 0;
  /// The significand's ASCII digits, first to last, when digitCount > smallDigits;
  /// otherwise unspecified.
  char digits[decimalDigits];

  /// Whether the value is zero.
  constexpr bool isZero() const { return digitCount == 0; }
};

/// Whether two decimals have the same value (so -0 and 0 do, 1.50 and 1.5 do).
inline bool sameDecimal(const Decimal& x, const Decimal& y) {
  if (x.negative != y.negative || x.digitCount != y.digitCount || x.exponent != y.exponent) {
    return false;
  }
  if (x.digitCount <= smallDigits) return x.small == y.small;
  return std::memcmp(x.digits, y.digits, x.digitCount) == 0;
}

/// The decimal (-1)^negative * digits * 10^exponent in its normal form: leading and
/// trailing zeros dropped, zero made positive.
/// REQUIRES: `digits` are ASCII digits, at most `decimalDigits` of them significant.
Decimal makeDecimal(bool negative, const char* digits, int count, std::int64_t exponent);

/// Writes the significand's ASCII digits of `value` to `out` (room for
/// `decimalDigits`) and returns how many; 0 for zero.
int significandDigits(const Decimal& value, char* out);

}  // namespace check
