// A decimal written out exactly, every digit it holds, for a message or a file that
// a program reads back (not to be confused with decimal_text.h's short texts).
//
// Plainly when that is short (`1.5`, `-0.000125`, `120000`: at most 20 zeros after a
// whole number's digits, at most 6 between the point and the first digit), otherwise
// with one digit before the point and an exponent (`1.25e-40`, `3e+100`); `0` for zero. Every form
// reads back to the same value with any decimal float reader.
#pragma once

#include <cstdint>
#include <string_view>

#include "decimals/decimal.h"

namespace check {

/// A decimal's exact text: ASCII, at most `capacity` bytes.
struct ExactText {
  /// The longest text: a sign, 100 digits, a point, 20 zeros, and an exponent.
  static constexpr int capacity = 1 + decimalDigits + 1 + 20 + 22;
  char bytes[capacity] = {};
  std::uint8_t size = 0;
  /// The text as a view, valid while this lives.
  std::string_view view() const { return {bytes, size}; }
};

/// Every digit of `value`.
ExactText exactText(const Decimal& value);

}  // namespace check
