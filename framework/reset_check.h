// resetCheck: the framework's global state back to how a process starts it.
//
// The checker ends its process after one check, so it never needs this; a host that
// runs many checks in one process (the fuzz target, in-process tests) calls it between
// them, after leaving each check through the exit hook of platform/process.h.
#pragma once

namespace check {

/// Closes every stream that is still open (a failed check leaves them open) and
/// returns the three streams and the result file name to their zero state.
void resetCheck();

}  // namespace check
