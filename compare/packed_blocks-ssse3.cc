// packedBlocksSsse3: the packed step with 16-byte shuffles and tables, for x86-64
// processors without the AVX2 steps.
#include <immintrin.h>

#include <array>
#include <cstdint>

#include "compare/packed_blocks.h"
#include "framework/byte_blocks.h"
#include "framework/char_stream.h"
#include "platform/processor.h"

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

}  // namespace

// performance-critical; please benchmark (`make bench`). In memory, an answer with a
// carriage return and a line feed after every 8 letters took 0.59 s a GiB when each
// run between blanks was found and compared on its own, and takes about 0.2 s so.
CHECK_TARGET_SSSE3 SpanMatch packedBlocksSsse3(std::string_view answer, std::string_view output) {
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

}  // namespace check
