// The exit hook: lets a host run many checks in one process (the fuzz targets, the
// in-process tests). Linked in place of the product's way of ending the process.
#pragma once

#include <cstdint>

namespace check::testing {

/// Called with the exit code in place of ending the process, when set. It must not
/// return (leave through longjmp, say); one that does still ends the process.
using ExitHook = void (*)(std::uint8_t exitCode);

/// Sets the exit hook, or clears it with nullptr.
void setExitHook(ExitHook hook);

}  // namespace check::testing
