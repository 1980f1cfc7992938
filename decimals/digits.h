// Decimal digits of a 64-bit magnitude, for the texts of numbers.
#pragma once

#include <cstdint>

namespace check {

/// Writes `value` in decimal, no leading zeros, to `out` (room for 20) and returns
/// how many digits.
inline int writeDigits(std::uint64_t value, char* out) {
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

/// The magnitude of `value`, as unsigned so that the most negative value cannot
/// overflow.
inline std::uint64_t magnitudeOf(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace check
