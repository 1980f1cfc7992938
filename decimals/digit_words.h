// Digit words: runs of decimal digits taken eight bytes at a time, as one 64-bit word
// whose lowest byte is the first written, or sixteen at a time in one vector, for the
// readers of numbers.
//
// performance-critical; please benchmark (`make bench-readers`, R1; `make bench-icpc`,
// T3). Three multiplications for eight digits in place of eight.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

/// The bytes of the eight that are not from '-' to '9' (a '-', '.', '/' or digit),
/// marked as nonDigitBytes marks, by the same two tests on that range, with the marks
/// of `also` (top bits only) added in the same step.
inline std::uint64_t nonNumberBytes(std::uint64_t bytes, std::uint64_t also = 0) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  return (((bytes + (0x80 - 0x3A) * ones) | also) | (bytes - 0x2D * ones)) & (0x80 * ones);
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

/// The number the first `count` (1 to 16) of sixteen bytes write, all digits: `low`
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

/// The run of digits at the start of sixteen bytes: how many digits (0 to 16) and,
/// when there are any, the number they write.
struct LeadingDigits {
  int count = 0;
  std::uint64_t value = 0;
};

/// The leading digits of the 16 bytes at `bytes`, from their two words.
/// REQUIRES: 16 bytes readable at `bytes`.
inline LeadingDigits leadingDigitsInWords(const char* bytes) {
  const std::uint64_t low = loadDigitWord(bytes);
  const std::uint64_t high = loadDigitWord(bytes + 8);
  LeadingDigits run;
  run.count = leadingDigits(low);
  if (run.count == 8) run.count += leadingDigits(high);
  if (run.count > 0) run.value = shortDigitsValue(low, high, run.count);
  return run;
}

#if defined(__SSE2__)

/// The first `n` of the 16 bytes from `keepFirstBytes + 16 - n` on are 0xFF, the
/// rest 0: a mask that keeps the first n bytes of 16, for n from 0 to 16.
alignas(16) inline constexpr std::uint8_t keepFirstBytes[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

/// The inverse of 5^k modulo 2^64, for k from 0 to 16: a multiple of 5^k below 2^64
/// times it is the quotient, exactly.
inline constexpr auto inversesOfFivePowers = [] {
  struct Table {
    std::uint64_t entries[17] = {};
  } table;
  std::uint64_t power = 1;
  for (int k = 0; k <= 16; ++k) {
    // Newton's step doubles the correct low bits: 3 (an odd x is its own inverse
    // modulo 8), then 6, 12, 24, 48, 96.
    std::uint64_t inverse = power;
    for (int step = 0; step < 5; ++step) inverse *= 2 - power * inverse;
    table.entries[k] = inverse;
    power *= 5;
  }
  return table;
}();
static_assert(inversesOfFivePowers.entries[1] * 5 == 1);
static_assert(inversesOfFivePowers.entries[16] * 152587890625ULL == 1);

/// The leading digits of the 16 bytes at `bytes`, from one vector: the digits found
/// on a mask, the bytes after them cleared, the sixteen converted as one number of 16
/// digits in three multiply-add steps (pairs, fours, eights), and that number, the
/// run's value times 10^(16 - count), divided exactly: shifted right by 16 - count,
/// then multiplied by the inverse of 5^(16 - count). No branch on the count.
/// REQUIRES: 16 bytes readable at `bytes`.
inline LeadingDigits leadingDigits16(const char* bytes) {
  const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i values = _mm_sub_epi8(loaded, _mm_set1_epi8('0'));
  const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  LeadingDigits run;
  // Bits 16 and up of the complement are set: a count of 16 when all are digits.
  run.count = std::countr_zero(~static_cast<unsigned>(_mm_movemask_epi8(digits)));
  const auto count = static_cast<std::size_t>(run.count);
  const __m128i kept = _mm_and_si128(
      values, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keepFirstBytes + 16 - count)));
  const __m128i zero = _mm_setzero_si128();
  // Each pair of 16-bit lanes: ten times the first plus the second.
  const __m128i tens = _mm_set1_epi32(0x0001000A);
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(kept, zero), tens),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(kept, zero), tens));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  const std::uint64_t scaled = (both & 0xFFFFFFFF) * 100000000 + (both >> 32);
  run.value = (scaled >> (16 - count)) * inversesOfFivePowers.entries[16 - count];
  return run;
}

#else

/// The leading digits of the 16 bytes at `bytes` (without a vector unit: from their
/// two words).
inline LeadingDigits leadingDigits16(const char* bytes) { return leadingDigitsInWords(bytes); }

#endif

}  // namespace check
