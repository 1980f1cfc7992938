// The integer run step with AVX2: 64 bytes classified at once, the tokens' bounds and
// the grammar found on the masks, four numbers converted, signed, range-tested and
// stored together.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "framework/byte_blocks-avx2.h"
#include "framework/integer_runs.h"

namespace check {
namespace integer_runs {

// Bit i for byte i of the 64 at `window`, from the two halves' lane masks.
CHECK_TARGET_AVX2 inline std::uint64_t join(__m256i low, __m256i high) {
  return avx2::mask(low) | std::uint64_t{avx2::mask(high)} << 32;
}

// Right-aligns n digits (n from 0 to 16) in a 16-byte lane: the 16 bytes from entry
// 16 * n move byte i to place 16 - n + i and clear the places before.
struct DigitShuffles {
  alignas(16) std::uint8_t entries[17 * 16];
};

constexpr DigitShuffles makeDigitShuffles() {
  DigitShuffles table{};
  for (int n = 0; n <= 16; ++n) {
    for (int place = 0; place < 16; ++place) {
      table.entries[16 * n + place] =
          place < 16 - n ? std::uint8_t{0x80} : static_cast<std::uint8_t>(place - (16 - n));
    }
  }
  return table;
}

constexpr DigitShuffles digitShuffles = makeDigitShuffles();

// The values of four numbers' digits (their values, not ASCII, each right-aligned by
// digitShuffles in its 16 bytes, the places before cleared), the first and third in
// `firstThird`'s halves, the second and fourth in `secondFourth`'s: pairs and fours by
// multiply-adds in each, the two joined, then eights, then each number's two eights, in
// the four 64-bit lanes in order.
CHECK_TARGET_AVX2 inline __m256i valuesOfFour(__m256i firstThird, __m256i secondFourth) {
  const __m256i pairTimes = _mm256_set1_epi16(0x010A);
  const __m256i fourTimes = _mm256_set1_epi32(0x00010064);
  const __m256i oneFours =
      _mm256_madd_epi16(_mm256_maddubs_epi16(firstThird, pairTimes), fourTimes);
  const __m256i twoFours =
      _mm256_madd_epi16(_mm256_maddubs_epi16(secondFourth, pairTimes), fourTimes);
  const __m256i eights =
      _mm256_madd_epi16(_mm256_packus_epi32(oneFours, twoFours), _mm256_set1_epi32(0x00012710));
  return _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)),
                          _mm256_srli_epi64(eights, 32));
}

// The index of the lowest set bit of `bits`, which is cleared.
inline std::uint64_t takeLowest(std::uint64_t& bits) {
  const auto index = static_cast<std::uint64_t>(std::countr_zero(bits));
  bits &= bits - 1;
  return index;
}

// The next number's digits of the window, from its first digit and its last byte, less
// '0' and right-aligned (the shuffle for last - first + 1 digits).
CHECK_TARGET_AVX2 inline __m128i nextDigits(const char* window, std::uint64_t& firstDigits,
                                            std::uint64_t& lasts) {
  const std::uint64_t first = takeLowest(firstDigits);
  const std::uint64_t last = takeLowest(lasts);
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + first));
  const __m128i shuffle = _mm_load_si128(
      reinterpret_cast<const __m128i*>(digitShuffles.entries + 16 * (last + 1 - first)));
  return _mm_shuffle_epi8(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), shuffle);
}

// All ones in the 64-bit lanes whose bit of `bits` (four, lane 0 the lowest) is set.
struct LaneMasks {
  alignas(32) std::uint64_t entries[16][4];
};

constexpr LaneMasks makeLaneMasks() {
  LaneMasks table{};
  for (int bits = 0; bits < 16; ++bits) {
    for (int lane = 0; lane < 4; ++lane) {
      table.entries[bits][lane] = ((bits >> lane) & 1) != 0 ? ~std::uint64_t{0} : 0;
    }
  }
  return table;
}

constexpr LaneMasks laneMasks = makeLaneMasks();

CHECK_TARGET_AVX2 inline __m256i lanesFor(std::uint64_t bits) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(laneMasks.entries[bits & 15]));
}

// Bit i set where a run of 17 or more digits starts at byte i.
inline std::uint64_t longDigitRuns(std::uint64_t digit) {
  std::uint64_t run = digit & (digit >> 1);
  run &= run >> 2;
  run &= run >> 4;
  run &= run >> 8;
  return run & (digit >> 16);
}

// Stores the first `count` (1 to 3) of the four values at `into`.
CHECK_TARGET_AVX2 inline void storeFirst(std::int64_t* into, __m256i four, std::size_t count) {
  const __m128i firstTwo = _mm256_castsi256_si128(four);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(into), firstTwo);
  if (count > 1) _mm_storeh_pd(reinterpret_cast<double*>(into + 1), _mm_castsi128_pd(firstTwo));
  if (count > 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(into + 2), _mm256_extracti128_si256(four, 1));
  }
}

}  // namespace integer_runs

// performance-critical; please benchmark (`make bench-readers`, R1 bulk). A window of
// 64 bytes a step: six masks (whitespace, digits, minus, zero, space, line feed) give
// every token's bounds and every fault of the grammar at once; then four numbers a
// step, their digits right-aligned by one shuffle each, converted together, their signs
// and ranges applied and tested as one vector and stored at once.
CHECK_TARGET_AVX2 std::size_t scanIntegerRunAvx2(const char* bytes, std::size_t size, bool strict,
                                                 bool separated, std::size_t limit,
                                                 std::int64_t min, std::int64_t max,
                                                 std::int64_t* values, IntegerPlace& lastTaken) {
  const std::uint64_t low = static_cast<std::uint64_t>(min);
  const std::uint64_t span = static_cast<std::uint64_t>(max) - low;
  // (value - min) > span as unsigned numbers, tested as signed ones with the top bit
  // flipped: value - (min + 2^63) against span + 2^63.
  const std::uint64_t topBit = std::uint64_t{1} << 63;
  const __m256i lowFlipped = _mm256_set1_epi64x(static_cast<std::int64_t>(low ^ topBit));
  const __m256i spanFlipped = _mm256_set1_epi64x(static_cast<std::int64_t>(span ^ topBit));
  const __m256i whitespace = avx2::lookupLanes(tokenWhitespaceLowBits);
  const __m256i zero = _mm256_set1_epi8('0');
  const __m256i nine = _mm256_set1_epi8(9);
  const __m256i minus = _mm256_set1_epi8('-');
  const __m256i space = _mm256_set1_epi8(' ');
  std::size_t taken = 0;
  std::size_t at = 0;
  while (taken < limit && at + 64 <= size) {
    const char* const window = bytes + at;
    const __m256i first32 = avx2::load(window);
    const __m256i second32 = avx2::load(window + 32);
    const std::uint64_t blank = integer_runs::join(avx2::members(first32, whitespace), avx2::members(second32, whitespace));
    const __m256i lowValues = _mm256_sub_epi8(first32, zero);
    const __m256i highValues = _mm256_sub_epi8(second32, zero);
    const std::uint64_t digit =
        integer_runs::join(_mm256_cmpeq_epi8(_mm256_min_epu8(lowValues, nine), lowValues),
             _mm256_cmpeq_epi8(_mm256_min_epu8(highValues, nine), highValues));
    const std::uint64_t minusSign =
        integer_runs::join(_mm256_cmpeq_epi8(first32, minus), _mm256_cmpeq_epi8(second32, minus));
    const std::uint64_t zeroDigit =
        integer_runs::join(_mm256_cmpeq_epi8(first32, zero), _mm256_cmpeq_epi8(second32, zero));
    const std::uint64_t token = ~blank;
    // The window starts at a separator or at the run's start, never inside a token.
    const std::uint64_t starts = token & ~(token << 1);
    // A token's last byte with whitespace after it in the window.
    const std::uint64_t lasts = token & (blank >> 1);
    std::uint64_t faults = token & ~digit & ~minusSign;
    faults |= minusSign & ~starts;
    faults |= minusSign & ~(digit >> 1);
    const std::uint64_t firstDigits = (starts & digit) | ((starts & minusSign) << 1);
    const std::uint64_t leadingZeros = firstDigits & zeroDigit;
    faults |= leadingZeros & ((digit >> 1) | (minusSign << 1));
    // More than 16 digits: the one-at-a-time reader's.
    faults |= integer_runs::longDigitRuns(digit);
    if (strict) {
      const std::uint64_t spaces =
          integer_runs::join(_mm256_cmpeq_epi8(first32, space), _mm256_cmpeq_epi8(second32, space));
      faults |= blank & ~spaces;
      faults |= spaces & (spaces << 1);
      // The first separator: one space after a number, none at the run's start.
      if (!separated) faults |= blank & 1;
    }
    if (lasts == 0) break;
    // Past the last whole token's last byte lie a separator and a token that the window
    // cuts: the next window judges them.
    faults &= ~std::uint64_t{0} >> std::countl_zero(lasts);
    // The tokens wholly before the first fault are plain: each has one first digit, the
    // window's first digits in the same order as their last bytes.
    const std::uint64_t beforeFault =
        faults == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << std::countr_zero(faults)) - 1;
    std::uint64_t ends = lasts & beforeFault;
    const std::size_t room = limit - taken;
    if (room < 64 && static_cast<std::size_t>(std::popcount(ends)) > room) {
      ends = _pdep_u64((std::uint64_t{1} << room) - 1, ends);
    }
    const auto count = static_cast<std::size_t>(std::popcount(ends));
    // Bit k: the window's k-th number has a minus sign.
    const std::uint64_t negatives = _pext_u64(minusSign << 1, firstDigits);
    std::uint64_t nextFirsts = firstDigits;
    std::uint64_t nextEnds = ends;
    std::int64_t* const into = values + taken;
    std::size_t good = 0;
    bool stopped = false;
    while (good < count) {
      const std::size_t real = count - good < 4 ? count - good : 4;
      __m128i digits[4];
      for (std::size_t lane = 0; lane < 4; ++lane) {
        digits[lane] = lane < real ? integer_runs::nextDigits(window, nextFirsts, nextEnds)
                                   : _mm_setzero_si128();
      }
      const __m256i magnitudes = integer_runs::valuesOfFour(_mm256_set_m128i(digits[2], digits[0]),
                                                            _mm256_set_m128i(digits[3], digits[1]));
      const __m256i signs = integer_runs::lanesFor(negatives >> good);
      const __m256i four = _mm256_sub_epi64(_mm256_xor_si256(magnitudes, signs), signs);
      const __m256i outside = _mm256_cmpgt_epi64(_mm256_sub_epi64(four, lowFlipped), spanFlipped);
      const auto outsideLanes =
          static_cast<std::uint32_t>(_mm256_movemask_pd(_mm256_castsi256_pd(outside))) &
          ((1u << real) - 1);
      // All four lanes where the values have room for them, past the run's numbers too
      // (the next ones overwrite those); only the real ones at the room's end.
      if (room - good >= 4) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + good), four);
      } else {
        integer_runs::storeFirst(into + good, four, real);
      }
      if (outsideLanes != 0) {
        good += static_cast<std::size_t>(std::countr_zero(outsideLanes));
        stopped = true;
        break;
      }
      good += real;
    }
    taken += good;
    std::size_t passed = 0;
    if (good != 0) {
      // The last number taken: its last byte and its first digit, the good-th of each.
      const std::uint64_t lastBit = std::uint64_t{1} << (good - 1);
      const auto lastEnd = static_cast<std::size_t>(std::countr_zero(_pdep_u64(lastBit, ends)));
      const auto lastFirst =
          static_cast<std::size_t>(std::countr_zero(_pdep_u64(lastBit, firstDigits)));
      lastTaken.start = at + lastFirst - ((negatives >> (good - 1)) & 1);
      lastTaken.end = at + lastEnd + 1;
      passed = lastEnd + 1;
    }
    at += passed;
    separated = true;
    // A fault, a number out of range or the run's last: the one-at-a-time reader's.
    if (stopped || faults != 0) break;
  }
  return taken;
}

}  // namespace check
