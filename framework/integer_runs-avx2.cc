// The integer run step with AVX2: 64 bytes classified at once, the tokens' bounds and
// the grammar found on the masks, the digits of two numbers converted in one vector.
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

// Right-aligns n digits (n from 0 to 16) in a 16-byte lane: entry n moves byte i to
// place 16 - n + i and clears the places before.
struct DigitShuffles {
  alignas(16) std::uint8_t entries[17][16];
};

constexpr DigitShuffles makeDigitShuffles() {
  DigitShuffles table{};
  for (int n = 0; n <= 16; ++n) {
    for (int place = 0; place < 16; ++place) {
      table.entries[n][place] =
          place < 16 - n ? std::uint8_t{0x80} : static_cast<std::uint8_t>(place - (16 - n));
    }
  }
  return table;
}

constexpr DigitShuffles digitShuffles = makeDigitShuffles();

CHECK_TARGET_AVX2 inline __m128i shuffleFor(int digits) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(digitShuffles.entries[digits]));
}

// The values of the up to 16 digits in each lane of `digits` (their values, not ASCII,
// right-aligned by shuffleFor, the places before them cleared): pairs, fours and
// eights by multiply-adds, then the two eights of each lane joined, as the lane's low
// 64 bits.
CHECK_TARGET_AVX2 inline __m256i digitValues(__m256i digits) {
  const __m256i pairs = _mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A));
  const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
  const __m256i packed = _mm256_packus_epi32(fours, fours);
  const __m256i eights = _mm256_madd_epi16(packed, _mm256_set1_epi32(0x00012710));
  return _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)),
                          _mm256_srli_epi64(eights, 32));
}

// The 16 bytes at `first` less '0', right-aligned for `count` digits.
CHECK_TARGET_AVX2 inline __m128i alignedDigits(const char* first, int count) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
  return _mm_shuffle_epi8(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), shuffleFor(count));
}

// Bit i set where a run of 17 or more digits starts at byte i.
inline std::uint64_t longDigitRuns(std::uint64_t digit) {
  std::uint64_t run = digit & (digit >> 1);
  run &= run >> 2;
  run &= run >> 4;
  run &= run >> 8;
  return run & (digit >> 16);
}

}  // namespace integer_runs


// performance-critical; please benchmark (`make bench-readers`, R1 bulk). A window of
// 64 bytes a step: six masks (whitespace, digits, minus, zero, space, line feed) give
// every token's bounds and every fault of the grammar at once; then two tokens a
// vector, their digits right-aligned by one shuffle each and multiplied together.
CHECK_TARGET_AVX2 std::size_t scanIntegerRunAvx2(const char* bytes, std::size_t size, bool strict,
                                                 bool separated, std::size_t limit,
                                                 std::int64_t min, std::int64_t max,
                                                 std::int64_t* values, IntegerPlace& lastTaken) {
  const std::uint64_t low = static_cast<std::uint64_t>(min);
  const std::uint64_t span = static_cast<std::uint64_t>(max) - low;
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
    // The tokens wholly before the first fault are plain: each has one first digit.
    const std::uint64_t beforeFault =
        faults == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << std::countr_zero(faults)) - 1;
    std::uint64_t ends = lasts & beforeFault;
    const std::size_t room = limit - taken;
    if (room < 64 && static_cast<std::size_t>(std::popcount(ends)) > room) {
      ends = _pdep_u64((std::uint64_t{1} << room) - 1, ends);
    }
    std::uint64_t digitStarts = firstDigits;
    const std::uint64_t signs = minusSign << 1;  // bit i: byte i is a first digit after '-'
    std::size_t passed = 0;
    std::size_t lastStart = 0;
    bool stopped = false;
    while (ends != 0) {
      const int first = std::countr_zero(digitStarts);
      const int last = std::countr_zero(ends);
      digitStarts &= digitStarts - 1;
      ends &= ends - 1;
      // A second token for the vector's other lane, where there is one.
      const bool two = ends != 0;
      const int secondFirst = two ? std::countr_zero(digitStarts) : 0;
      const int secondLast = two ? std::countr_zero(ends) : -1;
      const __m128i oneDigits = integer_runs::alignedDigits(window + first, last + 1 - first);
      const __m128i twoDigits =
          integer_runs::alignedDigits(window + secondFirst, secondLast + 1 - secondFirst);
      const __m256i both = integer_runs::digitValues(_mm256_set_m128i(twoDigits, oneDigits));
      const auto oneNegative = static_cast<std::uint64_t>((signs >> first) & 1);
      const std::uint64_t oneValue =
          (static_cast<std::uint64_t>(_mm256_extract_epi64(both, 0)) ^ (0 - oneNegative)) +
          oneNegative;
      if (oneValue - low > span) {
        stopped = true;
        break;
      }
      values[taken++] = static_cast<std::int64_t>(oneValue);
      lastStart = static_cast<std::size_t>(first) - oneNegative;
      passed = static_cast<std::size_t>(last) + 1;
      if (!two) break;
      digitStarts &= digitStarts - 1;
      ends &= ends - 1;
      const auto twoNegative = static_cast<std::uint64_t>((signs >> secondFirst) & 1);
      const std::uint64_t twoValue =
          (static_cast<std::uint64_t>(_mm256_extract_epi64(both, 2)) ^ (0 - twoNegative)) +
          twoNegative;
      if (twoValue - low > span) {
        stopped = true;
        break;
      }
      values[taken++] = static_cast<std::int64_t>(twoValue);
      lastStart = static_cast<std::size_t>(secondFirst) - twoNegative;
      passed = static_cast<std::size_t>(secondLast) + 1;
    }
    if (passed != 0) {
      lastTaken.start = at + lastStart;
      lastTaken.end = at + passed;
    }
    at += passed;
    separated = true;
    // A fault, a number out of range or the run's last: the one-at-a-time reader's.
    if (stopped || faults != 0) break;
  }
  return taken;
}

}  // namespace check
