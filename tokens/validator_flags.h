// ValidatorFlags: how the token validator compares, as its arguments set it.
//
// The arguments, each at most once:
//   case_sensitive                tokens compared byte for byte (else A-Z equal a-z)
//   space_change_sensitive        whitespace must equal the answer's, byte for byte
//   float_relative_tolerance E    float answer tokens: accepted when |s - a| <= E |a|
//   float_absolute_tolerance E    float answer tokens: accepted when |s - a| <= E
//   float_tolerance E             both, with the same E
// E is a float by the token grammar, not negative. An unknown argument, one given twice,
// a tolerance without a value or with a value that is no number or is negative, and
// float_tolerance beside either of the other two fail the check, naming the argument.
#pragma once

#include "framework/run_check.h"
#include "decimals/tolerance.h"

namespace check {

/// The comparison's settings.
struct ValidatorFlags {
  bool caseSensitive = false;
  bool spaceChangeSensitive = false;
  /// The float tolerances; with neither set, floats are compared as strings.
  Tolerance tolerance;

  /// Whether a float tolerance is set.
  bool hasTolerance() const { return tolerance.hasAbsolute || tolerance.hasRelative; }
};

/// The settings of the check under way.
extern ValidatorFlags validatorFlags;

/// Sets validatorFlags from `arguments`, or fails the check (ResultCheckFailed) with an
/// English comment that names the first argument in error.
void takeValidatorArguments(Arguments arguments);

}  // namespace check
