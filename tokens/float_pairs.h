// passFloatPairs: the token comparison's step for floats under a tolerance, over the
// bytes that both streams' buffers already hold.
//
// Pairs of short float tokens (decimals/short_float.h), each after a run of
// whitespace shorter than 32 bytes (any run against any), go one after another with no
// stream operation: a window of 32 bytes gives a run's end, one at the token its end,
// and the same bytes its value; the quick test of the tolerance decides most pairs,
// the exact one the rest. The first pair that is not of that kind, or not within the
// tolerance, is left to the pair-by-pair path, which decides and reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decimals/tolerance.h"

namespace check {

/// How far the float step got: bytes passed on each side, ending right after the same
/// token on both.
struct FloatPairs {
  std::size_t answerBytes = 0;
  std::size_t outputBytes = 0;
  /// The pairs of tokens passed.
  int pairs = 0;
  /// The output's line feeds among its bytes passed.
  std::uint64_t lineFeeds = 0;
  /// The offset just past the last of those line feeds (when there is one).
  std::size_t lineStart = 0;
};

/// Passes, from the start of `answer` and `output` (each right after a token or at the
/// start of its file), up to `limit` pairs of short float tokens whose output is within
/// `tolerance` of the answer (`filter` made from it). Stops before the first pair that
/// is not, and 64 bytes short of either span's end.
FloatPairs passFloatPairs(std::string_view answer, std::string_view output, int limit,
                          const Tolerance& tolerance, const ToleranceFilter& filter);

}  // namespace check
