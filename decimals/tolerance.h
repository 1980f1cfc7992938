// Tolerance: whether an output's number is close enough to the answer's, decided
// exactly on the decimal values, with no binary rounding anywhere.
//
// Use: read the tolerance values with parseFloat (a value that is no number, or is
// negative, is the caller's error to report), set them in a Tolerance once, then per
// pair of float tokens:
//   if (withinTolerance(output, answer, tolerance)) { ... accepted ... }
// Four ways, the first that applies, all exact: the common pair (both nonzero,
// significands of up to 19 digits, exponents at most 19 apart, so every printed double
// against a short answer) by one 128-bit difference, each bound meeting it by one
// multiplication by a power of ten; significands of up to 19 digits whose digits lie
// within 38 positions in 128-bit integers scaled to one exponent; significands of up
// to 38 digits whose difference fits, the same, with the bounds compared by their
// leading positions first; anything else digit by digit, exponents however far apart.
#pragma once

#include "decimals/decimal.h"

namespace check {

/// The tolerances in effect for floats: absolute, relative, both, or neither.
struct Tolerance {
  /// Whether `absolute` applies.
  bool hasAbsolute = false;
  /// The absolute tolerance E: accepted when |s - a| <= E.
  Decimal absolute{};
  /// Whether `relative` applies.
  bool hasRelative = false;
  /// The relative tolerance E: accepted when |s - a| <= E |a|.
  Decimal relative{};
};

/// Whether the output's `s` is within the tolerances of the answer's `a`: within
/// either when both apply; with neither, whether they are equal.
/// REQUIRES: the tolerances are not negative.
/// Performance-critical; please benchmark.
bool withinTolerance(const Decimal& s, const Decimal& a, const Tolerance& tolerance);

/// Whether |s - a| <= bound. REQUIRES: bound is not negative.
bool withinAbsolute(const Decimal& s, const Decimal& a, const Decimal& bound);

/// Whether |s - a| <= factor |a|. REQUIRES: factor is not negative.
bool withinRelative(const Decimal& s, const Decimal& a, const Decimal& factor);

}  // namespace check
