// Integer runs: many integers of a run read from a stream's buffer in one step, for
// the readers' bulk reads (framework/read_runs.cc). Private to the readers' sources.
//
// The step takes the plain tokens only: an integer by the readers' grammar of at most
// 16 digits, each followed by whitespace within the bytes it looks at, separated as
// the whitespace mode says. It stops before the first token that is anything else (a
// fault, a longer number, a token near the bytes' end, a separator strict whitespace
// does not allow), which the one-at-a-time reader then reads and judges; so what the
// step takes, the one-at-a-time reader would have taken the same way.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#pragma once

#include <cstddef>
#include <cstdint>

namespace check {

/// The most integers one step takes.
inline constexpr std::size_t integerRunStep = 128;

/// How many bytes past the bytes it is given the step may read.
inline constexpr std::size_t integerRunSlack = 16;

/// Where the last integer a step took lies: offsets from the bytes' start.
struct IntegerPlace {
  std::size_t start = 0;  ///< its first byte
  std::size_t end = 0;    ///< the byte after it (whitespace)
};

/// Takes up to `limit` (at most integerRunStep) plain integer tokens in [min, max] from
/// the `size` bytes at `bytes`, their values into `values` and the last one's place
/// into `last`, and returns how many; the same bytes and a smaller limit take the
/// same first numbers. `strict`: one space between two tokens, none before
/// the first unless `separated` (then one space before it too); lenient: any
/// whitespace, before the first too. Reads up to integerRunSlack bytes past `size`;
/// may write any of `values`' first `limit` entries past those it returns.
/// REQUIRES: min <= max; `size` is below 2^32; the processor runs the AVX2 steps.
/// Performance-critical; please benchmark (`make bench-readers`, R1 bulk).
std::size_t scanIntegerRunAvx2(const char* bytes, std::size_t size, bool strict, bool separated,
                               std::size_t limit, std::int64_t min, std::int64_t max,
                               std::int64_t* values, IntegerPlace& last);

}  // namespace check
