// Decimals compared exactly and turned into binary floating point, for a body's own
// rules and arithmetic.
//
//   if (check::compareDecimals(found, limit) > 0) ...   // or found > limit
//   const double x = check::toDouble(found);            // nearest double
//
// A comparison is exact on the values as written, exponents however far apart;
// only toDouble rounds.
#pragma once

#include "decimals/decimal.h"

namespace check {

/// -1, 0 or 1 as x is less than, equal to or greater than y, exactly.
int compareDecimals(const Decimal& x, const Decimal& y);

/// Exact comparisons of values (so 0 == -0 and 1.5 == 1.50).
inline bool operator==(const Decimal& x, const Decimal& y) { return sameDecimal(x, y); }
inline bool operator<(const Decimal& x, const Decimal& y) { return compareDecimals(x, y) < 0; }
inline bool operator>(const Decimal& x, const Decimal& y) { return compareDecimals(x, y) > 0; }
inline bool operator<=(const Decimal& x, const Decimal& y) { return compareDecimals(x, y) <= 0; }
inline bool operator>=(const Decimal& x, const Decimal& y) { return compareDecimals(x, y) >= 0; }

/// The double nearest to `value` (rounded to nearest, ties to even; an infinity past
/// the largest double, a zero of the value's sign below the smallest).
double toDouble(const Decimal& value);

}  // namespace check
