#include "compare/packed_blocks.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstdint>

#include "framework/byte_blocks.h"
#include "framework/char_stream.h"

namespace check {
namespace {

using Lanes = std::array<std::uint8_t, 16>;

// Shuffle controls that move the characters (the bytes that are not blanks) of a
// 16-byte chunk to its front, chosen by the blank masks of its two halves: the low
// half's by its mask; the high half's by its mask and by how many characters the low
// half keeps, so that its characters land right after those. Unused lanes are zero in
// both, so the two combine with OR (lanes past the characters pick byte 0, which no
// comparison counts).
struct PackTables {
  std::array<Lanes, 256> low{};
  std::array<std::array<Lanes, 256>, 9> high{};
  std::array<std::uint8_t, 256> kept{};  // characters in a half, by its blank mask
};

constexpr PackTables makePackTables() {
  PackTables tables;
  for (unsigned mask = 0; mask < 256; ++mask) {
    std::uint8_t count = 0;
    for (std::uint8_t byte = 0; byte < 8; ++byte) {
      if ((mask >> byte & 1) == 0) tables.low[mask][count++] = byte;
    }
    tables.kept[mask] = count;
    for (unsigned before = 0; before <= 8; ++before) {
      unsigned lane = before;
      for (std::uint8_t byte = 0; byte < 8; ++byte) {
        if ((mask >> byte & 1) == 0)
          tables.high[before][mask][lane++] = static_cast<std::uint8_t>(8 + byte);
      }
    }
  }
  return tables;
}

constexpr PackTables packTables = makePackTables();

__m128i load(const void* bytes) { return _mm_loadu_si128(static_cast<const __m128i*>(bytes)); }

// All ones in the lanes of the 32 answer bytes `bytes` that are blanks (`blanks`) or
// equal the output byte they stand for, each 16-byte lane's characters standing for
// the first bytes of its lane of `window`, in order. Each byte of a lane counts the
// blanks at or before it in the lane (four shifted adds), and so knows which byte of
// the window it must equal: one shuffle of the window lines them up.
[[gnu::target("avx2")]] inline __m256i lineUp(__m256i bytes, __m256i blanks, __m256i window) {
  const __m256i laneIndex =
      _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,  // low lane
                       0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m256i rank = blanks;  // minus the blanks so far in the lane
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 1));
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 2));
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 4));
  rank = _mm256_add_epi8(rank, _mm256_slli_si256(rank, 8));
  const __m256i lined = _mm256_shuffle_epi8(window, _mm256_add_epi8(laneIndex, rank));
  return _mm256_or_si256(_mm256_cmpeq_epi8(lined, bytes), blanks);
}

// The 16 bytes at `low` and the 16 at `high`.
[[gnu::target("avx2")]] inline __m256i loadLanes(const char* low, const char* high) {
  return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(high),
                             reinterpret_cast<const __m128i*>(low));
}

// How many of the bits below `bit` are set in `bits`.
inline std::size_t countBelow(std::uint64_t bits, int bit) {
  return static_cast<std::size_t>(std::popcount(bits & ((std::uint64_t{1} << bit) - 1)));
}

}  // namespace

// performance-critical; please benchmark (`make bench`). In memory, an answer with a
// carriage return and a line feed after every 8 letters took 0.59 s a GiB when each
// run between blanks was found and compared on its own, and takes about 0.2 s so.
__attribute__((target("ssse3"))) SpanMatch packedBlocksSsse3(std::string_view answer,
                                                             std::string_view output) {
  const __m128i endMarks = _mm_set1_epi8(endOfFileChar);
  const __m128i blankTable = load(blankLowBits.entries.data());
  std::size_t answerUsed = 0;
  std::size_t outputUsed = 0;
  // A block takes at most 64 output bytes, so the loads below stay inside the span.
  while (answerUsed + blockSize < answer.size() && outputUsed + blockSize < output.size()) {
    const char* const expected = output.data() + outputUsed;
    std::size_t produced = 0;
    __m128i ends = _mm_setzero_si128();
    std::uint32_t wrong = 0;  // lanes that differ
    for (std::size_t i = 0; i < blockSize; i += 16) {
      const __m128i bytes = load(answer.data() + answerUsed + i);
      const __m128i blankLanes = _mm_cmpeq_epi8(_mm_shuffle_epi8(blankTable, bytes), bytes);
      const auto blanks = static_cast<std::uint32_t>(_mm_movemask_epi8(blankLanes));
      ends = _mm_or_si128(ends, _mm_cmpeq_epi8(bytes, endMarks));
      const std::uint32_t low = blanks & 0xFF;
      const std::uint32_t high = blanks >> 8;
      const std::uint32_t keptLow = packTables.kept[low];
      const std::uint32_t count = keptLow + packTables.kept[high];
      const __m128i control = _mm_or_si128(load(packTables.low[low].data()),
                                           load(packTables.high[keptLow][high].data()));
      const __m128i packed = _mm_shuffle_epi8(bytes, control);
      const auto same = static_cast<std::uint32_t>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(packed, load(expected + produced))));
      wrong |= ~same & ((std::uint32_t{1} << count) - 1);
      produced += count;
    }
    if ((wrong | static_cast<std::uint32_t>(_mm_movemask_epi8(ends))) != 0) break;
    answerUsed += blockSize;
    outputUsed += produced;
  }
  return {answerUsed, outputUsed};
}

// performance-critical; please benchmark (`make bench`). No tables: the answer's
// characters are lined up with the output by `lineUp`, 32 bytes at a time, and blocks
// with one blank or none take shorter ways. At 512 MiB a file, in turns with the
// limit reader, the SSSE3 step left W2 and W3 at 1.84 and 1.77 times its time (2.3 in
// a busier hour); this one, in the next run, at 1.44 and 1.40 (in a second pair of
// runs: 1.83 and 1.68 against 1.50 and 1.46). In memory it passes about 17 GB/s of an
// answer with a line feed every 80 bytes and 14 GB/s of one with CR LF every 8 letters,
// where the SSSE3 step passes 6.5.
[[gnu::target("avx2")]] SpanMatch packedBlocksAvx2(std::string_view answer,
                                                   std::string_view output) {
  const __m256i endMarks = _mm256_set1_epi8(endOfFileChar);
  const __m256i blankTable = avx2::lookupLanes(blankLowBits);
  std::size_t answerUsed = 0;
  std::size_t outputUsed = 0;
  // A block takes at most 64 output bytes, so the loads below stay inside the span.
  while (answerUsed + blockSize < answer.size() && outputUsed + blockSize < output.size()) {
    const char* const block = answer.data() + answerUsed;
    const char* const expected = output.data() + outputUsed;
    const __m256i low = avx2::load(block);
    const __m256i high = avx2::load(block + 32);
    const __m256i lowBlanks = avx2::members(low, blankTable);
    const __m256i highBlanks = avx2::members(high, blankTable);
    const __m256i ends =
        _mm256_or_si256(_mm256_cmpeq_epi8(low, endMarks), _mm256_cmpeq_epi8(high, endMarks));
    if (!_mm256_testz_si256(ends, ends)) break;
    const std::uint64_t blankBits = avx2::mask(lowBlanks) | std::uint64_t{avx2::mask(highBlanks)}
                                                                << 32;
    std::size_t produced = blockSize;
    if (blankBits == 0) {
      // Identical files go here: one comparison of the block.
      if (~avx2::equalMask(block, expected) != 0) break;
    } else if ((blankBits & (blankBits - 1)) == 0) {
      // One blank, as in lines of text: the characters before it stand for the output's
      // bytes in the same places, those after it for the bytes one place earlier. Bit j
      // of the second comparison is answer byte j + 1 against output byte j; the last
      // one (the next block's first byte) does not count.
      const std::uint64_t before = blankBits - 1;
      constexpr std::uint64_t lastBitOff = ~std::uint64_t{0} >> 1;
      const std::uint64_t wrong = (~avx2::equalMask(block, expected) & before) |
                                  (~avx2::equalMask(block + 1, expected) & ~before & lastBitOff);
      if (wrong != 0) break;
      produced = blockSize - 1;
    } else {
      const std::size_t second = 16 - countBelow(blankBits, 16);
      const std::size_t third = 32 - countBelow(blankBits, 32);
      const std::size_t fourth = 48 - countBelow(blankBits, 48);
      const __m256i lowSame = lineUp(low, lowBlanks, loadLanes(expected, expected + second));
      const __m256i highSame =
          lineUp(high, highBlanks, loadLanes(expected + third, expected + fourth));
      if (avx2::mask(_mm256_and_si256(lowSame, highSame)) != 0xFFFFFFFF) break;
      produced = blockSize - static_cast<std::size_t>(std::popcount(blankBits));
    }
    answerUsed += blockSize;
    outputUsed += produced;
  }
  return {answerUsed, outputUsed};
}

PackedStep packedBlocksStep() {
  if (avx2::supported()) return {packedBlocksAvx2, true};
  __builtin_cpu_init();
  if (__builtin_cpu_supports("ssse3")) return {packedBlocksSsse3, false};
  return {};
}

}  // namespace check

#else

namespace check {

PackedStep packedBlocksStep() { return {}; }

}  // namespace check

#endif
