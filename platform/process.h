// Ending the process.
#pragma once

#include <cstdint>

namespace check {

/// Ends the process with `exitCode`.
[[noreturn]] void exitProcess(std::uint8_t exitCode);

/// Called by exitProcess with the exit code, in place of ending the process, when set.
/// The checker itself never sets it; a host that runs many checks in one process (the
/// fuzz target) sets one that never returns, for example by leaving through longjmp.
using ExitHook = void (*)(std::uint8_t exitCode);

/// Sets the exit hook, or clears it with nullptr.
void setExitHook(ExitHook hook);

}  // namespace check
