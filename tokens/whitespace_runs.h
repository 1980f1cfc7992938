// The token comparison's whitespace: passed on both sides, or, under
// space_change_sensitive, compared byte for byte.
#pragma once

#include "tokens/scan_position.h"

namespace check {

/// Passes the whitespace at the lookahead of the answer and of the output.
void skipWhitespace(ScanPosition& position);

/// Compares the runs of whitespace at both lookaheads byte for byte and passes them;
/// returns when they are equal (both empty included), else reports the difference.
void compareWhitespace(ScanPosition& position);

}  // namespace check
