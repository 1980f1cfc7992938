// Byte blocks: tests over 64 bytes at a time, for the bulk operations on a stream's
// buffer. SSE2 (always there on x86-64) does the work; other machines get the same
// answers from plain loops. The same kind of tests 32 bytes at a time, for the steps
// compiled for AVX2, are in byte_blocks-avx2.h.
//
// performance-critical; please benchmark (`make bench`). Scanning a block at a time
// in place of a character at a time took an accepted 1 GiB comparison from 9.4 s to
// about 0.3 s, which is then mostly the reading itself.
//
// Layer 1 of the framework, the basis (framework/check.h lists the layers).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace check {

/// A set of bytes below 128 whose low four bits all differ (the blanks, or any other
/// set of up to 16 such bytes), as the 16-byte table that a byte shuffle looks its
/// members up in: entry n is the member whose low four bits are n, or 0x80, which no
/// byte equals after the lookup, where there is none. A byte from 128 up looks up zero,
/// which it is not.
struct LowBitsTable {
  std::array<std::uint8_t, 16> entries{};
  bool usable = true;  // false when a member is from 128 up or shares its low bits
};

/// The table of the bytes in `members`; check `usable` (a static_assert where it is
/// made).
constexpr LowBitsTable makeLowBitsTable(std::string_view members) {
  LowBitsTable table;
  table.entries.fill(0x80);
  for (const char member : members) {
    const auto byte = static_cast<std::uint8_t>(member);
    std::uint8_t& entry = table.entries[byte & 15];
    if (byte >= 0x80 || entry != 0x80) table.usable = false;
    entry = byte;
  }
  return table;
}

/// The blanks (tab, line feed, carriage return, space) as a lookup table.
inline constexpr LowBitsTable blankLowBits = makeLowBitsTable("\t\n\r ");
static_assert(blankLowBits.usable);

/// The six bytes that separate tokens (space, form feed, line feed, carriage return,
/// tab, vertical tab) as a lookup table.
inline constexpr LowBitsTable tokenWhitespaceLowBits = makeLowBitsTable(" \f\n\r\t\v");
static_assert(tokenWhitespaceLowBits.usable);

/// The bytes that the block tests take at once.
inline constexpr std::size_t blockSize = 64;

/// How far past the bytes it is asked about `commonPrefix` may read: a buffer that
/// it scans needs this much room after its last byte.
inline constexpr std::size_t blockReadSlack = 16;

/// `byte` with an ASCII capital letter made small; every other byte as it is.
constexpr char foldCase(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte;
}

/// Whether `byte` is one of the six bytes that separate tokens.
constexpr bool isTokenWhitespace(char byte) {
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

#if defined(__SSE2__)

namespace blocks {

inline __m128i load(const char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

inline std::uint64_t mask16(__m128i matches) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(matches));
}

inline __m128i blanks16(__m128i bytes) {
  const __m128i tabs = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'));
  const __m128i lineFeeds = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'));
  const __m128i returns = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'));
  const __m128i spaces = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  return _mm_or_si128(_mm_or_si128(tabs, lineFeeds), _mm_or_si128(returns, spaces));
}

}  // namespace blocks

/// Bit i is set when `block[i]` is a blank (tab, line feed, carriage return, space).
inline std::uint64_t blankMask(const char* block) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; i += 16) {
    mask |= blocks::mask16(blocks::blanks16(blocks::load(block + i))) << i;
  }
  return mask;
}

/// Bit i (0 to 15) is set when `bytes[i]` is `byte`.
inline std::uint64_t byteMask16(const char* bytes, char byte) {
  return blocks::mask16(_mm_cmpeq_epi8(blocks::load(bytes), _mm_set1_epi8(byte)));
}

/// Bit i is set when `block[i]` is `byte`.
inline std::uint64_t byteMask(const char* block, char byte) {
  const __m128i wanted = _mm_set1_epi8(byte);
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; i += 16) {
    mask |= blocks::mask16(_mm_cmpeq_epi8(blocks::load(block + i), wanted)) << i;
  }
  return mask;
}

/// Whether the 64 bytes at `a` are all above the space (so none is a blank or the
/// byte 26) and equal to the 64 bytes at `b`.
inline bool sameAboveSpace(const char* a, const char* b) {
  const __m128i aboveSpace = _mm_set1_epi8('!');
  __m128i all = _mm_set1_epi8(-1);
  for (std::size_t i = 0; i < blockSize; i += 16) {
    const __m128i bytes = blocks::load(a + i);
    const __m128i high = _mm_cmpeq_epi8(_mm_max_epu8(bytes, aboveSpace), bytes);
    const __m128i same = _mm_cmpeq_epi8(bytes, blocks::load(b + i));
    all = _mm_and_si128(all, _mm_and_si128(high, same));
  }
  return _mm_movemask_epi8(all) == 0xFFFF;
}

/// How many of the first `count` bytes (1 to 64) of `a` and `b` agree before the
/// first difference. Reads up to `blockReadSlack` bytes past `count` on either side.
inline std::size_t commonPrefix(const char* a, const char* b, std::size_t count) {
  for (std::size_t i = 0;; i += 16) {
    const std::uint64_t differ =
        ~blocks::mask16(_mm_cmpeq_epi8(blocks::load(a + i), blocks::load(b + i))) & 0xFFFF;
    // A short run, the common case between blanks, takes one step and no branch of its own.
    if (count - i <= 16) {
      const std::uint64_t counted = differ & ((std::uint64_t{1} << (count - i)) - 1);
      return counted != 0 ? i + static_cast<std::size_t>(std::countr_zero(counted)) : count;
    }
    if (differ != 0) return i + static_cast<std::size_t>(std::countr_zero(differ));
  }
}

/// Bit i (0 to 15) is set when `bytes[i]` is one of the six bytes that separate
/// tokens: space, form feed, line feed, carriage return, tab and vertical tab.
inline std::uint64_t whitespaceMask16(const char* bytes) {
  // Tab to carriage return (9 to 13) move to the bottom of the signed range.
  const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - '\t'));
  const __m128i lastControl = _mm_set1_epi8(static_cast<char>(0x80 + ('\r' - '\t') + 1));
  const __m128i loaded = blocks::load(bytes);
  const __m128i controls = _mm_cmplt_epi8(_mm_add_epi8(loaded, shift), lastControl);
  return blocks::mask16(_mm_or_si128(controls, _mm_cmpeq_epi8(loaded, _mm_set1_epi8(' '))));
}

/// Bit i is set when `block[i]` is one of the six bytes that separate tokens.
inline std::uint64_t whitespaceMask(const char* block) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; i += 16) mask |= whitespaceMask16(block + i) << i;
  return mask;
}

/// How many of the first `count` bytes (1 to 64) of `a` and `b` agree before the
/// first difference, an ASCII capital letter agreeing with its small letter. Reads up
/// to `blockReadSlack` bytes past `count` on either side.
inline std::size_t foldedCommonPrefix(const char* a, const char* b, std::size_t count) {
  const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'A'));
  const __m128i lastCapital = _mm_set1_epi8(static_cast<char>(0x80 + 26));
  const __m128i caseBit = _mm_set1_epi8(0x20);
  const auto fold = [&](__m128i bytes) {
    const __m128i capitals = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), lastCapital);
    return _mm_or_si128(bytes, _mm_and_si128(capitals, caseBit));
  };
  for (std::size_t i = 0;; i += 16) {
    const __m128i same = _mm_cmpeq_epi8(fold(blocks::load(a + i)), fold(blocks::load(b + i)));
    const std::uint64_t differ = ~blocks::mask16(same) & 0xFFFF;
    if (count - i <= 16) {
      const std::uint64_t counted = differ & ((std::uint64_t{1} << (count - i)) - 1);
      return counted != 0 ? i + static_cast<std::size_t>(std::countr_zero(counted)) : count;
    }
    if (differ != 0) return i + static_cast<std::size_t>(std::countr_zero(differ));
  }
}

/// Bit i is set when `a[i]` equals `b[i]`, over one block.
inline std::uint64_t equalMask(const char* a, const char* b) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; i += 16) {
    mask |= blocks::mask16(_mm_cmpeq_epi8(blocks::load(a + i), blocks::load(b + i))) << i;
  }
  return mask;
}

#else

/// Bit i is set when `block[i]` is a blank (tab, line feed, carriage return, space).
inline std::uint64_t blankMask(const char* block) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; ++i) {
    const char byte = block[i];
    const bool blank = byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
    mask |= static_cast<std::uint64_t>(blank) << i;
  }
  return mask;
}

/// Bit i (0 to 15) is set when `bytes[i]` is `byte`.
inline std::uint64_t byteMask16(const char* bytes, char byte) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < 16; ++i) mask |= static_cast<std::uint64_t>(bytes[i] == byte) << i;
  return mask;
}

/// Bit i is set when `block[i]` is `byte`.
inline std::uint64_t byteMask(const char* block, char byte) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; ++i) {
    mask |= static_cast<std::uint64_t>(block[i] == byte) << i;
  }
  return mask;
}

/// Whether the 64 bytes at `a` are all above the space (so none is a blank or the
/// byte 26) and equal to the 64 bytes at `b`.
inline bool sameAboveSpace(const char* a, const char* b) {
  for (std::size_t i = 0; i < blockSize; ++i) {
    if (static_cast<unsigned char>(a[i]) <= ' ' || a[i] != b[i]) return false;
  }
  return true;
}

/// How many of the first `count` bytes (1 to 64) of `a` and `b` agree before the
/// first difference.
inline std::size_t commonPrefix(const char* a, const char* b, std::size_t count) {
  std::size_t equal = 0;
  while (equal < count && a[equal] == b[equal]) ++equal;
  return equal;
}

/// Bit i (0 to 15) is set when `bytes[i]` is one of the six bytes that separate
/// tokens: space, form feed, line feed, carriage return, tab and vertical tab.
inline std::uint64_t whitespaceMask16(const char* bytes) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    mask |= static_cast<std::uint64_t>(isTokenWhitespace(bytes[i])) << i;
  }
  return mask;
}

/// Bit i is set when `block[i]` is one of the six bytes that separate tokens.
inline std::uint64_t whitespaceMask(const char* block) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; i += 16) mask |= whitespaceMask16(block + i) << i;
  return mask;
}

/// How many of the first `count` bytes (1 to 64) of `a` and `b` agree before the
/// first difference, an ASCII capital letter agreeing with its small letter.
inline std::size_t foldedCommonPrefix(const char* a, const char* b, std::size_t count) {
  std::size_t equal = 0;
  while (equal < count && foldCase(a[equal]) == foldCase(b[equal])) ++equal;
  return equal;
}

/// Bit i is set when `a[i]` equals `b[i]`, over one block.
inline std::uint64_t equalMask(const char* a, const char* b) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < blockSize; ++i) mask |= static_cast<std::uint64_t>(a[i] == b[i]) << i;
  return mask;
}

#endif

}  // namespace check
