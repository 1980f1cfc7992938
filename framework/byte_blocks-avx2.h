// Byte blocks with AVX2: the tests of byte_blocks.h 32 bytes at a time, for the steps
// in the `*-avx2.cc` files. x86-64 only. Every function here may only run where
// `blockSteps()` is `BlockSteps::avx2`, called from a function marked
// `CHECK_TARGET_AVX2` as these are.
//
// Layer 1 of the framework, the basis (framework/check.h lists the layers).
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "framework/byte_blocks.h"
#include "platform/processor.h"

namespace check::avx2 {

CHECK_TARGET_AVX2 inline __m256i load(const char* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

/// Bit i is set when lane i is all ones.
CHECK_TARGET_AVX2 inline std::uint32_t mask(__m256i lanes) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes));
}

/// `table` in both 16-byte halves, as `members` takes it.
CHECK_TARGET_AVX2 inline __m256i lookupLanes(const LowBitsTable& table) {
  return _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.entries.data())));
}

/// All ones in the lanes of `bytes` that belong to the set `table` (from lookupLanes).
CHECK_TARGET_AVX2 inline __m256i members(__m256i bytes, __m256i table) {
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, bytes), bytes);
}

/// Bit i is set when `block[i]` belongs to the set `table` (from lookupLanes), for
/// the 64 bytes at `block`.
CHECK_TARGET_AVX2 inline std::uint64_t memberMask(const char* block, __m256i table) {
  return mask(members(load(block), table)) | std::uint64_t{mask(members(load(block + 32), table))}
                                                 << 32;
}

/// Bit i is set when `block[i]` is `byte`, for the 64 bytes at `block`.
CHECK_TARGET_AVX2 inline std::uint64_t byteMask(const char* block, char byte) {
  const __m256i wanted = _mm256_set1_epi8(byte);
  return mask(_mm256_cmpeq_epi8(load(block), wanted)) |
         std::uint64_t{mask(_mm256_cmpeq_epi8(load(block + 32), wanted))} << 32;
}

/// Bit i is set when `a[i]` equals `b[i]`, for the 64 bytes at each.
CHECK_TARGET_AVX2 inline std::uint64_t equalMask(const char* a, const char* b) {
  return mask(_mm256_cmpeq_epi8(load(a), load(b))) |
         std::uint64_t{mask(_mm256_cmpeq_epi8(load(a + 32), load(b + 32)))} << 32;
}

}  // namespace check::avx2
