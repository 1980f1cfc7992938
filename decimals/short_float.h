// readShortFloat: the common float token read in one step, for a reader that has
// room to read past the token.
//
// The common shape: a sign or none, a significand of digits with one point or none
// whose significant digits (from the first nonzero one to the last nonzero one) number
// at most 19, and an exponent of at most 8 digits (leading zeros included) or none,
// the whole token shorter than 32 bytes. Such a token is classified and converted with
// no branch on its form: its bytes are compared at once, its significant digits moved
// to one end and turned into an integer eight at a time. Any other token, float or
// not, is left to parseFloat, which decides every token.
//
// Use, where 32 bytes from the token's first byte may be read:
//   Decimal value;
//   if (readShortFloat(token, size, value)) { ... value, as parseFloat gives it ... }
//   else if (parseFloat({token, size}, value) == FloatStatus::number) { ... }
#pragma once

#include <cstddef>
#include <cstdint>

#include "decimals/decimal.h"

namespace check {

/// A Decimal of at most 19 significant digits, without the room for more: what a loop
/// of one-step readings keeps (in registers, where a Decimal would live in memory).
struct ShortDecimal {
  bool negative = false;
  std::uint8_t digitCount = 0;
  std::int64_t exponent = 0;
  std::uint64_t small = 0;
};

/// The same value as a Decimal.
inline Decimal toDecimal(const ShortDecimal& value) {
  Decimal decimal;
  decimal.negative = value.negative;
  decimal.digitCount = value.digitCount;
  decimal.exponent = value.exponent;
  decimal.small = value.small;
  return decimal;
}

/// The longest token readShortFloat reads (shorter than this many bytes).
inline constexpr std::size_t shortFloatBytes = 32;

/// Whether the `size` bytes at `token` are a float of the common shape; if so, its
/// value (exactly what parseFloat gives) in `value`. False says nothing of the token:
/// parseFloat then decides it. Reads the 32 bytes at `token`, whatever `size` is.
/// Performance-critical; please benchmark (`make bench-icpc`, T3; decimal_bench).
bool readShortFloat(const char* token, std::size_t size, Decimal& value);

}  // namespace check
