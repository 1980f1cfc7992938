// packedBlocks: the comparison's bulk step over whole 64-byte blocks of the answer,
// blanks among them or not, on processors that can shuffle bytes (SSSE3, AVX2).
#pragma once

#include <string_view>

#include "compare/match_spans.h"

namespace check {

/// Passes whole 64-byte blocks of `answer` whose characters, blanks taken out, equal
/// the output's next bytes; stops before the first block that holds a byte 26 or a
/// difference, or that would leave no byte of either span unread. Both spans need
/// `blockReadSlack` bytes of room after them.
using PackedBlocks = SpanMatch (*)(std::string_view answer, std::string_view output);

/// The fastest packed step this processor runs (by `blockSteps()`): `run` (null where
/// it has no byte shuffle), and whether it also passes blocks with no blank faster than
/// `sameAboveSpace` does, so that it goes first.
struct PackedStep {
  PackedBlocks run = nullptr;
  bool takesPlainBlocks = false;
};
PackedStep packedBlocksStep();

// The steps for each processor, in files of their own that the build compiles on
// x86-64 only.

/// The packed step with 16-byte shuffles and tables (packed_blocks-ssse3.cc).
/// REQUIRES: `blockSteps()` is `BlockSteps::ssse3` or more.
SpanMatch packedBlocksSsse3(std::string_view answer, std::string_view output);

/// The packed step 32 bytes at a time, with no tables (packed_blocks-avx2.cc).
/// REQUIRES: `blockSteps()` is `BlockSteps::avx2`.
SpanMatch packedBlocksAvx2(std::string_view answer, std::string_view output);

}  // namespace check
