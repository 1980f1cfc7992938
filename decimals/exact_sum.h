// Exact sums of a few decimals whose exponents may lie arbitrarily far apart, for the
// comparisons that the fast integer path cannot decide.
//
// A sum's sign is found without ever writing out the gap between two terms: terms
// are taken from the largest down in groups whose digits overlap or touch; when a
// group's exact sum is not zero, it is at least one unit of its lowest digit, and
// everything below the group is smaller than that, so the group's sign is the
// total's. Only a group that cancels to zero hands the decision to the next.
#pragma once

#include <cstdint>

#include "decimals/decimal.h"

namespace check {

/// One term of a sum: (-1)^negative * (the integer its digits write) * 10^exponent.
struct DecimalTerm {
  /// ASCII digits, the first one nonzero (trailing zeros allowed); none for zero.
  const char* digits = nullptr;
  /// How many digits.
  int digitCount = 0;
  /// The power of ten the digits are scaled by.
  std::int64_t exponent = 0;
  /// Whether the term is subtracted.
  bool negative = false;
};

/// The most terms `signOfSum` adds.
inline constexpr int maxSumTerms = 4;
/// The most digits, all terms together, that `signOfSum` adds.
inline constexpr int maxSumDigits = 4 * decimalDigits;

/// The sign (-1, 0 or 1) of the exact sum of `count` terms.
/// REQUIRES: count <= maxSumTerms, the terms' digits together <= maxSumDigits.
int signOfSum(const DecimalTerm* terms, int count);

/// Writes the digits of the product of two significands to `out` (room for
/// xCount + yCount) and returns how many, the first one nonzero.
/// REQUIRES: both nonzero (first digits nonzero).
int multiplyDigits(const char* x, int xCount, const char* y, int yCount, char* out);

/// A term holding `value`'s significand, its digits written to `buffer` (room for
/// `decimalDigits`), negated when `negate`.
DecimalTerm decimalTerm(const Decimal& value, char* buffer, bool negate);

/// The sign (-1, 0 or 1) of |x| - |y|, exactly, exponents however far apart.
int compareMagnitudes(const DecimalTerm& x, const DecimalTerm& y);

/// The most digits `exactDifference` writes.
inline constexpr int maxDifferenceDigits = 2 * decimalDigits + 1;

/// |x - y| exactly: its digits written to `out` (room for `maxDifferenceDigits`), the
/// first nonzero, scaled by 10^`exponent`; returns how many (0 when x == y), or -1
/// when x and y are both nonzero and lie wholly apart (neither reaches the other's
/// last digit), where the difference would need the digits of the gap.
int exactDifference(const Decimal& x, const Decimal& y, char* out, std::int64_t& exponent);

/// |x - y|, for display: exact when it has at most 100 significant digits, otherwise
/// cut to 100 (when the two lie far apart, the larger of |x| and |y|).
Decimal differenceMagnitude(const Decimal& x, const Decimal& y);

}  // namespace check
