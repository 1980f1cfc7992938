// packedBlocks: the bulk step for answers dense with blanks, on processors that can
// shuffle bytes (SSSE3).
#pragma once

#include <string_view>

#include "compare/match_spans.h"

namespace check {

/// Passes whole 64-byte blocks of `answer` whose characters, blanks taken out, equal
/// the output's next bytes; stops before the first block that holds a byte 26 or a
/// difference, or that would leave no byte of either span unread. Each 16 bytes of
/// the answer are packed (blanks out) with one byte shuffle and compared at once.
using PackedBlocks = SpanMatch (*)(std::string_view answer, std::string_view output);

/// The packed step when this processor can run it, else null.
PackedBlocks packedBlocksStep();

}  // namespace check
