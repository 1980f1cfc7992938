// Digit words: runs of decimal digits taken eight bytes at a time, as one 64-bit word
// whose lowest byte is the first written, for the readers of numbers.
//
// performance-critical; please benchmark (`make bench-readers`, R1; `make bench-icpc`,
// T3). Three multiplications for eight digits in place of eight.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace check {

/// The eight bytes from `bytes` on, in the order they are written (the first lowest).
/// REQUIRES: eight bytes readable there.
inline std::uint64_t loadDigitWord(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

/// The bytes of the eight that are no digits, each marked by its top bit (0x80), exact
/// up to the first such byte: a byte is no digit when it is below '0' (subtracting
/// borrows into its top bit) or above '9' (adding 0x46 sets its top bit, or
/// subtracting '0' leaves it set from 0xb0 up); carries and borrows only spoil the
/// bytes after the first that is no digit. Zero when all eight are digits.
inline std::uint64_t nonDigitBytes(std::uint64_t bytes) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  return ((bytes + 0x46 * ones) | (bytes - 0x30 * ones)) & (0x80 * ones);
}

/// How many of the eight bytes, from the first, are digits (8 when all are).
inline int leadingDigits(std::uint64_t bytes) {
  const std::uint64_t notDigit = nonDigitBytes(bytes);
  return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
}

/// The number that eight digits' values (0 to 9 a byte, the first lowest and most
/// significant) write: digits paired, and pairs combined, with three multiplications
/// in place of eight.
inline std::uint64_t eightDigitsValue(std::uint64_t digits) {
  // Bytes 0, 2, 4, 6: ten times a digit plus the next, at most 99.
  digits = digits * 10 + (digits >> 8);
  // Pairs 0 and 2 (bytes 0 and 4) times 10^6 and 10^2, pairs 1 and 3 times 10^4 and
  // 1, all landing in the upper half.
  constexpr std::uint64_t pairMask = 0x000000FF000000FF;
  return ((digits & pairMask) * (100 + (1000000ULL << 32)) +
          ((digits >> 16) & pairMask) * (1 + (10000ULL << 32))) >>
         32;
}

/// The number the first `count` (1 to 8) bytes write, all digits: moved to the top so
/// that the bytes below become leading zeros.
inline std::uint64_t digitsValue(std::uint64_t bytes, int count) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  return eightDigitsValue((bytes - 0x30 * ones) << (8 * (8 - count)));
}

/// The number the first `count` (1 to 15) of sixteen bytes write, all digits: `low`
/// the first eight, `high` the next eight, whatever the bytes after the digits are.
/// The sixteen are moved up as one so that the digits end at the top and the bytes
/// below become leading zeros, then taken as two runs of eight: no branch on `count`.
inline std::uint64_t shortDigitsValue(std::uint64_t low, std::uint64_t high, int count) {
  __extension__ using Wide = unsigned __int128;
  constexpr std::uint64_t ones = 0x0101010101010101;
  // Each word on its own, so that no borrow passes from one into the other; a borrow
  // only spoils the bytes after the one it starts at, which are no digits.
  const Wide all = (Wide{high - 0x30 * ones} << 64 | (low - 0x30 * ones))
                      << (8 * (16 - count));
  return eightDigitsValue(static_cast<std::uint64_t>(all)) * 100000000 +
         eightDigitsValue(static_cast<std::uint64_t>(all >> 64));
}

}  // namespace check
