// resetCheck: the framework's global state back to how a process starts it.
//
// The checker ends its process after one check, so it never needs this; a host that
// runs many checks in one process (the fuzz targets, in-process tests) calls it
// between them, after leaving each check through the exit hook.
#pragma once

namespace check::testing {

/// Closes every stream that is still open (a failed check leaves them open) and
/// returns the three streams to their zero state and the texts to the classic ones.
/// Each protocol's start sets the rest of the state anew.
void resetCheck();

}  // namespace check::testing
