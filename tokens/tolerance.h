// Tolerance: whether an output's number is close enough to the answer's, decided
// exactly on the decimal values, with no binary rounding anywhere.
//
// Use: read the tolerance values with parseFloat (a value that is no number, or is
// negative, is the caller's error to report), set them in a Tolerance once, then per
// pair of float tokens:
//   if (withinTolerance(output, answer, tolerance)) { ... accepted ... }
// A pair of significands of up to 19 digits whose digits lie within 38 positions of
// each other (every printed double against a short answer) is decided in 128-bit
// integer arithmetic; anything else, exactly, digit by digit.
#pragma once

#include "tokens/decimal.h"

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
