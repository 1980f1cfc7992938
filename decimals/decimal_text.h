// Short readable texts of numbers, for a judge's message only (verdicts are decided
// exactly elsewhere).
//
// At most 6 significant digits, rounded half to even; plain from 0.0001 up to 999999.5
// (`0.3`, `123457`, `-0.000125`), otherwise one digit before the point and a signed
// exponent of at least two digits (`1.5e-07`, `1e+4000`). Never longer than
// `DecimalText::capacity` whatever the exponent.
//
// Use: `displayDecimal(value).view()`, `displayDifference(s, a).view()`.
#pragma once

#include <cstdint>
#include <string_view>

#include "decimals/decimal.h"

namespace check {

/// A number's short text: ASCII, at most `capacity` bytes.
struct DecimalText {
  /// The longest text: a sign, 6 digits, a point, `e`, a sign and 19 exponent digits.
  static constexpr int capacity = 32;
  /// The text's bytes.
  char bytes[capacity] = {};
  /// How many of them.
  std::uint8_t size = 0;

  /// The text as a view, valid while this lives.
  std::string_view view() const { return {bytes, size}; }
};

/// The value of `value` to 6 significant digits.
DecimalText displayDecimal(const Decimal& value);

/// |s - a| to 6 significant digits (computed for display: close, not always exact).
DecimalText displayDifference(const Decimal& s, const Decimal& a);

}  // namespace check
