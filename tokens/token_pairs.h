// The token comparison's pairs of tokens: one pair at the lookaheads, of any length,
// and pairs one after another in place within the bytes both buffers hold.
#pragma once

#include "tokens/scan_position.h"

namespace check {

/// Compares the tokens at both lookaheads (neither stream at its end nor at
/// whitespace) and passes them; returns when they match, else reports the difference.
void compareTokenPair(ScanPosition& position);

/// Compares pairs of tokens, each with the whitespace before it, while both lie whole
/// in the bytes the buffers hold, and passes those that match; stops before the first
/// that does not (or does not lie whole in both), for compareTokenPair to take, and
/// after a few hundred pairs. The streams stand right after a token, or at their start.
void compareBufferedPairs(ScanPosition& position);

}  // namespace check
