// The short-token reader's AVX2 step, inline for loops compiled for AVX2 that have the
// token's 32 bytes in a register already: tokens/float_pairs-avx2.cc and
// decimals/short_float-avx2.cc. Callable only from code marked with
// CHECK_TARGET_AVX2 (or a wider target), on a processor with AVX2 and BMI2.
#pragma once

#if defined(__x86_64__)

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "decimals/decimal.h"
#include "decimals/short_float.h"
#include "platform/processor.h"

namespace check::short_float_avx2 {

/// Byte i of `places` + 32 + s is i + s where that is 0 to 31, else -1: loaded 32 bytes
/// at a time, the places of the token's bytes moved by s.
alignas(64) inline constexpr std::int8_t places[96] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  //
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

/// Byte i of `leading` + n is -1 for i < 32 - n, else 0: the first 32 - n bytes (none
/// for n from 32 to 64, which valueOf loads for shapes that are not readable).
alignas(64) inline constexpr std::int8_t leading[96] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

/// The most exponent digits, leading zeros included: they fill bytes 0 to 7.
inline constexpr int exponentPlaces = 8;

/// The constants of a reading, made once for a loop by `constants()`.
struct Constants {
  __m256i zero, nine, point, caseBit, mark, plus, minus, exponentBytes;
  __m256i tens, hundreds, tenThousands;
};

CHECK_TARGET_AVX2 inline Constants constants() {
  Constants k;
  k.zero = _mm256_set1_epi8('0');
  k.nine = _mm256_set1_epi8(9);
  k.point = _mm256_set1_epi8('.');
  k.caseBit = _mm256_set1_epi8(0x20);
  k.mark = _mm256_set1_epi8('e');
  k.plus = _mm256_set1_epi8('+');
  k.minus = _mm256_set1_epi8('-');
  k.exponentBytes = _mm256_setr_epi64x(-1, 0, 0, 0);
  k.tens = _mm256_set1_epi16(0x010A);
  k.hundreds = _mm256_set1_epi32(0x00010064);
  k.tenThousands = _mm256_set1_epi32(0x00012710);
  // Opaque to the compiler from here: held in registers (or spilled and loaded) for a
  // loop, not built again from immediates at every use.
  __asm__(""
          : "+x"(k.zero), "+x"(k.nine), "+x"(k.point), "+x"(k.caseBit), "+x"(k.mark), "+x"(k.plus),
            "+x"(k.minus), "+x"(k.exponentBytes), "+x"(k.tens), "+x"(k.hundreds),
            "+x"(k.tenThousands));
  return k;
}

CHECK_TARGET_AVX2 inline std::uint32_t maskOf(__m256i lanes) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes));
}

CHECK_TARGET_AVX2 inline __m256i loadAt(const std::int8_t* table, int offset) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table + offset));
}

/// What the first step of a reading finds: whether the token is of the short shape
/// and, if so, where its digits lie.
struct Shape {
  bool readable;  // a float of the short shape
  bool zero;
  bool negative;
  bool exponentNegative;
  int length;         // the token's bytes
  int last;           // the last significant digit's byte (31 for zero)
  int insideAt;       // the point's byte when it lies between significant digits, else -1
  int count;          // significant digits
  int exponentCount;  // the exponent's digits; -1 without an exponent
  int place;          // the last significant digit's power of ten, the exponent aside
};

/// The first step of readShortFloat on a token of `length` bytes (1 to 31) whose 32
/// bytes, from its first, are `bytes`: masks and places, with no branch and no load,
/// so that the two tokens of a pair can be looked at side by side.
// performance-critical; please benchmark (`make bench-icpc`, T3; decimal_bench). With
// valueOf, about 140 instructions a token: the forms are mixed in a file, so nothing
// here branches on a sign, a point or an exponent.
CHECK_TARGET_AVX2 inline Shape shapeOf(__m256i bytes, int length, const Constants& k) {
  // Bit i of each mask stands for byte i, past the token's end too.
  const __m256i values = _mm256_sub_epi8(bytes, k.zero);
  const std::uint32_t digits = maskOf(_mm256_cmpeq_epi8(_mm256_min_epu8(values, k.nine), values));
  const std::uint32_t zeros = maskOf(_mm256_cmpeq_epi8(bytes, k.zero));
  const std::uint32_t points = maskOf(_mm256_cmpeq_epi8(bytes, k.point));
  const std::uint32_t marks = maskOf(_mm256_cmpeq_epi8(_mm256_or_si256(bytes, k.caseBit), k.mark));
  const std::uint32_t minuses = maskOf(_mm256_cmpeq_epi8(bytes, k.minus));
  const std::uint32_t signs = maskOf(_mm256_cmpeq_epi8(bytes, k.plus)) | minuses;

  // The significand: after a leading sign, up to the first exponent mark or the end;
  // the exponent: after the mark and a sign. Without a mark, markAt is the length and
  // the exponent's digits would start past the end: exponentCount is -1.
  Shape shape;
  shape.length = length;
  const auto end = std::uint32_t{1} << length;
  const int markAt = std::countr_zero(marks | end);
  const std::uint32_t significand = _bzhi_u32(~(signs & 1), static_cast<unsigned>(markAt));
  const std::uint32_t point = points & significand;
  // The byte after the mark, when it is the token's and a sign.
  const std::uint32_t exponentSign = signs & (std::uint32_t{2} << markAt) & (end - 1);
  shape.exponentCount = length - markAt - 1 - (exponentSign != 0 ? 1 : 0);
  // Every byte of the token is a digit but a leading sign, the significand's point, the
  // mark and the exponent's sign; and there is one point at most.
  const std::uint32_t allowed =
      (signs & 1) | point | (std::uint32_t{1} << markAt) | exponentSign;
  const std::uint32_t misplaced = ((end - 1) & ~(digits | allowed)) | (point & (point - 1));

  // Zero has no significant digit: byte 31 (never the token's) stands in for one, and
  // valueOf gives zero.
  const std::uint32_t significant = digits & ~zeros & significand;
  shape.zero = significant == 0;
  const std::uint32_t anchored = significant | (shape.zero ? std::uint32_t{1} << 31 : 0);
  const int first = std::countr_zero(anchored);
  shape.last = 31 - std::countl_zero(anchored);
  // The point's place, or the significand's end without one; the point's place when it
  // lies between two significant digits, else -1 (31 less the 32 leading zeros of no
  // bit).
  const int pointAt = std::countr_zero(point | std::uint32_t{1} << markAt);
  const std::uint32_t pointInside =
      point & ((std::uint32_t{1} << shape.last) - 1) & (0u - (std::uint32_t{2} << first));
  shape.insideAt = 31 - std::countl_zero(pointInside);
  shape.count = shape.last - first + 1 - std::popcount(pointInside);
  // The last significant digit's place: the digits between it and the point (or the
  // end), or less those between the point and it.
  shape.place = pointAt - shape.last - (shape.last < pointAt ? 1 : 0);
  shape.negative = (minuses & 1) != 0;
  shape.exponentNegative = (minuses & exponentSign) != 0;
  shape.readable = (misplaced == 0) & ((digits & significand) != 0) & (shape.exponentCount != 0) &
                   (shape.exponentCount <= exponentPlaces) & (shape.count <= smallDigits);
  return shape;
}

/// The second step: the value of a token whose shape is readable, with no branch.
/// `Value` is Decimal or ShortDecimal. Any shape from shapeOf may be given, so that a
/// loop can read both tokens of a pair before it tests both shapes: every load stays
/// within the tables, and the value is meaningless unless the shape is readable.
template <class Value>
CHECK_TARGET_AVX2 inline void valueOf(__m256i bytes, const Shape& shape, const Constants& k,
                                           Value& value) {
  // Where each byte of the shuffled digits comes from (negative: a zero). The
  // significant digits end at byte 31, those before an inside point moved one place
  // further from the end; the exponent's digits end at byte 7.
  const __m256i values = _mm256_sub_epi8(bytes, k.zero);
  __m256i from = _mm256_add_epi8(loadAt(places, 32 + shape.last - 31),
                                 loadAt(leading, shape.last - shape.insideAt));
  from = _mm256_or_si256(from, loadAt(leading, shape.count));
  const __m256i exponentFrom =
      _mm256_or_si256(loadAt(places, 32 + shape.length - exponentPlaces),
                      loadAt(leading, 32 - exponentPlaces + shape.exponentCount));
  from = _mm256_blendv_epi8(from, exponentFrom, k.exponentBytes);
  const __m256i fromLow =
      _mm256_shuffle_epi8(_mm256_permute2x128_si256(values, values, 0x00), from);
  const __m256i fromHigh =
      _mm256_shuffle_epi8(_mm256_permute2x128_si256(values, values, 0x11), from);
  // Bit 4 of a place, moved to bit 7 of its byte, picks the upper half (a negative
  // place is zero from either).
  const __m256i placed = _mm256_blendv_epi8(fromLow, fromHigh, _mm256_slli_epi16(from, 3));

  // Pairs of digits, then fours, then eights: 10a + b, 100ab + cd, 10000abcd + efgh.
  const __m256i pairs = _mm256_maddubs_epi16(placed, k.tens);
  const __m256i fours = _mm256_madd_epi16(pairs, k.hundreds);
  const __m256i eights = _mm256_madd_epi16(_mm256_packus_epi32(fours, fours), k.tenThousands);
  const __m128i low = _mm256_castsi256_si128(eights);
  const __m128i high = _mm256_extracti128_si256(eights, 1);
  const std::int64_t written = _mm_cvtsi128_si32(low);
  const auto top = static_cast<std::uint32_t>(_mm_extract_epi32(low, 1));
  const auto middle = static_cast<std::uint32_t>(_mm_cvtsi128_si32(high));
  const auto bottom = static_cast<std::uint32_t>(_mm_extract_epi32(high, 1));
  const std::uint64_t small = (std::uint64_t{top} * 100000000 + middle) * 100000000 + bottom;
  const std::int64_t exponent = (shape.exponentNegative ? -written : written) + shape.place;
  value.negative = !shape.zero && shape.negative;
  value.digitCount = static_cast<std::uint8_t>(shape.zero ? 0 : shape.count);
  value.exponent = shape.zero ? 0 : exponent;
  value.small = shape.zero ? 0 : small;
}

/// readShortFloat on a token of `length` bytes (1 to 31) whose 32 bytes, from its
/// first, are `bytes`.
template <class Value>
CHECK_TARGET_AVX2 inline bool read(__m256i bytes, int length, const Constants& k,
                                        Value& value) {
  const Shape shape = shapeOf(bytes, length, k);
  if (!shape.readable) return false;
  valueOf(bytes, shape, k, value);
  return true;
}

}  // namespace check::short_float_avx2

#endif
