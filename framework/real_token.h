// The common real token read from a stream's buffer in one step, for readReal: one
// 32-byte load gives the token's end (the first whitespace) and, by the short float
// step on the same bytes, its value.
//
// The step takes a token only when its end lies within the bytes it is given and
// within its first 32 bytes, and the token is a float of the short shape
// (decimals/short_float.h); it then gives exactly what the reader's general path gives
// (tokenLength, then parseFloat). Any other token it leaves to that path, which
// decides every token. A byte 26, which ends the stream where the stream says so, is
// no byte of a short float: a token that meets one before whitespace is left to that
// path too, whichever the stream.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#pragma once

#include <cstddef>

#include "decimals/decimal.h"

namespace check {

/// How many bytes past the bytes it is given the step may read.
inline constexpr std::size_t realTokenSlack = 16;

/// The fewest bytes the step is given: it reads 32 bytes from the first.
inline constexpr std::size_t realTokenBytes = 32 - realTokenSlack;

#if defined(__x86_64__)
/// The length of the token that starts at `bytes` (its first byte not whitespace), and
/// its value in `value`, when the step takes it; 0 when it does not, `value` then
/// meaningless (written or not). Reads the 32 bytes at `bytes`, `size` of them the
/// stream's.
/// REQUIRES: `size` >= realTokenBytes; the processor runs the AVX2 steps.
/// Performance-critical; please benchmark (`make bench-readers`, R4).
std::size_t readRealTokenAvx2(const char* bytes, std::size_t size, Decimal& value);
#endif

}  // namespace check
